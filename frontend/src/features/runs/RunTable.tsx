import { useLayoutEffect, useMemo, useRef, useState, type CSSProperties, type Dispatch, type KeyboardEvent, type ReactNode, type SetStateAction } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { useLocalStorage } from "../../app/useLocalStorage";
import { useGameNames } from "../../gameData";
import { HoverTooltip, HpBar, getCharacterColor } from "../../ui";
import type { RunSummary } from "../runDetail";
import { LazyRunNotesViewer } from "../runNotes/LazyRunNotesViewer";
import { ColumnPicker } from "./ColumnPicker";
import { WidthProbe, WidthRow, type ColumnWidths } from "./ColumnWidths";
import { AscensionCell, BadgesCell, CharacterCell, DateCell, GameModeCell, GoldCell, KilledByCell, LastActCell, ModeCell, ResultCell } from "./RunCells";
import { SideScroll } from "./SideScroll";
import { HEADER_CELL, SortableHeader, sortLabelSamples } from "./SortableHeader";
import { useVirtualRows } from "./useVirtualRows";
import {
  COLUMNS_STORAGE_KEY,
  RUN_TABLE_COLUMNS,
  asColumnVisibility,
  defaultColumnVisibility,
  nextSort,
  notesKey,
  sortRuns,
  widthSamples,
  type ColumnKey,
  type ColumnVisibility,
  type SortState,
} from "./runTable";

type Names = Readonly<Record<string, string>>;

function cell(key: ColumnKey, run: RunSummary, names: Names, visible: ColumnVisibility, hasNotes: boolean, now: number): ReactNode {
  switch (key) {
    case "date":
      return <DateCell run={run} hasNotes={hasNotes} now={now} />;
    case "result":
      return <ResultCell result={run.result} />;
    case "mode":
      return <ModeCell run={run} names={names} />;
    case "game_mode":
      return <GameModeCell mode={run.game_mode} />;
    case "character":
      return <CharacterCell run={run} names={names} visible={visible} />;
    case "ascension":
      return <AscensionCell run={run} />;
    case "last_act":
      return <LastActCell act={run.last_act} names={names} />;
    case "hp":
      return <HpBar current={run.final_hp} max={run.final_max_hp} />;
    case "gold":
      return <GoldCell run={run} />;
    case "badges":
      return <BadgesCell run={run} />;
    case "killed_by":
      return <KilledByCell run={run} names={names} />;
    case "version":
      return run.build_id;
  }
}

// Columns whose content may take several lines (co-op character lists, long killer names,
// many badges) rather than widen the table past the window; each keeps a width at which
// it still reads well when the window is too narrow for the table and it scrolls sideways.
const WRAPPING: Partial<Record<ColumnKey, string>> = { character: "min-w-24", badges: "min-w-20", killed_by: "min-w-28" };

const COLUMN_REM = 6;

const cellClass = (key: ColumnKey) => `relative px-1 ${WRAPPING[key] ?? "whitespace-nowrap"}`;

const rowTint = (color: string, percent: number) => `linear-gradient(55deg, color-mix(in srgb, ${color} ${percent}%, transparent), transparent 70%)`;

/** The sortable run table; the column choice is stored, the sort belongs to the page. */
export interface TableSort {
  sort: SortState;
  setSort: Dispatch<SetStateAction<SortState>>;
}

/** Where a key moves the focus from row `index`, or null for a key rows leave alone. */
function rowStep(key: string, index: number, count: number): number | null {
  switch (key) {
    case "ArrowDown":
      return Math.min(index + 1, count - 1);
    case "ArrowUp":
      return Math.max(index - 1, 0);
    case "Home":
      return 0;
    case "End":
      return count - 1;
    default:
      return null;
  }
}

