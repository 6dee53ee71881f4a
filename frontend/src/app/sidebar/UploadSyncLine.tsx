import { CircleAlert } from "lucide-react";
import { useTranslation } from "react-i18next";
import { Link } from "react-router";
import { useAuth, useUploadSync } from "../../features/cloud";

/**
 * The upload sync of the signed-in user: a spinner with the count while
 * batches upload runs, and a notice while the latest batch has failed, leading to
 * the account page where the sync can be started again.
 */
export function UploadSyncLine({ collapsed }: { collapsed: boolean }) {
  const { t } = useTranslation();
  const { session } = useAuth();
  const { status, progress } = useUploadSync();
  if (!session) return null;

  if (status === "uploading") {
    const text = progress ? t("sidebar.syncing", { current: progress.current, total: progress.total }) : null;
    return (
      <div role="status" title={collapsed ? (text ?? undefined) : undefined} className={`flex items-center gap-2 text-xs text-sky-300 ${collapsed ? "justify-center" : "px-3"}`}>
        <span aria-hidden className="h-3 w-3 shrink-0 animate-spin rounded-full border-2 border-sky-400 border-t-transparent" />
        {!collapsed && text}
      </div>
    );
  }

  if (status === "error") {
    const text = t("auth.sync_error");
    return (
      <Link
        to="/account"
        role="alert"
        title={collapsed ? text : undefined}
        aria-label={collapsed ? text : undefined}
        className={`flex items-center gap-2 rounded-lg py-1 text-xs text-red-400 hover:bg-gray-800/60 ${collapsed ? "justify-center" : "px-3"}`}
      >
        <CircleAlert size={14} className="shrink-0" />
        {!collapsed && text}
      </Link>
    );
  }

  return null;
}
