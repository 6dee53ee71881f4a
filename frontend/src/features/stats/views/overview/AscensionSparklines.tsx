import { useState } from "react";
import { characterIconUrl, type NumberFormatter } from "../../../../i18n";
import { getCharacterColor, HoverTooltip } from "../../../../ui";
import type { GameNames } from "../../types";
import { COMMUNITY_LINE } from "../shared/colors";
import { characterShortName } from "../shared/names";
import { communityInSpan, sparkLabelLevels, sparkPointColor, sparkX, sparkY, type SplitRow } from "./ascension";
import { TooltipBox } from "./chartParts";
import type { WinrateByAscensionLabels } from "./labels";
import { useRateTexts } from "./useOverviewLabels";

const HEIGHT = 44;
const PAD = 6;

/** The split form of the ascension chart: one sparkline per character, best top level first. */
export function AscensionSparklines({
  rows,
  community,
  gameNames,
  labels,
  fmt,
}: {
  rows: readonly SplitRow[];
  community: ReadonlyMap<number, number>;
  gameNames: GameNames;
  labels: WinrateByAscensionLabels;
  fmt: NumberFormatter;
}) {
  return (
    <div className="flex flex-col gap-3" data-testid="ascension-split">
      {rows.map((row) => (
        <div key={row.character} className="flex items-center gap-3" data-character={row.character}>
          <CharacterBadge id={row.character} name={characterShortName(row.character, gameNames)} />
          <Sparkline row={row} community={communityInSpan(community, row.maxLevel)} labels={labels} fmt={fmt} />
        </div>
      ))}
    </div>
  );
}

function CharacterBadge({ id, name }: { id: string; name: string }) {
  const [failed, setFailed] = useState(false);
  const color = getCharacterColor(id);
  if (failed) {
    return (
      <span
        title={name}
        className="flex h-8 w-8 shrink-0 items-center justify-center rounded-full text-xs font-bold text-gray-900"
        style={{ backgroundColor: color }}
      >
        {name.slice(0, 1)}
      </span>
    );
  }
  return <img src={characterIconUrl(id)} alt={name} title={name} width={32} height={32} className="h-8 w-8 shrink-0" onError={() => setFailed(true)} />;
}

function Sparkline({
  row,
  community,
  labels,
  fmt,
}: {
  row: SplitRow;
  community: readonly { level: number; rate: number }[];
  labels: WinrateByAscensionLabels;
  fmt: NumberFormatter;
}) {
  const texts = useRateTexts();
  const color = getCharacterColor(row.character);
  const x = (level: number) => `${sparkX(level, row.maxLevel)}%`;
  const y = (rate: number) => sparkY(rate, HEIGHT, PAD);
  const half = y(50);
  return (
    <div className="min-w-0 flex-1 px-2">
      {/* Widths are percentages so the line fits its card at any size without measuring it. */}
      <svg width="100%" height={HEIGHT} overflow="visible" className="block">
        <line x1="0%" x2="100%" y1={half} y2={half} stroke="#6b7280" strokeDasharray="1 3" strokeOpacity={0.7} />
        {community.length >= 2 &&
          community.slice(1).map((p, i) => (
            <line
              key={`c${p.level}`}
              data-community
              x1={x(community[i]!.level)}
              y1={y(community[i]!.rate)}
              x2={x(p.level)}
              y2={y(p.rate)}
              stroke={COMMUNITY_LINE.stroke}
              strokeDasharray="3 3"
              strokeOpacity={0.35}
            />
          ))}
        {row.points.slice(1).map((p, i) => (
          <line
            key={`l${p.level}`}
            x1={x(row.points[i]!.level)}
            y1={y(row.points[i]!.rate)}
            x2={x(p.level)}
            y2={y(p.rate)}
            stroke={color}
            strokeOpacity={0.5}
            strokeWidth={1.5}
          />
        ))}
        {row.points.map((p) => {
          const text = texts.labelRateRuns(labels.ascensionLevel(fmt.number(p.level)), fmt.percent(p.rate), labels.runs(p.total));
          return (
            <HoverTooltip key={p.level} as="g" content={<TooltipBox>{text}</TooltipBox>} aria-label={text}>
              <circle cx={x(p.level)} cy={y(p.rate)} r={8} fill="transparent" />
              <circle cx={x(p.level)} cy={y(p.rate)} r={3.5} fill={sparkPointColor(p.rate)} data-level={p.level} />
            </HoverTooltip>
          );
        })}
      </svg>
      <div className="relative mt-0.5 h-3.5 text-[9px] leading-none text-gray-500 tabular-nums">
        {sparkLabelLevels(row.maxLevel).map((level) => (
          <span key={level} className="absolute -translate-x-1/2" style={{ left: x(level) }}>
            A{fmt.number(level)}
          </span>
        ))}
      </div>
    </div>
  );
}
