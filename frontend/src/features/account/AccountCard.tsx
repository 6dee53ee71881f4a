import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useAuth, useServiceClient } from "../cloud";
import { AccountSection } from "./AccountSection";
import { SignInPanel } from "./SignInPanel";

export function AccountCard() {
  const client = useServiceClient();
  const { session } = useAuth();
  const { t } = useTranslation();
  // A reset code signs the user in; the form must stay until the new password is saved.
  const [recovering, setRecovering] = useState(false);
  if (!client || session === undefined) return null;

  return (
    <div className="max-w-lg rounded-xl border border-gray-700 bg-gray-800/60 p-6">
      <h2 className="text-lg font-semibold text-gray-100">{t("auth.title")}</h2>
      <p className="mb-5 text-sm text-gray-400">{t("auth.description")}</p>
      {!session || recovering ? (
        <SignInPanel onRecoveryStart={() => setRecovering(true)} onRecoveryComplete={() => setRecovering(false)} />
      ) : (
        <AccountSection client={client} session={session} />
      )}
    </div>
  );
}
