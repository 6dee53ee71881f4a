import type { EnglishBase, EnglishExtra, EnglishGame } from "./en";
import type { SameKeys } from "../types";

const base = {} satisfies SameKeys<EnglishBase>;

const extra = {
  sidebar: {
    app_name: "Zorv",
    beta: "beta",
    app_subtitle: "Estadísticas de Slay the Spire 2",
    expand: "Expandir barra lateral",
    collapse: "Contraer barra lateral",
    new: "Nuevo",
    more: "Más",
    syncing: "Sincronizando {{current}}/{{total}}",
    discord: "Discord",
    env_portable: "Portátil",
    nav_history: "Historial",
    nav_my_statistics: "Mis estadísticas",
    nav_global_statistics: "Estadísticas globales",
    nav_account: "Cuenta",
    nav_settings: "Ajustes",
    nav_achievements: "Logros",
  },
  tray: {
    close_title: "¿Cerrar Zorv?",
    minimize: "Minimizar a la bandeja",
    quit: "Salir",
    remember: "Recordar mi elección",
    minimize_to_taskbar: "Minimizar",
  },
  toast: {
    new_run_detected: "¡Nueva partida detectada!",
  },
  error_boundary: {
    title: "Algo salió mal",
    description: "Se produjo un error inesperado. Exporta los registros de abajo antes de reiniciar para ayudar a diagnosticar el problema.",
    export_logs: "Exportar registros",
    restart: "Reiniciar",
  },
  settings: {
    export_logs_success: "Registros exportados correctamente",
    export_logs_error: "Error al exportar los registros",
    export_logs_empty: "No hay registros para exportar",
  },
  stats_page: {
    tab_run: "Partida",
    tab_cards: "Cartas",
    tab_relics: "Reliquias y pociones",
    tab_ancients: "Ancestrales",
  },
  loader: {
    initializing: "Inicializando...",
    error_title: "Error de inicialización",
  },
} satisfies SameKeys<EnglishExtra>;

const game = {
  card_type: {
    attack: "Ataque",
    skill: "Habilidad",
    power: "Poder",
    status: "Estado",
    curse: "Maldición",
    quest: "Misión",
    unknown: "Desconocido",
  },
} satisfies SameKeys<EnglishGame>;

export const es = { base, extra, achievements: {}, errors: {}, game };
