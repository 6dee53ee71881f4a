import { useTranslation } from "react-i18next";
import { AccountCard } from "./AccountCard";

export function AccountPage() {
  const { t } = useTranslation();
  return (
    <div className="flex flex-col gap-6 p-6">
      <h1 className="text-2xl font-bold text-gray-100">{t("auth.title")}</h1>
      <AccountCard />
      <p className="max-w-lg text-xs text-amber-400">{t("auth.early_access_disclaimer")}</p>
    </div>
  );
}
