import { useId, useMemo, useState, type MouseEvent } from "react";
import { Pie, PieChart, Sector, type PieLabelRenderProps, type PieSectorShapeProps } from "recharts";
import { useNumberFormat, type NumberFormatter } from "../../../../i18n";
import { ChartCard, getInputModality, SearchBox, ToggleChip } from "../../../../ui";
import type { GameNames, KilledByRow } from "../../types";
import { encounterTypeColor, OTHER_ENCOUNTER_COLOR } from "../shared/colors";
import {
  actChoiceLabel,
  actChoices,
  buildSlices,
  communityBand,
  communityShares,
  deathEntries,
  deathTypeLabel,
  fitText,
  OTHERS_ID,
  placeLabels,
  ringGeometry,
  searchEntries,
  sliceAngles,
  textWidth,
  type LabelPlacement,
  type RingGeometry,
  type Slice,
} from "./causesOfDeath";
import { EmptyChart, TooltipBox, useElementSize } from "./chartParts";
import type { CommunityDeathRow, CommunityRows } from "./community";
import type { CausesOfDeathLabels } from "./labels";

/**
 * How a slice click is reported: "Others" with the ids it leaves out, the ids it
 * gathers and the search that narrows them (`gatheredIds` finds them again in newer
 * rows), a named slice with its shown name; both with the act the chart is narrowed
 * to, so the runs listed are exactly the ones counted.
 */
export type SliceClickOptions = ({ topNames: string[]; otherIds: string[]; query: string } | { displayName: string }) & { act: string | null };

export interface CausesOfDeathViewProps {
  data: readonly KilledByRow[];
  communityDeaths?: CommunityRows<CommunityDeathRow>;
  onSliceClick?: (id: string, options: SliceClickOptions) => void;
  gameNames: GameNames;
  labels: CausesOfDeathLabels;
  className?: string;
  loading?: boolean;
}

const CARD_HEIGHT = 506;
/** The loading block: the card's height less its title row and padding. */
const PLACEHOLDER_HEIGHT = 440;
const NAME_FONT = 11;
const FIGURE_FONT = 10;
const IMAGE_SIZE = 64;
/** Room kept for a label even when its figures are short. */
const MIN_LABEL_WIDTH = 64;
/** Names up to this width shrink the ring to fit; longer ones are cut (the tooltip has them whole). */
const NAME_ROOM = 100;
/** A ring scaled below this to make room for the deltas drops them instead. */
const COMPACT_BELOW_SCALE = 0.8;
const FADE_CSS = "@keyframes zorv-slice-in{from{opacity:0}to{opacity:.85}}";

export function CausesOfDeathView({ data, communityDeaths, onSliceClick, gameNames, labels, className, loading = false }: CausesOfDeathViewProps) {
  const [act, setAct] = useState<string>("");
  const [query, setQuery] = useState("");
  const [hideOthers, setHideOthers] = useState(false);

  const acts = useMemo(() => actChoices(data), [data]);
  const chosenAct = act && acts.includes(act) ? act : null;
  const entries = useMemo(() => deathEntries(data, chosenAct, gameNames), [data, chosenAct, gameNames]);
  const found = useMemo(() => searchEntries(entries, query), [entries, query]);
  const community = useMemo(() => communityShares(communityDeaths), [communityDeaths]);
  const { slices, hasOthers, topNames, otherIds } = useMemo(
    () => buildSlices(found, { hideOthers, othersName: labels.others, community }),
    [found, hideOthers, labels.others, community],
  );

  if (loading) return <ChartCard title={labels.title} height={PLACEHOLDER_HEIGHT} loading className={className} />;

  const actions = (
    <div className="flex flex-wrap items-center justify-end gap-1.5">
      <SearchBox value={query} onChange={setQuery} placeholder={labels.search} className="w-28" />
      <ToggleChip active={hideOthers && hasOthers} disabled={!hasOthers} onChange={setHideOthers}>
        {labels.hideOthers}
      </ToggleChip>
      {acts.length > 0 && (
        <select
          value={chosenAct ?? ""}
          onChange={(e) => setAct(e.target.value)}
          aria-label={labels.all}
          className="rounded border border-gray-600 bg-gray-900 px-1 py-0.5 text-xs text-gray-200"
        >
          <option value="">{labels.all}</option>
          {acts.map((id) => (
            <option key={id} value={id}>
              {actChoiceLabel(id, gameNames, labels.act)}
            </option>
          ))}
        </select>
      )}
    </div>
  );

  return (
    <ChartCard title={labels.title} actions={actions} raw height={CARD_HEIGHT} className={className}>
      {slices.length === 0 ? (
        <div className="min-h-0 flex-1">
          <EmptyChart text={labels.noData} height={PLACEHOLDER_HEIGHT - 40} />
        </div>
      ) : (
        <DeathRing slices={slices} topNames={topNames} otherIds={otherIds} query={query} act={chosenAct} hasCommunity={community !== null} labels={labels} onSliceClick={onSliceClick} />
      )}
    </ChartCard>
  );
}