export function RunTable({ runs, runsWithNotes, sort, setSort }: { runs: readonly RunSummary[]; runsWithNotes: ReadonlyMap<string, string> } & TableSort) {
  const { t, i18n } = useTranslation();
  const names = useGameNames();
  const navigate = useNavigate();
  const [visible, setVisible] = useLocalStorage<ColumnVisibility>(COLUMNS_STORAGE_KEY, defaultColumnVisibility(), asColumnVisibility);
  const sorted = useMemo(() => sortRuns(runs, sort), [runs, sort]);
  const keys = useMemo(() => sorted.map((r) => r.timestamp), [sorted]);
  const columns = RUN_TABLE_COLUMNS.filter((c) => c.locked || visible[c.key]);
  // One moment for the whole list until it reloads: the ages shown are those the column widths were measured with.
  const now = useMemo(() => Date.now(), [runs]);
  const onSort = (field: SortState["key"]) => setSort((s) => nextSort(s, field));

  // The table sizes its columns to the rows in it, and only the rows near the view are;
  // alone, they would make the columns shift sideways as other rows are drawn while the
  // list scrolls. So the widest cells of each column over all runs are laid out once
  // whenever what they show changes (runs, notes, language, names, column choice), and a
  // row without height holds those widths in the table for as long as it stays.
  const samples = useMemo(() => widthSamples(runs, (run) => runsWithNotes.size > 0 && runsWithNotes.has(notesKey(run)), now), [runs, runsWithNotes, now]);
  const basis = { samples, names, visible, language: i18n.language };
  const [measured, setMeasured] = useState<{ basis: typeof basis; widths: ColumnWidths } | null>(null);
  const stale = !measured || (Object.keys(basis) as (keyof typeof basis)[]).some((k) => measured.basis[k] !== basis[k]);

  // Only the rows near the view are in the page: thousands of runs would otherwise
  // take seconds to draw and hundreds of megabytes to hold.
  const body = useRef<HTMLTableSectionElement>(null);
  const rows = useVirtualRows(keys, body, { order: sort });
  const focusWanted = useRef<number | null>(null);
  useLayoutEffect(() => {
    const index = focusWanted.current;
    if (index === null) return;
    const row = body.current?.querySelector<HTMLElement>(`tr[data-index="${index}"]`);
    if (!row) return;
    focusWanted.current = null;
    row.focus({ preventScroll: true });
  });
  const onRowKey = (e: KeyboardEvent<HTMLElement>, index: number) => {
    if (e.key === "Enter") {
      const run = sorted[index];
      if (run) void navigate(`/run/${run.timestamp}`);
      return;
    }
    const target = rowStep(e.key, index, sorted.length);
    if (target === null) return;
    e.preventDefault();
    focusWanted.current = target;
    rows.scrollToIndex(target);
    body.current?.querySelector<HTMLElement>(`tr[data-index="${target}"]`)?.focus({ preventScroll: true });
  };

  // A row keeps the first height it is measured at: not before its columns have their widths.
  const measure = stale ? undefined : rows.measure;

  return (
    <div className="flex flex-col gap-1">
      {stale && sorted.length > 0 && (
        <WidthProbe
          columns={columns.map((c) => ({
            key: c.key,
            nowrap: !WRAPPING[c.key],
            cells: [
              ...samples[c.key].map((run) => cell(c.key, run, names, visible, runsWithNotes.has(notesKey(run)), now)),
              ...(c.sort ? sortLabelSamples(t(`run_list.${c.header}`)) : []),
            ],
          }))}
          onMeasured={(widths) => setMeasured({ basis, widths })}
        />
      )}
      <ColumnPicker visible={visible} setVisible={setVisible} />
      <SideScroll className="rounded-lg border border-gray-700/60">
        {/* About 6 rem a column (the full table's width in the window the app opens at): a
            smaller window scrolls the table sideways rather than squeeze the wrapping columns
            into a word per line. */}
        <table className="w-full text-sm text-gray-300" style={{ minWidth: `${columns.length * COLUMN_REM}rem` }}>
          <thead className="bg-gray-800/80 text-xs text-gray-400">
            <tr>
              {columns.map((c) =>
                c.sort ? (
                  <SortableHeader key={c.key} label={t(`run_list.${c.header}`)} field={c.sort} sortKey={sort.key} sortDir={sort.dir} onSort={onSort} />
                ) : (
                  <th key={c.key} scope="col" className={HEADER_CELL}>
                    {t(`run_list.${c.header}`)}
                  </th>
                ),
              )}
            </tr>
          </thead>
          <tbody ref={body}>
            {sorted.length === 0 && (
              <tr>
                <td colSpan={columns.length} className="px-2 py-6 text-center text-gray-500">
                  {t("run_list.no_data")}
                </td>
              </tr>
            )}
            {rows.before > 0 && <Spacer height={rows.before} span={columns.length} />}
            {rows.items.map(({ index }) => {
              const run = sorted[index];
              if (!run) return null;
              const notes = runsWithNotes.get(notesKey(run));
              const color = getCharacterColor(run.character);
              const cells = columns.map((c) => (
                <td key={c.key} className={`${cellClass(c.key)} py-1.5`}>
                  {cell(c.key, run, names, visible, notes !== undefined, now)}
                </td>
              ));
              const props = {
                "data-testid": "run-row",
                "data-index": index,
                tabIndex: 0,
                onClick: () => void navigate(`/run/${run.timestamp}`),
                onKeyDown: (e: KeyboardEvent<HTMLElement>) => onRowKey(e, index),
                className:
                  "cursor-pointer border-t border-gray-700/40 [background-image:var(--tint)] hover:[background-image:var(--tint-hover),var(--tint)] focus-visible:outline-2 focus-visible:-outline-offset-2 focus-visible:outline-amber-400",
                style: { "--tint": rowTint(color, 12), "--tint-hover": rowTint(color, 5) } as CSSProperties,
              };
              return notes ? (
                <HoverTooltip key={run.timestamp} as="tr" ref={measure} content={<LazyRunNotesViewer notes={notes} bare />} {...props}>
                  {cells}
                </HoverTooltip>
              ) : (
                <tr key={run.timestamp} ref={measure} {...props}>
                  {cells}
                </tr>
              );
            })}
            {rows.after > 0 && <Spacer height={rows.after} span={columns.length} />}
            {measured && sorted.length > 0 && <WidthRow columns={columns.map((c) => ({ key: c.key, className: cellClass(c.key) }))} widths={measured.widths} />}
          </tbody>
        </table>
      </SideScroll>
    </div>
  );
}

/** Stands for rows not drawn, so the page keeps the whole table's height. */
function Spacer({ height, span }: { height: number; span: number }) {
  return (
    <tr aria-hidden="true">
      <td colSpan={span} style={{ height, padding: 0 }} />
    </tr>
  );
}
