import type { Session } from "@supabase/supabase-js";
import { Check, CircleUser, ExternalLink, LogOut, Pencil, X } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { invoke } from "../../ipc";
import { HoverTooltip } from "../../ui";
import { WEBSITE_URL } from "../updater/updaterConstants";
import { useAuth, type ServiceClient } from "../cloud";
import { isValidHandle, playerPageUrl } from "./accountRules";
import { setHandle, signOutOfService } from "./accountService";
import { HandleField } from "./HandleField";
import { useHandleAvailability } from "./useHandleCheck";

const ICON_BUTTON = "rounded-md p-1.5 text-gray-400 hover:bg-gray-700 hover:text-gray-100 disabled:opacity-40";

function HandleEditor({ client, own, onClose }: { client: ServiceClient; own: string; onClose: () => void }) {
  const { setProfile } = useAuth();
  const [text, setText] = useState(own);
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const available = useHandleAvailability(client, text, own);

  const save = async () => {
    setSaving(true);
    const answer = await setHandle(client, text);
    setSaving(false);
    if ("error" in answer) {
      setError(answer.error);
      return;
    }
    setProfile((p) => p && { ...p, handle: answer.handle });
    onClose();
  };

  return (
    <div className="flex flex-col gap-1">
      <div className="flex items-start gap-1">
        <div className="flex-1">
          <HandleField
            value={text}
            available={available}
            onChange={(next) => {
              setText(next);
              setError(null);
            }}
            onKeyDown={(e) => {
              // Enter leaves the verdict to the service, even before the availability check answered.
              if (e.key === "Enter" && isValidHandle(text) && !saving) void save();
              if (e.key === "Escape") onClose();
            }}
          />
        </div>
        <button type="button" aria-label="✓" className={ICON_BUTTON} disabled={saving || !isValidHandle(text) || available !== true} onClick={() => void save()}>
          <Check size={16} />
        </button>
        <button type="button" aria-label="✕" className={ICON_BUTTON} onClick={onClose}>
          <X size={16} />
        </button>
      </div>
      {error !== null && <p role="alert" className="text-xs text-red-400">{error}</p>}
    </div>
  );
}

/** Avatar, name with its editor, address, public page and sign-out. */
export function AccountIdentity({ client, session }: { client: ServiceClient; session: Session }) {
  const { profile } = useAuth();
  const { t, i18n } = useTranslation();
  const [editing, setEditing] = useState(false);
  const [signOut, setSignOut] = useState<"idle" | "running" | "failed">("idle");
  const handle = profile?.handle ?? null;
  const email = session.user.email ?? "";
  const pageUrl = playerPageUrl(WEBSITE_URL, i18n.language, handle);

  // The library keeps the session when the service cannot be reached; say so
  // instead of leaving a button that seems to do nothing. Pressing it again retries.
  const leave = async () => {
    setSignOut("running");
    setSignOut((await signOutOfService(client)) ? "idle" : "failed");
  };

  return (
    <div className="flex flex-col gap-2">
      <div className="flex items-center gap-3">
        <CircleUser size={40} className="shrink-0 text-gray-400" />
        <div className="min-w-0 flex-1">
          {editing ? (
            <HandleEditor client={client} own={handle ?? ""} onClose={() => setEditing(false)} />
          ) : (
            <div className="flex items-center gap-1">
              <span className="truncate font-medium text-gray-100">{handle || email}</span>
              <HoverTooltip content={t("auth.change_handle")}>
                <button type="button" aria-label={t("auth.change_handle")} className={ICON_BUTTON} onClick={() => setEditing(true)}>
                  <Pencil size={14} />
                </button>
              </HoverTooltip>
            </div>
          )}
          <p className="truncate text-xs text-gray-400">{email}</p>
        </div>
        {pageUrl && (
          <HoverTooltip content={t("auth.view_profile")}>
            <button type="button" aria-label={t("auth.view_profile")} className={ICON_BUTTON} onClick={() => void invoke("plugin:opener|open_url", { url: pageUrl }).catch(() => {})}>
              <ExternalLink size={16} />
            </button>
          </HoverTooltip>
        )}
        <HoverTooltip content={t("auth.sign_out")}>
          <button type="button" aria-label={t("auth.sign_out")} className={ICON_BUTTON} disabled={signOut === "running"} onClick={() => void leave()}>
            <LogOut size={16} />
          </button>
        </HoverTooltip>
      </div>
      {signOut === "failed" && <p role="alert" className="text-sm text-red-400">{t("auth.sign_out_error")}</p>}
    </div>
  );
}
