import type { Session } from "@supabase/supabase-js";
import { Download } from "lucide-react";
import { useState, type FormEvent } from "react";
import { useTranslation } from "react-i18next";
import { clearUploadedRuns, type ServiceClient } from "../cloud";
import { MIN_PASSWORD_LENGTH, newPasswordProblem } from "./accountRules";
import { ExportReadError, exportLocalData, signOutOfService } from "./accountService";
import { ConfirmDialog } from "./Modal";

const BUTTON = "flex items-center gap-2 self-start rounded-lg border border-gray-600 px-3 py-1.5 text-sm text-gray-200 hover:bg-gray-700 disabled:opacity-50";
const FIELD = "w-full rounded-lg border border-gray-600 bg-gray-900 px-3 py-2 text-sm text-gray-100 placeholder-gray-500 focus:border-emerald-500 focus:outline-none";

export function ExportControl({ client, userId }: { client: ServiceClient; userId: string }) {
  const { t } = useTranslation();
  const [running, setRunning] = useState(false);
  // The text key of the outcome: a cancelled save dialog is no outcome at all.
  const [outcome, setOutcome] = useState<{ key: string; ok: boolean } | null>(null);

  const run = async () => {
    setRunning(true);
    setOutcome(null);
    try {
      if (await exportLocalData(userId, client)) setOutcome({ key: "export_success", ok: true });
    } catch (err) {
      setOutcome({ key: err instanceof ExportReadError ? `export_failed_${err.part}` : "export_error", ok: false });
    } finally {
      setRunning(false);
    }
  };

  return (
    <section className="flex flex-col gap-2">
      <button type="button" disabled={running} onClick={() => void run()} className={BUTTON}>
        <Download size={14} />
        {running ? t("auth.export_loading") : t("auth.export_data")}
      </button>
      {outcome && (
        <p className={`text-sm ${outcome.ok ? "text-emerald-400" : "text-red-400"}`} role="status">
          {t(`auth.${outcome.key}`)}
        </p>
      )}
    </section>
  );
}

/** Only accounts that sign in with a password have one to change. */
export function hasPassword(session: Session): boolean {
  return (session.user.identities ?? []).some((i) => i.provider === "email") || Boolean(session.user.email);
}

export function PasswordChange({ client }: { client: ServiceClient }) {
  const { t } = useTranslation();
  const [password, setPassword] = useState("");
  const [confirmation, setConfirmation] = useState("");
  const [saving, setSaving] = useState(false);
  const [message, setMessage] = useState<{ key: string; ok: boolean } | null>(null);

  const submit = async (e: FormEvent) => {
    e.preventDefault();
    const problem = newPasswordProblem(password, confirmation);
    if (problem) {
      setMessage({ key: problem, ok: false });
      return;
    }
    setSaving(true);
    try {
      const { error } = await client.auth.updateUser({ password });
      if (error) throw error;
      setMessage({ key: "password_updated", ok: true });
      setPassword("");
      setConfirmation("");
    } catch {
      setMessage({ key: "password_error", ok: false });
    } finally {
      setSaving(false);
    }
  };

  const field = (value: string, set: (v: string) => void, placeholder: string) => (
    <input
      type="password"
      required
      minLength={MIN_PASSWORD_LENGTH}
      value={value}
      placeholder={t(`auth.${placeholder}`)}
      onChange={(e) => {
        set(e.target.value);
        setMessage(null);
      }}
      className={FIELD}
    />
  );

  return (
    <form className="flex flex-col gap-2" onSubmit={(e) => void submit(e)} noValidate>
      <h3 className="text-sm font-medium text-gray-300">{t("auth.change_password")}</h3>
      {field(password, setPassword, "new_password_placeholder")}
      {field(confirmation, setConfirmation, "confirm_password_placeholder")}
      <button type="submit" disabled={saving || password === "" || confirmation === ""} className={BUTTON}>
        {saving ? "..." : t("auth.save_password")}
      </button>
      {message && <p className={`text-sm ${message.ok ? "text-emerald-400" : "text-red-400"}`}>{t(`auth.${message.key}`)}</p>}
    </form>
  );
}

export function DeleteAccount({ client }: { client: ServiceClient }) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const [deleting, setDeleting] = useState(false);
  const [error, setError] = useState<string | null>(null);
  // Set once the service has deleted the account: a retry then only signs out,
  // since asking to delete an account that is gone would fail.
  const [deleted, setDeleted] = useState(false);

  const remove = async () => {
    setDeleting(true);
    setError(null);
    if (!deleted) {
      const { error: rpcError } = await client.rpc("delete_own_account");
      if (rpcError) {
        setError(rpcError.message);
        setDeleting(false);
        return;
      }
      // The runs are gone from the service, so none of them counts as uploaded any more.
      clearUploadedRuns();
      setDeleted(true);
    }
    if (!(await signOutOfService(client))) {
      setError(t("auth.sign_out_error"));
      setDeleting(false);
    }
  };

  return (
    <>
      <button type="button" onClick={() => setOpen(true)} className="self-start rounded-lg bg-red-600 px-3 py-1.5 text-sm font-medium text-white hover:bg-red-500">
        {t("auth.delete_account")}
      </button>
      {open && (
        <ConfirmDialog
          title={t("auth.delete_account")}
          description={t("auth.delete_confirm")}
          warning={t("auth.delete_stats_warning")}
          cancelLabel={t("auth.delete_confirm_no")}
          confirmLabel={t("auth.delete_confirm_yes")}
          danger
          busy={deleting}
          error={error}
          onCancel={() => {
            setOpen(false);
            setError(null);
          }}
          onConfirm={() => void remove()}
        />
      )}
    </>
  );
}
