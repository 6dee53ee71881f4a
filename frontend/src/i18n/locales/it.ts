import type { EnglishBase, EnglishExtra, EnglishGame } from "./en";
import type { SameKeys } from "../types";

const base = {} satisfies SameKeys<EnglishBase>;

const extra = {
  sidebar: {
    app_name: "Zorv",
    beta: "beta",
    app_subtitle: "Statistiche per Slay the Spire 2",
    expand: "Espandi barra laterale",
    collapse: "Comprimi barra laterale",
    new: "Nuovo",
    more: "Altro",
    syncing: "Sincronizzazione {{current}}/{{total}}",
    discord: "Discord",
    env_portable: "Portatile",
    nav_history: "Cronologia",
    nav_my_statistics: "Le mie statistiche",
    nav_global_statistics: "Statistiche globali",
    nav_account: "Account",
    nav_settings: "Impostazioni",
    nav_achievements: "Obiettivi",
  },
  tray: {
    close_title: "Chiudere Zorv?",
    minimize: "Riduci nell'area di notifica",
    quit: "Esci",
    remember: "Ricorda la mia scelta",
    minimize_to_taskbar: "Riduci a icona",
  },
  toast: {
    new_run_detected: "Nuova partita rilevata!",
  },
  error_boundary: {
    title: "Qualcosa è andato storto",
    description: "Si è verificato un errore imprevisto. Esporta i log qui sotto prima di riavviare per aiutare a diagnosticare il problema.",
    export_logs: "Esporta log",
    restart: "Riavvia",
  },
  settings: {
    export_logs_success: "Log esportati correttamente",
    export_logs_error: "Esportazione dei log non riuscita",
    export_logs_empty: "Nessun log da esportare",
  },
  stats_page: {
    tab_run: "Partita",
    tab_cards: "Carte",
    tab_relics: "Reliquie e pozioni",
    tab_ancients: "Antichi",
  },
  loader: {
    initializing: "Inizializzazione...",
    error_title: "Errore di inizializzazione",
  },
} satisfies SameKeys<EnglishExtra>;

const game = {
  card_type: {
    attack: "Attacco",
    skill: "Abilità",
    power: "Potere",
    status: "Stato",
    curse: "Maledizione",
    quest: "Missione",
    unknown: "Sconosciuto",
  },
} satisfies SameKeys<EnglishGame>;

export const it = { base, extra, achievements: {}, errors: {}, game };
