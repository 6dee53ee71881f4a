import { createFakeTransport, setTransport, type FakeHandler, type FakeTransport } from "../ipc";

/** What the backend answers for statistics over no runs. */
const EMPTY_STATS_SUMMARY = {
  total_runs: 0,
  total_wins: 0,
  total_losses: 0,
  total_abandons: 0,
  winrate: 0,
  avg_run_time_ms: 0,
  max_ascension: 0,
  most_played_character: "",
  current_win_streak: 0,
  best_win_streak: 0,
  ...Object.fromEntries(
    ["by_character", "by_ascension", "by_character_ascension", "by_day", "by_week", "by_month", "top_killed_by",
     "damage_taken_by_encounter", "deaths_by_act", "death_hp", "card_picks", "deck_sizes", "deck_cards",
     "relic_stats", "potion_stats", "ancient_stats", "ancient_elos", "ancient_acts", "hp_by_act", "gold_by_act",
     "run_durations"].map((list) => [list, []]),
  ),
};

/** A backend with a configured program and the frame's commands answering as the real one does. */
export function frameBackend(overrides: Record<string, FakeHandler> = {}): FakeTransport {
  let maximized = false;
  const fake = createFakeTransport({
    load_local_storage: () => ({}),
    save_local_storage: () => null,
    mark_startup_success: () => null,
    initialize: () => ({ status: "ready", config: { steam_id: "7656", profile: "profile1" } }),
    get_platform: () => "windows",
    get_app_environment: () => "installed",
    get_runs_page: () => ({ runs: [{ timestamp: 100 }, { timestamp: 300 }, { timestamp: 200 }], total: 3 }),
    get_all_runs: () => [],
    get_stats_summary: () => EMPTY_STATS_SUMMARY,
    set_tray_label: () => null,
    ack_close_request: () => null,
    get_close_behavior: () => null,
    force_quit: () => null,
    "plugin:app|version": () => "0.72.3",
    get_dismissed_version: () => null,
    is_portable: () => false,
    is_appimage: () => false,
    "plugin:updater|check": () => null,
    "plugin:window|is_maximized": () => maximized,
    "plugin:window|toggle_maximize": () => {
      maximized = !maximized;
      return null;
    },
    "plugin:window|set_title": () => null,
    "plugin:window|start_dragging": () => null,
    "plugin:window|minimize": () => null,
    "plugin:window|close": () => null,
    "plugin:window|hide": () => null,
    ...overrides,
  });
  setTransport(fake);
  return fake;
}

export const callsOf = (fake: FakeTransport, cmd: string) => fake.calls.filter((c) => c.cmd === cmd);
