import { useMemo, useState } from "react";
import { MISSING_FIGURE, useNumberFormat } from "../../../../i18n";
import { ChartCard } from "../../../../ui";
import type { RunDurationRow } from "../../types";
import { RESULT_COLORS } from "../shared/colors";
import { rangeLabel } from "./buckets";
import { ChoiceButtons, EmptyChartCard, TooltipBox, TooltipLine } from "./chartParts";
import type { CommunityRows, CommunityRunDurationRow } from "./community";
import type { RunDurationLabels } from "./labels";
import { ResultHistogram, StackLines, type HistogramStack } from "./ResultHistogram";
import { averageMinutes, durationDistribution, type MinuteBucketSize } from "./runDuration";

export interface RunDurationViewProps {
  data: readonly RunDurationRow[];
  communityRunDuration?: CommunityRows<CommunityRunDurationRow>;
  communityLabel?: string;
  labels: RunDurationLabels;
  className?: string;
  loading?: boolean;
}

const HEIGHT = 300;

export function RunDurationView({ data, communityRunDuration, communityLabel, labels, className, loading = false }: RunDurationViewProps) {
  const fmt = useNumberFormat();
  const [size, setSize] = useState<MinuteBucketSize>(5);
  const { buckets, hasCommunity } = useMemo(() => durationDistribution(data, communityRunDuration, size), [data, communityRunDuration, size]);
  const community = communityLabel ?? labels.community;

  if (loading) return <ChartCard title={labels.title} height={HEIGHT} loading className={className} />;

  const whole = (n: number | null) => (n === null ? MISSING_FIGURE : fmt.number(n));
  const actions = (
    <>
      <span className="text-xs text-gray-400 tabular-nums">{labels.averages(whole(averageMinutes(data, "win")), whole(averageMinutes(data, "loss")))}</span>
      <ChoiceButtons
        choices={[
          { value: 1, label: labels.minutes(fmt.number(1)) },
          { value: 5, label: labels.minutes(fmt.number(5)) },
        ]}
        value={size}
        onChange={setSize}
      />
    </>
  );
  if (buckets.length === 0) return <EmptyChartCard title={labels.title} actions={actions} text={labels.noData} height={HEIGHT} className={className} />;

  const points = buckets.map((b) => ({ ...b, label: rangeLabel(b.start, b.end, (n) => fmt.number(n)) }));
  const stacks: HistogramStack<"wins" | "losses" | "abandons">[] = [
    { key: "wins", label: labels.wins, color: RESULT_COLORS.win },
    { key: "losses", label: labels.losses, color: RESULT_COLORS.loss },
    { key: "abandons", label: labels.abandons, color: RESULT_COLORS.abandon },
  ];

  return (
    <ChartCard title={labels.title} actions={actions} height={HEIGHT} className={className}>
      <ResultHistogram
        points={points}
        stacks={stacks}
        averageLabel={labels.average}
        community={hasCommunity ? { label: community, dataKey: "community" } : null}
        maxLabels={16}
        tooltip={(b) => (
          <TooltipBox title={labels.minutes(b.label)}>
            <StackLines stacks={stacks} counts={b} onlyPresent />
            <TooltipLine label={labels.total}>{fmt.number(b.total)}</TooltipLine>
            {b.community !== null && <TooltipLine label={community}>{fmt.number(b.community)}</TooltipLine>}
          </TooltipBox>
        )}
      />
    </ChartCard>
  );
}
