// Every language on the main pages with real runs, at the window's usual widths: the
// page's language tag follows the interface language; no interface text, hover title,
// accessible name or placeholder is left in English; no text is cut by its box or runs
// past the card or cell that holds it; no word is broken inside itself, and no table
// header anywhere but at its spaces; counts above a thousand and clock times read in
// the language's own form, and so does every number of four digits or more on the
// pages, over a thousand runs as well.
// Needs ZORV_E2E_APPDATA, the devserver's APPDATA.
import { execFile } from "node:child_process";
import { mkdir, readdir, readFile, rm, writeFile } from "node:fs/promises";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { runnerImport } from "vite";
import { invoke, expectEqual } from "./backend.mjs";

const HERE = dirname(fileURLToPath(import.meta.url));
const LOCALES = join(HERE, "..", "src", "i18n", "locales");
const CORPUS = join(HERE, "..", "..", "bench", "gen_corpus.py");
const LANGUAGES = ["en", "fr", "de", "es", "it", "ja", "ko", "pl", "pt", "ru", "th", "tr", "zh"];
const WIDTHS = [1280, 1480];

/** Names and marks that read the same in every language, whatever the language files hold. */
const NAMES = new Set(["Zorv", "Slay the Spire 2", "Spire Codex", "Steam ID", "Google", "Discord", "GitHub", "Supabase", "Cloudflare"]);

/** Every text of one language's data, by "group.key" (placeholders as the instance writes them). */
function flatten(data) {
  const texts = new Map();
  const ui = { ...data.base };
  for (const [group, strings] of Object.entries(data.extra)) ui[group] = { ...(ui[group] ?? {}), ...strings };
  for (const [group, strings] of Object.entries({ ...ui, ...data.game })) {
    for (const [key, text] of Object.entries(strings)) texts.set(`${group}.${key}`, text);
  }
  for (const [key, text] of Object.entries(data.achievements)) texts.set(`achievements.${key}`, text.replace(/\{(\w+)\}/g, "{{$1}}"));
  for (const [key, text] of Object.entries(data.errors)) texts.set(`errors.${key}`, text);
  return texts;
}

/** The language data as the application bundles it, read through Vite from the TypeScript sources. */
async function languageData() {
  const { module } = await runnerImport(join(LOCALES, "index.ts"), { configFile: false, logLevel: "silent" });
  return Object.fromEntries(Object.entries(module.LOCALES).map(([code, data]) => [code, flatten(data)]));
}

const escapeRegExp = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

/**
 * What reads as a missed translation in `code`: the English texts that the language
 * itself never writes, whole (plain texts) or with any values in their placeholders
 * (as patterns). Texts with markup are drawn in pieces and are left out.
 */
function englishLeftovers(all, code) {
  const own = new Set([...all[code].values()].map((t) => t.trim()));
  const plain = [];
  const patterns = [];
  for (const text of new Set([...all.en.values()].map((t) => t.trim()))) {
    if (own.has(text) || NAMES.has(text) || /<\d+>/.test(text)) continue;
    const literal = text.replace(/\{\{\w+\}\}/g, " ");
    if (!/\p{L}{3}/u.test(literal)) continue;
    if (literal === text) plain.push(text);
    else patterns.push(`^${text.split(/\{\{\w+\}\}/).map(escapeRegExp).join(".+?")}$`);
  }
  return { plain, patterns };
}

/** The glossary's words of a language, which must never be split over two lines. */
async function glossaryWords(code) {
  const source = await readFile(join(LOCALES, "GLOSSARY.md"), "utf8");
  const rows = source.split("\n").filter((l) => l.startsWith("|")).map((l) => l.split("|").slice(1, -1).map((c) => c.trim()));
  const column = rows[0].indexOf(code);
  return rows
    .slice(2)
    .flatMap((row) => row[column].split(" / "))
    .map((w) => w.replace(/\s*\(.*\)$/, ""))
    .filter((w) => !/\s/.test(w) && w.length > 1);
}

