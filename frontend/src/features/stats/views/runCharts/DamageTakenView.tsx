import { useMemo, useState } from "react";
import { FilledText, useNumberFormat, type NumberFormatter } from "../../../../i18n";
import { MonsterTooltip } from "../../../runDetail";
import { ChartCard, HoverTooltip, ScrollArea, ToggleButtonGroup } from "../../../../ui";
import type { EncounterDamageRow, GameNames } from "../../types";
import { EmptyChart, InfoButton, TooltipBox, TooltipLine } from "./chartParts";
import type { CommunityDamageRow, CommunityRows } from "./community";
import { communityDamage, damageBars, damageKindColor, damageKinds, damageScale, darken, pictureColumnWidth, showsPictures, type DamageBar } from "./damageTaken";
import type { DamageTakenLabels } from "./labels";

export interface DamageTakenViewProps {
  data: readonly EncounterDamageRow[];
  communityDamage?: CommunityRows<CommunityDamageRow>;
  gameNames: GameNames;
  powerNames: GameNames;
  labels: DamageTakenLabels;
  className?: string;
  loading?: boolean;
}

const CARD_HEIGHT = 506;
const PLACEHOLDER_HEIGHT = 440;
const PICTURE = 24;
const VALUE_COLUMN = 92;

export function DamageTakenView({ data, communityDamage: communityRows, gameNames, powerNames, labels, className, loading = false }: DamageTakenViewProps) {
  const fmt = useNumberFormat();
  const [kinds, setKinds] = useState<string[]>([]);

  const allKinds = useMemo(() => damageKinds(data), [data]);
  const community = useMemo(() => communityDamage(communityRows), [communityRows]);
  // A choice of a kind the data no longer has is dropped rather than hiding everything.
  const chosen = useMemo(() => kinds.filter((k) => allKinds.includes(k)), [kinds, allKinds]);
  const bars = useMemo(() => damageBars(data, community, gameNames, chosen), [data, community, gameNames, chosen]);

  if (loading) return <ChartCard title={labels.title} height={PLACEHOLDER_HEIGHT} loading className={className} />;

  const typeLabel = (kind: string) => labels.types[kind] ?? labels.unknown;
  const actions = (
    <>
      {allKinds.length >= 2 && (
        <ToggleButtonGroup options={allKinds.map((k) => ({ value: k, label: typeLabel(k), color: damageKindColor(k) }))} selected={chosen} onChange={setKinds} />
      )}
      {community && (
        <InfoButton label={labels.info}>
          <Disclaimers labels={labels} fmt={fmt} />
        </InfoButton>
      )}
    </>
  );

  const scale = damageScale(bars);
  const pictures = pictureColumnWidth(bars);
  return (
    <ChartCard title={labels.title} actions={actions} raw height={CARD_HEIGHT} className={className}>
      {bars.length === 0 ? (
        <EmptyChart text={labels.noData} height={PLACEHOLDER_HEIGHT - 40} />
      ) : (
        <ScrollArea className="-mr-2 min-h-0 flex-1 overflow-y-auto pr-2">
          <div className="grid items-center gap-x-2 gap-y-1.5" style={{ gridTemplateColumns: `${pictures}px minmax(0, 1fr) ${VALUE_COLUMN}px` }} role="list">
            {bars.map((bar) => (
              <DamageRowView key={bar.id} bar={bar} scale={scale} labels={labels} fmt={fmt} gameNames={gameNames} powerNames={powerNames} />
            ))}
          </div>
        </ScrollArea>
      )}
    </ChartCard>
  );
}

function Disclaimers({ labels, fmt }: { labels: DamageTakenLabels; fmt: NumberFormatter }) {
  const [intro, better, worse, outro] = labels.disclaimers;
  return (
    <div className="space-y-1.5">
      <p>{intro}</p>
      <p className="flex gap-1.5">
        <span className="mt-1.5 h-1.5 w-1.5 shrink-0 rounded-full bg-emerald-400" aria-hidden />
        <span>
          <FilledText text={(example) => labels.withDetail(better, example)} node={<span className="text-emerald-400 tabular-nums">{fmt.signedPercent(-33, 0)}</span>} />
        </span>
      </p>
      <p className="flex gap-1.5">
        <span className="mt-1.5 h-1.5 w-1.5 shrink-0 rounded-full bg-red-400" aria-hidden />
        <span>
          <FilledText text={(example) => labels.withDetail(worse, example)} node={<span className="text-red-400 tabular-nums">{fmt.signedPercent(50, 0)}</span>} />
        </span>
      </p>
      <p className="text-gray-400">{outro}</p>
    </div>
  );
}

