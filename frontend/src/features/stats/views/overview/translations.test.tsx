import { act, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { i18n } from "../../../../i18n";
import { overview } from "../../../../i18n/locales/shared/overview";
import type { LanguageCode } from "../../../../i18n/locales/shared";
import { useCountText, useOverviewTexts, useWinrateByCharacterLabels } from "./useOverviewLabels";

const PLURAL = /_(zero|one|two|few|many|other)$/;
const placeholders = (text: string) => (text.match(/\{\{\w+\}\}/g) ?? []).sort().join();
const english = overview.en;
const stem = (key: string) => key.replace(PLURAL, "");
const countedStems = [...new Set(Object.keys(english).filter((k) => PLURAL.test(k)).map(stem))];
const plainKeys = Object.keys(english).filter((k) => !PLURAL.test(k));

describe("the overview texts", () => {
  it.each(Object.keys(overview) as LanguageCode[])("%s has every text, each counted one in all its plural forms", (code) => {
    const texts = overview[code];
    const categories = new Intl.PluralRules(code).resolvedOptions().pluralCategories;
    const expected = [...plainKeys, ...countedStems.flatMap((s) => categories.map((c) => `${s}_${c}`))].sort();
    expect(Object.keys(texts).sort()).toEqual(expected);
    for (const [key, text] of Object.entries(texts)) {
      expect(text.trim(), key).not.toBe("");
      const reference = PLURAL.test(key) ? english[`${stem(key)}_other`]! : english[key]!;
      expect(placeholders(text), key).toBe(placeholders(reference));
    }
  });
});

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
