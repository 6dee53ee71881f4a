import type { Session } from "@supabase/supabase-js";
import { useMemo } from "react";
import { createRunUploader, type ServiceClient } from "../cloud";
import { AccountIdentity } from "./AccountIdentity";
import { DeleteAccount, ExportControl, PasswordChange, hasPassword } from "./AccountData";
import { UnkeptValuesNotice } from "./UnkeptValuesNotice";
import { UploadModeSection } from "./UploadModeSection";

/** The signed-in account's controls, top to bottom. */
export function AccountSection({ client, session }: { client: ServiceClient; session: Session }) {
  const uploader = useMemo(() => createRunUploader(client), [client]);
  const userId = session.user.id;
  return (
    <div className="flex flex-col gap-6">
      <UnkeptValuesNotice />
      <AccountIdentity client={client} session={session} />
      <UploadModeSection client={client} userId={userId} uploader={uploader} />
      <ExportControl client={client} userId={userId} />
      {hasPassword(session) && <PasswordChange client={client} />}
      <DeleteAccount client={client} />
    </div>
  );
}