interface RowProps {
  bar: DamageBar;
  scale: number;
  labels: DamageTakenLabels;
  fmt: NumberFormatter;
  gameNames: GameNames;
  powerNames: GameNames;
}

function DamageRowView({ bar, scale, labels, fmt, gameNames, powerNames }: RowProps) {
  const dark = darken(bar.color, 0.55);
  const own = (bar.value / scale) * 100;
  const theirs = bar.community ? (bar.community.value / scale) * 100 : null;
  // Beyond the community's length the own bar is striped: the damage taken above the average.
  const striped = theirs !== null && theirs < own ? `repeating-linear-gradient(45deg, ${dark} 0 3px, transparent 3px 6px)` : undefined;
  const tooltip = (
    <TooltipBox title={bar.name}>
      <TooltipLine label={labels.you} color={bar.color}>
        {labels.withDetail(fmt.number(bar.value, 1), `${fmt.number(bar.fights)}×`)}
      </TooltipLine>
      {bar.community && (
        <TooltipLine label={labels.community}>
          {labels.withDetail(fmt.number(bar.community.value, 1), `${fmt.number(bar.community.fights)}×`)}
        </TooltipLine>
      )}
      {bar.difference !== null && (
        <TooltipLine label={labels.difference}>
          <span className={bar.difference > 0 ? "text-red-400" : "text-emerald-400"}>{fmt.signedPercent(bar.difference, 0)}</span>
        </TooltipLine>
      )}
    </TooltipBox>
  );

  return (
    <>
      <div className="flex min-w-0 items-center gap-0.5" role="listitem" title={labels.encounters(bar.fights)}>
        {showsPictures(bar) ? (
          bar.monsters.map((m, i) => (
            <MonsterTooltip key={`${m.id}-${i}`} monsterId={m.id} gameNames={gameNames} powerNames={powerNames} labels={labels.monster}>
              {m.image ? (
                <img src={m.image} alt={bar.name} className="shrink-0 rounded object-cover" style={{ width: PICTURE, height: PICTURE }} loading="lazy" />
              ) : (
                <span className="flex shrink-0 items-center justify-center rounded bg-gray-700 text-xs text-gray-400" style={{ width: PICTURE, height: PICTURE }}>
                  ?
                </span>
              )}
            </MonsterTooltip>
          ))
        ) : (
          <span className="truncate text-xs text-gray-300" title={bar.name}>{bar.name}</span>
        )}
      </div>
      <HoverTooltip content={tooltip} as="div" className="relative h-4">
        {theirs !== null && theirs > own && (
          <div className="absolute inset-y-0 left-0 rounded-sm" style={{ width: `${theirs}%`, backgroundColor: bar.color, opacity: 0.25 }} />
        )}
        <div
          className="absolute inset-y-0 left-0 overflow-hidden rounded-sm"
          style={{ width: `max(4px, ${own}%)`, backgroundColor: bar.color, borderLeft: `1px solid ${dark}` }}
          data-testid="damage-bar"
        >
          {striped && theirs !== null && (
            <div className="absolute inset-y-0 right-0" style={{ left: `${(theirs / own) * 100}%`, backgroundImage: striped }} />
          )}
        </div>
      </HoverTooltip>
      <div className="flex items-baseline justify-end gap-1.5 text-xs tabular-nums" title={labels.avgDamage(bar.value)}>
        <span className="text-gray-200">{fmt.number(bar.value, 1)}</span>
        {bar.difference !== null && <span className={bar.difference > 0 ? "text-red-400" : "text-emerald-400"}>{fmt.signedPercent(bar.difference, 0)}</span>}
      </div>
    </>
  );
}
