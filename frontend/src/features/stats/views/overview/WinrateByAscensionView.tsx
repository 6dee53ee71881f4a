import { useMemo, useState } from "react";
import { CartesianGrid, Line, LineChart, ResponsiveContainer, Tooltip, XAxis, YAxis } from "recharts";
import { useNumberFormat, type NumberFormatter } from "../../../../i18n";
import { ChartCard } from "../../../../ui";
import type { GameNames } from "../../types";
import { AXIS_LINE, AXIS_TICK, HORIZONTAL_GRID } from "../shared/chartLook";
import { COMMUNITY_LINE } from "../shared/colors";
import { pointTooltip } from "../shared/pointTooltip";
import {
  communityAscensionRates,
  mergedAscension,
  splitAscension,
  type AscensionLevelRow,
  type AscensionMode,
  type CharacterAscensionRow,
  type MergedPoint,
} from "./ascension";
import { AscensionSparklines } from "./AscensionSparklines";
import { CharacterLegend, CharacterRateRows, characterLines, useHiddenLines, type CharacterLine } from "./characterLines";
import { ChoiceButtons, COMMUNITY_RATE_LINE, LegendButton, LINE_CURSOR, rateAxis, TooltipBox, TooltipRow } from "./chartParts";
import type { CommunityWinrateRow } from "./communityRows";
import type { WinrateByAscensionLabels } from "./labels";
import { useRateTexts } from "./useOverviewLabels";

export interface WinrateByAscensionViewProps {
  byAscension: readonly AscensionLevelRow[];
  byCharacterAscension: readonly CharacterAscensionRow[];
  communityWinrates?: readonly CommunityWinrateRow[] | null;
  gameNames: GameNames;
  /** The mode, when the caller keeps it; else the view keeps its own, starting merged. */
  mode?: AscensionMode;
  onModeChange?: (mode: AscensionMode) => void;
  labels: WinrateByAscensionLabels;
  loading?: boolean;
  className?: string;
}

const HEIGHT = 300;
const LEGEND_SPACE = 32;
const COMMUNITY_KEY = "community";

/** Win rate per ascension level: all characters on one chart (merged), or a sparkline each (split). */
export function WinrateByAscensionView({
  byAscension,
  byCharacterAscension,
  communityWinrates,
  gameNames,
  mode: givenMode,
  onModeChange,
  labels,
  loading = false,
  className,
}: WinrateByAscensionViewProps) {
  const fmt = useNumberFormat();
  const [ownMode, setOwnMode] = useState<AscensionMode>("merged");
  const mode = givenMode ?? ownMode;
  const changeMode = (next: AscensionMode) => {
    if (givenMode === undefined) setOwnMode(next);
    onModeChange?.(next);
  };
  const community = useMemo(() => communityAscensionRates(communityWinrates), [communityWinrates]);

  const actions = (
    <ChoiceButtons
      choices={[
        { value: "merged", label: labels.merged },
        { value: "split", label: labels.split },
      ]}
      value={mode}
      onChange={changeMode}
    />
  );

  return (
    <ChartCard title={labels.title} actions={actions} height={HEIGHT} raw={!loading} loading={loading} className={className}>
      {mode === "split" ? (
        <AscensionSparklines
          rows={splitAscension(byCharacterAscension)}
          community={community}
          gameNames={gameNames}
          labels={labels}
          fmt={fmt}
        />
      ) : (
        <MergedChart
          byAscension={byAscension}
          byCharacterAscension={byCharacterAscension}
          community={community}
          gameNames={gameNames}
          labels={labels}
          fmt={fmt}
        />
      )}
    </ChartCard>
  );
}

function MergedChart({
  byAscension,
  byCharacterAscension,
  community,
  gameNames,
  labels,
  fmt,
}: {
  byAscension: readonly AscensionLevelRow[];
  byCharacterAscension: readonly CharacterAscensionRow[];
  community: ReadonlyMap<number, number>;
  gameNames: GameNames;
  labels: WinrateByAscensionLabels;
  fmt: NumberFormatter;
}) {
  const [hidden, toggle] = useHiddenLines();
  const merged = useMemo(() => mergedAscension(byAscension, byCharacterAscension, community), [byAscension, byCharacterAscension, community]);
  const withCommunity = merged.points.some((p) => p.community !== null);
  const lines = characterLines(merged.characters, gameNames);

  return (
    <>
      <ResponsiveContainer width="100%" height={HEIGHT - LEGEND_SPACE}>
        <LineChart data={merged.points} margin={{ top: 8, right: 12, bottom: 0, left: 0 }}>
          <CartesianGrid {...HORIZONTAL_GRID} />
          <XAxis interval={0}
            dataKey="level"
            tick={AXIS_TICK}
            axisLine={AXIS_LINE}
            tickLine={false}
            tickFormatter={(v: number) => fmt.number(v)}
            height={34}
            label={{ value: labels.ascension, position: "insideBottom", offset: 0, fill: "#6b7280", fontSize: 11 }}
          />
          <YAxis {...rateAxis(fmt)} domain={[0, 100]} />
          <Tooltip
            isAnimationActive={false}
            cursor={LINE_CURSOR}
            content={pointTooltip<MergedPoint>((point) => (
              <LevelTooltip point={point} lines={lines} hidden={hidden} withCommunity={withCommunity} labels={labels} fmt={fmt} />
            ))}
          />
          {lines.map((line) => (
            <Line
              key={line.key}
              dataKey={(p: MergedPoint) => p.rates[line.key]}
              name={line.name}
              type="linear"
              stroke={line.color}
              strokeWidth={2}
              dot={{ r: 3, fill: line.color, strokeWidth: 0 }}
              activeDot={{ r: 4.5 }}
              connectNulls
              hide={hidden.has(line.key)}
              isAnimationActive={false}
            />
          ))}
          {withCommunity && (
            <Line dataKey="community" name={labels.community} type="linear" {...COMMUNITY_RATE_LINE} hide={hidden.has(COMMUNITY_KEY)} />
          )}
        </LineChart>
      </ResponsiveContainer>
      <CharacterLegend lines={lines} hidden={hidden} onToggle={toggle} testId="ascension-legend">
        {withCommunity && (
          <LegendButton
            label={labels.community}
            color={COMMUNITY_LINE.stroke}
            dashed
            hidden={hidden.has(COMMUNITY_KEY)}
            onClick={() => toggle(COMMUNITY_KEY)}
          />
        )}
      </CharacterLegend>
    </>
  );
}

function LevelTooltip({
  point,
  lines,
  hidden,
  withCommunity,
  labels,
  fmt,
}: {
  point: MergedPoint;
  lines: readonly CharacterLine[];
  hidden: ReadonlySet<string>;
  withCommunity: boolean;
  labels: WinrateByAscensionLabels;
  fmt: NumberFormatter;
}) {
  const texts = useRateTexts();
  return (
    <TooltipBox title={labels.ascensionLevel(fmt.number(point.level))}>
      <CharacterRateRows lines={lines.filter((line) => !hidden.has(line.key))} point={point} runs={labels.runs} fmt={fmt} />
      {withCommunity && !hidden.has(COMMUNITY_KEY) && point.community !== null && (
        <TooltipRow color={COMMUNITY_LINE.stroke} label={texts.withColon(labels.community)} value={fmt.percent(point.community)} />
      )}
    </TooltipBox>
  );
}
