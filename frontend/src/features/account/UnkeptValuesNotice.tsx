import { useTranslation } from "react-i18next";
import { useUnkeptCloudValues } from "../cloud";

/** Says which of the account's state this computer could not keep, and what that costs at the next start. */
export function UnkeptValuesNotice() {
  const { t } = useTranslation();
  const { signIn, uploadRecords } = useUnkeptCloudValues();
  if (!signIn && !uploadRecords) return null;
  return (
    <div role="alert" className="flex flex-col gap-1 rounded-lg border border-amber-500/40 bg-amber-500/10 px-3 py-2 text-sm text-amber-300">
      {signIn && <p>{t("auth.sign_in_not_kept")}</p>}
      {uploadRecords && <p>{t("auth.upload_records_not_kept")}</p>}
    </div>
  );
}
