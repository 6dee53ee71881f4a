import { afterEach, describe, expect, it, vi } from "vitest";
import { characterIconUrl, fromCharacterSlug, toCharacterSlug, toShortCharacterKey } from "./characters";
import { i18n } from "./index";
import { formatDurationIn } from "./numberFormat";
import { SUPPORTED_LANGUAGES, detectLanguage } from "./languages";
import { LOCALES } from "./locales";
import { SHARED_GROUP_NAMES } from "./locales/shared";

const PLURAL_SUFFIXES = ["zero", "one", "two", "few", "many", "other"] as const;

/** The stems of a group's counted texts: those English writes as "_one" and "_other". */
function countedStems(english: Record<string, string>): string[] {
  return Object.keys(english)
    .filter((k) => k.endsWith("_other") && `${k.slice(0, -"_other".length)}_one` in english)
    .map((k) => k.slice(0, -"_other".length));
}

/** A key without its plural suffix when English counts that stem. */
function pluralStem(key: string, english: Record<string, string>): string {
  const match = /^(.*)_(zero|one|two|few|many|other)$/.exec(key);
  return match && countedStems(english).includes(match[1]!) ? match[1]! : key;
}
import { convertPlaceholders, mergeResources } from "./resources";
import { compareVersionsDesc } from "./versions";

