import { useTranslation } from "react-i18next";
import { App } from "./App";
import { ErrorBoundary } from "./ErrorBoundary";

export function Root() {
  const { t } = useTranslation();
  return (
    <ErrorBoundary t={(key) => t(key)}>
      <App />
    </ErrorBoundary>
  );
}
