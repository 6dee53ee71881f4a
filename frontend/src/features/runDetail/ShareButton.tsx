import { CheckCheck, Share2 } from "lucide-react";
import { useTranslation } from "react-i18next";
import { useTimedValue } from "../settings/useTimedValue";
import { COPIED_MS, copyText } from "./header/SeedCopyButton";

export function ShareButton({ url }: { url: string }) {
  const { t } = useTranslation();
  const [copied, flash] = useTimedValue(false);
  return (
    <button
      type="button"
      title={t("run_detail.share")}
      onClick={() => void copyText(url).then((ok) => ok && flash(true, COPIED_MS))}
      className="inline-flex items-center gap-1.5 rounded-lg border border-gray-700 px-3 py-1.5 text-sm text-gray-300 hover:bg-gray-800"
    >
      {copied ? <CheckCheck size={14} className="text-emerald-400" aria-hidden /> : <Share2 size={14} aria-hidden />}
      {copied ? t("run_detail.link_copied") : t("run_detail.share")}
    </button>
  );
}
