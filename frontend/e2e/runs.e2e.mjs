// A new run file that the game writes into the watched history folder reaches the page:
// the backend reloads it, announces "runs-updated" on the event stream, and the run list
// shows it first; the statistics count it. Needs ZORV_E2E_APPDATA, the devserver's APPDATA.
import { copyFile, mkdir, mkdtemp, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { invoke, expectEqual } from "./backend.mjs";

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

function runFile(startTime) {
  return JSON.stringify({
    acts: ["ACT.OVERGROWTH", "ACT.HIVE", "ACT.GLORY"],
    ascension: 1,
    build_id: "v0.102.0",
    game_mode: "standard",
    killed_by_encounter: "NONE.NONE",
    killed_by_event: "NONE.NONE",
    map_point_history: [[{ map_point_type: "monster", player_stats: [{ player_id: 1, current_hp: 50 }] }]],
    modifiers: [],
    platform_type: "steam",
    players: [{ id: 1, character: "CHARACTER.IRONCLAD", relics: [] }],
    run_time: 900,
    schema_version: 9,
    seed: "E2E",
    start_time: startTime,
    was_abandoned: false,
    win: true,
  });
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
];
