import { ArrowLeft } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate, useParams } from "react-router";
import { RETURN_STATE } from "../../app/navigation/pageScroll";
import { Skeleton } from "../../ui";
import { uploadModeOf, useAuth } from "../cloud";
import { WEBSITE_URL } from "../updater/updaterConstants";
import { RunSummaryHeader } from "./header/RunSummaryHeader";
import { shareLink } from "./header/runHeaderText";
import { RunNotesBlock } from "./RunNotesBlock";
import { RunSections } from "./sections/RunSections";
import { ShareButton } from "./ShareButton";
import { useRunDetail } from "./useRunDetail";
import { useRunRow } from "./useRunRow";

export function RunDetailPage({ website = WEBSITE_URL }: { website?: string }) {
  const { timestamp } = useParams();
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { profile } = useAuth();
  const { detail, loading, error, invalidKey } = useRunDetail(timestamp);
  const failure = invalidKey ? t("run_detail.invalid_key", { key: timestamp ?? "" }) : error;
  const { row, saveNotes } = useRunRow(detail?.summary ?? null);
  // Kept across runs: the editor reopens on the next run's notes once its row is known.
  const [editing, setEditing] = useState(false);
  const shareUrl = row && uploadModeOf(profile) === "public" ? shareLink(website, row.shareId) : null;

  return (
    <div className="space-y-4 p-4">
      <div className="sticky top-0 z-10 flex items-center justify-between bg-gray-950/80 py-2 backdrop-blur">
        {/* The list is a page seen before: it reopens where the user left it. */}
        <button type="button" onClick={() => navigate("/", { state: RETURN_STATE })} className="inline-flex items-center gap-1.5 text-sm text-gray-400 hover:text-gray-100">
          <ArrowLeft size={16} aria-hidden />
          {t("run_detail.back")}
        </button>
        {shareUrl && <ShareButton url={shareUrl} />}
      </div>

      {loading && (
        <div className="space-y-4" data-testid="run-detail-loading">
          <Skeleton className="h-40 w-full" />
          <Skeleton className="h-24 w-full" />
          <div className="grid grid-cols-2 gap-4">
            <Skeleton className="h-48" />
            <Skeleton className="h-48" />
          </div>
        </div>
      )}

      {failure && (
        <div className="rounded-lg border border-red-500/40 bg-red-500/10 p-4 text-sm text-red-300" role="alert">
          {t("run_detail.error", { error: failure })}
        </div>
      )}

      {detail && !loading && (
        <>
          <RunSummaryHeader run={detail.summary} badges={detail.players[0]?.badges ?? []} />
          {row && <RunNotesBlock rowId={row.rowId} notes={row.notes} editing={editing} setEditing={setEditing} onSave={saveNotes} />}
          <RunSections detail={detail} />
        </>
      )}
    </div>
  );
}
