import { useMemo, useState } from "react";
import { useNumberFormat } from "../../../../i18n";
import { ChartCard } from "../../../../ui";
import type { DeathHpRow } from "../../types";
import { RESULT_COLORS } from "../shared/colors";
import { rangeLabel } from "./buckets";
import { ChoiceButtons, EmptyChartCard, TooltipBox, TooltipLine } from "./chartParts";
import type { CommunityDeathHpRow, CommunityRows } from "./community";
import { deathHpDistribution, type HpBucketSize } from "./deathHp";
import type { DeathHpLabels } from "./labels";
import { ResultHistogram, StackLines, type HistogramStack } from "./ResultHistogram";

export interface DeathHpDistributionViewProps {
  data: readonly DeathHpRow[];
  communityDeathHp?: CommunityRows<CommunityDeathHpRow>;
  communityLabel?: string;
  labels: DeathHpLabels;
  className?: string;
  loading?: boolean;
}

const HEIGHT = 300;

export function DeathHpDistributionView({ data, communityDeathHp, communityLabel, labels, className, loading = false }: DeathHpDistributionViewProps) {
  const fmt = useNumberFormat();
  const [size, setSize] = useState<HpBucketSize>(10);
  const { buckets, hasCommunity } = useMemo(() => deathHpDistribution(data, communityDeathHp, size), [data, communityDeathHp, size]);
  const community = communityLabel ?? labels.community;

  if (loading) return <ChartCard title={labels.title} height={HEIGHT} loading className={className} />;
  const actions = (
    <ChoiceButtons
      choices={[
        { value: 10, label: labels.hp(fmt.number(10)) },
        { value: 1, label: labels.hp(fmt.number(1)) },
      ]}
      value={size}
      onChange={setSize}
    />
  );
  if (buckets.length === 0) return <EmptyChartCard title={labels.title} actions={actions} text={labels.noData} height={HEIGHT} className={className} />;

  const points = buckets.map((b) => ({ ...b, label: rangeLabel(b.start, b.end, (n) => fmt.number(n)) }));
  const stacks: HistogramStack<"losses" | "abandons">[] = [
    { key: "losses", label: labels.losses, color: RESULT_COLORS.loss },
    { key: "abandons", label: labels.abandons, color: RESULT_COLORS.abandon },
  ];

  return (
    <ChartCard title={labels.title} actions={actions} height={HEIGHT} className={className}>
      <ResultHistogram
        points={points}
        stacks={stacks}
        averageLabel={labels.average}
        community={hasCommunity ? { label: community, dataKey: "communitySmooth", connectNulls: true } : null}
        maxLabels={16}
        tooltip={(b) => (
          <TooltipBox title={labels.maxHp(b.label)}>
            <StackLines stacks={stacks} counts={b} onlyPresent />
            <TooltipLine label={labels.total}>{fmt.number(b.total)}</TooltipLine>
            {b.community !== null && b.community > 0 && <TooltipLine label={community}>{fmt.number(b.community)}</TooltipLine>}
          </TooltipBox>
        )}
      />
    </ChartCard>
  );
}
