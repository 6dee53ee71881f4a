const base = {};

const extra = {
  sidebar: {
    app_name: "Zorv",
    beta: "beta",
    app_subtitle: "Slay the Spire 2 Analytics",
    expand: "Expand sidebar",
    collapse: "Collapse sidebar",
    new: "New",
    more: "More",
    syncing: "Syncing {{current}}/{{total}}",
    discord: "Discord",
    env_portable: "Portable",
    nav_history: "History",
    nav_my_statistics: "My Statistics",
    nav_global_statistics: "Global Statistics",
    nav_account: "Account",
    nav_settings: "Settings",
    nav_achievements: "Achievements",
  },
  tray: {
    close_title: "Close Zorv?",
    minimize: "Minimize to tray",
    quit: "Quit",
    remember: "Remember my choice",
    minimize_to_taskbar: "Minimize",
  },
  toast: {
    new_run_detected: "New run detected!",
  },
  error_boundary: {
    title: "Something went wrong",
    description: "An unexpected error occurred. Export the logs below before restarting to help diagnose the issue.",
    export_logs: "Export logs",
    restart: "Restart",
  },
  settings: {
    export_logs_success: "Logs exported successfully",
    export_logs_error: "Failed to export logs",
    export_logs_empty: "No logs to export",
  },
  stats_page: {
    tab_run: "Run",
    tab_cards: "Cards",
    tab_relics: "Relics & Potions",
    tab_ancients: "Ancients",
  },
  loader: {
    initializing: "Initializing...",
    error_title: "Initialization Error",
  },
};

const game = {
  card_type: {
    attack: "Attack",
    skill: "Skill",
    power: "Power",
    status: "Status",
    curse: "Curse",
    quest: "Quest",
    unknown: "Unknown",
  },
};

export const en = { base, extra, achievements: {}, errors: {}, game };

export type EnglishBase = typeof base;
export type EnglishExtra = typeof extra;
export type EnglishGame = typeof game;
