import { useMemo } from "react";
import { Bar, BarChart, CartesianGrid, Legend, Tooltip, XAxis, YAxis } from "recharts";
import { useNumberFormat } from "../../../../i18n";
import { ChartCard } from "../../../../ui";
import type { ActDeathRow, GameNames } from "../../types";
import { AXIS_LINE, AXIS_TICK, BAR_CURSOR, HORIZONTAL_GRID } from "../shared/chartLook";
import { COMMUNITY_BAR, encounterTypeColor } from "../shared/colors";
import { ChartLegend, EmptyChartCard, InfoButton, TooltipBox, TooltipLine, type LegendItem } from "./chartParts";
import type { CommunityDeathRow, CommunityRows } from "./community";
import { DEATH_TYPES, deathsByAct, differenceTone, shareDifference, type ActDeaths } from "./deathsByAct";
import type { DeathsByActLabels } from "./labels";

export interface DeathsByActViewProps {
  data: readonly ActDeathRow[];
  communityDeaths?: CommunityRows<CommunityDeathRow>;
  gameNames: GameNames;
  labels: DeathsByActLabels;
  className?: string;
  loading?: boolean;
}

const HEIGHT = 300;
const TONE_CLASS = { neutral: "text-gray-500", worse: "text-red-400", better: "text-emerald-400" } as const;

export function DeathsByActView({ data, communityDeaths, gameNames, labels, className, loading = false }: DeathsByActViewProps) {
  const fmt = useNumberFormat();
  const acts = useMemo(() => deathsByAct(data, communityDeaths, gameNames), [data, communityDeaths, gameNames]);
  const hasCommunity = acts.some((a) => a.community !== null);

  if (loading) return <ChartCard title={labels.title} height={HEIGHT} loading className={className} />;
  const actions = hasCommunity ? (
    <InfoButton label={labels.info}>
      <p>{labels.disclaimer}</p>
    </InfoButton>
  ) : undefined;
  if (acts.length === 0) return <EmptyChartCard title={labels.title} text={labels.noData} height={HEIGHT} className={className} />;

  const points = acts.map((a) => ({
    act: a,
    label: a.label,
    ...a.counts,
    c_boss: a.community?.boss ?? 0,
    c_elite: a.community?.elite ?? 0,
    c_combat: a.community?.combat ?? 0,
    c_event: a.community?.event ?? 0,
  }));
  const legend: LegendItem[] = DEATH_TYPES.map((type) => ({ label: labels.types[type] ?? type, color: encounterTypeColor(type) }));
  if (hasCommunity) legend.push({ label: labels.community, color: "#9ca3af", kind: "faint" });

  return (
    <ChartCard title={labels.title} actions={actions} height={HEIGHT} className={className}>
      <BarChart data={points} margin={{ top: 8, right: 8, bottom: 0, left: -12 }} barGap={2}>
        <CartesianGrid {...HORIZONTAL_GRID} />
        <XAxis dataKey="label" tick={AXIS_TICK} axisLine={AXIS_LINE} tickLine={false} interval={0} />
        <YAxis interval={0} allowDecimals={false} tick={AXIS_TICK} axisLine={false} tickLine={false} tickFormatter={(v: number) => fmt.number(v)} />
        <Tooltip cursor={BAR_CURSOR} content={({ active, payload }) => (active && payload?.[0] ? <ActTooltip act={(payload[0].payload as { act: ActDeaths }).act} labels={labels} /> : null)} />
        <Legend content={() => <ChartLegend items={legend} />} />
        {DEATH_TYPES.map((type, i) => (
          <Bar key={type} dataKey={type} stackId="you" fill={encounterTypeColor(type)} radius={i === DEATH_TYPES.length - 1 ? [3, 3, 0, 0] : 0} isAnimationActive={false} />
        ))}
        {hasCommunity &&
          DEATH_TYPES.map((type, i) => (
            <Bar
              key={`c_${type}`}
              dataKey={`c_${type}`}
              stackId="community"
              fill={encounterTypeColor(type)}
              stroke={encounterTypeColor(type)}
              {...COMMUNITY_BAR}
              radius={i === DEATH_TYPES.length - 1 ? [3, 3, 0, 0] : 0}
              isAnimationActive={false}
            />
          ))}
      </BarChart>
    </ChartCard>
  );
}

function ActTooltip({ act, labels }: { act: ActDeaths; labels: DeathsByActLabels }) {
  const fmt = useNumberFormat();
  return (
    <TooltipBox title={act.label}>
      {DEATH_TYPES.filter((type) => act.counts[type] > 0).map((type) => {
        const diff = shareDifference(act, type);
        return (
          <TooltipLine key={type} label={labels.types[type] ?? type} color={encounterTypeColor(type)}>
            {fmt.number(act.counts[type])}
            {diff !== null && <span className={`ml-1.5 ${TONE_CLASS[differenceTone(diff)]}`}>({fmt.signedNumber(diff, 1)})</span>}
          </TooltipLine>
        );
      })}
      <div className="mt-0.5 border-t border-gray-700 pt-0.5">
        <TooltipLine label={labels.total}>{fmt.number(act.total)}</TooltipLine>
      </div>
    </TooltipBox>
  );
}