/** Writes synthetic runs of the real shape (every kind of map node) into the game's history folder. */
async function writeRuns(history, count, seed) {
  await mkdir(history, { recursive: true });
  await promisify(execFile)("python3", [CORPUS, history, "--count", String(count), ...(seed ? ["--seed", String(seed)] : [])]);
  return (await readdir(history)).filter((f) => f.endsWith(".run")).map((f) => Number(f.replace(/\.run$/, ""))).sort((a, b) => b - a);
}

/**
 * The game's own names in the run files, as the interface forms them from their ids
 * without the game's catalogue ("CHARACTER.SILENT" is "Silent"): they read the same in
 * every language.
 */
async function gameNames(history) {
  const names = new Set();
  for (const file of (await readdir(history)).filter((f) => f.endsWith(".run"))) {
    for (const [, id] of (await readFile(join(history, file), "utf8")).matchAll(/"[A-Z]+\.([A-Z0-9_]+)"/g)) {
      names.add(id.toLowerCase().split("_").filter(Boolean).map((w) => w[0].toUpperCase() + w.slice(1)).join(" "));
    }
  }
  return names;
}

/** Makes a run rich: a thousand gold more at every point, so its pages show four-digit gold. */
async function enrich(history, run) {
  const file = join(history, `${run}.run`);
  const text = await readFile(file, "utf8");
  await writeFile(file, text.replace(/("current_gold":\s*)(\d+)/g, (_, key, gold) => `${key}${Number(gold) + 1000}`));
}

/** Moves the application (a hash router) to a path without reloading the page. */
async function goTo(page, path) {
  await page.evaluate((p) => {
    window.location.hash = p;
  }, path);
}

/** Waits until lazy sections, charts and a new width's layout have settled: no change to the page for a while. */
async function settle(page) {
  await page.evaluate(
    () =>
      new Promise((resolve) => {
        let last = performance.now();
        const observer = new MutationObserver(() => (last = performance.now()));
        observer.observe(document.body, { subtree: true, childList: true, attributes: true, characterData: true });
        const started = last;
        const check = () => {
          const now = performance.now();
          if (now - last >= 150 || now - started > 5000) {
            observer.disconnect();
            resolve();
          } else requestAnimationFrame(check);
        };
        void document.fonts.ready.then(() => requestAnimationFrame(check));
      }),
  );
}

/**
 * Inspects the page as shown: English left in texts and in hover titles, accessible
 * names and placeholders; texts cut by a box that hides what does not fit; texts that
 * run past the box that holds them although they stay visible; words broken over two lines,
 * and table headers broken anywhere but at their spaces;
 * numbers of four digits or more not grouped as the language groups them ("1681" for "1,681").
 */
