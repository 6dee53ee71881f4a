import { describe, expect, it } from "vitest";
import { SUPPORTED_LANGUAGES, i18n } from "../../i18n";
import { LOCALES } from "../../i18n/locales";
import { ACHIEVEMENTS, ACHIEVEMENT_TIERS } from "./achievements";

const english = LOCALES.en!.achievements;
const placeholders = (text: string) => (text.match(/\{\w+\}/g) ?? []).sort().join();

describe("achievement texts", () => {
  it("name every title, description and tier the page shows", () => {
    const shown = [
      ...ACHIEVEMENTS.flatMap(({ id }) => [`title_${id}`, `desc_${id}`]),
      ...ACHIEVEMENT_TIERS.map((tier) => `tier_${tier}`),
      "page_title",
      "progress",
      "progress_label",
      "community_rate",
      "community_unavailable",
      "players_count",
      "locked",
      "unlocked",
    ];
    // A counted text is named by its stem and written once per plural form.
    expect(shown.filter((key) => !english[key] && !english[`${key}_other`])).toEqual([]);
    expect(Object.keys(english)).toHaveLength(76);
  });

  it.each(SUPPORTED_LANGUAGES)("%s translates every string and keeps its placeholders", (code) => {
    const strings = LOCALES[code]!.achievements;
    const stem = (key: string) => key.replace(/_(zero|one|two|few|many|other)$/, "");
    const stems = (table: Record<string, string>) => [...new Set(Object.keys(table).map(stem))].sort();
    expect(stems(strings)).toEqual(stems(english));
    for (const [key, text] of Object.entries(strings)) {
      expect(text.trim(), key).not.toBe("");
      expect(placeholders(text), key).toBe(placeholders(english[key] ?? english[`${stem(key)}_other`]!));
    }
  });

  // A share goes through the percent formatter ("10 %" in Russian, "%10" in Turkish), so
  // no description writes a percent sign beside a number of its own.
  it.each(SUPPORTED_LANGUAGES)("%s leaves the percent sign of a figure to the formatter", (code) => {
    const written = Object.entries(LOCALES[code]!.achievements).filter(([, text]) => /\d\s?%|%\s?\d|\}\s?%|%\s?\{/.test(text));
    expect(written).toEqual([]);
  });

  it("fill their placeholders once installed", () => {
    expect(i18n.getFixedT("en")("achievements.progress", { earned: 4, total: 26 })).toBe("4 / 26 unlocked");
    expect(i18n.getFixedT("ru")("achievements.players_count", { count: 7 })).toBe("7 игроков");
  });
});
