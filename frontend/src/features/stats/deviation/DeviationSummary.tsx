import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { CardThumbnail, RelicIcon } from "../../../gameData";
import { useNumberFormat } from "../../../i18n";
import { Skeleton } from "../../../ui";
import { CardHoverTooltip, RelicHoverTooltip } from "../../runDetail";
import type { Deviation, DeviationRow } from "./deviation";

interface PanelTexts {
  signature: string;
  ignored: string;
}

function DeviationLine({ row, picture }: { row: DeviationRow; picture: ReactNode }) {
  const { t } = useTranslation();
  const fmt = useNumberFormat();
  const up = row.delta > 0;
  return (
    <span className="flex items-center gap-2 py-1" data-testid="deviation-row">
      {picture}
      <span className="min-w-0 flex-1 truncate text-sm text-gray-100" title={row.name}>
        {row.name}
      </span>
      <span className="hidden text-xs text-gray-400 tabular-nums sm:inline">
        {t("stats_page.you")}: {fmt.percent(row.personalRate)}
      </span>
      <span className="hidden text-xs text-sky-300/80 tabular-nums sm:inline">
        {t("stats_page.community")}: {fmt.percent(row.communityRate)}
      </span>
      <span className={`w-20 text-right text-sm font-semibold tabular-nums ${up ? "text-emerald-400" : "text-red-400"}`}>
        {up ? "↑" : "↓"} {fmt.signedPercent(row.delta)}
      </span>
    </span>
  );
}

function Panel({ title, children }: { title: string; children: ReactNode }) {
  return (
    <div className="rounded-lg border border-gray-700 bg-gray-800/50 p-4">
      <h3 className="mb-2 text-sm font-semibold text-gray-200">{title}</h3>
      <div className="divide-y divide-gray-700/50">{children}</div>
    </div>
  );
}

function DeviationPanels({ deviation, texts, render }: { deviation: Deviation | null; texts: PanelTexts; render: (row: DeviationRow) => ReactNode }) {
  if (!deviation) return null;
  return (
    <div className="grid grid-cols-1 gap-4 lg:grid-cols-2" data-testid="deviation-panels">
      {deviation.signature.length > 0 && <Panel title={texts.signature}>{deviation.signature.map(render)}</Panel>}
      {deviation.ignored.length > 0 && <Panel title={texts.ignored}>{deviation.ignored.map(render)}</Panel>}
    </div>
  );
}

export function CardDeviationSummary({ deviation }: { deviation: Deviation | null }) {
  const { t } = useTranslation();
  return (
    <DeviationPanels
      deviation={deviation}
      texts={{ signature: t("stats_page.signature_cards"), ignored: t("stats_page.ignored_cards") }}
      render={(row) => (
        <CardHoverTooltip key={row.id} cardId={row.id}>
          <DeviationLine row={row} picture={<CardThumbnail cardId={row.id} width={28} height={36} />} />
        </CardHoverTooltip>
      )}
    />
  );
}

export function RelicDeviationSummary({ deviation }: { deviation: Deviation | null }) {
  const { t } = useTranslation();
  return (
    <DeviationPanels
      deviation={deviation}
      texts={{ signature: t("stats_page.signature_relics"), ignored: t("stats_page.ignored_relics") }}
      render={(row) => (
        <RelicHoverTooltip key={row.id} relicId={row.id}>
          <DeviationLine row={row} picture={<RelicIcon relicId={row.id} size={28} />} />
        </RelicHoverTooltip>
      )}
    />
  );
}

/** Two panels of five placeholder rows while the community figures load. */
export function DeviationPlaceholder() {
  return (
    <div className="grid grid-cols-1 gap-4 lg:grid-cols-2" data-testid="deviation-placeholder">
      {[0, 1].map((panel) => (
        <div key={panel} className="rounded-lg border border-gray-700 bg-gray-800/50 p-4">
          <Skeleton className="mb-3 h-4 w-40" />
          {[0, 1, 2, 3, 4].map((row) => (
            <Skeleton key={row} className="my-2 h-6 w-full" />
          ))}
        </div>
      ))}
    </div>
  );
}
