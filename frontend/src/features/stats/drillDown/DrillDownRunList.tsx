import { ChevronRight, Skull } from "lucide-react";
import { useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { useGameNames } from "../../../gameData";
import { characterIconUrl } from "../../../i18n";
import { formatRunStart } from "../../../i18n/dateFormat";
import { formatEncounterName, isKnownCharacter } from "../../../ui";
import { MonsterHoverTooltip, type RunSummary } from "../../runDetail";
import { actName, characterLabel, resultKey } from "../../runDetail/header/runHeaderText";
import { ResultCell } from "../../runs/RunCells";
import { useVirtualRows } from "../../runs/useVirtualRows";

const BORDER_BY_RESULT = { win: "border-l-emerald-400", loss: "border-l-red-400", abandon: "border-l-gray-400" } as const;

/** A card of two lines with the gap below it. */
const CARD_ESTIMATE_PX = 66;

/**
 * The runs of a drill-down, one card each, opening the run's page on click. Only the
 * cards in or near the view of the scroller around the list are drawn: a bar can stand
 * for thousands of runs.
 */
export function DrillDownRunList({ runs, showKilledBy = true }: { runs: readonly RunSummary[]; showKilledBy?: boolean }) {
  const { t, i18n } = useTranslation();
  const names = useGameNames();
  const navigate = useNavigate();
  const list = useRef<HTMLUListElement>(null);
  const keys = useMemo(() => runs.map((run) => run.timestamp), [runs]);
  // Card heights hold for this list only: the history table's rows are other heights.
  const [heights] = useState(() => new Map<number, number>());
  const rows = useVirtualRows(keys, list, { heights, estimate: CARD_ESTIMATE_PX });

  if (runs.length === 0) return <p className="py-8 text-center text-sm text-gray-400">{t("stats_page.no_matching_runs")}</p>;

  return (
    <ul ref={list} className="flex flex-col" style={{ paddingTop: rows.before, paddingBottom: rows.after }} data-testid="drill-down-runs">
      {rows.items.map(({ index }) => {
        const run = runs[index];
        if (!run) return null;
        // Anything but a win or an abandon is drawn as a loss.
        const result = run.result === "win" || run.result === "abandon" ? run.result : "loss";
        const killedBy = showKilledBy && run.killed_by ? (Object.hasOwn(names, run.killed_by) ? names[run.killed_by] : formatEncounterName(run.killed_by)) : null;
        return (
          <li key={run.timestamp} ref={rows.measure} data-index={index} className="pb-2">
            <button
              type="button"
              onClick={() => void navigate(`/run/${run.timestamp}`)}
              className={`w-full rounded-md border border-l-4 border-gray-700 bg-gray-800/60 px-3 py-2 text-left hover:bg-gray-800 ${BORDER_BY_RESULT[result]}`}
              data-testid="drill-down-run"
            >
              <div className="flex items-center gap-2">
                {isKnownCharacter(run.character) && <img src={characterIconUrl(run.character)} alt="" className="h-5 w-5" />}
                <span className="text-sm font-medium text-gray-100">{characterLabel(run.character, names)}</span>
                <ResultCell result={resultKey(run.result)} />
                <ChevronRight size={16} className="ml-auto text-gray-500" />
              </div>
              <div className="mt-1 flex flex-wrap items-center gap-x-1.5 text-xs text-gray-400">
                <span className="tabular-nums">{formatRunStart(run.timestamp, i18n.language, "short")}</span>
                <span>·</span>
                <span>{t("common.ascension_short", { level: run.ascension })}</span>
                {run.last_act && (
                  <>
                    <span>·</span>
                    <span>{actName(run.last_act, names)}</span>
                  </>
                )}
                {killedBy && (
                  <>
                    <span>·</span>
                    <MonsterHoverTooltip monsterId={run.killed_by} ascension={run.ascension}>
                      <span className="inline-flex items-center gap-1">
                        <Skull size={12} />
                        {killedBy}
                      </span>
                    </MonsterHoverTooltip>
                  </>
                )}
              </div>
            </button>
          </li>
        );
      })}
    </ul>
  );
}
