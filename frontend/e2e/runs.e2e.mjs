// A new run file that the game writes into the watched history folder reaches the page:
// the backend reloads it, announces "runs-updated" on the event stream, and the run list
// shows it first; the statistics count it. A run's page reads a "?" point that became a
// fight as that fight in its charts too. Needs ZORV_E2E_APPDATA, the devserver's APPDATA.
import { copyFile, mkdir, mkdtemp, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { invoke, expectEqual } from "./backend.mjs";
import { runFile } from "./runFile.mjs";

/** Opens the devserver's event stream; `next(name)` resolves with the next such event. */
async function openEvents(url) {
  const base = new URL(url);
  const address = new URL("/events", base);
  address.searchParams.set("token", base.searchParams.get("token") ?? "");
  const abort = new AbortController();
  const response = await fetch(address, { signal: abort.signal });
  if (response.status !== 200) throw new Error(`/events answered ${response.status}`);
  const reader = response.body.pipeThrough(new TextDecoderStream()).getReader();
  let buffered = "";
  return {
    async next(name, timeoutMs) {
      const deadline = Date.now() + timeoutMs;
      for (;;) {
        let end;
        while ((end = buffered.indexOf("\n\n")) >= 0) {
          const block = buffered.slice(0, end);
          buffered = buffered.slice(end + 2);
          const data = block
            .split("\n")
            .filter((line) => line.startsWith("data: "))
            .map((line) => line.slice(6))
            .join("\n");
          if (data === "") continue;
          const message = JSON.parse(data);
          if (message.event === name) return message;
        }
        const left = deadline - Date.now();
        if (left <= 0) throw new Error(`no "${name}" event within ${timeoutMs} ms`);
        let timer;
        const timeout = new Promise((_, reject) => {
          timer = setTimeout(() => reject(new Error(`no "${name}" event within ${timeoutMs} ms`)), left);
        });
        try {
          const { value, done } = await Promise.race([reader.read(), timeout]);
          if (done) throw new Error("the event stream ended");
          buffered += value;
        } finally {
          clearTimeout(timer);
        }
      }
    },
    close() {
      abort.abort();
    },
  };
}


const UNKNOWN_FIGHTS_RUN = 1741500000;

/**
 * A lost run whose "?" points are: a normal fight, an elite fight, an event that led into a
 * fight, and a plain event; it opens with an ancient's three blessings.
 */
function unknownFightsRun() {
  const stats = (extra) => ({ current_gold: 100, current_hp: 60, damage_taken: 0, max_hp: 80, player_id: 1, ...extra });
  const room = (room_type, model_id, turns_taken = 0) => ({ model_id, monster_ids: [], room_type, turns_taken });
  const point = (map_point_type, rooms, extra) => ({ map_point_type, player_stats: [stats(extra)], rooms });
  const choice = (key) => ({ title: { key, table: "events" }, variables: {} });
  const blessing = (TextKey, was_chosen) => ({ TextKey, title: { key: `${TextKey}.title`, table: "relics" }, was_chosen });
  return runFile(UNKNOWN_FIGHTS_RUN, {
    ascension: 0,
    killed_by_encounter: "ENCOUNTER.SLIMES_NORMAL",
    map_point_history: [
      [
        point("ancient", [room("event", "EVENT.NEOW")], { ancient_choice: [blessing("LANTERN", false), blessing("VAJRA", true), blessing("ANCHOR", false)] }),
        point("unknown", [room("monster", "ENCOUNTER.NIBBITS_WEAK", 3)], { current_hp: 52, damage_taken: 8 }),
        point("unknown", [room("elite", "ENCOUNTER.BYRDONIS_ELITE", 5)], { current_hp: 40, damage_taken: 12 }),
        point("unknown", [room("event", "EVENT.DROWNING_BEACON"), room("monster", "ENCOUNTER.FUZZY_WURM_CRAWLER", 4)], {
          current_hp: 35,
          damage_taken: 5,
          event_choices: [choice("DROWNING_BEACON.pages.INITIAL.options.OPTION_1.title")],
        }),
        point("unknown", [room("event", "EVENT.TEA_MASTER")], { event_choices: [choice("TEA_MASTER.pages.INITIAL.options.OPTION_2.title")] }),
        point("unknown", [room("monster", "ENCOUNTER.SLIMES_NORMAL", 6)], { current_hp: 0, damage_taken: 35 }),
      ],
    ],
    run_time: 600,
    seed: "E2EUNKNOWN",
    win: false,
  });
}

/** The tooltip a chart shows for its data position `x` (its points are at 0, 1, 2, ...). */
async function chartTooltipAt(page, chart, x, last) {
  const grid = await chart.locator(".recharts-cartesian-grid").boundingBox();
  await page.mouse.move(grid.x + (grid.width * x) / last, grid.y + grid.height / 2);
  const tooltip = chart.locator(".recharts-tooltip-wrapper");
  await tooltip.getByText(`Floor ${x + 1} `).waitFor({ timeout: 5000 });
  return (await tooltip.innerText()).split("\n")[0];
}

export const tests = [
  {
    name: "a run file copied into the history folder arrives as runs-updated and heads the run list",
    async run({ url }) {
      const appdata = process.env.ZORV_E2E_APPDATA;
      if (!appdata) throw new Error("ZORV_E2E_APPDATA is not set");
      const game = join(appdata, "SlayTheSpire2");
      const history = join(game, "steam", "76561198000000001", "profile1", "saves", "history");
      const configFile = join(appdata, "zorv", "config.json");
      const staging = await mkdtemp(join(tmpdir(), "zorv-e2e-run-"));
      let events;
      try {
        await mkdir(history, { recursive: true });
        await writeFile(join(history, "1741000000.run"), runFile(1741000000));
        expectEqual((await invoke(url, "initialize")).status, "ready", "one account with one profile");
        const before = await invoke(url, "get_runs_page", { filter: null });
        expectEqual(before.runs.map((r) => r.timestamp), [1741000000], "runs after initialize");

        events = await openEvents(url);
        // Written elsewhere first, then copied in, as a file arrives from outside.
        await writeFile(join(staging, "1800000000.run"), runFile(1800000000));
        await copyFile(join(staging, "1800000000.run"), join(history, "1800000000.run"));
        const message = await events.next("runs-updated", 5000);
        expectEqual(message.payload, null, "runs-updated payload");

        // A copy may be announced more than once while it is written; the list settles on
        // both runs, the new one first.
        const deadline = Date.now() + 5000;
        let page;
        do {
          page = await invoke(url, "get_runs_page", { filter: null });
          if (page.total === 2) break;
          await new Promise((resolve) => setTimeout(resolve, 50));
        } while (Date.now() < deadline);
        expectEqual(page.runs.map((r) => r.timestamp), [1800000000, 1741000000], "runs after the copy");
        // Same character, ascension and player count: only the older win is the first clear.
        expectEqual(page.runs[0].first_ascension_clear, undefined, "a later win is no first clear");
        expectEqual(page.runs[1].first_ascension_clear, true, "the older win is the first clear");
        expectEqual(page.total, 2, "total");

        // The statistics count the same runs, and a filter narrows them.
        const stats = await invoke(url, "get_stats_summary", { filter: null });
        expectEqual([stats.total_runs, stats.total_wins, stats.current_win_streak], [2, 2, 2], "statistics totals");
        expectEqual(stats.by_character.map((row) => [row.character, row.total]), [["CHARACTER.IRONCLAD", 2]], "by character");
        expectEqual(stats.run_durations.map((row) => row.run_time_ms), [900, 900], "run durations");
        const losses = await invoke(url, "get_stats_summary", { filter: { results: ["loss"] } });
        expectEqual([losses.total_runs, losses.by_character.length], [0, 0], "statistics of no run");
      } finally {
        events?.close();
        await rm(staging, { recursive: true, force: true });
        // Later tests expect nothing configured on disk.
        await rm(game, { recursive: true, force: true });
        await rm(configFile, { force: true });
      }
    },
  },
  {
    name: "a run page's charts read a ? point that became a fight as the fight it was, as its timeline and combats do",
    async run({ page, url }) {
      const appdata = process.env.ZORV_E2E_APPDATA;
      if (!appdata) throw new Error("ZORV_E2E_APPDATA is not set");
      const game = join(appdata, "SlayTheSpire2");
      const history = join(game, "steam", "76561198000000001", "profile1", "saves", "history");
      try {
        await rm(join(appdata, "zorv", "local_storage.json"), { force: true });
        await mkdir(history, { recursive: true });
        await writeFile(join(history, `${UNKNOWN_FIGHTS_RUN}.run`), unknownFightsRun());
        expectEqual((await invoke(url, "initialize")).status, "ready", "one account with one profile");
        await page.setViewportSize({ width: 1480, height: 980 });
        await page.goto(new URL(`#/run/${UNKNOWN_FIGHTS_RUN}`, url).href);
        await page.getByTestId("run-stats").waitFor({ timeout: 15_000 });

        const timeline = (await page.getByTestId("timeline-node").allInnerTexts()).map((t) => t.split("\n")[1]);
        expectEqual(timeline, ["Ancient", "Combat", "Elite", "Combat", "Event", "Combat"], "timeline badges");
        expectEqual((await page.getByTestId("combat-row").allInnerTexts()).length, 4, "fights listed");

        const charts = page.locator(".recharts-wrapper");
        await charts.first().scrollIntoViewIfNeeded();
        for (const [i, what] of [[0, "HP"], [1, "gold"]]) {
          const chart = charts.nth(i);
          // Lines mark the elite and the one plain event: the "?" fights are no events.
          const lines = await chart.evaluate((el) => [...el.querySelectorAll(".recharts-reference-line line")].map((l) => l.getAttribute("stroke")).sort());
          expectEqual(lines, ["#a855f7", "#eab308"], `the ${what} chart's lines`);
          const headings = [];
          for (let x = 1; x <= 5; x++) headings.push(await chartTooltipAt(page, chart, x, 5));
          expectEqual(
            headings,
            ["Act I — Floor 2 (Combat)", "Act I — Floor 3 (Elite)", "Act I — Floor 4 (Combat)", "Act I — Floor 5 (Event)", "Act I — Floor 6 (Combat)"],
            `the ${what} chart's tooltips`,
          );
        }

        // An expanded node's names read as one list, each comma against the name before it.
        await page.getByTestId("timeline-node").first().click();
        expectEqual((await page.getByTestId("node-details").innerText()).split("\n"), ["Ancient:", "Lantern, Vajra, Anchor"], "the ancient's blessings");
      } finally {
        await rm(game, { recursive: true, force: true });
        await rm(join(appdata, "zorv", "config.json"), { force: true });
        await rm(join(appdata, "zorv", "local_storage.json"), { force: true });
      }
    },
  },
];
