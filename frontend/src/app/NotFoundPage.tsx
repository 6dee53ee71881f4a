import { History } from "lucide-react";
import { useTranslation } from "react-i18next";
import { Link, useLocation } from "react-router";

/** An address no route knows: said inside the frame, with the way back to the run history. */
export function NotFoundPage() {
  const { t } = useTranslation();
  const { pathname } = useLocation();
  return (
    <div className="flex flex-col items-start gap-3 py-8" data-testid="not-found">
      <h1 className="text-lg font-semibold text-gray-100">{t("not_found.title")}</h1>
      <p className="text-sm text-gray-400">{t("not_found.body", { path: pathname })}</p>
      <Link to="/" className="inline-flex items-center gap-1.5 rounded bg-gray-800 px-3 py-1.5 text-sm text-gray-200 hover:bg-gray-700">
        <History size={16} aria-hidden />
        {t("not_found.back")}
      </Link>
    </div>
  );
}
