import { RefreshCw } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useCountText } from "../../i18n";
import { clearUploadedRuns, uploadModeOf, useAuth, type BatchUploadResult, type RunUploader, type ServiceClient, type UploadMode } from "../cloud";
import { setAllRunsVisibility } from "./accountService";
import { ConfirmDialog } from "./Modal";
import { UploadModePicker } from "./UploadModePicker";

type Outcome = "updated" | "error" | null;
type Pending = { to: UploadMode; dialog: "upload" | "private" } | null;

/** Which confirmation a change of mode needs: sharing for the first time uploads everything, going private hides it. */
export function modeChangeDialog(from: UploadMode, to: UploadMode): "upload" | "private" | null {
  if (from === to) return null;
  if (from === "private") return "upload";
  if (to === "private") return "private";
  return null;
}

interface Props {
  client: ServiceClient;
  userId: string;
  uploader: RunUploader;
}

export function UploadModeSection({ client, userId, uploader }: Props) {
  const { profile, setProfile } = useAuth();
  const { t } = useTranslation();
  const mode = uploadModeOf(profile);
  const [saving, setSaving] = useState(false);
  const [outcome, setOutcome] = useState<Outcome>(null);
  const [pending, setPending] = useState<Pending>(null);

  const saveMode = async (to: UploadMode): Promise<boolean> => {
    const { error } = await client.from("profiles").update({ upload_mode: to }).eq("id", userId);
    return !error;
  };

  /** Between two sharing modes, or to private: relabel the uploaded runs. */
  const apply = async (to: UploadMode) => {
    setSaving(true);
    setOutcome(null);
    if (!(await saveMode(to))) {
      setOutcome("error");
    } else {
      const relabelled = await setAllRunsVisibility(client, userId, to);
      setProfile((p) => p && { ...p, upload_mode: to });
      setOutcome(relabelled ? "updated" : "error");
    }
    setSaving(false);
  };

  /** From private to sharing: the runs never went up, so they go now. */
  const startSharing = async (to: UploadMode) => {
    setSaving(true);
    setOutcome(null);
    try {
      if (!(await saveMode(to))) {
        setOutcome("error");
        return;
      }
      setProfile((p) => p && { ...p, upload_mode: to });
      await setAllRunsVisibility(client, userId, to);
      await uploader.uploadPendingRuns(userId, undefined, to);
      setOutcome("updated");
    } catch {
      setOutcome("error");
    } finally {
      setSaving(false);
    }
  };

  const choose = (to: UploadMode) => {
    const dialog = modeChangeDialog(mode, to);
    if (dialog) setPending({ to, dialog });
    else if (to !== mode) void apply(to);
  };

  const confirm = () => {
    if (!pending) return;
    setPending(null);
    void (pending.dialog === "upload" ? startSharing(pending.to) : apply(pending.to));
  };

  return (
    <section className="flex flex-col gap-2">
      <h3 className="text-sm font-medium text-gray-300">{t("auth.upload_mode_label")}</h3>
      <UploadModePicker value={mode} onChange={choose} disabled={saving} />
      {outcome === "updated" && <p className="text-sm text-emerald-400">{t("auth.mode_updated")}</p>}
      {outcome === "error" && <p className="text-sm text-red-400">{t("auth.mode_error")}</p>}
      {mode !== "private" && <SyncControls userId={userId} mode={mode} uploader={uploader} />}
      {pending?.dialog === "upload" && (
        <ConfirmDialog
          title={t("auth.upload_confirm_title")}
          description={t("auth.upload_confirm_desc")}
          cancelLabel={t("auth.delete_confirm_no")}
          confirmLabel={t("auth.upload_confirm_yes")}
          onCancel={() => setPending(null)}
          onConfirm={confirm}
        />
      )}
      {pending?.dialog === "private" && (
        <ConfirmDialog
          title={t("auth.private_confirm_title")}
          description={t("auth.private_confirm_desc")}
          warning={t("auth.private_confirm_warning")}
          cancelLabel={t("auth.delete_confirm_no")}
          confirmLabel={t("auth.private_confirm_yes")}
          onCancel={() => setPending(null)}
          onConfirm={confirm}
        />
      )}
    </section>
  );
}

function SyncControls({ userId, mode, uploader }: { userId: string; mode: UploadMode; uploader: RunUploader }) {
  const { t } = useTranslation();
  const countText = useCountText();
  const [syncing, setSyncing] = useState(false);
  const [result, setResult] = useState<BatchUploadResult | "error" | null>(null);

  const sync = async (force: boolean) => {
    setSyncing(true);
    // Forgetting what went up offers every local run again; the service ignores the ones it has.
    if (force) clearUploadedRuns();
    try {
      setResult(await uploader.uploadPendingRuns(userId, undefined, mode));
    } catch {
      setResult("error");
    } finally {
      setSyncing(false);
    }
  };

  const button = "flex items-center gap-2 rounded-lg border border-gray-600 px-3 py-1.5 text-sm text-gray-200 hover:bg-gray-700 disabled:opacity-50";
  return (
    <div className="mt-2 flex flex-col gap-2">
      <div className="flex gap-2">
        <button type="button" disabled={syncing} onClick={() => void sync(false)} className={button}>
          <RefreshCw size={14} className={syncing ? "animate-spin" : ""} />
          {t("auth.sync_runs")}
        </button>
        <button type="button" disabled={syncing} onClick={() => void sync(true)} className={button}>
          {t("auth.force_sync")}
        </button>
      </div>
      {result === "error" && <p className="text-sm text-red-400">{t("auth.sync_error")}</p>}
      {result !== null && result !== "error" && (
        <p className="text-sm">
          <span className="text-emerald-400">{countText("auth.sync_uploaded", result.uploaded)}</span>{" "}
          <span className={result.failed > 0 ? "text-red-400" : "text-emerald-400"}>{countText("auth.sync_failed", result.failed)}</span>{" "}
          {result.alreadySynced > 0 && <span className="text-amber-400">{countText("auth.sync_already", result.alreadySynced)}</span>}
        </p>
      )}
    </div>
  );
}
