// The run history and run pages against the real backend on a generated history, at the
// window's own size (1480 x 980) and a small one (1000 x 700): the table fits and keeps its
// column widths while a long list scrolls, a slider drag survives the reload it causes,
// pages open at their top and the list comes back where it was left, and a run written as
// the game writes it is counted right.
// Needs ZORV_E2E_APPDATA, the devserver's APPDATA.
import { execFile } from "node:child_process";
import { mkdir, rm, writeFile } from "node:fs/promises";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { expectEqual, invoke } from "./backend.mjs";

const GENERATOR = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "bench", "gen_corpus.py");
const RUNS = 48;
/** A long history: enough rows that scrolling draws many different ones. */
const LONG_RUNS = 1_000;
const TIMEOUT = 15_000;
const WIDE = { width: 1480, height: 980 };
const SMALL = { width: 1000, height: 700 };

/** The newest run of the history: written by hand, shaped as the game writes a run. */
const FIGHTS_RUN = 1_760_000_000;

function stats(extra = {}) {
  return {
    current_gold: 120, current_hp: 60, damage_taken: 0, gold_gained: 0, gold_lost: 0, gold_spent: 0, gold_stolen: 0,
    hp_healed: 0, max_hp: 80, max_hp_gained: 0, max_hp_lost: 0, player_id: 1, ...extra,
  };
}

function room(room_type, model_id, turns_taken = 0) {
  return { model_id, monster_ids: [], room_type, turns_taken };
}

/** A fight's card reward: the picked card is also listed in cards_gained, as the game does. */
function reward(picked, ...others) {
  return {
    card_choices: [{ card: { floor_added_to_deck: 1, id: picked }, was_picked: true }, ...others.map((id) => ({ card: { id }, was_picked: false }))],
    cards_gained: [{ floor_added_to_deck: 1, id: picked }],
  };
}

const choice = (key) => ({ title: { key, table: "events" }, variables: {} });

/**
 * One normal fight, a "?" that turned into a fight, an event that led into an elite
 * fight, a plain event that gave a card, a rest and the boss: four fights, five cards.
 */
function fightsRun() {
  const point = (map_point_type, rooms, s) => ({ map_point_type, player_stats: [stats(s)], rooms });
  return JSON.stringify(
    {
      acts: ["ACT.OVERGROWTH", "ACT.HIVE", "ACT.GLORY"],
      ascension: 3,
      build_id: "v0.102.0",
      game_mode: "standard",
      killed_by_encounter: "ENCOUNTER.THE_KIN_BOSS",
      killed_by_event: "NONE.NONE",
      map_point_history: [
        [
          point("monster", [room("monster", "ENCOUNTER.NIBBITS_WEAK", 3)], reward("CARD.ANGER", "CARD.HAVOC", "CARD.ZAP")),
          point("unknown", [room("monster", "ENCOUNTER.SLIMES_NORMAL", 4)], { ...reward("CARD.BASH", "CARD.FEED"), damage_taken: 7 }),
          point("unknown", [room("event", "EVENT.DROWNING_BEACON"), room("elite", "ENCOUNTER.BYRDONIS_ELITE", 5)], {
            ...reward("CARD.INFLAME", "CARD.GLACIER"),
            event_choices: [choice("DROWNING_BEACON.pages.INITIAL.options.OPTION_1.title")],
          }),
          point("unknown", [room("event", "EVENT.TEA_MASTER")], {
            cards_gained: [{ floor_added_to_deck: 4, id: "CARD.OFFERING" }],
            event_choices: [choice("TEA_MASTER.pages.INITIAL.options.OPTION_2.title")],
          }),
          point("rest_site", [{ monster_ids: [], room_type: "rest_site", turns_taken: 0 }], { rest_site_choices: ["HEAL"], hp_healed: 12 }),
        ],
        [point("boss", [room("boss", "ENCOUNTER.THE_KIN_BOSS", 8)], { ...reward("CARD.WHIRLWIND", "CARD.BARRICADE"), current_hp: 0, damage_taken: 60 })],
      ],
      modifiers: [],
      platform_type: "steam",
      players: [
        {
          badges: [],
          character: "CHARACTER.IRONCLAD",
          deck: [{ floor_added_to_deck: 1, id: "CARD.ANGER" }],
          id: 1,
          max_potion_slot_count: 3,
          potions: [],
          relics: [{ floor_added_to_deck: 1, id: "RELIC.ANCHOR" }],
        },
      ],
      run_time: 1800,
      schema_version: 9,
      seed: "E2EFIGHTS",
      start_time: FIGHTS_RUN,
      was_abandoned: false,
      win: false,
    },
    null,
    2,
  );
}

