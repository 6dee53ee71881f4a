import { describe, expect, it } from "vitest";
import glossarySource from "./locales/GLOSSARY.md?raw";
import { LOCALES } from "./locales";

/** The glossary's table: for each term, each language's word (several when the cell lists them with "/"). */
function readGlossary(source: string): Map<string, Record<string, string[]>> {
  const rows = source
    .split("\n")
    .filter((line) => line.startsWith("|"))
    .map((line) => line.split("|").slice(1, -1).map((cell) => cell.trim()));
  const [header, , ...body] = rows;
  const codes = header!.slice(1);
  const table = new Map<string, Record<string, string[]>>();
  for (const [term, ...cells] of body) {
    const words: Record<string, string[]> = {};
    // "Run (der)", "幕 (第1幕)": the parenthesis is a usage note, not part of the word.
    cells.forEach((cell, i) => (words[codes[i]!] = cell.split(" / ").map((w) => w.replace(/\s*\(.*\)$/, ""))));
    table.set(term!, words);
  }
  return table;
}

const GLOSSARY = readGlossary(glossarySource);

/**
 * Every interface text of a language as "group.key" and the words a reader sees:
 * placeholders, markup tags and the run files' ".run" extension taken out.
 */
function textsOf(code: string): [string, string][] {
  return sourceTextsOf(code).map(([key, text]) => [
    key,
    text
      .replace(/\{\{?\w+\}?\}/g, " ")
      .replace(/<\/?\d+>/g, "")
      .replace(/\.run\b/g, " "),
  ]);
}

/** Every interface text of a language as "group.key" and the text as written, placeholders and all. */
function sourceTextsOf(code: string): [string, string][] {
  const data = LOCALES[code]!;
  const texts: [string, string][] = [];
  for (const groups of [data.base, data.extra, data.game, { achievements: data.achievements, errors: data.errors }]) {
    for (const [group, strings] of Object.entries(groups)) {
      for (const [key, text] of Object.entries(strings)) texts.push([`${group}.${key}`, text]);
    }
  }
  return texts;
}

/** Whole words (any inflection the pattern allows), for scripts that separate words. */
const words = (...patterns: string[]) => new RegExp(`(?<!\\p{L})(?:${patterns.join("|")})(?!\\p{L})`, "iu");
/** Any occurrence, for scripts written without spaces between words. */
const anywhere = (...patterns: string[]) => new RegExp(patterns.join("|"), "u");

/**
 * Words a language once used for a glossary term beside the glossary's own word.
 * None may come back: a text that needs the term takes the glossary's word.
 */
const DRIFT: Record<string, { term: string; variants: RegExp }[]> = {
  fr: [
    { term: "run", variants: words("runs?") },
    { term: "HP", variants: words("HP", "points de vie") },
    { term: "rest site", variants: words("haltes?") },
    { term: "seed", variants: words("seeds?") },
  ],
  de: [
    { term: "run", variants: words("Durchl[äa]uf\\p{L}*") },
    { term: "HP", variants: words("HP") },
    { term: "win rate", variants: words("\\p{L}*Siegrate\\p{L}*", "Sieg-%") },
  ],
  es: [
    { term: "run", variants: words("runs?") },
    { term: "HP", variants: words("HP", "vida") },
    { term: "win rate", variants: words("tasas? de victoria") },
  ],
  it: [
    { term: "run", variants: words("runs?") },
    { term: "HP", variants: words("HP") },
    { term: "rest site", variants: words("sost[ae]") },
    { term: "win rate", variants: words("percentual[ei] di vittoria") },
  ],
  ja: [
    { term: "HP", variants: anywhere("体力") },
    { term: "relic", variants: anywhere("遺物") },
    { term: "deck", variants: anywhere("山札") },
  ],
  ko: [
    { term: "HP", variants: words("HP") },
    { term: "run", variants: anywhere("회차") },
    { term: "relic", variants: anywhere("렐릭") },
    { term: "potion", variants: anywhere("물약") },
  ],
  pl: [
    { term: "run", variants: words("podejś\\p{L}*", "runy?") },
    { term: "HP", variants: words("HP") },
    { term: "rest site", variants: words("post[oó]j\\p{L}*") },
    { term: "Ancient", variants: words("Prastar\\p{L}*") },
    { term: "seed", variants: words("seed\\p{L}*") },
  ],
  pt: [
    { term: "run", variants: words("runs?") },
    { term: "HP", variants: words("HP", "vida") },
    { term: "Ancient", variants: words("Anci[ãa]\\p{L}*") },
    { term: "seed", variants: words("seeds?") },
    { term: "win rate", variants: words("taxas? de vitória") },
  ],
  ru: [
    { term: "HP", variants: words("HP", "здоровь\\p{L}*") },
    { term: "ascension", variants: words("возвышени\\p{L}*") },
    { term: "rest site", variants: words("привал\\p{L}*") },
    { term: "win rate", variants: words("дол\\p{L}* побед") },
  ],
  th: [
    { term: "run", variants: anywhere("การเล่น", "เกมที่(?:ชนะ|แพ้)") },
    { term: "potion", variants: anywhere("โพชั่น") },
  ],
  tr: [
    { term: "run", variants: words("koşu\\p{L}*", "run\\p{L}*") },
    { term: "victory (result)", variants: words("galibiyet\\p{L}*") },
    { term: "defeat (result)", variants: words("mağlubiyet\\p{L}*") },
    { term: "rest site", variants: words("mola\\p{L}*") },
    { term: "seed", variants: words("seed\\p{L}*") },
  ],
  zh: [
    { term: "deck", variants: anywhere("卡组") },
    { term: "HP", variants: anywhere("满血") },
    { term: "rest site", variants: anywhere("休整") },
    { term: "the game", variants: anywhere("杀戮尖塔") },
    { term: "Ancient", variants: anywhere("远古") },
  ],
};

