import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { FilledText, useCountText } from "../../../i18n";
import { HpBar } from "../../../ui";
import type { MapPoint } from "../types";
import { campfireChoiceText, campfireRows, type CampfireRow } from "./campfires";
import { ROWS_CLASS, SectionPanel } from "./SectionPanel";
import { useEntityName, usePositionLabel } from "./useSectionNames";

export interface CampfireListProps {
  rows: readonly CampfireRow[];
  labels: {
    title: string;
    count: string;
    healed: (amount: number) => string;
    choice: (labelKey: string, fallback: string) => string;
    /** The choices and, in the language's brackets, the cards upgraded. */
    withDetail: (text: string, detail: string) => string;
  };
  position: (act: number, node: number) => string;
  name: (id: string) => string;
}

export function CampfireList({ rows, labels, position, name }: CampfireListProps) {
  return (
    <SectionPanel title={labels.title} count={labels.count}>
      <div className={ROWS_CLASS}>
        {rows.map((r) => (
          <div key={`${r.act}-${r.node}`} className="flex items-center gap-2 py-1.5 text-sm">
            <span className="w-20 shrink-0 text-xs text-gray-500">{position(r.act, r.node)}</span>
            <span className="min-w-0 flex-1 text-gray-400">
              <FilledText
                text={(choices) => (r.upgraded.length > 0 ? labels.withDetail(choices, r.upgraded.map(name).join(", ")) : choices)}
                node={r.choices.map((choice, i) => {
                  const shown = campfireChoiceText(choice, labels.choice);
                  return (
                    <span key={i}>
                      {i > 0 && <span className="text-gray-600"> · </span>}
                      <span className={shown.colorClass}>{shown.text}</span>
                    </span>
                  );
                })}
              />
            </span>
            {r.healed > 0 && <span className="text-emerald-400">{labels.healed(r.healed)}</span>}
            <HpBar current={r.hp} max={r.maxHp} size="sm" />
          </div>
        ))}
      </div>
    </SectionPanel>
  );
}

export function CampfireSection({ history, buildId }: { history: readonly (readonly MapPoint[])[]; buildId: string }) {
  const { t } = useTranslation();
  const countText = useCountText();
  const rows = useMemo(() => campfireRows(history), [history]);
  const name = useEntityName(buildId);
  const position = usePositionLabel();
  if (rows.length === 0) return null;
  return (
    <CampfireList
      rows={rows}
      labels={{
        title: t("campfire.title"),
        count: countText("campfire.count", rows.length),
        healed: (amount) => t("campfire.hp_healed", { amount }),
        choice: (key, fallback) => t(key, { defaultValue: fallback }),
        withDetail: (text, detail) => t("stats_run.with_detail", { text, detail }),
      }}
      position={position}
      name={name}
    />
  );
}
