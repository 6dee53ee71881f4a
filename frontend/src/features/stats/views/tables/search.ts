import Fuse from "fuse.js";

/** How loosely a typed name may match: Fuse's 0 is exact, 1 matches anything. */
export const SEARCH_THRESHOLD = 0.4;

/**
 * The items whose name fuzzily matches the query, in their original order (the
 * table sorts them afterwards). A blank query keeps everything.
 */
export function fuzzyFilter<T>(items: readonly T[], query: string, nameOf: (item: T) => string): T[] {
  const needle = query.trim();
  if (needle === "") return [...items];
  const fuse = new Fuse(
    items.map((item, index) => ({ index, name: nameOf(item) })),
    { keys: ["name"], threshold: SEARCH_THRESHOLD },
  );
  const hits = new Set(fuse.search(needle).map((hit) => hit.item.index));
  return items.filter((_, index) => hits.has(index));
}