describe("glossary", () => {
  it("names each drift entry's term, and no variant forbids the glossary's own word", () => {
    for (const [code, entries] of Object.entries(DRIFT)) {
      for (const { term, variants } of entries) {
        const row = GLOSSARY.get(term);
        expect(row, `"${term}" is not a glossary term`).toBeDefined();
        for (const word of row![code]!) expect(variants.test(word), `${code} "${term}": ${variants} forbids "${word}"`).toBe(false);
      }
    }
  });

  it.each(Object.keys(DRIFT))("%s uses the glossary's word for each term", (code) => {
    const drifted = textsOf(code).flatMap(([key, text]) =>
      DRIFT[code]!.filter(({ variants }) => variants.test(text)).map(({ term, variants }) => `${key} (${term}): ${variants.exec(text)![0]}`),
    );
    expect(drifted).toEqual([]);
  });

  it("keeps the game's title as the glossary writes it in every language", () => {
    const title = GLOSSARY.get("the game")!;
    const english = new Map(textsOf("en"));
    const missing: string[] = [];
    for (const code of Object.keys(LOCALES)) {
      for (const [key, text] of textsOf(code)) {
        if (english.get(key)?.includes(title.en![0]!) && !text.includes(title[code]![0]!)) missing.push(`${code} ${key}: ${text}`);
      }
    }
    expect(missing).toEqual([]);
  });

  // A number of runs reads one way on every page: "5ラン", "5런", "5 局", not with a
  // counter word of its own ("5 件のラン", "5개의 런", "5 个对局").
  it.each([
    ["ja", /\}\}(?:\s+|\s*[件回個つ]の?\s*)ラン/],
    ["ko", /\}\}(?:\s+|\s*[개회]의?\s*)런|런\s*\{\{\w+\}\}\s*개/],
    ["zh", /\}\}(?:局|\s*[个场]\s*对?局)/],
  ])("%s writes a number of runs in one form", (code, otherForm) => {
    expect(sourceTextsOf(code).filter(([, text]) => otherForm.test(text))).toEqual([]);
  });

  // Turkish addresses the reader formally ("seçin", "oyunlarınız"); command buttons keep the
  // bare imperative Turkish software uses ("Kaydet", "Giriş yap"). The informal forms once found:
  it.each<[string, RegExp]>([
    ["pronouns (sen, seni, sana)", words("sen", "seni", "senin", "sana", "kendin", "seninki\\p{L}*")],
    ["present and ability endings (istersin, değiştirebilirsin, sahipsin)", words("\\p{L}+(?:r|yor|bilir|p)s[ıiuü]n")],
    ["conditionals (seçersen, düşünüyorsan, unuttuysan)", words("\\p{L}+[ry]s[ae]n")],
    ["participles (istediğin, yazdığın)", words("\\p{L}+[dt][ıiuü]ğ[ıiuü]n")],
    ["past tense (kazandın, oynadın, unuttun)", words("oynadın", "kazandın", "topladın", "bitirdin", "tamamladın", "ulaştın", "unuttun")],
    ["a sentence closed by a bare imperative (… giriş yap., Birini seç:)", /(?<!\p{L})(?:seç|gir|dene|tıkla|ulaş|yap|et|sıfırla|görüntüle|aktar|karşılaştır)[.:!?]/u],
  ])("tr keeps to the formal address: no %s", (_form, informal) => {
    const found = textsOf("tr")
      .filter(([, text]) => informal.test(text))
      .map(([key, text]) => `${key}: ${informal.exec(text)![0]}`);
    expect(found).toEqual([]);
  });

  it.each(["ja", "zh"])("%s writes a label's colon full-width", (code) => {
    // Times ("12:30") and addresses ("https://") keep theirs.
    const ascii = textsOf(code)
      .filter(([, text]) => /(?<!\d):(?!\/\/|\d)/.test(text))
      .map(([key, text]) => `${key}: ${text}`);
    expect(ascii).toEqual([]);
  });
});
