import { useId, useMemo, useState } from "react";
import { Area, CartesianGrid, ComposedChart, Line, Tooltip, XAxis, YAxis } from "recharts";
import { useTranslation } from "react-i18next";
import { useNumberFormat, type NumberFormatter } from "../../../../i18n";
import { formatPeriod } from "../../../../i18n/dateFormat";
import { ChartCard } from "../../../../ui";
import type { PeriodStatRow } from "../../types";
import { tickInterval } from "../shared/axis";
import { AXIS_LINE, AXIS_TICK, HORIZONTAL_GRID } from "../shared/chartLook";
import { COMMUNITY_LINE, RESULT_COLORS } from "../shared/colors";
import { pointTooltip } from "../shared/pointTooltip";
import { ChoiceButtons, COMMUNITY_RATE_LINE, LINE_CURSOR, rateAxis, ToggleTextButton, TooltipBox, TooltipRow } from "./chartParts";
import type { CommunityDailyRow } from "./communityRows";
import type { ResultsOverTimeLabels } from "./labels";
import { communityPeriods, hasCommunityRate, resultsSeries, type Granularity, type ResultsPoint } from "./resultsOverTime";

export interface ResultsOverTimeViewProps {
  byDay: readonly PeriodStatRow[];
  byWeek: readonly PeriodStatRow[];
  byMonth: readonly PeriodStatRow[];
  communityDaily?: readonly CommunityDailyRow[] | null;
  /** The name of the community rate; the labels' "Community" when absent. */
  communityLabel?: string;
  labels: ResultsOverTimeLabels;
  loading?: boolean;
  className?: string;
}

const RESULTS = ["wins", "losses", "abandons"] as const;
const RESULT_COLOR: Readonly<Record<(typeof RESULTS)[number], string>> = {
  wins: RESULT_COLORS.win,
  losses: RESULT_COLORS.loss,
  abandons: RESULT_COLORS.abandon,
};

/** Wins, losses and abandons per day, week or month as stacked areas, with the community win rate over them. */
export function ResultsOverTimeView({
  byDay,
  byWeek,
  byMonth,
  communityDaily,
  communityLabel,
  labels,
  loading = false,
  className,
}: ResultsOverTimeViewProps) {
  const fmt = useNumberFormat();
  const language = useTranslation().i18n.language;
  const gradientId = useId().replace(/[^a-zA-Z0-9_-]/g, "");
  const [granularity, setGranularity] = useState<Granularity>("day");
  const [cumulative, setCumulative] = useState(false);
  const community = useMemo(() => communityPeriods(communityDaily), [communityDaily]);
  const rows = granularity === "day" ? byDay : granularity === "week" ? byWeek : byMonth;
  const points = useMemo(() => resultsSeries(rows, granularity, community, cumulative), [rows, granularity, community, cumulative]);
  const withCommunity = hasCommunityRate(points);
  const communityName = communityLabel ?? labels.community;

  const actions = (
    <>
      <ChoiceButtons
        choices={[
          { value: "day", label: labels.day },
          { value: "week", label: labels.week },
          { value: "month", label: labels.month },
        ]}
        value={granularity}
        onChange={setGranularity}
      />
      <ToggleTextButton bordered active={cumulative} onClick={() => setCumulative((c) => !c)}>
        {labels.cumulative}
      </ToggleTextButton>
    </>
  );

  return (
    <ChartCard title={labels.title} actions={actions} loading={loading} className={className}>
      <ComposedChart data={points} margin={{ top: 8, right: withCommunity ? 0 : 12, bottom: 0, left: 0 }}>
        <defs>
          {RESULTS.map((key) => (
            <linearGradient key={key} id={`${gradientId}-${key}`} x1="0" y1="0" x2="0" y2="1">
              <stop offset="0%" stopColor={RESULT_COLOR[key]} stopOpacity={0.55} />
              <stop offset="100%" stopColor={RESULT_COLOR[key]} stopOpacity={0.05} />
            </linearGradient>
          ))}
        </defs>
        <CartesianGrid {...HORIZONTAL_GRID} />
        <XAxis dataKey="period" tick={AXIS_TICK} axisLine={AXIS_LINE} tickLine={false} interval={tickInterval(points.length, 10)}
          tickFormatter={(period: string) => formatPeriod(period, language, true)}
        />
        <YAxis interval={0}
          yAxisId="count"
          allowDecimals={false}
          width={40}
          tick={AXIS_TICK}
          axisLine={false}
          tickLine={false}
          tickFormatter={(v: number) => fmt.number(v)}
        />
        {withCommunity && (
          <YAxis yAxisId="rate" orientation="right" {...rateAxis(fmt)} domain={[0, 100]} />
        )}
        <Tooltip
          isAnimationActive={false}
          cursor={LINE_CURSOR}
          content={pointTooltip<ResultsPoint>((point) => <PeriodTooltip point={point} labels={labels} communityName={communityName} fmt={fmt} language={language} />)}
        />
        {RESULTS.map((key) => (
          <Area
            key={key}
            yAxisId="count"
            stackId="results"
            type="monotone"
            dataKey={key}
            stroke={RESULT_COLOR[key]}
            strokeWidth={1.5}
            fill={`url(#${gradientId}-${key})`}
            isAnimationActive={false}
          />
        ))}
        {withCommunity && (
          <Line yAxisId="rate" type="monotone" dataKey="community" name={communityName} {...COMMUNITY_RATE_LINE} />
        )}
      </ComposedChart>
    </ChartCard>
  );
}

function PeriodTooltip({
  point,
  labels,
  communityName,
  fmt,
  language,
}: {
  point: ResultsPoint;
  labels: ResultsOverTimeLabels;
  communityName: string;
  fmt: NumberFormatter;
  language: string;
}) {
  return (
    <TooltipBox title={formatPeriod(point.period, language)}>
      <TooltipRow label={labels.wins} value={fmt.number(point.wins)} color={RESULT_COLORS.win} />
      <TooltipRow label={labels.losses} value={fmt.number(point.losses)} color={RESULT_COLORS.loss} />
      <TooltipRow label={labels.abandons} value={fmt.number(point.abandons)} color={RESULT_COLORS.abandon} />
      <div className="mt-1 border-t border-gray-700 pt-1">
        <TooltipRow label={labels.total} value={fmt.number(point.total)} />
        {point.community !== null && <TooltipRow label={communityName} value={fmt.percent(point.community)} color={COMMUNITY_LINE.stroke} />}
      </div>
    </TooltipBox>
  );
}
