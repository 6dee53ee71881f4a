import { useMemo, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useCountText } from "../../../i18n";
import { HpBar } from "../../../ui";
import { MapNodeBadge } from "../MapNodeBadge";
import { MonsterHoverTooltip } from "../tooltips/MonsterTooltip";
import type { MapPoint } from "../types";
import { combatRows, heavyThreshold, type CombatRow } from "./combats";
import { ROWS_CLASS, SectionPanel } from "./SectionPanel";
import { useEntityName, usePositionLabel, useTurnsLabel } from "./useSectionNames";

export interface CombatListProps {
  rows: readonly CombatRow[];
  labels: { title: string; count: string; unknown: string; turns: (turns: number) => string };
  position: (act: number, node: number) => string;
  name: (id: string) => string;
  renderMonster: (id: string, children: ReactNode) => ReactNode;
}

export function CombatList({ rows, labels, position, name, renderMonster }: CombatListProps) {
  const threshold = heavyThreshold(rows);
  return (
    <SectionPanel title={labels.title} count={labels.count}>
      <div className={ROWS_CLASS}>
        {rows.map((r) => {
          const heavy = r.damage >= threshold;
          return (
            <div key={`${r.act}-${r.node}`} className={`flex items-center gap-2 py-1.5 text-sm ${heavy ? "bg-red-500/10" : ""}`} data-heavy={heavy || undefined} data-testid="combat-row">
              <span className="w-20 shrink-0 text-xs text-gray-500">{position(r.act, r.node)}</span>
              <MapNodeBadge type={r.type} />
              <span className="min-w-0 flex-1 truncate text-gray-200">
                {r.entries.length === 0
                  ? labels.unknown
                  : r.entries.map((id, i) => (
                      <span key={`${id}-${i}`}>
                        {i > 0 && ", "}
                        {renderMonster(id, <span>{name(id)}</span>)}
                      </span>
                    ))}
              </span>
              {r.turns > 0 && <span className="text-xs text-gray-400">{labels.turns(r.turns)}</span>}
              {r.damage > 0 && <span className={`text-red-400 ${heavy ? "font-bold" : ""}`}>-{r.damage}</span>}
              {r.healed > 0 && <span className="text-emerald-400">+{r.healed}</span>}
              <HpBar current={r.hp} max={r.maxHp} size="sm" />
            </div>
          );
        })}
      </div>
    </SectionPanel>
  );
}

export function CombatsSection({ history, buildId, ascension }: { history: readonly (readonly MapPoint[])[]; buildId: string; ascension: number }) {
  const { t } = useTranslation();
  const countText = useCountText();
  const rows = useMemo(() => combatRows(history), [history]);
  const name = useEntityName(buildId);
  const position = usePositionLabel();
  const turns = useTurnsLabel();
  if (rows.length === 0) return null;
  return (
    <CombatList
      rows={rows}
      labels={{ title: t("combats.title"), count: countText("combats.count", rows.length), unknown: t("combats.unknown"), turns }}
      position={position}
      name={name}
      renderMonster={(id, children) => (
        <MonsterHoverTooltip monsterId={id} ascension={ascension}>
          {children}
        </MonsterHoverTooltip>
      )}
    />
  );
}
