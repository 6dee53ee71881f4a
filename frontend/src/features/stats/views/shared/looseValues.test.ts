import { describe, expect, it } from "vitest";
import { looseCount, looseNumber, looseText } from "./looseValues";

describe("community value readers", () => {
  it.each([
    [12.5, 12.5],
    [-3, -3],
    ["42", 42],
    [" 7.5 ", 7.5],
    ["", null],
    ["  ", null],
    ["abc", null],
    [Number.NaN, null],
    [Number.POSITIVE_INFINITY, null],
    ["Infinity", null],
    [null, null],
    [undefined, null],
    [true, null],
    [{}, null],
  ])("reads %j as the number %j", (value, expected) => {
    expect(looseNumber(value)).toBe(expected);
  });

  it.each([
    [5, 5],
    ["5", 5],
    [0, 0],
    [-2, 0],
    ["-2", 0],
    ["", 0],
    [Number.NaN, 0],
    [null, 0],
    ["x", 0],
  ])("counts %j as %j", (value, expected) => {
    expect(looseCount(value)).toBe(expected);
  });

  it("keeps text and reads anything else as the empty text", () => {
    expect(looseText("RELIC.ANCHOR")).toBe("RELIC.ANCHOR");
    expect(looseText(3)).toBe("");
    expect(looseText(null)).toBe("");
    expect(looseText(undefined)).toBe("");
  });
});