function gameFolder() {
  const appdata = process.env.ZORV_E2E_APPDATA;
  if (!appdata) throw new Error("ZORV_E2E_APPDATA is not set");
  return join(appdata, "SlayTheSpire2");
}

const historyFolder = () => join(gameFolder(), "steam", "76561198000000001", "profile1", "saves", "history");

/** Writes a run into the history as the game does when a run ends: the hand-written run, started at `startTime`. */
const writeRun = (startTime) =>
  writeFile(join(historyFolder(), `${startTime}.run`), JSON.stringify({ ...JSON.parse(fightsRun()), start_time: startTime, seed: `E2E${startTime}` }));

async function withHistory(url, body, count = RUNS) {
  const appdata = process.env.ZORV_E2E_APPDATA;
  const game = gameFolder();
  const history = historyFolder();
  const mirror = join(appdata, "zorv", "local_storage.json");
  try {
    // A storage mirror left by an earlier test would reload the page once, racing these steps.
    await rm(mirror, { force: true });
    await mkdir(history, { recursive: true });
    await promisify(execFile)("python3", [GENERATOR, history, "--count", String(count), "--seed", "15"]);
    await writeFile(join(history, `${FIGHTS_RUN}.run`), fightsRun());
    expectEqual((await invoke(url, "initialize")).status, "ready", "one account with one profile");
    await body();
  } finally {
    // Later tests expect nothing configured on disk, and the language chosen here is not theirs.
    await rm(game, { recursive: true, force: true });
    await rm(join(appdata, "zorv", "config.json"), { force: true });
    await rm(mirror, { force: true });
  }
}

const rows = (page) => page.getByTestId("run-row");

async function openHistory(page, url, viewport) {
  await page.setViewportSize(viewport);
  await page.goto(new URL("#/", url).href);
  await rows(page).first().waitFor({ timeout: TIMEOUT });
}

/** The page area: the box that scrolls under the navigation bar. */
const pageArea = (page) => page.getByTestId("page-content").locator("xpath=..");
const scrollTopOf = (page) => pageArea(page).evaluate((el) => el.scrollTop);

async function expectScrollTop(page, expected, what) {
  try {
    await page.waitForFunction(
      (want) => Math.abs(document.querySelector("[data-testid=page-content]").parentElement.scrollTop - want) <= 1,
      expected,
      { timeout: TIMEOUT },
    );
  } catch {
    const area = await pageArea(page).evaluate((el) => `${el.scrollHeight} tall in a ${el.clientHeight} px view`);
    throw new Error(`${what}: the page area is scrolled to ${await scrollTopOf(page)}, expected ${expected} (${area})`);
  }
}

/** Every header cell's box against the table's visible box and the window. */
async function headerFit(page) {
  return page.evaluate(() => {
    const box = document.querySelector("[data-testid=side-scroll]").getBoundingClientRect();
    return [...document.querySelectorAll("thead th")].map((th) => {
      const r = th.getBoundingClientRect();
      const style = getComputedStyle(th.querySelector("button") ?? th);
      return {
        text: th.textContent,
        inside: r.left >= box.left - 0.5 && r.right <= Math.min(box.right, innerWidth) + 0.5,
        height: Math.round(r.height),
        upper: style.textTransform === "uppercase",
        oneLine: style.whiteSpace === "nowrap",
      };
    });
  });
}

async function expectHeadersFit(page, language) {
  const cells = await headerFit(page);
  expectEqual(cells.length, 12, `${language}: default columns`);
  const cut = cells.filter((c) => !c.inside).map((c) => c.text);
  expectEqual(cut, [], `${language}: header cells outside the table's visible box or the window`);
  const odd = cells.filter((c) => !c.upper || !c.oneLine || c.height !== cells[0].height).map((c) => c.text);
  expectEqual(odd, [], `${language}: header cells in another style than the others`);
}

