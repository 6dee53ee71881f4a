import { describe, expect, it } from "vitest";
import { fuzzyFilter } from "./search";
import { deviationTone, nextSort, sortRows, type SortKind, type SortValue } from "./sorting";

describe("header clicks", () => {
  it.each([
    [{ column: "offered", direction: "desc" }, "offered", { column: "offered", direction: "asc" }],
    [{ column: "offered", direction: "asc" }, "offered", { column: "offered", direction: "desc" }],
    [{ column: "offered", direction: "asc" }, "picked", { column: "picked", direction: "desc" }],
  ] as const)("from %j a click on %s gives %j", (current, column, expected) => {
    expect(nextSort(current, column)).toEqual(expected);
  });
});

describe("sortRows", () => {
  const collator = new Intl.Collator("en", { sensitivity: "base", numeric: true });
  const order = (values: SortValue[], kind: SortKind, direction: "asc" | "desc") =>
    sortRows(
      values.map((value, i) => ({ value, i })),
      (r) => r.value,
      kind,
      direction,
      collator,
    ).map((r) => r.value);

  it.each<[string, SortValue[], SortKind, "asc" | "desc", SortValue[]]>([
    ["deviation by size: −12 before +8", [8, -12, 0.5], "magnitude", "desc", [-12, 8, 0.5]],
    ["deviation ascending: smallest size first", [8, -12, -0.5], "magnitude", "asc", [-0.5, 8, -12]],
    ["missing deviation counts as 0", [null, -3, 2], "magnitude", "desc", [-3, 2, null]],
    ["missing number counts as 0", [5, null, -1], "number", "desc", [5, null, -1]],
    ["numbers keep their sign", [8, -12, 3], "number", "desc", [8, 3, -12]],
    ["texts by locale, not by code point", ["Zap", "ápice", "Bash"], "text", "asc", ["ápice", "Bash", "Zap"]],
  ])("%s", (_, values, kind, direction, expected) => {
    expect(order(values, kind, direction)).toEqual(expected);
  });

  it("keeps equal rows in their incoming order in both directions", () => {
    const rows = [
      { id: "a", n: 1 },
      { id: "b", n: 2 },
      { id: "c", n: 1 },
    ];
    expect(sortRows(rows, (r) => r.n, "number", "desc").map((r) => r.id)).toEqual(["b", "a", "c"]);
    expect(sortRows(rows, (r) => r.n, "number", "asc").map((r) => r.id)).toEqual(["a", "c", "b"]);
  });
});

describe("deviation tone", () => {
  it.each([
    [1.01, "up"],
    [1, "level"],
    [0, "level"],
    [-1, "level"],
    [-1.01, "down"],
  ] as const)("%d is %s", (value, tone) => {
    expect(deviationTone(value)).toBe(tone);
  });
});

describe("fuzzyFilter", () => {
  const names = ["Bash", "Body Slam", "Bludgeon", "Shrug It Off"];

  it("keeps everything for a blank query and matches loosely otherwise", () => {
    expect(fuzzyFilter(names, "  ", (n) => n)).toEqual(names);
    expect(fuzzyFilter(names, "bludgen", (n) => n)).toEqual(["Bludgeon"]);
    expect(fuzzyFilter(names, "xyzzy", (n) => n)).toEqual([]);
  });

  it("returns matches in the incoming order, not by score", () => {
    // Fuse ranks the exact "Strike" first; the table's own sort decides the order instead.
    expect(fuzzyFilter(["Perfected Strike", "Bash", "Strike"], "strike", (n) => n)).toEqual(["Perfected Strike", "Strike"]);
  });
});
