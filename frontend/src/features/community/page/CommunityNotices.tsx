import { RefreshCw, TriangleAlert, WifiOff } from "lucide-react";
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import type { StatsMetadata } from "../data";
import { useLastUpdatedText } from "./useCommunityLabels";

/** The whole page when the service cannot be reached and nothing is cached. */
export function OfflineNotice() {
  const { t } = useTranslation();
  return (
    <div className="flex flex-col items-center justify-center gap-4 py-24 text-center text-gray-400" data-testid="community-offline">
      <WifiOff size={56} strokeWidth={1.5} aria-hidden className="text-gray-600" />
      <p className="max-w-md text-sm">{t("community.offline")}</p>
    </div>
  );
}

/** When the service last recomputed its figures, and over how many runs; nothing before it ever did. */
export function LastUpdated({ metadata }: { metadata: StatsMetadata | null }) {
  const text = useLastUpdatedText();
  if (!metadata?.last_refreshed_at) return null;
  return (
    <p className="flex items-center gap-1.5 text-xs text-gray-500" data-testid="community-last-updated">
      <RefreshCw size={12} aria-hidden className="shrink-0" />
      <span>{text(metadata.last_refreshed_at, metadata.total_runs ?? 0)}</span>
    </p>
  );
}

/**
 * A card, or a row of key figures, with a line under it when the rows behind it
 * came only in part (a read failed on the way): the figures are not the whole.
 * The card still fills the grid cell it stands in, as it would alone.
 */
export function PartialFigures({ incomplete, children, className }: { incomplete: boolean; children: ReactNode; className?: string }) {
  const { t } = useTranslation();
  return (
    <div className={`flex min-w-0 flex-col gap-1 [&>:first-child]:grow ${className ?? ""}`}>
      {children}
      {incomplete && (
        <p className="flex items-center gap-1.5 px-1 text-xs text-amber-400" role="status" data-testid="community-incomplete">
          <TriangleAlert size={12} aria-hidden className="shrink-0" />
          <span>{t("community.incomplete")}</span>
        </p>
      )}
    </div>
  );
}
