// The query language of the REST layer, as far as the frontend uses it:
// column filters, column lists, ordering, row ranges (query parameters and the
// Range header), counts, and the per-answer row cap. Everything else the real
// layer understands (embedding, aliases, casts, logical trees, text search)
// is refused, so a client that starts relying on it fails in a test first.
import { restError } from "./errors.mjs";
import { parseTyped, sqlTypeName } from "./schema.mjs";

/** Query parameters that are not column filters. */
const RESERVED = new Set(["select", "order", "limit", "offset", "on_conflict", "columns"]);
const COMPARISONS = new Set(["eq", "neq", "gt", "gte", "lt", "lte"]);
/** Operators the real layer knows but no client of ours sends. */
const KNOWN_ELSEWHERE = new Set(["like", "ilike", "match", "imatch", "cs", "cd", "ov", "sl", "sr", "nxr", "nxl", "adj", "fts", "plfts", "phfts", "wfts", "isdistinct"]);

const missingColumn = (name, column) => restError(400, "42703", `column ${name}.${column} does not exist`);

function badFilter(raw, details) {
  return restError(400, "PGRST100", `"failed to parse filter (${raw})" (line 1, column 1)`, details);
}

function typedValue(name, column, def, raw) {
  if (def.type === "text[]") throw badFilter(raw, `comparing the array column ${name}.${column} is not part of the service contract`);
  const value = parseTyped(def.type, raw);
  if (value === null) throw restError(400, "22P02", `invalid input syntax for type ${sqlTypeName(def.type)}: "${raw}"`);
  return value;
}

/** The items of `(a,"b,c",d)`; quoted items may hold commas and backslash escapes. */
function listItems(raw, body) {
  if (!body.startsWith("(") || !body.endsWith(")")) throw badFilter(raw, "an in filter takes a list in parentheses");
  const inner = body.slice(1, -1);
  if (inner === "") return [];
  const items = [];
  let i = 0;
  while (i <= inner.length) {
    if (inner[i] === '"') {
      let item = "";
      i += 1;
      while (i < inner.length && inner[i] !== '"') {
        if (inner[i] === "\\" && i + 1 < inner.length) i += 1;
        item += inner[i];
        i += 1;
      }
      if (inner[i] !== '"') throw badFilter(raw, "unterminated quoted item");
      i += 1;
      items.push(item);
    } else {
      const end = inner.indexOf(",", i);
      items.push(inner.slice(i, end < 0 ? inner.length : end).trim());
      i = end < 0 ? inner.length : end;
    }
    if (i < inner.length && inner[i] !== ",") throw badFilter(raw, "items must be separated by commas");
    i += 1;
  }
  return items;
}

/**
 * The column filters of a query, each {column, negate, op, value}. Unknown
 * columns and operators are refused the way the real layer refuses them.
 */
export function readFilters(name, columns, params) {
  const filters = [];
  for (const [column, raw] of params) {
    if (RESERVED.has(column)) continue;
    if (column === "or" || column === "and" || column === "not.or" || column === "not.and") {
      throw badFilter(`${column}=${raw}`, "logical filter trees are not part of the service contract");
    }
    const def = columns[column];
    if (!def) throw missingColumn(name, column);
    let rest = raw;
    const negate = rest.startsWith("not.");
    if (negate) rest = rest.slice(4);
    const dot = rest.indexOf(".");
    const op = dot < 0 ? rest : rest.slice(0, dot);
    const operand = dot < 0 ? null : rest.slice(dot + 1);
    if (operand === null) throw badFilter(raw, "expected an operator, a dot and a value");
    if (COMPARISONS.has(op)) {
      filters.push({ column, negate, op, value: typedValue(name, column, def, operand) });
    } else if (op === "in") {
      filters.push({ column, negate, op, value: listItems(raw, operand).map((item) => typedValue(name, column, def, item)) });
    } else if (op === "is") {
      const word = operand.toLowerCase();
      if (!["null", "true", "false"].includes(word)) throw badFilter(raw, `is takes null, true or false, got "${operand}"`);
      filters.push({ column, negate, op, value: word === "null" ? null : word === "true" });
    } else if (KNOWN_ELSEWHERE.has(op)) {
      throw badFilter(raw, `the operator "${op}" is not part of the service contract`);
    } else {
      throw badFilter(raw, `unknown operator "${op}"`);
    }
  }
  return filters;
}

