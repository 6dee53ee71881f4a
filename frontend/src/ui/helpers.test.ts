import { describe, expect, it } from "vitest";
import { getCharacterColor, hasOnlyKnownCharacters, isUnknownCharacter } from "./characters";
import { confidenceLevel } from "./ConfidenceBars";
import { formatActName, formatCharacterName, formatDuration, formatEncounterName, localizedCharacterName } from "./format";
import { hpBarFill } from "./HpBar";
import { rangeReport } from "./RangeSlider";
import { toggleSelection } from "./ToggleButtonGroup";
import { placeTooltip } from "./TooltipLayer";

describe("game identifier helpers", () => {
  it.each([
    ["CHARACTER.SILENT", "#38a169"],
    ["CHARACTER.NECROBINDER", "#805ad5"],
    ["CHARACTER.WATCHER", "#a0aec0"],
    ["", "#a0aec0"],
  ])("colours %j %s", (key, colour) => expect(getCharacterColor(key)).toBe(colour));

  it.each([
    ["CHARACTER.NECROBINDER", "Necrobinder"],
    ["NECROBINDER", "Necrobinder"],
    ["CHARACTER.THE_SILENT", "The Silent"],
  ])("formatCharacterName(%j) = %j", (id, name) => expect(formatCharacterName(id)).toBe(name));

  it.each([
    [{ "CHARACTER_SHORT.SILENT": "Silencieuse", "CHARACTER.SILENT": "La Silencieuse" }, "Silencieuse"],
    [{ "CHARACTER.SILENT": "La Silencieuse" }, "La Silencieuse"],
    [{ "CHARACTER_SHORT.SILENT": "" }, "Silent"],
    [{}, "Silent"],
  ])("localizedCharacterName with %j gives %j", (names, name) => expect(localizedCharacterName("CHARACTER.SILENT", names)).toBe(name));

  it.each([
    ["", "—"],
    [null, "—"],
    ["ACT.UNDERDOCKS", "Underdocks"],
    ["ACT.THE_GLORY", "The Glory"],
  ])("formatActName(%j) = %j", (id, name) => expect(formatActName(id)).toBe(name));

  it.each([
    ["NONE.NONE", null],
    ["", null],
    [undefined, null],
    ["ENCOUNTER.CEREMONIAL_BEAST_BOSS", "Ceremonial Beast"],
    ["ENCOUNTER.BYGONE_EFFIGY_ELITE", "Bygone Effigy"],
    ["ENCOUNTER.BOWLBUGS_WEAK", "Bowlbugs Weak"],
    ["EVENT.AROMA_OF_CHAOS", "Aroma Of Chaos"],
    ["ENCOUNTER.NORMAL_SLIMES_NORMAL", "Slimes"],
  ])("formatEncounterName(%j) = %j", (id, name) => expect(formatEncounterName(id)).toBe(name));

  it.each([
    [0, "0m 00s"],
    [59, "0m 59s"],
    [65, "1m 05s"],
    [3599, "59m 59s"],
    [3600, "1h 00m"],
    [3725, "1h 02m"],
    [360000, "100h 00m"],
  ])("formatDuration(%i) = %j", (s, text) => expect(formatDuration(s)).toBe(text));

  it.each([
    [null, false],
    [{ character: "CHARACTER.SILENT" }, true],
    [{ characters: [], character: "CHARACTER.SILENT" }, true],
    [{ characters: [], character: "CHARACTER.WATCHER" }, false],
    [{ characters: ["CHARACTER.SILENT", "CHARACTER.X", "CHARACTER.DEFECT"], character: "CHARACTER.SILENT" }, false],
    [{ characters: ["CHARACTER.SILENT", "CHARACTER.DEFECT"] }, true],
  ])("hasOnlyKnownCharacters(%j) = %s", (run, known) => expect(hasOnlyKnownCharacters(run)).toBe(known));

  it("calls anything outside the five unknown", () => {
    expect([null, 3, "CHARACTER.IRONCLAD", "ironclad"].map(isUnknownCharacter)).toEqual([true, true, false, true]);
  });
});

describe("HpBar colours", () => {
  it.each([
    [0, 100, 0, "bg-red-500"],
    [0, 0, 0, "bg-red-500"],
    [60, 100, 60, "bg-yellow-500"],
    [61, 100, 61, "bg-emerald-500"],
    [31, 100, 31, "bg-yellow-500"],
    [30, 100, 30, "bg-red-500"],
    [5, 0, 0, "bg-red-500"],
    [2, 3, 67, "bg-emerald-500"],
  ])("%i of %i fills %i %% in %s", (current, max, percent, color) => {
    expect(hpBarFill(current, max)).toEqual({ percent, color });
  });
});

describe("confidenceLevel", () => {
  it.each([
    [0, 0],
    [0.5, 0],
    [1, 1],
    [4, 1],
    [5, 2],
    [14, 2],
    [15, 3],
    [49, 3],
    [50, 4],
    [99, 4],
    [100, 5],
    [10_000, 5],
    [Number.NaN, 0],
  ])("count %d gives level %i", (count, level) => expect(confidenceLevel(count)).toBe(level));

  it("follows custom thresholds", () => {
    expect(confidenceLevel(3, [2])).toBe(2);
    expect(confidenceLevel(1, [2])).toBe(1);
  });
});

describe("filter atoms", () => {
  it.each([
    [[], "a", ["a"]],
    [["a", "b"], "a", ["b"]],
    [["b"], "a", ["b", "a"]],
  ])("toggling %j with %s gives %j", (selected, value, next) => expect(toggleSelection(selected, value)).toEqual(next));

  it.each([
    [0, 20, [null, null]],
    [3, 20, ["3", "20"]],
    [0, 19, ["0", "19"]],
  ])("a range %i..%i over 0..20 reports %j", (low, high, report) => expect(rangeReport(low, high, 0, 20)).toEqual(report));
});

describe("placeTooltip", () => {
  const viewport = { width: 800, height: 600 };
  const size = { width: 100, height: 50 };
  it.each([
    ["mouse, room everywhere", { kind: "mouse" as const, x: 400, y: 300 }, { left: 284, top: 234 }],
    ["mouse near the top left", { kind: "mouse" as const, x: 20, y: 20 }, { left: 8, top: 8 }],
    ["touch, centred above", { kind: "touch" as const, rect: { left: 300, top: 200, width: 40 } }, { left: 270, top: 142 }],
    ["touch at the right edge", { kind: "touch" as const, rect: { left: 780, top: 200, width: 40 } }, { left: 692, top: 142 }],
  ])("%s", (_name, anchor, position) => expect(placeTooltip(anchor, size, viewport)).toEqual(position));

  it("lets the far edge win when the layer is larger than the viewport", () => {
    expect(placeTooltip({ kind: "mouse", x: 0, y: 0 }, { width: 900, height: 700 }, viewport)).toEqual({ left: -108, top: -108 });
  });
});
