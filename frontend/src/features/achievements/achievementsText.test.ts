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
      "players_count",
      "locked",
      "unlocked",
    ];
    expect(shown.filter((key) => !english[key])).toEqual([]);
    expect(Object.keys(english)).toHaveLength(74);
  });

  it.each(SUPPORTED_LANGUAGES)("%s translates every string and keeps its placeholders", (code) => {
    const strings = LOCALES[code]!.achievements;
    expect(Object.keys(strings).sort()).toEqual(Object.keys(english).sort());
    for (const [key, text] of Object.entries(strings)) {
      expect(text.trim(), key).not.toBe("");
      expect(placeholders(text), key).toBe(placeholders(english[key]!));
    }
  });

  it("fill their placeholders once installed", () => {
    expect(i18n.getFixedT("en")("achievements.progress", { earned: 4, total: 26 })).toBe("4 / 26 unlocked");
    expect(i18n.getFixedT("ru")("achievements.players_count", { count: 7 })).toBe("Игроков: 7");
  });
});
