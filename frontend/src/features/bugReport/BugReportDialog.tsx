import { Bug, X } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { createPortal } from "react-dom";
import { useTranslation } from "react-i18next";
import { appVersion } from "../../app/appWindow";
import { formatLogsForExport } from "../../app/logStore";
import { useTimeFormat } from "../../i18n/dateFormat";
import { useAuth, useServiceClient } from "../cloud";
import {
  BUG_REPORT_TYPES,
  canSendReport,
  DEFAULT_BUG_REPORT_TYPE,
  isReportTooLarge,
  reporterName,
  type BugReportStatus,
  type BugReportType,
} from "./bugReport";
import { ScreenshotPicker, useThumbnailUrls, type Screenshot } from "./ScreenshotPicker";
import { sendBugReport } from "./sendBugReport";

export interface BugReportDialogProps {
  open: boolean;
  onClose: () => void;
}

/**
 * Sends a description, the client log and screenshots to the service. It stays
 * mounted while closed, so a report still being sent when the user closes it
 * finishes and shows its outcome; opening it again starts a fresh report.
 */
export function BugReportDialog({ open, onClose }: BugReportDialogProps) {
  const { t, i18n } = useTranslation();
  const { session, profile } = useAuth();
  const client = useServiceClient();
  const [version, setVersion] = useState("");
  const [kind, setKind] = useState<BugReportType>(DEFAULT_BUG_REPORT_TYPE);
  const [description, setDescription] = useState("");
  const [includeLogs, setIncludeLogs] = useState(true);
  const [screenshots, setScreenshots] = useState<Screenshot[]>([]);
  const [status, setStatus] = useState<BugReportStatus>(null);
  const [retryAfter, setRetryAfter] = useState<Date | null>(null);
  const [wasOpen, setWasOpen] = useState(false);
  const thumbnails = useThumbnailUrls();
  const nextId = useRef(0);
  // Bumped at every opening: an answer to a report of an earlier opening must not land on the new one.
  const opening = useRef(0);

  useEffect(() => {
    let live = true;
    appVersion().then(
      (v) => live && setVersion(v),
      () => {},
    );
    return () => {
      live = false;
    };
  }, []);

  // Reset while rendering, so the opening frame never shows the previous report.
  if (open !== wasOpen) {
    setWasOpen(open);
    if (open) {
      setKind(DEFAULT_BUG_REPORT_TYPE);
      setDescription("");
      setIncludeLogs(true);
      setScreenshots([]);
      setStatus(null);
      setRetryAfter(null);
    }
  }

  const { releaseAll } = thumbnails;
  useEffect(() => {
    if (!open) return;
    opening.current += 1;
    releaseAll();
  }, [open, releaseAll]);

  if (!open) return null;

  const handle = reporterName(profile?.handle, session?.user.email);
  const tooLarge = isReportTooLarge(screenshots.map((s) => s.file));
  const sendable = client !== null && canSendReport(description, tooLarge, status);

  const addScreenshots = (files: File[]) => {
    const added = files.map((file) => ({ id: nextId.current++, file }));
    setScreenshots((list) => [...list, ...added]);
  };
  const removeScreenshot = (id: number) => {
    thumbnails.release(id);
    setScreenshots((list) => list.filter((s) => s.id !== id));
  };

  const send = async () => {
    if (!client || !sendable) return;
    const sentAt = opening.current;
    setStatus("sending");
    const outcome = await sendBugReport(client, {
      type: kind,
      description,
      context: { appVersion: version, os: navigator.userAgent, language: i18n.language, handle },
      logs: includeLogs ? formatLogsForExport() : null,
      screenshots: screenshots.map((s) => s.file),
    });
    if (sentAt !== opening.current) return;
    setStatus(outcome.status);
    setRetryAfter(outcome.retryAfter);
  };

  const label = "mb-1 block text-sm text-gray-300";
  const field = "w-full rounded-md border border-gray-700 bg-gray-800 px-2 py-1.5 text-sm text-gray-100";

  // Portalled: its openers sit in a title bar and a card whose styles and pointer handling must not reach it.
  return createPortal(
    <div className="fixed inset-0 z-50 flex items-center justify-center bg-black/70" role="dialog" aria-modal="true" aria-labelledby="bug-report-title">
      <div className="max-h-[90vh] w-full max-w-lg overflow-y-auto rounded-xl border border-gray-700 bg-gray-900 p-5 text-gray-100 shadow-2xl">
        <div className="mb-4 flex items-center justify-between">
          <h2 id="bug-report-title" className="flex items-center gap-2 text-base font-semibold">
            <Bug size={16} className="text-red-400" aria-hidden="true" />
            {t("bug_report.title")}
          </h2>
          <button type="button" onClick={onClose} aria-label={t("bug_report.close")} className="text-gray-400 hover:text-gray-100">
            <X size={16} aria-hidden="true" />
          </button>
        </div>

        {status === "sent" ? (
          <div className="space-y-4">
            <p className="text-sm text-emerald-400">{t("bug_report.success")}</p>
            <button type="button" onClick={onClose} className="w-full rounded-md bg-gray-700 py-2 text-sm hover:bg-gray-600">
              {t("bug_report.close")}
            </button>
          </div>
        ) : (
          <div className="space-y-4">
            <div>
              <label htmlFor="bug-report-type" className={label}>
                {t("bug_report.type_label")}
              </label>
              <select id="bug-report-type" value={kind} onChange={(e) => setKind(e.target.value as BugReportType)} className={field}>
                {BUG_REPORT_TYPES.map((code) => (
                  <option key={code} value={code}>
                    {t(`bug_report.type_${code}`)}
                  </option>
                ))}
              </select>
            </div>
            <div>
              <label htmlFor="bug-report-description" className={label}>
                {t("bug_report.description_label")}
              </label>
              <textarea
                id="bug-report-description"
                rows={4}
                value={description}
                placeholder={t("bug_report.description_placeholder")}
                onChange={(e) => setDescription(e.target.value)}
                className={`${field} resize-none`}
              />
            </div>
            <label className="flex items-center gap-2 text-sm text-gray-300">
              <input type="checkbox" checked={includeLogs} onChange={(e) => setIncludeLogs(e.target.checked)} />
              {t("bug_report.include_logs")}
            </label>
            <ScreenshotPicker
              screenshots={screenshots}
              tooLarge={tooLarge}
              urlFor={thumbnails.urlFor}
              onAdd={addScreenshots}
              onRemove={removeScreenshot}
            />
            <div className="text-xs text-gray-500" data-testid="bug-report-context">
              <div>{t("bug_report.context_version", { value: version || "?" })}</div>
              <div>{t("bug_report.context_language", { value: i18n.language })}</div>
              <div>{t("bug_report.context_user", { value: handle || "?" })}</div>
            </div>
            <StatusLine status={status} retryAfter={retryAfter} unavailable={client === null} />
            <button
              type="button"
              disabled={!sendable}
              onClick={() => void send()}
              className="w-full rounded-md bg-red-600 py-2 text-sm font-medium text-white hover:bg-red-500 disabled:opacity-50 disabled:hover:bg-red-600"
            >
              {status === "sending" ? t("bug_report.sending") : t("bug_report.submit")}
            </button>
          </div>
        )}
      </div>
    </div>,
    document.body,
  );
}

function StatusLine({ status, retryAfter, unavailable }: { status: BugReportStatus; retryAfter: Date | null; unavailable: boolean }) {
  const { t } = useTranslation();
  const time = useTimeFormat();
  // A build without service settings can never send, so it says so before the user writes anything.
  if (unavailable) return <p className="text-sm text-amber-400">{t("bug_report.unavailable")}</p>;
  if (status === "rate_limited") {
    const when = retryAfter ? ` ${t("bug_report.retry_after", { time: time(retryAfter, "clockShort") })}` : "";
    return (
      <p className="text-sm text-amber-400" role="alert">
        {t("bug_report.rate_limited")}
        {when}
      </p>
    );
  }
  if (status === "error") {
    return (
      <p className="text-sm text-red-400" role="alert">
        {t("bug_report.error")}
      </p>
    );
  }
  return null;
}