describe("language data", () => {
  const english = LOCALES.en!;

  it("has all thirteen languages", () => {
    expect(Object.keys(LOCALES).sort()).toEqual([...SUPPORTED_LANGUAGES].sort());
  });

  const placeholdersOf = (text: string) => (text.match(/\{\{\w+\}\}/g) ?? []).sort().join();

  it.each(SUPPORTED_LANGUAGES.filter((c) => c !== "en"))("%s defines exactly the English keys of every group it has", (code) => {
    const data = LOCALES[code]!;
    for (const part of ["base", "extra", "game"] as const) {
      for (const [group, strings] of Object.entries(data[part])) {
        const reference = english[part][group];
        expect(reference, `${part}.${group} is not an English group`).toBeDefined();
        // Counted texts carry their own language's plural forms, so keys compare by stem.
        const keysOf = (table: Record<string, string>) => [...new Set(Object.keys(table).map((k) => pluralStem(k, reference!)))].sort();
        expect(keysOf(strings), `${part}.${group}`).toEqual(keysOf(reference!));
        for (const [key, text] of Object.entries(strings)) {
          expect(text.trim(), `${group}.${key}`).not.toBe("");
          // Placeholders must survive translation, or the filled value vanishes.
          const englishKey = key in reference! ? key : `${pluralStem(key, reference!)}_other`;
          expect(placeholdersOf(text), `${group}.${key}`).toBe(placeholdersOf(reference![englishKey]!));
        }
      }
    }
    if (Object.keys(data.achievements).length > 0) {
      const stems = (table: Record<string, string>) => [...new Set(Object.keys(table).map((k) => pluralStem(k, english.achievements)))].sort();
      expect(stems(data.achievements)).toEqual(stems(english.achievements));
    }
  });

  it.each(SUPPORTED_LANGUAGES)("%s gives every counted text each plural form it has", (code) => {
    const categories = new Intl.PluralRules(code).resolvedOptions().pluralCategories.slice().sort();
    for (const part of ["base", "extra"] as const) {
      for (const [group, reference] of Object.entries(english[part])) {
        const strings = LOCALES[code]![part][group];
        // A group a language lacks is shown in English as a whole.
        if (!strings) continue;
        for (const stem of countedStems(reference)) {
          const forms = PLURAL_SUFFIXES.filter((form) => `${stem}_${form}` in strings).sort();
          expect(forms, `${part}.${group}.${stem}`).toEqual(categories);
        }
      }
    }
  });

  it.each([
    ["en", "relics.count", { count: 1 }, "1 relic"],
    ["en", "relics.count", { count: 0 }, "0 relics"],
    ["en", "card_picks.count", { count: 1 }, "1 choice"],
    ["en", "potions.slots", { count: 3, used: 1 }, "1/3 slots"],
    ["en", "run_summary.players", { count: 2 }, "2 players"],
    ["de", "combats.count", { count: 1 }, "1 Kampf"],
    ["fr", "deck.card_count", { count: 0 }, "0 carte"],
    ["fr", "deck.card_count", { count: 1_000_000 }, "1000000 de cartes"],
    ["ru", "relics.count", { count: 1 }, "1 реликвия"],
    ["ru", "relics.count", { count: 3 }, "3 реликвии"],
    ["ru", "relics.count", { count: 5 }, "5 реликвий"],
    ["ru", "relics.count", { count: 21 }, "21 реликвия"],
    ["ru", "timeline.nodes", { count: 12 }, "12 узлов"],
    ["pl", "events.count", { count: 22 }, "22 wydarzenia"],
    ["pl", "events.count", { count: 25 }, "25 wydarzeń"],
    ["pl", "potions.slots", { count: 4, used: 2 }, "2/4 miejsca"],
    ["ja", "relics.count", { count: 1 }, "1 個"],
  ])("%s %s with %j reads %j", (code, key, values, text) => {
    expect(i18n.getFixedT(code)(key, values)).toBe(text);
  });

  it.each(SUPPORTED_LANGUAGES)("%s never falls back to English for a count of the shared groups", (code) => {
    const t = i18n.getFixedT(code);
    for (const group of SHARED_GROUP_NAMES) {
      for (const stem of countedStems(english.base[group]!)) {
        for (const count of [0, 1, 2, 3, 5, 11, 21, 22, 25, 101, 1000, 1_000_000]) {
          const text = t(`${group}.${stem}`, { count });
          if (code !== "en") expect(text, `${group}.${stem} at ${count}`).not.toBe(i18n.getFixedT("en")(`${group}.${stem}`, { count }));
          expect(text, "a raw key").not.toContain(`${group}.${stem}`);
        }
      }
    }
  });

  // Every plural category of every language is reached somewhere in 0-200; the
  // rest are the counts where rules change (thousands, millions).
  const SAMPLE_COUNTS = [...Array.from({ length: 201 }, (_, i) => i), 1000, 1001, 1_000_000];

  const countedKeys = [
    ...(["base", "extra"] as const).flatMap((part) =>
      Object.entries(english[part]).flatMap(([group, table]) => countedStems(table).map((stem) => `${group}.${stem}`)),
    ),
    ...countedStems(english.achievements).map((stem) => `achievements.${stem}`),
  ];
  const valuesFor = (count: number) => ({ count, used: 1, min: 3, match: count, total: count, wins: 1, losses: 1, abandons: 1, date: "d" });
  let englishCounted: Map<string, string> | undefined;
  const englishText = (key: string, count: number) => {
    if (!englishCounted) {
      const en = i18n.getFixedT("en");
      englishCounted = new Map(countedKeys.flatMap((k) => SAMPLE_COUNTS.map((n) => [`${k}|${n}`, en(k, valuesFor(n))] as const)));
    }
    return englishCounted.get(`${key}|${count}`);
  };

  it.each(SUPPORTED_LANGUAGES.filter((c) => c !== "en"))("%s never shows a counted text in English, for any count", (code) => {
    expect(countedKeys.length).toBeGreaterThan(30);
    const t = i18n.getFixedT(code);
    const fallbacks: string[] = [];
    for (const key of countedKeys) {
      for (const count of SAMPLE_COUNTS) {
        const text = t(key, valuesFor(count));
        // A word the language shares with English ("1 boss" in French, "3 elites" in Portuguese)
        // is its own when its own table gives it; only English taken from the English table is a fault.
        const own = t(key, { ...valuesFor(count), lngs: [code] });
        if ((text === englishText(key, count) && text !== own) || text.includes(key)) fallbacks.push(`${key} at ${count}: ${text}`);
      }
    }
    expect(fallbacks).toEqual([]);
  });

  it.each([
    ["it", "relative_time.d", 1, "1 giorno"],
    ["it", "relative_time.mo", 1, "1 mese"],
    ["it", "relative_time.mo", 3, "3 mesi"],
    ["es", "relative_time.mo", 3, "3 meses"],
    ["es", "relative_time.mo", 1, "1 mes"],
    ["pl", "relative_time.d", 1, "1 dzień"],
    ["pl", "relative_time.d", 5, "5 dni"],
    ["ru", "relative_time.d", 21, "21 день"],
    ["ru", "relative_time.d", 22, "22 дня"],
    ["en", "relative_time.w", 2, "2w"],
  ])("%s %s reads right for %d", (code, key, n, text) => {
    expect(i18n.getFixedT(code)(key, { count: n })).toBe(text);
  });

  it.each([
    ["de", 1, "1 Spieler"],
    ["ru", 21, "21 игрок"],
    ["ru", 5, "5 игроков"],
    ["fr", 1_000_000, "1000000 de joueurs"],
    ["pl", 3, "3 gracze"],
    ["pl", 22, "22 gracze"],
    ["pl", 5, "5 graczy"],
  ])("%s counts achievement holders: %d reads %j", (code, count, text) => {
    expect(i18n.getFixedT(code)("achievements.players_count", { count })).toBe(text);
  });

  it.each(SUPPORTED_LANGUAGES)("%s has the frame's own groups", (code) => {
    const data = LOCALES[code]!;
    for (const group of ["sidebar", "tray", "toast", "error_boundary"]) {
      expect(data.extra[group], group).toBeDefined();
    }
    expect(data.game.card_type).toBeDefined();
  });

  it("translates the frame's texts in every language but keeps the product name", () => {
    const closeTitles = SUPPORTED_LANGUAGES.map((code) => i18n.getFixedT(code)("tray.close_title"));
    expect(new Set(closeTitles).size).toBe(13);
    for (const title of closeTitles) expect(title).toContain("Zorv");
  });
});

