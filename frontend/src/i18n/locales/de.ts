import type { EnglishBase, EnglishExtra, EnglishGame } from "./en";
import type { SameKeys } from "../types";

const base = {} satisfies SameKeys<EnglishBase>;

const extra = {
  sidebar: {
    app_name: "Zorv",
    beta: "Beta",
    app_subtitle: "Analysen für Slay the Spire 2",
    expand: "Seitenleiste ausklappen",
    collapse: "Seitenleiste einklappen",
    new: "Neu",
    more: "Mehr",
    syncing: "Synchronisiere {{current}}/{{total}}",
    discord: "Discord",
    env_portable: "Portabel",
    nav_history: "Verlauf",
    nav_my_statistics: "Meine Statistiken",
    nav_global_statistics: "Globale Statistiken",
    nav_account: "Konto",
    nav_settings: "Einstellungen",
    nav_achievements: "Erfolge",
  },
  tray: {
    close_title: "Zorv schließen?",
    minimize: "In den Infobereich minimieren",
    quit: "Beenden",
    remember: "Auswahl merken",
    minimize_to_taskbar: "Minimieren",
  },
  toast: {
    new_run_detected: "Neuer Run erkannt!",
  },
  error_boundary: {
    title: "Etwas ist schiefgelaufen",
    description: "Ein unerwarteter Fehler ist aufgetreten. Exportiere vor dem Neustart die Protokolle unten, damit sich das Problem besser untersuchen lässt.",
    export_logs: "Protokolle exportieren",
    restart: "Neu starten",
  },
  settings: {
    export_logs_success: "Protokolle erfolgreich exportiert",
    export_logs_error: "Protokolle konnten nicht exportiert werden",
    export_logs_empty: "Keine Protokolle zum Exportieren",
  },
  stats_page: {
    tab_run: "Run",
    tab_cards: "Karten",
    tab_relics: "Relikte & Tränke",
    tab_ancients: "Uralte",
  },
  loader: {
    initializing: "Initialisiere...",
    error_title: "Initialisierungsfehler",
  },
} satisfies SameKeys<EnglishExtra>;

const game = {
  card_type: {
    attack: "Angriff",
    skill: "Fertigkeit",
    power: "Kraft",
    status: "Status",
    curse: "Fluch",
    quest: "Quest",
    unknown: "Unbekannt",
  },
} satisfies SameKeys<EnglishGame>;

export const de = { base, extra, achievements: {}, errors: {}, game };