function compare(a, b) {
  if (typeof a === "number" && typeof b === "number") return a - b;
  const x = String(a);
  const y = String(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

/** SQL's three-valued logic: a comparison with a null column is never true, negated or not. */
function holds(row, { column, negate, op, value }) {
  const cell = row[column] ?? null;
  if (op === "is") return (cell === value) !== negate;
  if (cell === null) return false;
  let result;
  switch (op) {
    case "eq":
      result = compare(cell, value) === 0;
      break;
    case "neq":
      result = compare(cell, value) !== 0;
      break;
    case "gt":
      result = compare(cell, value) > 0;
      break;
    case "gte":
      result = compare(cell, value) >= 0;
      break;
    case "lt":
      result = compare(cell, value) < 0;
      break;
    case "lte":
      result = compare(cell, value) <= 0;
      break;
    case "in":
      result = value.some((v) => compare(cell, v) === 0);
      break;
    default:
      result = false;
  }
  return result !== negate;
}

export const matchesAll = (row, filters) => filters.every((f) => holds(row, f));

/** `select=a,b` (or `*`, or absent): the columns to answer, each checked. */
export function readSelect(name, columns, select) {
  if (select === null || select === "*") return null;
  const wanted = select.split(",");
  for (const column of wanted) {
    if (!/^[A-Za-z_][A-Za-z0-9_]*$/.test(column)) {
      throw restError(400, "PGRST100", `"failed to parse select parameter (${select})" (line 1, column 1)`, `"${column}": embedding, aliases and casts are not part of the service contract`);
    }
    if (!columns[column]) throw missingColumn(name, column);
  }
  return wanted;
}

export const project = (rows, wanted) =>
  wanted === null ? rows.map((r) => ({ ...r })) : rows.map((r) => Object.fromEntries(wanted.map((c) => [c, r[c] ?? null])));

/** `order=a.asc,b.desc.nullslast`: ascending puts nulls last and descending first, as the database does. */
export function readOrder(name, columns, order) {
  if (order === null) return [];
  return order.split(",").map((term) => {
    const m = /^([A-Za-z_][A-Za-z0-9_]*)(?:\.(asc|desc))?(?:\.(nullsfirst|nullslast))?$/.exec(term);
    if (!m) throw restError(400, "PGRST100", `"failed to parse order (${order})" (line 1, column 1)`, `"${term}" is not a column with .asc or .desc`);
    if (!columns[m[1]]) throw missingColumn(name, m[1]);
    const descending = m[2] === "desc";
    return { column: m[1], descending, nullsFirst: m[3] ? m[3] === "nullsfirst" : descending };
  });
}

/**
 * Sorts by the order asked for. Rows that the order leaves tied come out as a
 * database may hand them: in no fixed order, and not the same one on every
 * page. Here ties run against insertion on even pages and with it on odd ones,
 * so a paged read whose order is not total skips and repeats rows, as it would
 * against the real service; a total order leaves no ties to move.
 */
export function orderRows(rows, terms, page = 0) {
  const against = page % 2 === 0;
  const indexed = rows.map((row, at) => ({ row, at }));
  indexed.sort((a, b) => {
    for (const { column, descending, nullsFirst } of terms) {
      const x = a.row[column] ?? null;
      const y = b.row[column] ?? null;
      if (x === null && y === null) continue;
      if (x === null) return nullsFirst ? -1 : 1;
      if (y === null) return nullsFirst ? 1 : -1;
      const c = compare(x, y);
      if (c !== 0) return descending ? -c : c;
    }
    return against ? b.at - a.at : a.at - b.at;
  });
  return indexed.map(({ row }) => row);
}

/** Which page of its read a request is: its first row over the rows one answer can carry. */
export function pageNumber({ low, high }, maxRows) {
  const span = Math.max(1, Math.min(high - low + 1, maxRows));
  return Math.floor(low / span);
}

function wholeNumber(params, key) {
  const raw = params.get(key);
  if (raw === null) return null;
  if (!/^\d+$/.test(raw)) throw restError(400, "PGRST100", `"failed to parse ${key} parameter (${raw})"`, `${key} must be a whole number of rows`);
  return Number(raw);
}

/**
 * The rows asked for: `offset`/`limit` intersected with a `Range: a-b` header
 * (a header that does not parse is ignored, as the real layer does).
 */
export function readRange(headers, params) {
  const offset = wholeNumber(params, "offset") ?? 0;
  const limit = wholeNumber(params, "limit");
  let low = offset;
  let high = limit === null ? Infinity : offset + limit - 1;
  const header = /^(\d+)-(\d*)$/.exec(String(headers.range ?? "").trim());
  if (header) {
    const hLow = Number(header[1]);
    const hHigh = header[2] === "" ? Infinity : Number(header[2]);
    if (hLow > hHigh) {
      throw restError(416, "PGRST103", "Requested range not satisfiable", "The lower boundary must be lower than or equal to the upper boundary in the Range header.");
    }
    low = Math.max(low, hLow);
    high = Math.min(high, hHigh);
  }
  return { low, high };
}

/** `Prefer: count=exact` (planned and estimated count exactly here). */
export function wantsCount(headers) {
  return /count=(exact|planned|estimated)/.test(String(headers.prefer ?? ""));
}

/**
 * Cuts one answer out of all matching rows: the range asked for, then at most
 * `maxRows` of it. Answers the rows, the status (206 only when a count was
 * asked and the answer is partial, 416 for an offset past the end) and the
 * Content-Range header.
 */
export function cutPage(rows, { low, high }, { maxRows, count }) {
  const total = count ? rows.length : null;
  if (total !== null && low > total) {
    throw restError(416, "PGRST103", "Requested range not satisfiable", `An offset of ${low} was requested, but there are only ${total} rows.`);
  }
  const last = Math.min(high, low + maxRows - 1);
  const page = last < low ? [] : rows.slice(low, last + 1);
  const upper = low + page.length - 1;
  const range = page.length > 0 && total !== 0 ? `${low}-${upper}` : "*";
  const contentRange = `${range}/${total ?? "*"}`;
  const status = total !== null && page.length < total ? 206 : 200;
  return { page, status, contentRange };
}