describe("the instance", () => {
  afterEach(async () => {
    await i18n.changeLanguage("en");
  });

  it("fills placeholders without escaping and reads the game namespace", async () => {
    await i18n.changeLanguage("en");
    expect(i18n.t("sidebar.syncing", { current: 3, total: "<7>" })).toBe("Syncing 3/<7>");
    expect(i18n.t("card_type.curse", { ns: "game" })).toBe("Curse");
    expect(i18n.options.fallbackLng).toEqual(["en"]);
  });

  it("falls back to English for a key a language lacks", async () => {
    i18n.addResource("en", "ui", "only_en.key", "English only");
    await i18n.changeLanguage("ko");
    expect(i18n.t("only_en.key")).toBe("English only");
  });
});

describe("durations", () => {
  it.each([
    ["en", 615, "10m 15s"],
    ["en", 3720, "1h 02m"],
    ["de", 615, "10 Min. 15 Sek."],
    ["fr", 615, "10 min 15 s"],
    ["ja", 615, "10分15秒"],
    ["ru", 3720, "1 ч 02 мин"],
    ["zh", 59, "0分59秒"],
    ["en", Number.NaN, "—"],
  ])("%s writes %d seconds as %j", (code, seconds, text) => {
    const t = i18n.getFixedT(code);
    expect(formatDurationIn((key, values) => t(key, values), seconds)).toBe(text);
  });
});

describe("the page's language tag", () => {
  afterEach(async () => {
    await i18n.changeLanguage("en");
  });

  it("follows the interface language at start and on every change", async () => {
    expect(document.documentElement.lang).toBe(i18n.language);
    for (const code of ["tr", "ru", "ja", "en"]) {
      await i18n.changeLanguage(code);
      expect(document.documentElement.lang).toBe(code);
    }
  });
});

describe("detectLanguage", () => {
  afterEach(() => {
    localStorage.clear();
    vi.restoreAllMocks();
  });

  it.each([
    ["fr", "en-US", "fr"],
    ["xx", "de-AT", "de"],
    [null, "pt-BR", "pt"],
    [null, "eo", "en"],
    ['"fr"', "ja", "ja"],
  ])("stored %j with browser %s gives %s", (stored, browser, expected) => {
    if (stored !== null) localStorage.setItem("zorv_language", stored);
    vi.spyOn(navigator, "language", "get").mockReturnValue(browser);
    expect(detectLanguage()).toBe(expected);
  });
});

describe("resource helpers", () => {
  it("merges extra's groups over base's one level deep", () => {
    const merged = mergeResources(
      { filter: { a: "1", b: "2" }, tables: { x: "x" } },
      { filter: { b: "B", c: "3" }, home: { h: "h" }, tables: "flat" },
    );
    expect(merged).toEqual({ filter: { a: "1", b: "B", c: "3" }, tables: "flat", home: { h: "h" } });
  });

  it("turns single-brace placeholders into double ones that the instance fills", () => {
    const converted = convertPlaceholders({ progress: "{earned} / {total} unlocked", plain: "no {{change}}" });
    expect(converted.progress).toBe("{{earned}} / {{total}} unlocked");
    i18n.addResource("en", "ui", "achievements.progress", converted.progress!);
    expect(i18n.getFixedT("en")("achievements.progress", { earned: 3, total: 74 })).toBe("3 / 74 unlocked");
  });

  it.each([
    [["v0.99.0", "v0.106.1", "v0.103.2"], ["v0.106.1", "v0.103.2", "v0.99.0"]],
    [["0.99.0", "v0.106.1"], ["v0.106.1", "0.99.0"]],
  ])("sorts %j newest first", (input, sorted) => {
    expect([...input].sort(compareVersionsDesc)).toEqual(sorted);
  });

  it("counts a missing version part as 0", () => {
    expect(compareVersionsDesc("v1.2", "v1.2.0")).toBe(0);
  });

  it("maps character ids to keys, slugs and portraits", () => {
    expect(toShortCharacterKey("CHARACTER.SILENT")).toBe("CHARACTER_SHORT.SILENT");
    expect(toCharacterSlug("CHARACTER.IRONCLAD")).toBe("ironclad");
    expect(fromCharacterSlug("regent")).toBe("CHARACTER.REGENT");
    expect(characterIconUrl("CHARACTER.SILENT")).toBe("/characters/character_icon_silent.png");
  });
});
