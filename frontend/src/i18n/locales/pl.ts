import type { EnglishBase, EnglishExtra, EnglishGame } from "./en";
import type { SameKeys } from "../types";

const base = {} satisfies SameKeys<EnglishBase>;

const extra = {
  sidebar: {
    app_name: "Zorv",
    beta: "beta",
    app_subtitle: "Statystyki do Slay the Spire 2",
    expand: "Rozwiń pasek boczny",
    collapse: "Zwiń pasek boczny",
    new: "Nowość",
    more: "Więcej",
    syncing: "Synchronizacja {{current}}/{{total}}",
    discord: "Discord",
    env_portable: "Wersja przenośna",
    nav_history: "Historia",
    nav_my_statistics: "Moje statystyki",
    nav_global_statistics: "Statystyki globalne",
    nav_account: "Konto",
    nav_settings: "Ustawienia",
    nav_achievements: "Osiągnięcia",
  },
  tray: {
    close_title: "Zamknąć Zorv?",
    minimize: "Zminimalizuj do zasobnika",
    quit: "Zakończ",
    remember: "Zapamiętaj mój wybór",
    minimize_to_taskbar: "Minimalizuj",
  },
  toast: {
    new_run_detected: "Wykryto nową rozgrywkę!",
  },
  error_boundary: {
    title: "Coś poszło nie tak",
    description: "Wystąpił nieoczekiwany błąd. Przed ponownym uruchomieniem wyeksportuj poniżej logi, aby pomóc w zdiagnozowaniu problemu.",
    export_logs: "Eksportuj logi",
    restart: "Uruchom ponownie",
  },
  settings: {
    export_logs_success: "Logi zostały wyeksportowane",
    export_logs_error: "Nie udało się wyeksportować logów",
    export_logs_empty: "Brak logów do eksportu",
  },
  stats_page: {
    tab_run: "Rozgrywka",
    tab_cards: "Karty",
    tab_relics: "Relikwie i mikstury",
    tab_ancients: "Prastarzy",
  },
  loader: {
    initializing: "Inicjalizacja...",
    error_title: "Błąd inicjalizacji",
  },
} satisfies SameKeys<EnglishExtra>;

const game = {
  card_type: {
    attack: "Atak",
    skill: "Umiejętność",
    power: "Moc",
    status: "Status",
    curse: "Klątwa",
    quest: "Zadanie",
    unknown: "Nieznany",
  },
} satisfies SameKeys<EnglishGame>;

export const pl = { base, extra, achievements: {}, errors: {}, game };
