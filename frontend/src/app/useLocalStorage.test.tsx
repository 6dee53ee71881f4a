import { act, renderHook } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import { asStringList, useLocalStorage } from "./useLocalStorage";

describe("useLocalStorage", () => {
  beforeEach(() => localStorage.clear());

  // The persisted run filter's normaliser: a single value becomes a one-element list.
  const toList = (v: unknown): unknown[] => (Array.isArray(v) ? v : v === "" || v === null ? [] : [v]);

  it.each([
    ["a missing key gives the default through the normaliser, written back", null, "IRONCLAD", ["IRONCLAD"], '["IRONCLAD"]'],
    ["stored text that is not JSON gives the default itself", "yes", "IRONCLAD", "IRONCLAD", '"IRONCLAD"'],
    ["a stored single value becomes a list", '"SILENT"', "IRONCLAD", ["SILENT"], '["SILENT"]'],
    ["a stored empty value becomes an empty list", '""', "IRONCLAD", [], "[]"],
    ["a stored list stays", '["A","B"]', "IRONCLAD", ["A", "B"], '["A","B"]'],
  ])("%s", (_name, stored, fallback, expected, written) => {
    if (stored !== null) localStorage.setItem("zorv_k", stored);
    const { result } = renderHook(() => useLocalStorage<unknown>("zorv_k", fallback, toList));
    expect(result.current[0]).toEqual(expected);
    expect(localStorage.getItem("zorv_k")).toBe(written);
  });

  it("falls back to the default, not normalised, when the normaliser throws", () => {
    localStorage.setItem("zorv_k", "[1]");
    const { result } = renderHook(() =>
      useLocalStorage<string[]>("zorv_k", ["d"], () => {
        throw new Error("bad");
      }),
    );
    expect(result.current[0]).toEqual(["d"]);
  });

  it("reads only lists of strings as lists", () => {
    expect(asStringList(["a", 1, "b"])).toEqual(["a", "b"]);
    expect(asStringList({ 0: "a" })).toEqual([]);
  });

  it("writes every change as JSON, also through an updater function", () => {
    const { result } = renderHook(() => useLocalStorage("zorv_n", 1));
    act(() => result.current[1]((n) => n + 1));
    expect(result.current[0]).toBe(2);
    expect(localStorage.getItem("zorv_n")).toBe("2");
  });

  it("writes the current value under a new key without reading it", () => {
    localStorage.setItem("zorv_b", "99");
    const { result, rerender } = renderHook(({ k }) => useLocalStorage(k, 5), { initialProps: { k: "zorv_a" } });
    rerender({ k: "zorv_b" });
    expect(result.current[0]).toBe(5);
    expect(localStorage.getItem("zorv_b")).toBe("5");
  });
});