/** Every header cell's text without its sort mark, left edge and width, in the window. */
const headerColumns = (page) =>
  page.evaluate(() => [...document.querySelectorAll("thead th")].map((th) => {
    const r = th.getBoundingClientRect();
    return { text: th.textContent.replace(/ [▲▼]$/, ""), x: r.x, width: r.width };
  }));

/** Header cells that moved or changed width against `before`, by more than half a pixel. */
function columnShifts(before, after) {
  return after
    .map((now, i) => ({ now, was: before[i] }))
    .filter(({ now, was }) => now.text !== was?.text || Math.abs(now.x - was.x) > 0.5 || Math.abs(now.width - was.width) > 0.5);
}

/** Scrolls the page area to `top` and lets the list draw the rows now in view. */
async function scrollListTo(page, top) {
  await pageArea(page).evaluate((el, y) => (el.scrollTop = y), top);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

/** Each row wholly in the window: where it stands on screen and its run's text. */
const rowsInView = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll("[data-testid=run-row]")]
      .filter((r) => r.getBoundingClientRect().top > 0 && r.getBoundingClientRect().bottom < window.innerHeight)
      .map((r) => `${Math.round(r.getBoundingClientRect().top)} ${r.textContent}`),
  );

/**
 * The rows in view once the list has come to rest: the same rows in the same places over
 * ten frames running, so that a row moved a few frames after a change is seen moved.
 */
async function restingRows(page) {
  const deadline = Date.now() + TIMEOUT;
  let last = "";
  for (let still = 0; still < 10; ) {
    if (Date.now() > deadline) throw new Error(`the rows in view never came to rest: ${last}`);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
    const now = JSON.stringify(await rowsInView(page));
    still = now === last ? still + 1 : 0;
    last = now;
  }
  return JSON.parse(last);
}

/** All runs of the history, as the filter bar counts them. */
const totalRuns = async (page) => Number((await page.getByTestId("filter-count").textContent()).split("/")[1].replace(/\D/g, ""));

async function expectTotalRuns(page, total) {
  await page.waitForFunction(
    (want) => Number(document.querySelector("[data-testid=filter-count]")?.textContent.split("/")[1]?.replace(/\D/g, "")) === want,
    total,
    { timeout: TIMEOUT },
  );
}

async function chooseLanguage(page, label) {
  await page.getByTestId("language-button").click();
  await page.getByRole("option", { name: label }).click();
}

/** Where a pointer at value `value` of a range slider lands. */
async function sliderPoint(slider, value, first, last) {
  const box = await slider.boundingBox();
  return { x: box.x + ((value - first) / (last - first)) * box.width, y: box.y + box.height / 2 };
}

