import { ChevronDown, ChevronUp, Info } from "lucide-react";
import { useMemo, useState } from "react";
import { useNumberFormat } from "../../../../i18n";
import { ChartCard, HoverTooltip, ScrollArea } from "../../../../ui";
import type { GameNames } from "../../types";
import { ancientArt } from "./art";
import { blessingCell, TipBox, type RenderRelicTooltip } from "./BlessingCells";
import { ancientName, blessingFigures, blessingIdentity, sortBlessingRows, type CommunitySums, type EloEntry } from "./blessings";
import { drawnColumns, tableMinWidthRem, type ColumnDef, type ColumnKey, type ColumnVisibility, type SortState } from "./columns";
import type { BlessingSums } from "./grouping";
import type { AncientsLabels } from "./labels";

export interface AncientBlessingsTableProps {
  ancientId: string;
  blessings: readonly BlessingSums[];
  baselineWinratePct?: number | null;
  communityBaselineWinratePct?: number | null;
  eloIndex: ReadonlyMap<string, EloEntry>;
  showEloColumn: boolean;
  communityIndex: ReadonlyMap<string, CommunitySums>;
  showCommunity: boolean;
  visibleColumns: ColumnVisibility;
  gameNames: GameNames;
  sort: SortState;
  onSort: (key: ColumnKey) => void;
  labels: AncientsLabels;
  renderRelicTooltip?: RenderRelicTooltip;
}

const cellAlign = (key: ColumnKey) => (key === "blessing" ? "text-left" : key === "picked" ? "text-center" : "text-right");

/** A picture from the community site that simply disappears when the site does not answer. */
function SiteImage({ src, className }: { src: string; className: string }) {
  const [failed, setFailed] = useState(false);
  if (failed) return null;
  return <img src={src} alt="" loading="lazy" className={className} onError={() => setFailed(true)} />;
}

function HeaderCell({ column, label, explanation, sort, onSort }: { column: ColumnDef; label: string; explanation?: string; sort: SortState; onSort: (key: ColumnKey) => void }) {
  const active = sort.key === column.key;
  const Chevron = sort.dir === "desc" ? ChevronDown : ChevronUp;
  const justify = column.key === "blessing" ? "justify-start" : column.key === "picked" ? "justify-center" : "justify-end";
  // The figure columns have fixed widths and some languages' labels are longer
  // than the figures below them, so a label may wrap; the info mark stays beside it.
  return (
    <th
      scope="col"
      aria-sort={active ? (sort.dir === "desc" ? "descending" : "ascending") : "none"}
      className={`px-1.5 py-2 align-bottom font-semibold ${column.kind === "community" ? "text-sky-300/80" : ""}`}
    >
      <span className={`flex items-end gap-1 ${justify}`}>
        <button
          type="button"
          onClick={() => onSort(column.key)}
          className={`min-w-0 cursor-pointer leading-tight select-none [overflow-wrap:anywhere] hover:text-gray-100 ${cellAlign(column.key)} ${active ? "text-gray-100" : ""}`}
        >
          {label}
          {active && <Chevron size={12} aria-hidden="true" className="ml-0.5 inline-block align-[-1px]" />}
        </button>
        {explanation && (
          <HoverTooltip content={<TipBox>{explanation}</TipBox>}>
            <Info size={12} className="mb-px shrink-0 cursor-help text-gray-500 hover:text-gray-300" role="img" aria-label={explanation} />
          </HoverTooltip>
        )}
      </span>
    </th>
  );
}

/** One ancient's card: its picture and name, then its blessings in the shared sort. */
export function AncientBlessingsTable({
  ancientId,
  blessings,
  baselineWinratePct,
  communityBaselineWinratePct,
  eloIndex,
  showEloColumn,
  communityIndex,
  showCommunity,
  visibleColumns,
  gameNames,
  sort,
  onSort,
  labels,
  renderRelicTooltip,
}: AncientBlessingsTableProps) {
  const fmt = useNumberFormat();
  const rows = useMemo(() => {
    const ctx = {
      baselineWinratePct,
      communityBaselineWinratePct,
      eloIndex: showEloColumn ? eloIndex : null,
      communityIndex: showCommunity ? communityIndex : null,
    };
    const built = blessings.map((b) => ({ ...b, ...blessingIdentity(b.blessingId, gameNames), ...blessingFigures(ancientId, b, ctx) }));
    return sortBlessingRows(built, sort);
  }, [ancientId, blessings, baselineWinratePct, communityBaselineWinratePct, eloIndex, showEloColumn, communityIndex, showCommunity, gameNames, sort]);
  const columns = drawnColumns(visibleColumns, { elo: showEloColumn, community: showCommunity });
  const totalOffers = blessings.reduce((sum, b) => sum + b.offered, 0);
  const art = ancientArt(ancientId);
  const name = ancientName(ancientId, gameNames);
  const cellContext = { fmt, labels, gameNames, renderRelicTooltip };

  const title = (
    <span className="flex items-center gap-3">
      {art && <SiteImage src={art.portrait} className="h-10 w-10 shrink-0 rounded-full border border-gray-600 object-cover" />}
      <span className="text-base text-gray-100">{name}</span>
    </span>
  );

  return (
    <ChartCard raw title={title} actions={<span className="text-xs text-gray-400 tabular-nums">{labels.offers(totalOffers)}</span>} className="relative isolate overflow-hidden bg-gray-800/50">
      {art && <SiteImage src={art.background} className="pointer-events-none absolute inset-0 -z-10 h-full w-full object-cover opacity-30" />}
      <div aria-hidden="true" className="pointer-events-none absolute inset-0 -z-10 bg-linear-to-r from-gray-900/95 via-gray-900/85 to-gray-900/60" />
      {/* Many ticked columns make the card scroll sideways rather than squeeze or clip them. */}
      <ScrollArea className="overflow-x-auto">
        <table className="w-full table-fixed text-sm text-gray-300" style={{ minWidth: `${tableMinWidthRem(columns)}rem` }} aria-label={name}>
          <colgroup>
            {columns.map((c) => (
              <col key={c.key} style={c.widthRem ? { width: `${c.widthRem}rem` } : undefined} />
            ))}
          </colgroup>
          <thead className="text-xs text-gray-400">
            <tr className="border-b border-gray-700/60">
              {columns.map((c) => (
                <HeaderCell key={c.key} column={c} label={labels.columnLabels[c.key]} explanation={labels.explanations[c.key]} sort={sort} onSort={onSort} />
              ))}
            </tr>
          </thead>
          <tbody>
            {rows.map((row) => (
              <tr key={row.blessingId} className="border-t border-gray-700/40 transition-colors hover:bg-white/5" data-testid="blessing-row">
                {columns.map((c) => (
                  <td key={c.key} className={`px-1.5 py-1.5 tabular-nums ${cellAlign(c.key)} ${c.key === "blessing" ? "" : "whitespace-nowrap"}`}>
                    {blessingCell(c.key, row, cellContext)}
                  </td>
                ))}
              </tr>
            ))}
          </tbody>
        </table>
      </ScrollArea>
    </ChartCard>
  );
}
