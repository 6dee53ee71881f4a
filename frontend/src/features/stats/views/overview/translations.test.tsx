import { act, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { i18n, useCountText } from "../../../../i18n";
import { useOverviewTexts, useWinrateByCharacterLabels } from "./useOverviewLabels";

describe("counted texts", () => {
  afterEach(async () => {
    await act(() => i18n.changeLanguage("en"));
  });

  it.each([
    ["en", 1, "1 run"],
    ["en", 1234, "1,234 runs"],
    ["de", 1234, "1.234 Runs"],
    ["ru", 21, "21 забег"],
    ["ru", 3, "3 забега"],
    ["ru", 11, "11 забегов"],
    ["pl", 22, "22 rozgrywki"],
    ["pl", 25, "25 rozgrywek"],
    ["fr", 1_000_000, "1\u202f000\u202f000 de parties"],
    ["ja", 1, "1ラン"],
  ])("%s writes %i runs as %j", async (code, count, text) => {
    await act(() => i18n.changeLanguage(code));
    const { result } = renderHook(() => useCountText());
    expect(result.current("overview.tooltip_runs", count)).toBe(text);
  });

  it("fills the key-figure texts and picks the tooltip record's form by its run total", async () => {
    const { result } = renderHook(() => ({ texts: useOverviewTexts(), character: useWinrateByCharacterLabels() }));
    expect(result.current.texts.record(7, 4, 1)).toBe("7W / 4L / 1A");
    expect(result.current.texts.avgRunTime(3 * 3600 + 300)).toBe("3h 5m");
    const row = { character: "CHARACTER.SILENT", wins: 1, losses: 0, abandons: 0, total: 1, winrate: 100 };
    expect(result.current.character.tooltipExtra!(row)).toBe("1W / 0L / 0A — 1 run");
    expect(result.current.character.tooltipExtra!({ ...row, losses: 1, total: 2 })).toBe("1W / 1L / 0A — 2 runs");
    await act(() => i18n.changeLanguage("de"));
    const { result: german } = renderHook(() => useOverviewTexts());
    expect(german.current.avgRunTime(2700)).toBe("45 Min.");
    expect(german.current.wins(1)).toBe("1 Sieg");
  });
});
