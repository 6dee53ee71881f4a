import { useMemo, useState } from "react";
import { createPortal } from "react-dom";
import { Bar, BarChart, ResponsiveContainer, XAxis, YAxis, type BarShapeProps, type YAxisTickContentProps } from "recharts";
import { getRelicDescription, renderMarkup, RelicIcon } from "../../../../gameData";
import { useNumberFormat, type NumberFormatter } from "../../../../i18n";
import { ChartCard, Skeleton, ToggleChip } from "../../../../ui";
import type { GameNames, RelicStatRow } from "../../types";
import { RESULT_COLORS } from "../shared/colors";
import { characterShortName, entityName } from "../shared/names";
import { OutlinedRateBar, RateTrack, SolidRateBar } from "../shared/rateBars";
import { InfoHint } from "./cells";
import type { CommunityRelicRow } from "./community";
import { relicRarityLabel, type RelicTierListLabels } from "./labels";
import {
  buildTierList,
  TIER_LIST_SIZE,
  tierBarLengths,
  tierChartHeight,
  TOGGLEABLE_TIER_RARITIES,
  type TierEntry,
  type ToggleableTierRarity,
} from "./tierList";

export interface RelicTierListProps {
  /** Community relic rows; without any (and not loading) the tier list is not shown at all. */
  communityData: readonly CommunityRelicRow[] | null | undefined;
  /** The player's `relic_stats` rows. */
  personalData: readonly RelicStatRow[] | null | undefined;
  loading?: boolean;
  gameNames: GameNames;
  labels: RelicTierListLabels;
  className?: string;
}

const SOLID_HEIGHT = 24;
const OUTLINE_HEIGHT = 18;
const OUTLINE_OFFSET = 14;
const LABEL_WIDTH = 140;
const POINTER_GAP = 14;

interface Hover {
  entry: TierEntry;
  x: number;
  y: number;
}

/** Relics ranked by the community's win rate with them, the player's own rate under each. */
export function RelicTierList({ communityData, personalData, loading = false, gameNames, labels, className }: RelicTierListProps) {
  const fmt = useNumberFormat();
  const [hidden, setHidden] = useState<ReadonlySet<ToggleableTierRarity>>(() => new Set());
  const [hover, setHover] = useState<Hover | null>(null);
  const entries = useMemo(() => buildTierList(communityData, personalData, hidden), [communityData, personalData, hidden]);

  if (!loading && (communityData?.length ?? 0) === 0) return null;

  const withPersonal = entries.some((e) => e.personalWinrate !== null);
  const info = <InfoHint text={labels.tier_info} size={14} />;

  if (loading) {
    return (
      <ChartCard title={labels.tier_list_title} raw className={className}>
        <div className="flex flex-col gap-2.5" data-testid="tier-list-placeholder">
          {Array.from({ length: TIER_LIST_SIZE }, (_, i) => (
            <div key={i} className="flex items-center gap-3">
              <Skeleton className="h-4 w-28 shrink-0" />
              <Skeleton className="h-5" style={{ width: `${80 - i * 6}%` }} />
            </div>
          ))}
        </div>
      </ChartCard>
    );
  }

  const toggle = (rarity: ToggleableTierRarity) =>
    setHidden((current) => {
      const next = new Set(current);
      if (!next.delete(rarity)) next.add(rarity);
      return next;
    });

  return (
    <ChartCard title={labels.tier_list_title} actions={info} raw className={className}>
      <div className="mb-3 flex flex-wrap items-center justify-between gap-2">
        <div className="flex flex-wrap gap-1">
          {TOGGLEABLE_TIER_RARITIES.map((rarity) => (
            <ToggleChip key={rarity} active={!hidden.has(rarity)} onChange={() => toggle(rarity)}>
              {relicRarityLabel(rarity, labels)}
            </ToggleChip>
          ))}
        </div>
        {withPersonal && (
          <div className="flex items-center gap-3 text-[11px] text-gray-400">
            <span className="flex items-center gap-1">
              <span className="inline-block h-2.5 w-4 rounded-sm bg-gray-400" />
              {labels.community}
            </span>
            <span className="flex items-center gap-1">
              <span className="inline-block h-2.5 w-4 rounded-sm border border-gray-400 bg-gray-400/15" />
              {labels.you}
            </span>
          </div>
        )}
      </div>
      {entries.length === 0 ? (
        <p className="flex min-h-24 items-center justify-center text-sm text-gray-500">{labels.no_data}</p>
      ) : (
        <ResponsiveContainer width="100%" height={tierChartHeight(entries)}>
          <BarChart data={entries} layout="vertical" margin={{ top: 0, right: withPersonal ? 100 : 56, bottom: 0, left: 0 }} barCategoryGap={0}>
            <XAxis type="number" domain={[0, 100]} hide allowDataOverflow />
            <YAxis
              type="category"
              dataKey="relicId"
              width={LABEL_WIDTH}
              axisLine={false}
              tickLine={false}
              interval={0}
              tick={(props: YAxisTickContentProps) => (
                <RelicLabel
                  x={Number(props.x)}
                  y={Number(props.y)}
                  relicId={String(props.payload.value)}
                  entries={entries}
                  gameNames={gameNames}
                  onHover={setHover}
                />
              )}
            />
            <Bar
              dataKey={() => 100}
              barSize={withPersonal ? OUTLINE_OFFSET + OUTLINE_HEIGHT : SOLID_HEIGHT}
              isAnimationActive={false}
              shape={(props: BarShapeProps) => <TierBar {...props} fmt={fmt} />}
            />
          </BarChart>
        </ResponsiveContainer>
      )}
      {hover && <RelicHoverCard hover={hover} gameNames={gameNames} labels={labels} />}
    </ChartCard>
  );
}

