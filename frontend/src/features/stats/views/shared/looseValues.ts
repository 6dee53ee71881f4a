/**
 * Readers for the community rows the hosted service hands over unchecked: a
 * numeric column may arrive as a number or as decimal text, and any field may be
 * missing or hold something else entirely. Every view folder reads its rows
 * through these, so a malformed row counts as nothing instead of turning a chart
 * or a table column into NaN.
 */

/** The finite number a column holds, as a number or as numeric text; null for anything else. */
export function looseNumber(value: unknown): number | null {
  if (typeof value === "number") return Number.isFinite(value) ? value : null;
  // Number("") and Number("  ") are 0: blank text is a missing value, not a zero.
  if (typeof value === "string" && value.trim() !== "") {
    const parsed = Number(value);
    return Number.isFinite(parsed) ? parsed : null;
  }
  return null;
}

/** A count: a positive finite number (or numeric text), else 0. */
export function looseCount(value: unknown): number {
  const n = looseNumber(value);
  return n !== null && n > 0 ? n : 0;
}

/** A text column (an entity id, a name), or "" for anything that is not text. */
export function looseText(value: unknown): string {
  return typeof value === "string" ? value : "";
}
