import type { EnglishBase, EnglishExtra, EnglishGame } from "./en";
import type { SameKeys } from "../types";

const base = {} satisfies SameKeys<EnglishBase>;

const extra = {
  sidebar: {
    app_name: "Zorv",
    beta: "бета",
    app_subtitle: "Аналитика для Slay the Spire 2",
    expand: "Развернуть боковую панель",
    collapse: "Свернуть боковую панель",
    new: "Новое",
    more: "Ещё",
    syncing: "Синхронизация {{current}}/{{total}}",
    discord: "Discord",
    env_portable: "Портативная",
    nav_history: "История",
    nav_my_statistics: "Моя статистика",
    nav_global_statistics: "Общая статистика",
    nav_account: "Аккаунт",
    nav_settings: "Настройки",
    nav_achievements: "Достижения",
  },
  tray: {
    close_title: "Закрыть Zorv?",
    minimize: "Свернуть в трей",
    quit: "Выйти",
    remember: "Запомнить выбор",
    minimize_to_taskbar: "Свернуть",
  },
  toast: {
    new_run_detected: "Обнаружен новый забег!",
  },
  error_boundary: {
    title: "Что-то пошло не так",
    description: "Произошла непредвиденная ошибка. Перед перезапуском экспортируйте журналы ниже — это поможет найти причину проблемы.",
    export_logs: "Экспортировать журналы",
    restart: "Перезапустить",
  },
  settings: {
    export_logs_success: "Журналы успешно экспортированы",
    export_logs_error: "Не удалось экспортировать журналы",
    export_logs_empty: "Нет журналов для экспорта",
  },
  stats_page: {
    tab_run: "Забег",
    tab_cards: "Карты",
    tab_relics: "Реликвии и зелья",
    tab_ancients: "Древние",
  },
  loader: {
    initializing: "Инициализация...",
    error_title: "Ошибка инициализации",
  },
} satisfies SameKeys<EnglishExtra>;

const game = {
  card_type: {
    attack: "Атака",
    skill: "Навык",
    power: "Сила",
    status: "Статус",
    curse: "Проклятие",
    quest: "Задание",
    unknown: "Неизвестно",
  },
} satisfies SameKeys<EnglishGame>;

export const ru = { base, extra, achievements: {}, errors: {}, game };
