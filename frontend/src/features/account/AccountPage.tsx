import { useTranslation } from "react-i18next";
import { useServiceClient } from "../cloud";
import { AccountCard } from "./AccountCard";

export function AccountPage() {
  const { t } = useTranslation();
  const client = useServiceClient();
  return (
    <div className="flex flex-col gap-6 p-6">
      <h1 className="text-2xl font-bold text-gray-100">{t("auth.title")}</h1>
      {client ? (
        <>
          <AccountCard />
          <p className="max-w-lg text-xs text-amber-400">{t("auth.early_access_disclaimer")}</p>
        </>
      ) : (
        // A build without the service settings: no account can exist, so the page says why it is empty.
        <p className="max-w-lg text-sm text-gray-400">{t("auth.service_unavailable")}</p>
      )}
    </div>
  );
}