function RelicLabel({
  x,
  y,
  relicId,
  entries,
  gameNames,
  onHover,
}: {
  x: number;
  y: number;
  relicId: string;
  entries: readonly TierEntry[];
  gameNames: GameNames;
  onHover: (hover: Hover | null) => void;
}) {
  const entry = entries.find((e) => e.relicId === relicId);
  if (!entry || !Number.isFinite(x) || !Number.isFinite(y)) return <g />;
  const name = entityName(entry.relicId, gameNames);
  const width = LABEL_WIDTH - 8;
  return (
    <foreignObject x={x - width} y={y - 12} width={width} height={24}>
      <div
        className="flex h-6 cursor-default items-center justify-end gap-1.5 text-[11px] text-gray-300"
        onMouseEnter={(e) => onHover({ entry, x: e.clientX, y: e.clientY })}
        onMouseMove={(e) => onHover({ entry, x: e.clientX, y: e.clientY })}
        onMouseLeave={() => onHover(null)}
      >
        <span className="truncate" title={name}>
          {name}
        </span>
        <RelicIcon relicId={entry.relicId} size={20} className="shrink-0" />
      </div>
    </foreignObject>
  );
}

function TierBar({ x, y, width, payload, fmt }: BarShapeProps & { fmt: NumberFormatter }) {
  const entry = payload as TierEntry | undefined;
  if (!entry || !Number.isFinite(x) || !Number.isFinite(y) || !Number.isFinite(width)) return <g />;
  const lengths = tierBarLengths(entry);
  const solid = (width * lengths.solid) / 100;
  const outline = lengths.outline === null ? null : (width * lengths.outline) / 100;
  const delta = entry.personalWinrate === null ? null : entry.personalWinrate - entry.communityWinrate;
  return (
    <g>
      <RateTrack x={x} y={y} width={width} height={SOLID_HEIGHT} />
      <SolidRateBar x={x} y={y} width={solid} height={SOLID_HEIGHT} color={entry.color} />
      {outline !== null && <OutlinedRateBar x={x} y={y + OUTLINE_OFFSET} width={outline} height={OUTLINE_HEIGHT} color={entry.color} strokeOpacity={0.8} />}
      <text x={x + Math.max(solid, outline ?? 0) + 6} y={y + SOLID_HEIGHT / 2} dominantBaseline="central" fontSize={11} fill="#e5e7eb">
        {fmt.percent(entry.communityWinrate)}
        {delta !== null && (
          <tspan dx={6} fill={delta >= 0 ? RESULT_COLORS.win : RESULT_COLORS.loss}>
            {fmt.signedPercent(delta)}
          </tspan>
        )}
      </text>
    </g>
  );
}

const CARD_WIDTH = 272;

/** The relic's card beside the pointer, kept inside the window. */
function RelicHoverCard({ hover, gameNames, labels }: { hover: Hover; gameNames: GameNames; labels: RelicTierListLabels }) {
  const { entry } = hover;
  const left = Math.max(8, Math.min(hover.x + POINTER_GAP, window.innerWidth - CARD_WIDTH - 8));
  const top = Math.max(8, Math.min(hover.y + POINTER_GAP, window.innerHeight - 160));
  const description = getRelicDescription(entry.relicId);
  return createPortal(
    <div
      className="pointer-events-none fixed z-50 rounded-lg border border-gray-700 bg-gray-900 p-3 text-sm shadow-xl"
      style={{ left, top, width: CARD_WIDTH }}
      data-testid="tier-hover-card"
    >
      <div className="flex items-center gap-3">
        <RelicIcon relicId={entry.relicId} size={40} className="shrink-0" />
        <div className="min-w-0">
          <div className="truncate font-semibold text-gray-100">{entityName(entry.relicId, gameNames)}</div>
          <div className="text-xs" style={{ color: entry.color }}>
            {relicRarityLabel(entry.rarity, labels)}
            {entry.character && ` · ${characterShortName(entry.character, gameNames)}`}
          </div>
        </div>
      </div>
      {description && <p className="mt-2 whitespace-pre-line text-xs text-gray-300">{renderMarkup(description)}</p>}
    </div>,
    document.body,
  );
}