function inspect({ plain, patterns, glossary, cjk }) {
  const english = new Set(plain);
  const templates = patterns.map((p) => new RegExp(p, "su"));
  const isEnglish = (text) => english.has(text) || templates.some((re) => re.test(text));
  const found = { untranslated: new Set(), attributes: new Set(), cut: new Set(), wide: new Set(), broken: new Set(), header: new Set(), ungrouped: new Set() };
  // Every attribute value and visible text as shown, to hold against the English page's.
  const shown = { attributes: new Set(), texts: new Set() };
  const skipped = "[data-testid='language-menu'], script, style, svg, .recharts-wrapper";

  for (const el of document.body.querySelectorAll("[title], [aria-label], [placeholder]")) {
    if (el.closest(skipped)) continue;
    for (const name of ["title", "aria-label", "placeholder"]) {
      const value = el.getAttribute(name)?.trim();
      if (!value) continue;
      shown.attributes.add(value);
      if (isEnglish(value)) found.attributes.add(`${name}="${value}"`);
    }
  }

  const visible = (el) => {
    const r = el.getBoundingClientRect();
    return r.width > 0 && r.height > 0 && getComputedStyle(el).visibility !== "hidden";
  };
  const hides = (o) => o !== "visible";
  const contentBox = (box) => {
    const s = getComputedStyle(box);
    const r = box.getBoundingClientRect();
    const px = (v) => parseFloat(v) || 0;
    return {
      left: r.left + px(s.borderLeftWidth) + px(s.paddingLeft),
      right: r.right - px(s.borderRightWidth) - px(s.paddingRight),
    };
  };
  // Boxes of one line overlap in height; a box that starts below the one before starts a new line.
  const lineCount = (rects) => {
    let lines = 0;
    let bottom = -Infinity;
    for (const r of [...rects].filter((r) => r.width > 0).sort((a, b) => a.top - b.top)) {
      if (r.top >= bottom - 1) lines++;
      bottom = Math.max(bottom, r.bottom);
    }
    return lines;
  };
  const segmenter = new Intl.Segmenter(document.documentElement.lang, { granularity: "word" });
  // The glossary's words, with the joiners that may keep their parts together.
  const terms = glossary.map((w) => new RegExp([...w].map(escape).join("[\\u2060\\u00ad]?"), "giu"));
  function escape(c) {
    return c.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
  }

  // Every number shown, charts' axes included. A number run into Latin letters or other
  // digits is a name, a seed or a version, one of ten digits or more an account's id, and
  // four digits from 1900 to 2600 may be a year (Thai counts 2569).
  const grouping = new Intl.NumberFormat(document.documentElement.lang);
  const numbers = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = numbers.nextNode(); node; node = numbers.nextNode()) {
    const el = node.parentElement;
    if (!el || el.closest("[data-testid='language-menu'], script, style") || !visible(el)) continue;
    for (const [digits] of node.data.matchAll(/(?<![A-Za-z\d.,:/_])\d{4,}(?![A-Za-z\d:_])/g)) {
      const value = Number(digits);
      if (digits.length >= 10 || (value >= 1900 && value <= 2600)) continue;
      if (grouping.format(value) !== digits) found.ungrouped.add(`${digits} in "${node.data.trim()}"`);
    }
  }

  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const el = node.parentElement;
    const text = node.textContent?.trim() ?? "";
    if (!el || text === "" || !visible(el) || el.closest(skipped)) continue;
    shown.texts.add(text);
    if (isEnglish(text)) found.untranslated.add(text);

    // The box the text is laid out in, and whether a box on the way hides or scrolls what overflows.
    let block = el;
    while (block.parentElement && ["inline", "contents"].includes(getComputedStyle(block).display)) block = block.parentElement;
    let clipped = false;
    for (let box = el; box && box !== block.parentElement; box = box.parentElement) {
      const style = getComputedStyle(box);
      if (hides(style.overflowX) || hides(style.overflowY)) clipped = true;
    }

    // A name shortened on purpose offers itself whole on hover (a title) and is not counted.
    if (clipped && !el.closest("[title]")) {
      for (let box = el; box && box !== document.body; box = box.parentElement) {
        const style = getComputedStyle(box);
        const cuts = (o) => o === "hidden" || o === "clip";
        if (cuts(style.overflowX) && box.scrollWidth > box.clientWidth + 1) {
          found.cut.add(`${text} (${box.clientWidth}px < ${box.scrollWidth}px)`);
          break;
        }
        if (cuts(style.overflowY) && style.webkitLineClamp !== "none" && box.scrollHeight > box.clientHeight + 1) {
          found.cut.add(`${text} (clamped)`);
          break;
        }
        if (style.display !== "inline") break;
      }
    }

    const range = document.createRange();
    range.selectNodeContents(node);
    const rects = range.getClientRects();
    // A text that overflows visibly: past its own box's content, so over its padding, border or neighbour.
    if (!clipped) {
      const box = contentBox(block);
      const outside = [...rects].filter((r) => r.width > 0).some((r) => r.left < box.left - 1 || r.right > box.right + 1);
      if (outside) {
        const width = Math.round(Math.max(...[...rects].map((r) => r.right)) - Math.min(...[...rects].map((r) => r.left)));
        found.wide.add(`${text} (${width}px of text in a ${Math.round(box.right - box.left)}px box)`);
      }
    }

    // Words split over lines. Chinese and Japanese sentences may break between any two
    // characters; their labels and figures ("157放棄") break nowhere inside a word.
    // Korean breaks between its spaced words only, as the others do.
    if (lineCount(rects) < 2) continue;
    if (cjk && /[。、，．]/.test(text)) continue;
    const words = [];
    for (const s of segmenter.segment(node.data)) {
      if (s.isWordLike && [...s.segment].length > 1) words.push([s.index, s.index + s.segment.length]);
    }
    for (const re of terms) for (const m of node.data.matchAll(re)) words.push([m.index, m.index + m[0].length]);
    for (const [start, end] of words) {
      const part = document.createRange();
      part.setStart(node, start);
      part.setEnd(node, end);
      if (lineCount(part.getClientRects()) > 1) found.broken.add(`${node.data.slice(start, end)} in "${text}"`);
    }
  }

  // A table header wraps only at its spaces, in every script: Thai, like Chinese and
  // Japanese, sets none between words, and the browser may still break a Thai header
  // where a word segmenter sees no boundary, or keep it whole where one sees one
  // ("ได้|รับ"). So each run of the header between spaces is measured as laid out.
  for (const cell of document.body.querySelectorAll("th")) {
    if (!visible(cell) || cell.closest(skipped)) continue;
    const texts = document.createTreeWalker(cell, NodeFilter.SHOW_TEXT);
    for (let node = texts.nextNode(); node; node = texts.nextNode()) {
      for (const m of node.data.matchAll(/\S+/g)) {
        const part = document.createRange();
        part.setStart(node, m.index);
        part.setEnd(node, m.index + m[0].length);
        if (lineCount(part.getClientRects()) > 1) found.header.add(`${m[0]} in "${cell.textContent.trim()}"`);
      }
    }
  }
  return { ...Object.fromEntries(Object.entries(found).map(([k, v]) => [k, [...v]])), shown: { attributes: [...shown.attributes], texts: [...shown.texts] } };
}

