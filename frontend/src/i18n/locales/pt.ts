import type { EnglishBase, EnglishExtra, EnglishGame } from "./en";
import type { SameKeys } from "../types";

const base = {} satisfies SameKeys<EnglishBase>;

const extra = {
  sidebar: {
    app_name: "Zorv",
    beta: "beta",
    app_subtitle: "Estatísticas de Slay the Spire 2",
    expand: "Expandir barra lateral",
    collapse: "Recolher barra lateral",
    new: "Novo",
    more: "Mais",
    syncing: "Sincronizando {{current}}/{{total}}",
    discord: "Discord",
    env_portable: "Portátil",
    nav_history: "Histórico",
    nav_my_statistics: "Minhas estatísticas",
    nav_global_statistics: "Estatísticas globais",
    nav_account: "Conta",
    nav_settings: "Configurações",
    nav_achievements: "Conquistas",
  },
  tray: {
    close_title: "Fechar o Zorv?",
    minimize: "Minimizar para a bandeja",
    quit: "Sair",
    remember: "Lembrar minha escolha",
    minimize_to_taskbar: "Minimizar",
  },
  toast: {
    new_run_detected: "Nova partida detectada!",
  },
  error_boundary: {
    title: "Algo deu errado",
    description: "Ocorreu um erro inesperado. Exporte os logs abaixo antes de reiniciar para ajudar a diagnosticar o problema.",
    export_logs: "Exportar logs",
    restart: "Reiniciar",
  },
  settings: {
    export_logs_success: "Logs exportados com sucesso",
    export_logs_error: "Falha ao exportar os logs",
    export_logs_empty: "Nenhum log para exportar",
  },
  stats_page: {
    tab_run: "Partida",
    tab_cards: "Cartas",
    tab_relics: "Relíquias e poções",
    tab_ancients: "Anciãos",
  },
  loader: {
    initializing: "Inicializando...",
    error_title: "Erro de inicialização",
  },
} satisfies SameKeys<EnglishExtra>;

const game = {
  card_type: {
    attack: "Ataque",
    skill: "Habilidade",
    power: "Poder",
    status: "Status",
    curse: "Maldição",
    quest: "Missão",
    unknown: "Desconhecido",
  },
} satisfies SameKeys<EnglishGame>;

export const pt = { base, extra, achievements: {}, errors: {}, game };
