import { describe, expect, it } from "vitest";
import { createNumberFormatter, i18n, SUPPORTED_LANGUAGES } from "../../../../i18n";
import { LOCALES } from "../../../../i18n/locales";
import { translateAncientsLabels } from "./translatedLabels";

const labelsIn = (code: string) => translateAncientsLabels(i18n.getFixedT(code, "ui"), createNumberFormatter(code));

const COUNTED = ["offer_count", "pick_count", "elo_warning"];
const PLURAL_SUFFIX = /_(zero|one|two|few|many|other)$/;

describe("ancients texts", () => {
  it.each(SUPPORTED_LANGUAGES)("%s has every counted text in each plural form of the language, and nothing else counted", (code) => {
    const group = LOCALES[code]!.base.stats_ancients!;
    const categories = new Intl.PluralRules(code).resolvedOptions().pluralCategories;
    for (const key of COUNTED) {
      const forms = Object.keys(group).filter((k) => k.replace(PLURAL_SUFFIX, "") === key);
      expect(forms.sort(), key).toEqual(categories.map((c) => `${key}_${c}`).sort());
    }
    const english = LOCALES.en!.base.stats_ancients!;
    const plain = (keys: string[]) => keys.filter((k) => !PLURAL_SUFFIX.test(k)).sort();
    expect(plain(Object.keys(group))).toEqual(plain(Object.keys(english)));
  });

  it.each(SUPPORTED_LANGUAGES)("%s fills every label, with no key or placeholder left over", (code) => {
    const labels = labelsIn(code);
    const texts = [
      labels.empty,
      labels.hint,
      labels.columns,
      labels.unknownAct,
      labels.pickCharacter,
      labels.ancientRelic,
      ...Object.values(labels.columnLabels),
      ...Object.values(labels.menuLabels ?? {}),
      ...Object.values(labels.explanations),
      ...labels.confidenceLevels,
      labels.act(2),
      ...[1, 2, 5, 22, 1.5].flatMap((n) => [labels.offers(n), labels.picks(n), labels.eloWarning(n)]),
    ];
    expect(labels.confidenceLevels).toHaveLength(6);
    for (const text of texts) {
      expect(text).toBeTruthy();
      expect(text).not.toMatch(/stats_ancients|\{\{/);
    }
    expect(labels.explanations.elo).toContain("30");
  });

  it.each([
    ["en", 1, "1 offer"],
    ["en", 1234, "1,234 offers"],
    ["de", 1234, "1.234 Angebote"],
    ["ru", 3, "3 предложения"],
    ["ru", 5, "5 предложений"],
    ["pl", 22, "22 oferty"],
    ["ja", 1, "1 回提示"],
  ])("%s: %d offers reads %s", (code, count, expected) => {
    expect(labelsIn(code).offers(count)).toBe(expected);
  });

  it("puts the run count and the recommended minimum in the Elo warning", () => {
    expect(labelsIn("en").eloWarning(29)).toBe("Low confidence: only 29 runs with this Ancient (recommended: ≥ 30). Treat the Elo as indicative.");
    expect(labelsIn("en").eloWarning(1)).toContain("only 1 run with");
  });
});