/** The page's text of `template` filled with `values`, as the instance fills it. */
const fill = (template, values) => template.replace(/\{\{(\w+)\}\}/g, (_, name) => values[name]);

export const tests = [
  {
    name: "every language names every page's texts and attributes in itself, tags the page with it, and fits at 1280 and 1480 px",
    async run({ page, url }) {
      const appdata = process.env.ZORV_E2E_APPDATA;
      if (!appdata) throw new Error("ZORV_E2E_APPDATA is not set");
      const game = join(appdata, "SlayTheSpire2");
      const history = join(game, "steam", "76561198000000001", "profile1", "saves", "history");
      try {
        const runs = await writeRuns(history, 8);
        await enrich(history, runs[0]);
        expectEqual((await invoke(url, "initialize")).status, "ready", "one account with one profile");
        const all = await languageData();
        const names = await gameNames(history);
        // An upgraded card is its name with a "+" ("Strike+").
        const isName = (value) => value.split(/,\s*/).every((part) => names.has(part.replace(/\+$/, "")));
        await page.setViewportSize({ width: WIDTHS[0], height: 800 });
        await page.goto(url, { waitUntil: "load" });
        await page.getByTestId("sidebar").waitFor({ timeout: 15_000 });
        // The first run page opens the combats, events and timeline sections that carry node badges.
        // Each page with what shows that it has replaced the one before.
        const pages = [
          ["/", "[data-testid='sidebar'] a[aria-current='page'][href='#/']"],
          [`/run/${runs[0]}`, "[data-testid='run-header']"],
          ["/stats", "[data-testid='stats-page']"],
          ["/stats?tab=runs", "[data-testid='stats-page']"],
          // The tables whose headers must keep their words whole.
          ["/stats?tab=cards", "[data-testid='stats-page'] thead >> visible=true"],
          ["/stats?tab=relics", "[data-testid='stats-page'] thead >> visible=true"],
          // Without the hosted service the page shows its offline notice; the crumb names the character.
          ["/global-stats/ironclad", "nav ol > li:nth-of-type(3)"],
          ["/achievements", "[data-testid='achievements-page']"],
          ["/settings", "[data-testid='settings-page']"],
          ["/privacy", "[data-testid='privacy-page']"],
        ];
        const faults = [];
        const report = (found, at) => {
          if (found.cut.length > 0) faults.push(`${at}: cut: ${found.cut.join(" | ")}`);
          if (found.wide.length > 0) faults.push(`${at}: wider than its box: ${found.wide.join(" | ")}`);
          if (found.broken.length > 0) faults.push(`${at}: word broken over two lines: ${found.broken.join(" | ")}`);
          if (found.header.length > 0) faults.push(`${at}: table header broken between its spaces: ${found.header.join(" | ")}`);
          if (found.ungrouped.length > 0) faults.push(`${at}: numbers not in the language's grouping: ${found.ungrouped.join(" | ")}`);
        };
        // What the English pages show, by page: an attribute another language shows alike is English left in
        // it, unless the language writes it so itself, it is one of the game's names, or the English page
        // also shows it as text.
        const englishPages = new Map();
        for (const code of LANGUAGES) {
          const leftovers = code === "en" ? { plain: [], patterns: [] } : englishLeftovers(all, code);
          const options = { ...leftovers, glossary: await glossaryWords(code), cjk: ["ja", "zh"].includes(code) };
          const own = new Set([...all[code].values()].map((t) => t.trim()));
          await page.evaluate((c) => localStorage.setItem("zorv_language", c), code);
          await page.reload({ waitUntil: "load" });
          await page.getByTestId("sidebar").waitFor({ timeout: 15_000 });
          const lang = await page.evaluate(() => document.documentElement.lang);
          if (lang !== code) faults.push(`${code}: <html lang> is "${lang}"`);
          for (const [i, [path, shown]] of pages.entries()) {
            await goTo(page, path);
            await page.locator(shown).first().waitFor({ timeout: 10_000 });
            // One width after the other on the same page, each page beginning at the width the one before ended at.
            for (const width of i % 2 === 0 ? WIDTHS : [...WIDTHS].reverse()) {
              await page.setViewportSize({ width, height: 800 });
              await settle(page);
              const found = await page.evaluate(inspect, options);
              const at = `${code} ${path} @${width}`;
              if (code === "en") englishPages.set(`${path} @${width}`, found.shown);
              else {
                const english = englishPages.get(`${path} @${width}`);
                for (const value of found.shown.attributes) {
                  const wordy = /\p{L}{3}/u.test(value) && !NAMES.has(value) && !own.has(value) && !isName(value);
                  const named = found.attributes.some((a) => a.endsWith(`="${value}"`));
                  if (wordy && !named && english?.attributes.includes(value) && !english.texts.includes(value)) found.attributes.push(`"${value}" as on the English page`);
                }
              }
              if (found.untranslated.length > 0) faults.push(`${at}: in English: ${found.untranslated.join(" | ")}`);
              if (found.attributes.length > 0) faults.push(`${at}: attributes in English: ${found.attributes.join(" | ")}`);
              report(found, at);
            }
          }
          // The bug report dialog's running text, over the last page.
          await page.getByRole("button", { name: all[code].get("bug_report.title"), exact: true }).first().click();
          const dialog = page.getByRole("dialog");
          await dialog.waitFor({ timeout: 10_000 });
          for (const width of WIDTHS) {
            await page.setViewportSize({ width, height: 800 });
            await settle(page);
            report(await page.evaluate(inspect, options), `${code} bug report @${width}`);
          }
          await dialog.getByRole("button", { name: all[code].get("bug_report.close"), exact: true }).click();
          await dialog.waitFor({ state: "detached", timeout: 10_000 });
        }

        // Over a thousand run files, and an update check (answered "up to date" without the network).
        const count = (await writeRuns(history, 1_000, 7)).length;
        await page.route("**/ipc/plugin%3Aupdater%7Ccheck", (route) =>
          route.fulfill({ status: 200, contentType: "application/json", body: "null" }),
        );
        for (const code of LANGUAGES) {
          const texts = all[code];
          await page.evaluate((c) => localStorage.setItem("zorv_language", c), code);
          await page.reload({ waitUntil: "load" });
          await goTo(page, "/settings");
          const files = page.getByTestId("settings-file-count");
          await files.waitFor({ timeout: 10_000 });
          const fileCount = await page.evaluate(
            ({ code, count }) => ({ form: new Intl.PluralRules(code).select(count), number: new Intl.NumberFormat(code).format(count) }),
            { code, count },
          );
          const wanted = fill(texts.get(`settings.file_count_${fileCount.form}`) ?? texts.get("settings.file_count_other"), { count: fileCount.number });
          // The count of the new files, in whatever form; the form is what is compared below.
          await page.waitForFunction(([el, n]) => /\d/.test(el.textContent) && el.textContent.replace(/\D/g, "") === n, [await files.elementHandle(), String(count)], { timeout: 10_000 }).catch(() => {});
          const shownCount = (await files.textContent())?.trim();
          if (shownCount !== wanted) faults.push(`${code} /settings: ${count} run files read "${shownCount}", not "${wanted}"`);

          const before = Date.now();
          await page.getByTestId("update-controls").getByRole("button").first().click();
          const checked = page.getByTestId("settings-last-checked");
          await checked.waitFor({ timeout: 10_000 });
          const after = Date.now();
          const shownTime = (await checked.textContent())?.trim();
          const times = await page.evaluate(
            ({ code, before, after }) => {
              const forms = [];
              for (let t = Math.floor(before / 1000) * 1000; t <= after; t += 1000) {
                for (const timeStyle of ["medium", "short"]) forms.push(new Intl.DateTimeFormat(code, { timeStyle }).format(new Date(t)));
              }
              return forms;
            },
            { code, before, after },
          );
          const template = texts.get("settings.last_checked");
          if (!times.some((time) => fill(template, { time }) === shownTime)) {
            faults.push(`${code} /settings: the last check reads "${shownTime}", not "${fill(template, { time: times[0] })}" or the like`);
          }

          // Four-digit counts on the pages that add runs up: grouped, and their words kept whole.
          const options = { plain: [], patterns: [], glossary: await glossaryWords(code), cjk: ["ja", "zh"].includes(code) };
          for (const [path, shown] of pages.filter(([path]) => ["/", "/stats", "/achievements"].includes(path))) {
            await goTo(page, path);
            await page.locator(shown).first().waitFor({ timeout: 10_000 });
            for (const width of WIDTHS) {
              await page.setViewportSize({ width, height: 800 });
              await settle(page);
              report(await page.evaluate(inspect, options), `${code} ${path} @${width} with ${count} runs`);
            }
          }
        }
        if (faults.length > 0) throw new Error(faults.join("\n  "));
      } finally {
        await page.unroute("**/ipc/plugin%3Aupdater%7Ccheck").catch(() => {});
        await page.evaluate(() => localStorage.removeItem("zorv_language")).catch(() => {});
        // Later tests expect nothing configured on disk.
        await rm(game, { recursive: true, force: true });
        await rm(join(appdata, "zorv", "config.json"), { force: true });
      }
    },
  },
];
