import { createFakeTransport, setTransport, type FakeHandler, type FakeTransport } from "../ipc";
import { emptySummary } from "../features/stats/testFixtures";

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
    get_run_keys: () => [300, 200, 100],
    get_filter_options: () => ({ characters: [], ascensions: [], acts: [], build_versions: [] }),
    get_all_runs: () => [],
    get_stats_summary: () => emptySummary(),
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
