// The community caches hold lists of tens of thousands of rows, and a web
// view's local storage holds about five million characters per origin for
// everything. Stored as JSON objects, each row repeats every column name and
// every text (character, build, mode) in full; here a list of rows is kept
// by column instead: a column of numbers as the numbers, any other column as
// its distinct values (themselves encoded) and one index per row. Decoding
// gives back rows equal to the ones encoded, absent columns and all.

const TABLE = "~rows";
/** The index of a cell the row does not have. */
const ABSENT = -1;

type Column = [name: string, numbers: number[]] | [name: string, values: unknown[], indices: number[]];

interface EncodedRows {
  [TABLE]: number;
  columns: Column[];
}

/** An object as JSON reads one (from whichever realm parsed it); not a list, a date or a class instance. */
function isPlainObject(value: unknown): value is Record<string, unknown> {
  if (typeof value !== "object" || value === null || Array.isArray(value)) return false;
  const proto: unknown = Object.getPrototypeOf(value);
  return proto === null || Object.getPrototypeOf(proto) === null;
}

function encodeColumn(rows: Record<string, unknown>[], name: string): Column {
  const cells = rows.map((row) => (Object.hasOwn(row, name) ? row[name] : undefined));
  if (cells.every((cell) => typeof cell === "number" && Number.isFinite(cell))) return [name, cells as number[]];
  const values: unknown[] = [];
  const indexOf = new Map<string, number>();
  const indices = cells.map((cell) => {
    if (cell === undefined) return ABSENT;
    // Text cells, most of them, are their own key; only lists and objects are written out to compare.
    const value = typeof cell === "string" ? cell : encodeRows(cell);
    const text = typeof cell === "string" ? `s${cell}` : `j${JSON.stringify(value)}`;
    let at = indexOf.get(text);
    if (at === undefined) {
      at = values.push(value) - 1;
      indexOf.set(text, at);
    }
    return at;
  });
  return [name, values, indices];
}

function encodeTable(rows: Record<string, unknown>[]): EncodedRows {
  const names = new Set<string>();
  for (const row of rows) for (const name of Object.keys(row)) names.add(name);
  return { [TABLE]: rows.length, columns: [...names].map((name) => encodeColumn(rows, name)) };
}

/** A decoded row has its columns in the order they first appear in the list; null when the table does not read back. */
function decodeTable(table: EncodedRows): Record<string, unknown>[] | null {
  const count = table[TABLE];
  if (!Number.isInteger(count) || count < 0 || !Array.isArray(table.columns)) return null;
  const rows: Record<string, unknown>[] = Array.from({ length: count }, () => ({}));
  for (const column of table.columns) {
    if (!Array.isArray(column) || typeof column[0] !== "string" || !Array.isArray(column[1])) return null;
    const [name, first, indices] = column;
    const numbers = indices === undefined;
    if (!numbers && !Array.isArray(indices)) return null;
    if ((numbers ? first : indices).length !== count) return null;
    const values = numbers ? first : first.map(decodeRows);
    for (let i = 0; i < count; i++) {
      if (numbers) {
        rows[i]![name] = values[i];
        continue;
      }
      const at: unknown = indices[i];
      if (at === ABSENT) continue;
      if (typeof at !== "number" || !Number.isInteger(at) || at < 0 || at >= values.length) return null;
      rows[i]![name] = values[at];
    }
  }
  return rows;
}

/** A value with every non-empty list of plain objects in it encoded by column. */
export function encodeRows(value: unknown): unknown {
  if (Array.isArray(value)) {
    if (value.length > 0 && value.every(isPlainObject)) return encodeTable(value);
    return value.map(encodeRows);
  }
  if (isPlainObject(value)) return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, encodeRows(v)]));
  return value;
}

/** The value `encodeRows` was given; an encoded list that does not read back becomes null. */
export function decodeRows(value: unknown): unknown {
  if (Array.isArray(value)) return value.map(decodeRows);
  if (isPlainObject(value)) {
    if (Object.hasOwn(value, TABLE)) return decodeTable(value as unknown as EncodedRows);
    return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, decodeRows(v)]));
  }
  return value;
}
