// Every language on the main pages with real runs: the page's language tag follows
// the interface language, no interface text is left in English, and no text is cut
// by its box at the window's usual width. Needs ZORV_E2E_APPDATA, the devserver's APPDATA.
import { execFile } from "node:child_process";
import { mkdir, readdir, readFile, rm } from "node:fs/promises";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { invoke, expectEqual } from "./backend.mjs";

const HERE = dirname(fileURLToPath(import.meta.url));
const LOCALES = join(HERE, "..", "src", "i18n", "locales");
const CORPUS = join(HERE, "..", "..", "bench", "gen_corpus.py");
const LANGUAGES = ["en", "fr", "de", "es", "it", "ja", "ko", "pl", "pt", "ru", "th", "tr", "zh"];

/**
 * Texts that may read the same as in English: names, and words other languages
 * write alike (French "Date", German "Run", Italian "Account", Thai "HP"…).
 * Anything else shown in English is a missed translation.
 */
const SAME_AS_ENGLISH = new Set([
  "Zorv", "beta", "Slay the Spire 2", "Spire Codex", "Steam ID:", "Midas", "Pantheon", "Veteran", "Versatile", "Minimalist",
  "Version", "Version:", "Solo", "HP", "Boss", "Elite", "Gold", "Deck", "Ascension", "Standard", "Account", "Seed", "Date",
  "Run", "Rare", "Potions", "Mode", "Combat", "Combats", "Badges", "Abandon",
]);

/** Every plain English interface text (those without placeholders or markup), read from the locale files. */
async function englishTexts() {
  const texts = new Set();
  for (const file of [join(LOCALES, "en.ts"), join(LOCALES, "shared", "en.ts")]) {
    const source = await readFile(file, "utf8");
    for (const m of source.matchAll(/^\s+\w+: ("(?:[^"\\]|\\.)*"),?$/gm)) {
      const text = JSON.parse(m[1]);
      if (!/[{<]/.test(text) && /\p{L}{2}/u.test(text)) texts.add(text.trim());
    }
  }
  return texts;
}

/** Writes a few synthetic runs of the real shape (every kind of map node) into the game's history folder. */
async function writeRuns(appdata) {
  const history = join(appdata, "SlayTheSpire2", "steam", "76561198000000001", "profile1", "saves", "history");
  await mkdir(history, { recursive: true });
  await promisify(execFile)("python3", [CORPUS, history, "--count", "8"]);
  return (await readdir(history)).map((f) => Number(f.replace(/\.run$/, ""))).sort((a, b) => b - a);
}

/** Moves the application (a hash router) to a path without reloading the page. */
async function goTo(page, path) {
  await page.evaluate((p) => {
    window.location.hash = p;
  }, path);
}

/** The visible texts of the page that read as English ones, and the texts cut by their box. */
function inspect(english) {
  const known = new Set(english);
  const untranslated = new Set();
  const cut = new Set();
  const visible = (el) => {
    const r = el.getBoundingClientRect();
    return r.width > 0 && r.height > 0 && getComputedStyle(el).visibility !== "hidden";
  };
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const el = node.parentElement;
    const text = node.textContent?.trim() ?? "";
    if (!el || text === "" || !visible(el)) continue;
    if (el.closest("[data-testid='language-menu'], script, style, .recharts-text")) continue;
    if (known.has(text)) untranslated.add(text);
    // A box that hides what does not fit, and text wider or taller than it: the text is cut.
    // A name shortened on purpose offers itself whole on hover (a title) and is not counted.
    if (el.closest("[title]")) continue;
    for (let box = el; box && box !== document.body; box = box.parentElement) {
      const style = getComputedStyle(box);
      const hides = (o) => o === "hidden" || o === "clip";
      if (hides(style.overflowX) && box.scrollWidth > box.clientWidth + 1) {
        cut.add(`${text} (${box.clientWidth}px < ${box.scrollWidth}px)`);
        break;
      }
      if (hides(style.overflowY) && style.webkitLineClamp !== "none" && box.scrollHeight > box.clientHeight + 1) {
        cut.add(`${text} (clamped)`);
        break;
      }
      if (style.display !== "inline") break;
    }
  }
  return { untranslated: [...untranslated], cut: [...cut] };
}

export const tests = [
  {
    name: "every language names every page's texts in itself, tags the page with it, and fits at 1280 px",
    async run({ page, url }) {
      const appdata = process.env.ZORV_E2E_APPDATA;
      if (!appdata) throw new Error("ZORV_E2E_APPDATA is not set");
      const game = join(appdata, "SlayTheSpire2");
      try {
        const runs = await writeRuns(appdata);
        expectEqual((await invoke(url, "initialize")).status, "ready", "one account with one profile");
        const english = [...(await englishTexts())];
        await page.setViewportSize({ width: 1280, height: 800 });
        await page.goto(url, { waitUntil: "load" });
        await page.getByTestId("sidebar").waitFor({ timeout: 15_000 });
        // The first run page opens the combats, events and timeline sections that carry node badges.
        // Each page with what shows that it has replaced the one before.
        const pages = [
          ["/", "[data-testid='sidebar'] a[aria-current='page'][href='#/']"],
          [`/run/${runs[0]}`, "[data-testid='run-header']"],
          ["/stats", "[data-testid='stats-page']"],
          ["/stats?tab=runs", "[data-testid='stats-page']"],
          // Without the hosted service the page shows its offline notice; the crumb names the character.
          ["/global-stats/ironclad", "nav ol > li:nth-of-type(3)"],
          ["/achievements", "[data-testid='achievements-page']"],
          ["/settings", "[data-testid='settings-page']"],
          ["/privacy", "[data-testid='privacy-page']"],
        ];
        const faults = [];
        for (const code of LANGUAGES) {
          await page.evaluate((c) => localStorage.setItem("zorv_language", c), code);
          await page.reload({ waitUntil: "load" });
          await page.getByTestId("sidebar").waitFor({ timeout: 15_000 });
          const lang = await page.evaluate(() => document.documentElement.lang);
          if (lang !== code) faults.push(`${code}: <html lang> is "${lang}"`);
          for (const [path, shown] of pages) {
            await goTo(page, path);
            await page.locator(shown).first().waitFor({ timeout: 10_000 });
            // Lazy sections and charts settle after the page itself.
            await page.waitForTimeout(250);
            const { untranslated, cut } = await page.evaluate(inspect, english);
            if (code !== "en") {
              const missed = untranslated.filter((text) => !SAME_AS_ENGLISH.has(text));
              if (missed.length > 0) faults.push(`${code} ${path}: in English: ${missed.join(" | ")}`);
            }
            if (cut.length > 0) faults.push(`${code} ${path}: cut: ${cut.join(" | ")}`);
          }
        }
        if (faults.length > 0) throw new Error(faults.join("\n  "));
      } finally {
        await page.evaluate(() => localStorage.removeItem("zorv_language")).catch(() => {});
        // Later tests expect nothing configured on disk.
        await rm(game, { recursive: true, force: true });
        await rm(join(appdata, "zorv", "config.json"), { force: true });
      }
    },
  },
];
