/**
 * The columns of the ancient cards, which of them may be drawn under the current
 * filter, and the sort and column choice the player keeps in browser storage.
 */

export const COLUMN_KEYS = [
  "blessing",
  "offered",
  "pickRate",
  "communityPickRate",
  "deltaPick",
  "elo",
  "winRate",
  "communityWinRate",
  "deltaWin",
  "war",
  "communityWar",
  "deltaWar",
  "picked",
] as const;

export type ColumnKey = (typeof COLUMN_KEYS)[number];

/** "locked" is always shown; "community" and "elo" need data that only a single-character filter brings. */
export type ColumnKind = "locked" | "plain" | "community" | "elo";

export interface ColumnDef {
  key: ColumnKey;
  kind: ColumnKind;
  shownAtFirst: boolean;
  /**
   * Fixed width of a figure column, so the columns line up from one ancient's
   * card to the next; the blessing column takes what is left.
   */
  widthRem: number;
}

export const COLUMNS: readonly ColumnDef[] = [
  { key: "blessing", kind: "locked", shownAtFirst: true, widthRem: 0 },
  { key: "offered", kind: "plain", shownAtFirst: true, widthRem: 5 },
  { key: "pickRate", kind: "plain", shownAtFirst: false, widthRem: 5 },
  { key: "communityPickRate", kind: "community", shownAtFirst: false, widthRem: 5 },
  { key: "deltaPick", kind: "community", shownAtFirst: false, widthRem: 5.5 },
  { key: "elo", kind: "elo", shownAtFirst: true, widthRem: 5 },
  { key: "winRate", kind: "plain", shownAtFirst: false, widthRem: 5 },
  { key: "communityWinRate", kind: "community", shownAtFirst: false, widthRem: 5 },
  { key: "deltaWin", kind: "community", shownAtFirst: false, widthRem: 5.5 },
  { key: "war", kind: "plain", shownAtFirst: true, widthRem: 5 },
  { key: "communityWar", kind: "community", shownAtFirst: true, widthRem: 5 },
  { key: "deltaWar", kind: "community", shownAtFirst: true, widthRem: 5 },
  { key: "picked", kind: "plain", shownAtFirst: true, widthRem: 5.5 },
];

/**
 * The narrowest the blessing column gets. With the columns shown at first this
 * keeps a card within a 1000-pixel window; more columns make the card scroll sideways.
 */
export const BLESSING_MIN_REM = 9;

/** The width below which a card scrolls sideways instead of squeezing its columns. */
export function tableMinWidthRem(columns: readonly ColumnDef[]): number {
  return columns.reduce((sum, c) => sum + c.widthRem, BLESSING_MIN_REM);
}

export type ColumnVisibility = Readonly<Record<ColumnKey, boolean>>;

export type SortDir = "asc" | "desc";

export interface SortState {
  key: ColumnKey;
  dir: SortDir;
}

export const DEFAULT_SORT_STORAGE_KEY = "zorv:stats-ancients-sort";
export const DEFAULT_COLUMNS_STORAGE_KEY = "zorv:stats-ancients-columns";
export const DEFAULT_SORT: SortState = { key: "war", dir: "desc" };

export function defaultColumnVisibility(): ColumnVisibility {
  return Object.fromEntries(COLUMNS.map((c) => [c.key, c.shownAtFirst])) as ColumnVisibility;
}

const isColumnKey = (value: unknown): value is ColumnKey => typeof value === "string" && (COLUMN_KEYS as readonly string[]).includes(value);

const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null && !Array.isArray(value);

/**
 * The stored choice laid over the defaults: a column stored as a boolean takes it,
 * anything else (a column added since, a damaged value) keeps its default. The
 * locked column cannot be switched off, whatever was stored.
 */
export function parseColumnVisibility(value: unknown): ColumnVisibility {
  const visible: Record<string, boolean> = { ...defaultColumnVisibility() };
  if (isRecord(value)) {
    for (const c of COLUMNS) {
      const stored = value[c.key];
      if (typeof stored === "boolean") visible[c.key] = stored;
    }
  }
  visible.blessing = true;
  return visible as ColumnVisibility;
}

/** The stored sort laid over the default; an unknown column or direction keeps the default's. */
export function parseSort(value: unknown): SortState {
  if (!isRecord(value)) return DEFAULT_SORT;
  return {
    key: isColumnKey(value.key) ? value.key : DEFAULT_SORT.key,
    dir: value.dir === "asc" || value.dir === "desc" ? value.dir : DEFAULT_SORT.dir,
  };
}

/** A click on the current column flips it; any other column starts descending. */
export function nextSort(current: SortState, key: ColumnKey): SortState {
  if (current.key === key) return { key, dir: current.dir === "desc" ? "asc" : "desc" };
  return { key, dir: "desc" };
}

export interface ColumnAvailability {
  elo: boolean;
  community: boolean;
}

/**
 * The Elo column needs one character: ratings of different characters are on
 * separate scales and cannot be shown side by side.
 */
export function eloAvailable(filteredCharacter: string | null | undefined, eloRowCount: number): boolean {
  return Boolean(filteredCharacter) && eloRowCount > 0;
}

/** Community figures are per character, so they are compared only under a single-character filter. */
export function communityAvailable(hasCommunityRows: boolean, filteredCharacter: string | null | undefined, communityLoading: boolean): boolean {
  return hasCommunityRows && Boolean(filteredCharacter) && !communityLoading;
}

export function columnAvailable(column: ColumnDef, availability: ColumnAvailability): boolean {
  if (column.kind === "elo") return availability.elo;
  if (column.kind === "community") return availability.community;
  return true;
}

/** The columns drawn, in display order: ticked and available. */
export function drawnColumns(visible: ColumnVisibility, availability: ColumnAvailability): ColumnDef[] {
  return COLUMNS.filter((c) => (c.kind === "locked" || visible[c.key]) && columnAvailable(c, availability));
}
