import { CircleAlert } from "lucide-react";
import { useTranslation } from "react-i18next";
import { Link } from "react-router";
import { useAuth, useUnkeptCloudValues, useUploadSync } from "../../features/cloud";

/**
 * The upload sync of the signed-in user: a spinner with the count while
 * batches upload runs, and a notice while the latest batch has failed, leading to
 * the account page where the sync can be started again. While the sign-in or
 * the upload records live only in this visit (the storage refused them), a
 * notice leads to the account page, which says what that costs.
 */
export function UploadSyncLine({ collapsed }: { collapsed: boolean }) {
  const { t } = useTranslation();
  const { session } = useAuth();
  const { status, progress } = useUploadSync();
  const unkept = useUnkeptCloudValues();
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

  if (status === "error") return <AccountNotice text={t("auth.sync_error")} colour="text-red-400" collapsed={collapsed} />;
  if (unkept.signIn || unkept.uploadRecords) return <AccountNotice text={t("sidebar.account_not_kept")} colour="text-amber-400" collapsed={collapsed} />;
  return null;
}

/** A notice that leads to the account page, where the sync can be started again and the storage's refusals are told. */
function AccountNotice({ text, colour, collapsed }: { text: string; colour: string; collapsed: boolean }) {
  return (
    <Link
      to="/account"
      role="alert"
      title={collapsed ? text : undefined}
      aria-label={collapsed ? text : undefined}
      className={`flex items-center gap-2 rounded-lg py-1 text-xs ${colour} hover:bg-gray-800/60 ${collapsed ? "justify-center" : "px-3"}`}
    >
      <CircleAlert size={14} className="shrink-0" />
      {!collapsed && text}
    </Link>
  );
}
