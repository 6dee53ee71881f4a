import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { useCountText } from "../../../i18n";
import { getEventName } from "../../../gameData";
import { HpBar } from "../../../ui";
import type { MapPoint } from "../types";
import { eventChoiceName, eventRows, signed, type EventRow } from "./events";
import { ROWS_CLASS, SectionPanel } from "./SectionPanel";
import { useEntityName, usePositionLabel, useStoreName } from "./useSectionNames";

export interface EventListProps {
  rows: readonly EventRow[];
  labels: { title: string; count: string; gold: (delta: string) => string; hp?: (delta: string) => string };
  position: (act: number, node: number) => string;
  /** Name of the event, of an event option key, or of a card. */
  eventName: (id: string | null) => string;
  optionName: (id: string) => string;
  name: (id: string) => string;
}

export function EventList({ rows, labels, position, eventName, optionName, name }: EventListProps) {
  return (
    <SectionPanel title={labels.title} count={labels.count}>
      <div className={ROWS_CLASS}>
        {rows.map((r) => (
          <div key={`${r.act}-${r.node}`} className="flex items-center gap-2 py-1.5 text-sm">
            <span className="w-20 shrink-0 self-start text-xs text-gray-500">{position(r.act, r.node)}</span>
            <div className="min-w-0 flex-1">
              <div>
                <span className="text-purple-300">{eventName(r.eventId)}</span>
                <span className="text-gray-400"> — {r.choices.map((c) => eventChoiceName(c, optionName)).join(", ")}</span>
              </div>
              <div className="flex flex-wrap gap-2 text-xs">
                {r.hpDelta !== 0 && <span className={r.hpDelta > 0 ? "text-emerald-400" : "text-red-400"}>{labels.hp ? labels.hp(signed(r.hpDelta)) : `${signed(r.hpDelta)} HP`}</span>}
                {r.goldDelta !== 0 && <span className={r.goldDelta > 0 ? "text-amber-400" : "text-red-400"}>{labels.gold(signed(r.goldDelta))}</span>}
                {r.cardsGained.length > 0 && <span className="text-sky-300">+{r.cardsGained.map((c) => name(c.id)).join(", ")}</span>}
              </div>
            </div>
            <HpBar current={r.hp} max={r.maxHp} size="sm" />
          </div>
        ))}
      </div>
    </SectionPanel>
  );
}

export function EventsSection({ history, buildId }: { history: readonly (readonly MapPoint[])[]; buildId: string }) {
  const { t } = useTranslation();
  const countText = useCountText();
  const rows = useMemo(() => eventRows(history), [history]);
  const name = useEntityName(buildId);
  const storeName = useStoreName();
  const position = usePositionLabel();
  if (rows.length === 0) return null;
  return (
    <EventList
      rows={rows}
      labels={{ title: t("events.title"), count: countText("events.count", rows.length), gold: (delta) => t("events.gold", { delta }), hp: (delta) => t("events.hp", { delta }) }}
      position={position}
      eventName={(id) => (id && storeName(id) !== id ? storeName(id) : getEventName(id ?? ""))}
      optionName={storeName}
      name={name}
    />
  );
}
