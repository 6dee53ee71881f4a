// A read that failed still hands the pages what it got (the rows before the
// failure, or an empty list), but those rows are not the figures: kept in a
// cache they would stand in for the whole until the service's next refresh.
// The lists such reads answer are marked here, and every cache of the
// community pages leaves marked lists out, so the next visit reads them again.

const incomplete = new WeakSet<object>();

/** Marks the list a failed read answers; the same list, for chaining. */
export function markIncomplete<T extends object>(rows: T): T {
  incomplete.add(rows);
  return rows;
}

/** Whether a value is a list that a failed read answered. */
export function isIncompleteRead(value: unknown): boolean {
  return typeof value === "object" && value !== null && incomplete.has(value);
}

/** `derived` (a list filtered or mapped from `source`) inherits the mark of its source. */
export function carryIncomplete<T extends object>(source: object, derived: T): T {
  return isIncompleteRead(source) ? markIncomplete(derived) : derived;
}

/** The fields of an object whose values are not marked: what a cache may keep of it. */
export function completeFields<T extends object>(data: T): Partial<T> {
  return Object.fromEntries(Object.entries(data).filter(([, value]) => !isIncompleteRead(value))) as Partial<T>;
}

/** Whether any field of an object holds a marked list. */
export function hasIncompleteField(data: object): boolean {
  return Object.values(data).some(isIncompleteRead);
}