export const tests = [
  {
    name: "every default column is in view at the window's size in every language; smaller windows scroll the table with its scrollbar in view",
    async run({ page, url }) {
      await withHistory(url, async () => {
        await openHistory(page, url, WIDE);
        await expectHeadersFit(page, "English");

        // The whole header cell sorts, not only its text: a click in its far corner.
        const asc = page.locator("thead th", { hasText: "Asc" });
        const cell = await asc.boundingBox();
        await page.mouse.click(cell.x + cell.width - 2, cell.y + cell.height - 2);
        await page.locator("thead th[aria-sort=ascending]", { hasText: "Asc" }).waitFor({ timeout: TIMEOUT });

        await chooseLanguage(page, "Deutsch");
        await page.locator("thead th", { hasText: "Getötet von" }).waitFor({ timeout: TIMEOUT });
        await expectHeadersFit(page, "German");

        // Every other language too: a long header in any of them would push a column out.
        const headerText = () => page.evaluate(() => [...document.querySelectorAll("thead th")].map((th) => th.textContent).join("|"));
        // The language menu's own options: the filter bar's selects hold options too.
        const languageOptions = page.getByRole("listbox").getByRole("option");
        await page.getByTestId("language-button").click();
        const languages = await languageOptions.count();
        await page.getByTestId("language-button").click();
        for (let i = 0; i < languages; i++) {
          const before = await headerText();
          await page.getByTestId("language-button").click();
          const option = languageOptions.nth(i);
          const name = (await option.textContent()).trim();
          if (/^(EN|DE)/.test(name)) {
            await page.getByTestId("language-button").click();
            continue;
          }
          await option.getByRole("button").click();
          await page.waitForFunction((was) => [...document.querySelectorAll("thead th")].map((th) => th.textContent).join("|") !== was, before, { timeout: TIMEOUT });
          await expectHeadersFit(page, name);
        }
        await chooseLanguage(page, "Deutsch");
        await page.locator("thead th", { hasText: "Getötet von" }).waitFor({ timeout: TIMEOUT });

        // Below the window's size the table scrolls sideways, its scrollbar at the window's bottom.
        await page.setViewportSize(SMALL);
        const bar = page.getByTestId("side-scrollbar");
        await bar.waitFor({ timeout: TIMEOUT });
        const barBox = await bar.boundingBox();
        if (barBox.y + barBox.height > SMALL.height + 0.5 || barBox.y < SMALL.height - 40) {
          throw new Error(`the sideways scrollbar is not at the window's bottom: ${JSON.stringify(barBox)}`);
        }
        await page.mouse.move(barBox.x + barBox.width / 2, barBox.y + barBox.height / 2);
        await page.mouse.wheel(5_000, 0);
        await page.waitForFunction(() => {
          const box = document.querySelector("[data-testid=side-scroll]");
          return box.scrollLeft > 0 && box.scrollLeft + box.clientWidth >= box.scrollWidth - 1;
        }, null, { timeout: TIMEOUT });
        const version = await page.locator("thead th", { hasText: "Version" }).boundingBox();
        if (version.x + version.width > SMALL.width) throw new Error(`the last column stays out of view at the end: ${JSON.stringify(version)}`);
      });
    },
  },
  {
    name: "a long list keeps its column widths while it scrolls, after a sort and with character icons; the width stand-in repeats no label or test id",
    async run({ page, url }) {
      await withHistory(
        url,
        async () => {
          await openHistory(page, url, WIDE);
          const count = (await page.getByTestId("filter-count").textContent()).trim();
          const listed = Number(count.split(" ")[0]);
          if (!(listed > LONG_RUNS / 2)) throw new Error(`too few runs listed for a long list: ${count}`);
          // Sized for the widest cells of every run, the table still fits the window.
          await expectHeadersFit(page, "English, a long list");
          const start = await headerColumns(page);
          const height = await pageArea(page).evaluate((el) => el.scrollHeight - el.clientHeight);
          const STEP = 1_000;
          const walk = async (what, reference, end = height) => {
            // Steps of a window and a bit: with the rows drawn beyond each edge of the view,
            // every row down to `end` is drawn at some step.
            for (let top = 0; top <= end + STEP; top += STEP) {
              await scrollListTo(page, Math.min(top, end));
              const shifted = columnShifts(reference, await headerColumns(page));
              if (shifted.length > 0) throw new Error(`${what}, scrolled to ${Math.min(top, end)}: columns moved ${JSON.stringify(shifted)}`);
            }
          };
          await walk("newest first", start);

          await scrollListTo(page, 0);
          await page.locator("thead th", { hasText: "Character" }).getByRole("button").click();
          await page.locator("thead th[aria-sort=ascending]", { hasText: "Character" }).waitFor({ timeout: TIMEOUT });
          await walk("by character", start);

          // Character icons shown: the columns take new widths once, and keep them.
          await scrollListTo(page, 0);
          await page.getByRole("button", { name: "Columns" }).click();
          await page.getByRole("menu").getByLabel("Icon", { exact: true }).check();
          await page.locator("tbody img[src*=character_icon]").first().waitFor({ timeout: TIMEOUT });
          const withIcons = await headerColumns(page);
          if (withIcons[4].width <= start[4].width) throw new Error(`the character column did not widen for its icons: ${JSON.stringify([start[4], withIcons[4]])}`);
          await walk("with character icons", withIcons, Math.min(height, 10 * STEP));

          const strays = await page.evaluate(() =>
            [...document.querySelectorAll("tbody [data-testid], tbody [title], tbody [aria-label]")]
              .filter((el) => !el.closest("[data-testid=run-row]"))
              .map((el) => el.outerHTML.slice(0, 120)),
          );
          expectEqual(strays, [], "labelled elements in the table body outside the run rows");
        },
        LONG_RUNS,
      );
    },
  },
  {
    name: "an ascension drag across a pause ends at the released value, the filter bar and the thumb's focus kept",
    async run({ page, url }) {
      await withHistory(url, async () => {
        const base = { game_mode: ["standard"] };
        const all = await invoke(url, "get_runs_page", { filter: null });
        const ascensions = all.filter_options.ascensions;
        const [first, last] = [ascensions[0], ascensions.at(-1)];
        if (last - first < 6) throw new Error(`the generated history spans too few ascensions: ${JSON.stringify(ascensions)}`);
        const middle = first + 2;
        const released = last - 2;
        const countFrom = async (min) => (await invoke(url, "get_runs_page", { filter: { ...base, ascension_min: min, ascension_max: last } })).runs.length;
        const [atMiddle, atReleased] = [await countFrom(middle), await countFrom(released)];

        await openHistory(page, url, WIDE);
        const bar = await page.getByTestId("filter-bar").elementHandle();
        const slider = page.getByTestId("range-slider");
        const start = await sliderPoint(slider, first, first, last);
        await page.mouse.move(start.x, start.y);
        await page.mouse.down();
        const pause = await sliderPoint(slider, middle, first, last);
        await page.mouse.move(pause.x, pause.y, { steps: 5 });
        // The pause: the page has taken the value in the middle of the drag and reloaded for it.
        await page.getByTestId("filter-count").filter({ hasText: `${atMiddle} / ${all.total} runs` }).waitFor({ timeout: TIMEOUT });
        const end = await sliderPoint(slider, released, first, last);
        await page.mouse.move(end.x, end.y, { steps: 5 });
        await page.mouse.up();

        await page.getByTestId("filter-count").filter({ hasText: `${atReleased} / ${all.total} runs` }).waitFor({ timeout: TIMEOUT });
        expectEqual(await page.getByRole("slider").first().getAttribute("aria-valuenow"), String(released), "the thumb's value");
        expectEqual(await page.evaluate(() => localStorage.getItem("zorv:history-ascension")), JSON.stringify({ min: String(released), max: String(last) }), "the stored range");
        expectEqual(await bar.evaluate((el) => el.isConnected), true, "the filter bar stayed mounted");
        expectEqual(await page.evaluate(() => document.activeElement?.getAttribute("role")), "slider", "the focus");
        await rows(page).first().waitFor({ timeout: TIMEOUT });
        expectEqual(await rows(page).count(), atReleased, "rows listed");
      });
    },
  },
  {
    name: "a page opened from a scrolled page starts at its top; back to the list returns to where it was left, in the order it was left",
    async run({ page, url }) {
      await withHistory(url, async () => {
        await openHistory(page, url, SMALL);
        // Sorted by another column than the date: a return must bring back the order with the place.
        await page.locator("thead th", { hasText: "Asc" }).click();
        const sortedByAsc = page.locator("thead th[aria-sort=ascending]", { hasText: "Asc" });
        await sortedByAsc.waitFor({ timeout: TIMEOUT });
        await pageArea(page).evaluate((el) => (el.scrollTop = 900));
        await expectScrollTop(page, 900, "the list scrolled down");
        const left = await scrollTopOf(page);

        // A row in the middle of the window opens its run; the run page opens at its top.
        const row = await page.evaluate(() => {
          const list = [...document.querySelectorAll("[data-testid=run-row]")];
          return list.findIndex((r) => r.getBoundingClientRect().top > 300);
        });
        // The rows in the window when the list was left, which every return must show again.
        const inView = () =>
          page.evaluate(() =>
            [...document.querySelectorAll("[data-testid=run-row]")]
              .filter((r) => r.getBoundingClientRect().top > 0 && r.getBoundingClientRect().bottom < window.innerHeight)
              .map((r) => r.textContent),
          );
        const leftRows = await inView();
        const expectSameList = async (what) => {
          await expectScrollTop(page, left, what);
          await sortedByAsc.waitFor({ timeout: TIMEOUT });
          expectEqual(await inView(), leftRows, `${what}: the rows in view`);
        };
        await rows(page).nth(row).click();
        await page.waitForURL(/#\/run\/\d+$/, { timeout: TIMEOUT });
        await page.getByTestId("run-header").waitFor({ timeout: TIMEOUT });
        await expectScrollTop(page, 0, "the run page");

        await pageArea(page).evaluate((el) => (el.scrollTop = 600));
        await expectScrollTop(page, 600, "the run page scrolled");

        await page.getByRole("button", { name: "Back to list" }).click();
        await rows(page).first().waitFor({ timeout: TIMEOUT });
        await expectSameList("back to the list");

        // The browser's back does the same.
        await rows(page).nth(row).click();
        await page.getByTestId("run-header").waitFor({ timeout: TIMEOUT });
        await expectScrollTop(page, 0, "the run page again");
        await page.goBack();
        await rows(page).first().waitFor({ timeout: TIMEOUT });
        await expectSameList("the browser's back");

        // And so does the navigation bar's own back button.
        await rows(page).nth(row).click();
        await page.getByTestId("run-header").waitFor({ timeout: TIMEOUT });
        await page.getByRole("button", { name: "Back", exact: true }).click();
        await rows(page).first().waitFor({ timeout: TIMEOUT });
        await expectSameList("the navigation bar's back");

        // A fresh visit from the sidebar starts at the top, newest first.
        await rows(page).nth(row).click();
        await page.getByTestId("run-header").waitFor({ timeout: TIMEOUT });
        await page.getByTestId("sidebar").getByRole("link", { name: "History", exact: true }).click();
        await page.locator("thead th[aria-sort=descending]", { hasText: "Date" }).waitFor({ timeout: TIMEOUT });
        await expectScrollTop(page, 0, "the list visited afresh");

        // Privacy opened from the bottom of Settings opens at its top.
        await page.getByRole("link", { name: "Settings" }).click();
        await page.getByRole("button", { name: "Privacy policy" }).waitFor({ timeout: TIMEOUT });
        await pageArea(page).evaluate((el) => (el.scrollTop = el.scrollHeight));
        await page.waitForFunction(() => document.querySelector("[data-testid=page-content]").parentElement.scrollTop > 0, null, { timeout: TIMEOUT });
        await page.getByRole("button", { name: "Privacy policy" }).click();
        await page.getByTestId("privacy-page").waitFor({ timeout: TIMEOUT });
        await expectScrollTop(page, 0, "the privacy page");
      });
    },
  },
  {
    name: "a new run written while the list is scrolled down lands above the view: the rows in view stay where they are",
    async run({ page, url }) {
      await withHistory(url, async () => {
        await openHistory(page, url, SMALL);
        await pageArea(page).evaluate((el) => (el.scrollTop = 900));
        await expectScrollTop(page, 900, "the list scrolled down");
        const before = await scrollTopOf(page);
        const total = await totalRuns(page);
        const shown = await restingRows(page);

        // Newer than every run of the history, so it sorts first, far above the view.
        const newest = 1_999_000_000;
        await writeRun(newest);
        await expectTotalRuns(page, total + 1);
        expectEqual(await restingRows(page), shown, "the rows in view after the new run came");
        const after = await scrollTopOf(page);
        if (!(after > before)) throw new Error(`the view did not move down by the new row: ${before} -> ${after}`);
        // The new run heads the list.
        await scrollListTo(page, 0);
        await rows(page).first().click();
        await page.waitForURL(new RegExp(`#/run/${newest}$`), { timeout: TIMEOUT });
      });
    },
  },
  {
    name: "a long list brought to a place in one step keeps the rows in view to the pixel as new runs land above them, one run or more than are drawn beyond the view",
    async run({ page, url }) {
      await withHistory(
        url,
        async () => {
          // At this size many rows take two lines, and a jump leaves those above the view unmeasured.
          await openHistory(page, url, SMALL);
          // Started two hours ago, as a run the game has just written: its age takes no wider cell than the others'.
          let started = Math.floor(Date.now() / 1000) - 7_200;
          for (const { top, runs } of [
            { top: 2_000, runs: 1 },
            { top: 24_000, runs: 1 },
            // More than the rows drawn beyond the view's edge: the row at its top leaves the drawn band.
            { top: 12_000, runs: 30 },
          ]) {
            await pageArea(page).evaluate((el, y) => (el.scrollTop = y), top);
            const shown = await restingRows(page);
            const total = await totalRuns(page);
            for (let i = 0; i < runs; i++) await writeRun(++started);
            await expectTotalRuns(page, total + runs);
            expectEqual(await restingRows(page), shown, `the rows in view at ${top} px after ${runs} new run(s)`);
          }
          // The held rows give way to the reader: a turn of the wheel moves the list, and it stays moved.
          const held = await scrollTopOf(page);
          await page.mouse.move(SMALL.width / 2, SMALL.height / 2);
          await page.mouse.wheel(0, 500);
          await expectScrollTop(page, held + 500, "the list turned by the wheel");
          await restingRows(page);
          await expectScrollTop(page, held + 500, "the list at rest after the wheel");
        },
        LONG_RUNS,
      );
    },
  },
  {
    name: "a run written as the game writes it: ? fights counted and listed, each picked card once, the back bar flush; unknown addresses inside the frame",
    async run({ page, url }) {
      await withHistory(url, async () => {
        await page.setViewportSize(WIDE);
        await page.goto(new URL(`#/run/${FIGHTS_RUN}`, url).href);
        const totals = page.getByTestId("run-stats");
        await totals.waitFor({ timeout: TIMEOUT });
        expectEqual(await totals.locator("[data-stat=combats]").innerText().then((t) => t.split("\n")), ["Combats", "4", "2 normal · 1 elite · 1 boss"], "combats tile");
        expectEqual(await totals.locator("[data-stat=cards]").innerText().then((t) => t.split("\n").slice(0, 2)), ["Cards added", "5"], "cards tile");
        const fights = await page.getByTestId("combat-row").allInnerTexts();
        expectEqual(fights.length, 4, "fights listed");
        if (!/Slimes/.test(fights[1]) || !/Byrdonis/.test(fights[2])) throw new Error(`the ? fights are not listed as fights: ${JSON.stringify(fights)}`);
        const nodes = await page.getByTestId("timeline-node").allInnerTexts();
        if (!/Combat[\s\S]*Slimes/.test(nodes[1])) throw new Error(`the ? fight's timeline node: ${JSON.stringify(nodes[1])}`);
        if (!/Drowning Beacon[\s\S]*Byrdonis/.test(nodes[2])) throw new Error(`the event that led into a fight: ${JSON.stringify(nodes[2])}`);
        await page.getByText("1 relic", { exact: true }).waitFor({ timeout: TIMEOUT });

        // Scrolled, the sticky bar lies flush with the top of the page area: nothing shows above it.
        await page.setViewportSize(SMALL);
        await pageArea(page).evaluate((el) => (el.scrollTop = 400));
        await expectScrollTop(page, 400, "the run page scrolled");
        const [barTop, areaTop] = await page.evaluate(() => [
          document.querySelector("[data-testid=page-content] .sticky").getBoundingClientRect().top,
          document.querySelector("[data-testid=page-content]").parentElement.getBoundingClientRect().top,
        ]);
        expectEqual(Math.round(barTop), Math.round(areaTop), "the sticky bar's top against the page area's top");

        await page.goto(new URL("#/nonexistent", url).href);
        await page.getByTestId("not-found").waitFor({ timeout: TIMEOUT });
        await page.getByTestId("sidebar").waitFor();
        await page.getByRole("link", { name: "Back to the run history" }).click();
        await rows(page).first().waitFor({ timeout: TIMEOUT });

        await page.goto(new URL("#/run/abc", url).href);
        await page.getByRole("alert").filter({ hasText: "the address “abc” does not name a run" }).waitFor({ timeout: TIMEOUT });
      });
    },
  },
];
