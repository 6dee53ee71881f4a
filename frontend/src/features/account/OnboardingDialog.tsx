import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { createRunUploader, useAuth, useServiceClient, type Profile, type ServiceClient, type UploadMode } from "../cloud";
import { isValidHandle } from "./accountRules";
import { setHandle } from "./accountService";
import { HandleField } from "./HandleField";
import { Modal } from "./Modal";
import { UploadModePicker } from "./UploadModePicker";
import { useHandleAvailability } from "./useHandleCheck";

const PRIMARY = "w-full rounded-lg bg-emerald-600 px-4 py-2 text-sm font-medium text-white hover:bg-emerald-500 disabled:opacity-50";

/** Asks a new account for its public handle and how it shares runs; it cannot be dismissed. */
export function OnboardingDialog() {
  const client = useServiceClient();
  const { session, profile } = useAuth();
  if (!client || !session || !profile || (profile.onboarding_completed && profile.handle)) return null;
  // Keyed by the user: the frame mounts the dialog once for the whole session, and
  // each account that signs in (or the same one signing in again) starts afresh.
  return <OnboardingSteps key={session.user.id} client={client} userId={session.user.id} profile={profile} />;
}

function OnboardingSteps({ client, userId, profile }: { client: ServiceClient; userId: string; profile: Profile }) {
  const uploader = useMemo(() => createRunUploader(client), [client]);
  const { setProfile } = useAuth();
  const [chosenStep, setStep] = useState<"handle" | "mode">("handle");
  // Without a handle nothing else can be asked, whatever step was reached.
  const step = profile.handle ? chosenStep : "handle";
  const [handle, setHandleText] = useState("");
  const [error, setError] = useState<string | null>(null);
  const [mode, setMode] = useState<UploadMode>("public");
  const [saving, setSaving] = useState(false);
  const { t } = useTranslation();
  const available = useHandleAvailability(client, handle);

  const saveHandle = async () => {
    setSaving(true);
    const answer = await setHandle(client, handle);
    setSaving(false);
    if ("error" in answer) {
      setError(answer.error);
      return;
    }
    setProfile((p) => p && { ...p, handle: answer.handle, ...(p.onboarding_completed ? { onboarding_completed: true } : {}) });
    if (!profile.onboarding_completed) setStep("mode");
  };

  const confirmMode = async () => {
    setSaving(true);
    const { error: updateError } = await client.from("profiles").update({ upload_mode: mode, onboarding_completed: true }).eq("id", userId);
    setSaving(false);
    // A failure stays quiet: the button is usable again and the user can simply retry.
    if (updateError) return;
    setProfile((p) => p && { ...p, upload_mode: mode, onboarding_completed: true });
    if (mode !== "private") {
      uploader.uploadPendingRuns(userId, undefined, mode).catch((err: unknown) => console.warn("[zorv] Onboarding upload failed:", err));
    }
  };

  if (step === "handle") {
    return (
      <Modal backdrop="bg-black/70" label={t("onboarding.handle_title")}>
        <h2 className="mb-1 text-lg font-semibold text-gray-100">{t("onboarding.handle_title")}</h2>
        <p className="mb-4 text-sm text-gray-400">{t("onboarding.handle_description")}</p>
        <HandleField
          value={handle}
          available={available}
          onChange={(text) => {
            setHandleText(text);
            setError(null);
          }}
        />
        {error !== null && <p role="alert" className="mt-1 text-xs text-red-400">{error}</p>}
        <button type="button" disabled={saving || !isValidHandle(handle) || available !== true} onClick={() => void saveHandle()} className={`mt-4 ${PRIMARY}`}>
          {saving ? "..." : t("onboarding.next")}
        </button>
      </Modal>
    );
  }

  return (
    <Modal backdrop="bg-black/70" label={t("onboarding.title")}>
      <h2 className="mb-1 text-lg font-semibold text-gray-100">{t("onboarding.title")}</h2>
      <p className="mb-4 text-sm text-gray-400">{t("onboarding.description")}</p>
      <UploadModePicker value={mode} onChange={setMode} />
      <p className="mt-3 text-xs text-gray-500">{t("onboarding.disclaimer")}</p>
      <button type="button" disabled={saving} onClick={() => void confirmMode()} className={`mt-4 ${PRIMARY}`}>
        {saving ? "..." : t("onboarding.confirm")}
      </button>
    </Modal>
  );
}