interface RingProps {
  slices: readonly Slice[];
  topNames: readonly string[];
  otherIds: readonly string[];
  query: string;
  act: string | null;
  hasCommunity: boolean;
  labels: CausesOfDeathLabels;
  onSliceClick?: (id: string, options: SliceClickOptions) => void;
}

interface Figures {
  share: string;
  community: string | null;
  delta: string | null;
  /** The player dies to it at least as often as the community. */
  worse: boolean;
}

function figuresOf(slice: Slice, fmt: NumberFormatter): Figures {
  if (slice.communityShare === null) return { share: fmt.percent(slice.percent), community: null, delta: null, worse: false };
  const delta = slice.percent - slice.communityShare;
  return { share: fmt.percent(slice.percent), community: fmt.percent(slice.communityShare), delta: fmt.signedNumber(delta, 1), worse: delta >= 0 };
}

const figuresText = (f: Figures) => [f.share, f.community !== null && `/ ${f.community}`, f.delta].filter(Boolean).join(" ");

function sliceColor(slice: Slice): string {
  return slice.id === OTHERS_ID ? OTHER_ENCOUNTER_COLOR : encounterTypeColor(slice.type);
}

function DeathRing({ slices, topNames, otherIds, query, act, hasCommunity, labels, onSliceClick }: RingProps) {
  const fmt = useNumberFormat();
  const clipPrefix = useId().replace(/:/g, "");
  const [box, size] = useElementSize<HTMLDivElement>();
  const [hovered, setHovered] = useState<number | null>(null);
  const [selected, setSelected] = useState<string | null>(null);
  const [pointer, setPointer] = useState<{ x: number; y: number } | null>(null);

  const fullFigures = useMemo(() => slices.map((s) => figuresOf(s, fmt)), [slices, fmt]);
  // On a narrow card the labels drop the delta, so the ring keeps its size: the community
  // share then carries the delta's colour, and the tooltip still gives the figure.
  const { figures, geometry } = useMemo(() => {
    const names = Math.min(NAME_ROOM, Math.max(0, ...slices.map((s) => textWidth(s.name, NAME_FONT))));
    const widthOf = (list: readonly Figures[]) => Math.max(MIN_LABEL_WIDTH, names, ...list.map((f) => textWidth(figuresText(f), FIGURE_FONT)));
    const full = widthOf(fullFigures);
    const g = ringGeometry(size.width, size.height, full);
    if (g.scale >= COMPACT_BELOW_SCALE && g.textRoom >= full) return { figures: fullFigures, geometry: g };
    const compact = fullFigures.map((f) => ({ ...f, delta: null }));
    return { figures: compact, geometry: ringGeometry(size.width, size.height, widthOf(compact)) };
  }, [fullFigures, slices, size.width, size.height]);
  const angles = useMemo(() => sliceAngles(slices.map((s) => s.count)), [slices]);
  const placements = useMemo(() => placeLabels(angles, geometry), [angles, geometry]);

  const selectedIndex = selected === null ? -1 : slices.findIndex((s) => s.id === selected);
  const active = hovered ?? (selectedIndex >= 0 ? selectedIndex : null);

  const click = (index: number) => {
    const slice = slices[index];
    if (!slice) return;
    // On touch the first tap only picks the slice (and shows its tooltip); the second opens it.
    if (getInputModality() === "touch" && selected !== slice.id) {
      setSelected(slice.id);
      return;
    }
    setSelected(null);
    onSliceClick?.(slice.id, slice.id === OTHERS_ID ? { topNames: [...topNames], otherIds: [...otherIds], query, act } : { displayName: slice.name, act });
  };

  const data = slices.map((s) => ({ ...s, fill: sliceColor(s) }));

  const shape = (props: PieSectorShapeProps) => {
    const slice = slices[props.index];
    if (!slice) return null;
    const band = communityBand(slice.percent, slice.communityShare, geometry);
    const clipId = `${clipPrefix}-slice-${props.index}`;
    const imageSize = IMAGE_SIZE * Math.max(0.6, geometry.scale);
    const mid = ((props.startAngle ?? 0) + (props.endAngle ?? 0)) / 2;
    const radius = (geometry.inner + geometry.outer) / 2;
    const cx = props.cx ?? geometry.cx;
    const cy = props.cy ?? geometry.cy;
    const centre = { x: cx + radius * Math.cos((-mid * Math.PI) / 180), y: cy + radius * Math.sin((-mid * Math.PI) / 180) };
    const sector = { cx, cy, startAngle: props.startAngle, endAngle: props.endAngle };
    const bandShape = band && (
      <Sector {...sector} innerRadius={band.from} outerRadius={band.to} fill="#ffffff" fillOpacity={0.3} stroke="#ffffff" strokeOpacity={0.5} strokeWidth={1} />
    );
    return (
      <g style={{ cursor: onSliceClick ? "pointer" : undefined }} data-slice={slice.id}>
        {band?.behind && bandShape}
        <Sector
          {...sector}
          innerRadius={geometry.inner}
          outerRadius={geometry.outer + (active === props.index ? 4 * geometry.scale : 0)}
          fill={sliceColor(slice)}
          fillOpacity={active === null || active === props.index ? 1 : 0.75}
          stroke="#111827"
          strokeWidth={1}
        />
        {slice.image && (
          <>
            <clipPath id={clipId}>
              <Sector {...sector} innerRadius={geometry.inner} outerRadius={geometry.outer} />
            </clipPath>
            <image
              href={slice.image}
              x={centre.x - imageSize / 2}
              y={centre.y - imageSize / 2}
              width={imageSize}
              height={imageSize}
              preserveAspectRatio="xMidYMid slice"
              clipPath={`url(#${clipId})`}
              pointerEvents="none"
              style={{ opacity: 0, animation: `zorv-slice-in 0.4s ease-out ${props.index * 0.12}s forwards` }}
            />
          </>
        )}
        {band && !band.behind && bandShape}
      </g>
    );
  };

  const label = (props: PieLabelRenderProps) => {
    const slice = slices[props.index];
    const place = placements[props.index];
    const f = figures[props.index];
    if (!slice || !place || !f) return null;
    return <SliceLabel key={slice.id} slice={slice} place={place} figures={f} geometry={geometry} />;
  };

  const onMove = (e: MouseEvent<HTMLDivElement>) => {
    const rect = e.currentTarget.getBoundingClientRect();
    setPointer({ x: e.clientX - rect.left, y: e.clientY - rect.top });
  };

  const activeSlice = active === null ? null : slices[active];
  const tipAt = (() => {
    if (active === null) return null;
    if (hovered !== null && pointer) return pointer;
    const a = angles[active];
    return a ? { x: geometry.cx + geometry.outer * Math.cos((-a.midAngle * Math.PI) / 180), y: geometry.cy + geometry.outer * Math.sin((-a.midAngle * Math.PI) / 180) } : null;
  })();

  return (
    <div ref={box} className="relative min-h-0 flex-1" onMouseMove={onMove} onMouseLeave={() => setPointer(null)} data-testid="death-ring">
      <style>{FADE_CSS}</style>
      {size.width > 0 && size.height > 0 && (
        <PieChart width={size.width} height={size.height} margin={{ top: 0, right: 0, bottom: 0, left: 0 }}>
          <Pie
            data={data}
            dataKey="count"
            nameKey="name"
            cx={geometry.cx}
            cy={geometry.cy}
            innerRadius={geometry.inner}
            outerRadius={geometry.outer}
            startAngle={90}
            endAngle={-270}
            paddingAngle={2}
            isAnimationActive={false}
            shape={shape}
            label={label}
            labelLine={false}
            onMouseEnter={(_, index) => setHovered(index)}
            onMouseLeave={() => setHovered(null)}
            onClick={(_, index) => click(index)}
          />
        </PieChart>
      )}
      {activeSlice && tipAt && (
        <div
          className="pointer-events-none absolute z-10"
          style={{ left: tipAt.x, top: tipAt.y, transform: `translate(${tipAt.x > size.width / 2 ? "calc(-100% - 12px)" : "12px"}, ${tipAt.y > size.height / 2 ? "calc(-100% - 12px)" : "12px"})` }}
        >
          <SliceTooltip slice={activeSlice} hasCommunity={hasCommunity} labels={labels} />
        </div>
      )}
    </div>
  );
}

