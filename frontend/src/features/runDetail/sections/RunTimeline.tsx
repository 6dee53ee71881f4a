import { ChevronsDown, ChevronsUp, Coins } from "lucide-react";
import { useCallback, useMemo, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { FilledText, useCountText, useNumberFormat, type NumberFormatter } from "../../../i18n";
import { formatEventOptionTitle, getEventName, toEventOptionKey, useGameNames } from "../../../gameData";
import { HpBar } from "../../../ui";
import { MapNodeBadge } from "../MapNodeBadge";
import { mapNodeStyle } from "../mapNodeStyles";
import { CardHoverTooltip, PotionHoverTooltip, RelicHoverTooltip } from "../tooltips/hoverTooltips";
import { MonsterHoverTooltip } from "../tooltips/MonsterTooltip";
import type { MapPoint, PlayerStats } from "../types";
import { campfireChoiceText } from "./campfires";
import { eventChoiceName } from "./events";
import { num, shownType } from "./nodes";
import { SectionPanel } from "./SectionPanel";
import { useTurnsLabel } from "./useSectionNames";
import { expandableKeys, hasNodeDetails, isDeathNode, metEntries, nodeKey, nodeTurns, toggleAll } from "./timeline";

type History = readonly (readonly MapPoint[])[];

const DOT_COLORS: Readonly<Record<string, string>> = {
  boss: "bg-red-400",
  elite: "bg-amber-400",
  combat: "bg-gray-400",
  shop: "bg-emerald-400",
  rest: "bg-sky-400",
  event: "bg-purple-400",
  treasure: "bg-yellow-400",
  ancient: "bg-indigo-400",
};

interface Binding {
  name: (id: string) => string;
  buildId: string;
  ascension: number;
  character: string;
  /** "5T": the turns a fight took, in the interface language. */
  turns: (turns: number) => string;
  fmt: NumberFormatter;
}

function Line({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="flex gap-1">
      <span className="shrink-0 text-gray-500">{label}</span>
      {/* One run of text: as flex items the names stood apart from their commas ("A , B"). */}
      <span className="min-w-0">{children}</span>
    </div>
  );
}

function joined(items: ReactNode[]): ReactNode[] {
  return items.flatMap((item, i) => (i === 0 ? [item] : [", ", item]));
}

function TimelineNodeDetails({ stats, b }: { stats: PlayerStats; b: Binding }) {
  const { t } = useTranslation();
  const choiceLabel = (key: string, fallback: string) => t(key, { defaultValue: fallback });
  const card = (id: string, cls: string, key: number) => (
    <CardHoverTooltip key={key} cardId={id} buildId={b.buildId}>
      <span className={cls}>{b.name(id)}</span>
    </CardHoverTooltip>
  );
  const relic = (id: string, cls: string, key: number) => (
    <RelicHoverTooltip key={key} relicId={id} buildId={b.buildId} character={b.character}>
      <span className={cls}>{b.name(id)}</span>
    </RelicHoverTooltip>
  );
  return (
    <div className="ml-8 space-y-0.5 pb-2 text-xs" data-testid="node-details">
      {stats.card_choices.length > 0 && (
        <Line label={t("timeline.cards_offered")}>
          {joined(stats.card_choices.map((c, i) => card(c.card.id, c.was_picked ? "font-bold text-emerald-400" : "text-gray-500", i)))}
        </Line>
      )}
      {stats.relic_choices.length > 0 && (
        <Line label={t("timeline.relics_offered")}>
          {joined(stats.relic_choices.map((c, i) => relic(c.choice, c.was_picked ? "font-bold text-amber-400" : "text-gray-500", i)))}
        </Line>
      )}
      {stats.rest_site_choices.length > 0 && (
        <Line label={t("timeline.rest")}>
          <span className="text-gray-400">
            <FilledText
              text={(choices) => (stats.upgraded_cards.length > 0 ? t("stats_run.with_detail", { text: choices, detail: stats.upgraded_cards.map(b.name).join(", ") }) : choices)}
              node={<span className="text-sky-300">{stats.rest_site_choices.map((choice) => campfireChoiceText(choice, choiceLabel).text).join(", ")}</span>}
            />
          </span>
        </Line>
      )}
      {stats.potion_used.length > 0 && (
        <Line label={t("timeline.potions_used")}>
          {joined(
            stats.potion_used.map((id, i) => (
              <PotionHoverTooltip key={i} potionId={id} buildId={b.buildId} character={b.character}>
                <span className="text-teal-300">{b.name(id)}</span>
              </PotionHoverTooltip>
            )),
          )}
        </Line>
      )}
      {stats.event_choices.length > 0 && (
        <Line label={t("timeline.chose")}>
          <span className="text-purple-300">{stats.event_choices.map((c) => eventChoiceName(c.title, b.name)).join(", ")}</span>
        </Line>
      )}
      {stats.cards_removed.length > 0 && (
        <Line label={t("timeline.cards_removed")}>{joined(stats.cards_removed.map((c, i) => card(c.id, "text-red-400", i)))}</Line>
      )}
      {stats.ancient_choice.length > 0 && (
        <Line label={t("timeline.ancient")}>
          {joined(stats.ancient_choice.map((c, i) => relic(`RELIC.${c.TextKey}`, c.was_chosen ? "font-bold text-indigo-300" : "text-gray-500", i)))}
        </Line>
      )}
    </div>
  );
}

function TimelineNode({ point, index, last, dead, open, onToggle, b }: {
  point: MapPoint;
  index: number;
  last: boolean;
  dead: boolean;
  open: boolean;
  onToggle: () => void;
  b: Binding;
}) {
  const stats = point.player_stats[0] ?? null;
  const details = hasNodeDetails(stats);
  const type = shownType(point);
  const style = mapNodeStyle(type);
  const met = metEntries(point);
  const damage = num(stats?.damage_taken);
  const healed = num(stats?.hp_healed);
  const turns = nodeTurns(point);
  return (
    <div className="relative pl-6">
      {!last && <span className="absolute left-[7px] top-4 h-full w-px bg-gray-700" aria-hidden />}
      <span
        className={`absolute left-1 top-2 h-2 w-2 rounded-full ${dead ? "bg-red-500" : (style && DOT_COLORS[style.key]) || "bg-gray-500"}`}
        data-dot={dead ? "death" : style?.key}
      />
      <div
        className={`flex items-center gap-2 py-1 text-sm ${details ? "cursor-pointer hover:bg-gray-800/50" : ""}`}
        onClick={details ? onToggle : undefined}
        data-testid="timeline-node"
      >
        <span className="w-5 text-xs text-gray-500">{index + 1}</span>
        <MapNodeBadge type={type} />
        <span
          className="min-w-0 flex-1 truncate text-gray-200"
          title={[met.map(({ id }) => b.name(id)).join(", "), turns > 0 ? b.turns(turns) : ""].filter(Boolean).join(" ") || undefined}
        >
          {joined(
            met.map(({ id, kind }, i) =>
              kind === "monster" ? (
                <MonsterHoverTooltip key={i} monsterId={id} ascension={b.ascension}>
                  <span>{b.name(id)}</span>
                </MonsterHoverTooltip>
              ) : (
                <span key={i}>{b.name(id)}</span>
              ),
            ),
          )}
          {turns > 0 && <span className="ml-1 text-xs text-gray-500">{b.turns(turns)}</span>}
        </span>
        {damage > 0 ? <span className="text-red-400">-{b.fmt.number(damage)}</span> : healed > 0 && <span className="text-emerald-400">+{b.fmt.number(healed)}</span>}
        {damage > 0 && healed > 0 && <span className="text-emerald-400">+{b.fmt.number(healed)}</span>}
        {stats && (
          <>
            <HpBar current={num(stats.current_hp)} max={num(stats.max_hp)} size="compact" />
            <span className="inline-flex items-center gap-0.5 text-xs text-amber-400">
              <Coins size={12} aria-hidden />
              {b.fmt.number(num(stats.current_gold))}
            </span>
          </>
        )}
        {details && <span className="w-3 text-gray-500">{open ? "−" : "+"}</span>}
      </div>
      {open && stats && <TimelineNodeDetails stats={stats} b={b} />}
    </div>
  );
}

export function RunTimeline({ history, result, buildId, ascension, character }: {
  history: History;
  result: string;
  buildId: string;
  ascension: number;
  character: string;
}) {
  const { t } = useTranslation();
  const countText = useCountText();
  const names = useGameNames();
  const turnsLabel = useTurnsLabel();
  const fmt = useNumberFormat();
  const [expanded, setExpanded] = useState<Set<string>>(() => new Set());
  const actKeys = useMemo(() => history.map((act, a) => expandableKeys(act, a)), [history]);
  const allKeys = useMemo(() => actKeys.flat(), [actKeys]);
  // Event option ids resolve through their option key; everything else through the names, then the event catalogue.
  const name = useCallback(
    (id: string) => {
      const own = (k: string) => (Object.hasOwn(names, k) ? names[k] : undefined);
      const option = toEventOptionKey(id);
      if (option) return own(option) ?? formatEventOptionTitle(id);
      return own(id) ?? getEventName(id);
    },
    [names],
  );
  if (history.length === 0) return null;
  const b: Binding = { name, buildId, ascension, character, turns: turnsLabel, fmt };
  const allOpen = allKeys.length > 0 && allKeys.every((k) => expanded.has(k));
  const actNames = [t("common.act_1"), t("common.act_2"), t("common.act_3"), t("common.act_4")];

  return (
    <SectionPanel title={t("timeline.title")}>
      {allKeys.length > 0 && (
        <button
          type="button"
          title={allOpen ? t("timeline.collapse_all") : t("timeline.expand_all")}
          aria-label={allOpen ? t("timeline.collapse_all") : t("timeline.expand_all")}
          onClick={() => setExpanded((e) => toggleAll(e, allKeys))}
          className="mb-2 rounded p-1 text-gray-400 hover:bg-gray-700"
        >
          {allOpen ? <ChevronsUp size={16} aria-hidden /> : <ChevronsDown size={16} aria-hidden />}
        </button>
      )}
      {history.map((act, a) => {
        const keys = actKeys[a]!;
        const actOpen = keys.length > 0 && keys.every((k) => expanded.has(k));
        return (
          <div key={a} className="mb-3">
            <div className="mb-1 flex items-center gap-2 text-xs text-gray-400">
              <span className="font-semibold text-gray-300">{actNames[a] ?? `Act ${a + 1}`}</span>
              <span className="h-px flex-1 bg-gray-700" />
              <span>{countText("timeline.nodes", act.length)}</span>
              {keys.length > 0 && (
                <button
                  type="button"
                  onClick={(e) => {
                    e.stopPropagation();
                    setExpanded((ex) => toggleAll(ex, keys));
                  }}
                  className="rounded px-1 hover:bg-gray-700"
                >
                  {actOpen ? t("timeline.collapse_act") : t("timeline.expand_act")}
                </button>
              )}
            </div>
            {act.map((point, n) => {
              const key = nodeKey(a, n);
              return (
                <TimelineNode
                  key={key}
                  point={point}
                  index={n}
                  last={n === act.length - 1}
                  dead={isDeathNode(history, a, n, result)}
                  open={expanded.has(key)}
                  onToggle={() => setExpanded((ex) => toggleAll(ex, [key]))}
                  b={b}
                />
              );
            })}
          </div>
        );
      })}
    </SectionPanel>
  );
}