function SliceLabel({ slice, place, figures, geometry }: { slice: Slice; place: LabelPlacement; figures: Figures; geometry: RingGeometry }) {
  const right = place.side === "right";
  const elbowX = right ? place.x - 2 : place.x + 2;
  const textX = right ? place.x + 4 : place.x - 4;
  const anchor = right ? "start" : "end";
  const name = fitText(slice.name, geometry.textRoom, NAME_FONT);
  return (
    <g pointerEvents="none">
      <polyline
        points={`${place.start.x},${place.start.y} ${elbowX},${place.y} ${textX - (right ? 2 : -2)},${place.y}`}
        fill="none"
        stroke="#6b7280"
        strokeWidth={1}
      />
      <text x={textX} y={place.y - 2} textAnchor={anchor} fontSize={NAME_FONT} fill="#e5e7eb">
        <title>{slice.name}</title>
        {name}
      </text>
      <text x={textX} y={place.y + 11} textAnchor={anchor} fontSize={FIGURE_FONT} fill="#9ca3af" className="tabular-nums">
        <tspan fill="#d1d5db">{figures.share}</tspan>
        {figures.community !== null && (
          <>
            <tspan>{" / "}</tspan>
            <tspan fill={figures.delta === null ? (figures.worse ? "#f87171" : "#34d399") : undefined}>{figures.community}</tspan>
            {figures.delta !== null && <tspan fill={figures.worse ? "#f87171" : "#34d399"}>{` ${figures.delta}`}</tspan>}
          </>
        )}
      </text>
    </g>
  );
}

function SliceTooltip({ slice, hasCommunity, labels }: { slice: Slice; hasCommunity: boolean; labels: CausesOfDeathLabels }) {
  const fmt = useNumberFormat();
  const type = deathTypeLabel(slice.type ?? "", labels);
  return (
    <TooltipBox>
      <div className="flex items-center gap-2">
        {slice.image && <img src={slice.image} alt="" className="h-10 w-10 rounded object-cover" />}
        <div>
          <div className="font-semibold text-gray-100">{slice.name}</div>
          <div className="tabular-nums">{labels.deaths(slice.count, fmt.percent(slice.percent))}</div>
          {hasCommunity && slice.communityShare !== null && (
            <div className="tabular-nums text-gray-400">
              {labels.withDetail(labels.labelValue(labels.community, fmt.percent(slice.communityShare)), fmt.signedNumber(slice.percent - slice.communityShare, 1))}
            </div>
          )}
          <div className="text-gray-500">{type}</div>
        </div>
      </div>
    </TooltipBox>
  );
}
