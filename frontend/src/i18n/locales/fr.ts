import type { EnglishBase, EnglishExtra, EnglishGame } from "./en";
import type { SameKeys } from "../types";

const base = {} satisfies SameKeys<EnglishBase>;

const extra = {
  sidebar: {
    app_name: "Zorv",
    beta: "bêta",
    app_subtitle: "Analyses pour Slay the Spire 2",
    expand: "Déplier la barre latérale",
    collapse: "Replier la barre latérale",
    new: "Nouveau",
    more: "Plus",
    syncing: "Synchronisation {{current}}/{{total}}",
    discord: "Discord",
    env_portable: "Portable",
    nav_history: "Historique",
    nav_my_statistics: "Mes statistiques",
    nav_global_statistics: "Statistiques globales",
    nav_account: "Compte",
    nav_settings: "Paramètres",
    nav_achievements: "Succès",
  },
  tray: {
    close_title: "Fermer Zorv ?",
    minimize: "Réduire dans la zone de notification",
    quit: "Quitter",
    remember: "Mémoriser mon choix",
    minimize_to_taskbar: "Réduire",
  },
  toast: {
    new_run_detected: "Nouvelle partie détectée !",
  },
  error_boundary: {
    title: "Une erreur s'est produite",
    description: "Une erreur inattendue s'est produite. Exportez les journaux ci-dessous avant de redémarrer pour aider à diagnostiquer le problème.",
    export_logs: "Exporter les journaux",
    restart: "Redémarrer",
  },
  settings: {
    export_logs_success: "Journaux exportés avec succès",
    export_logs_error: "Échec de l'exportation des journaux",
    export_logs_empty: "Aucun journal à exporter",
  },
  stats_page: {
    tab_run: "Partie",
    tab_cards: "Cartes",
    tab_relics: "Reliques et potions",
    tab_ancients: "Anciens",
  },
  loader: {
    initializing: "Initialisation...",
    error_title: "Erreur d'initialisation",
  },
} satisfies SameKeys<EnglishExtra>;

const game = {
  card_type: {
    attack: "Attaque",
    skill: "Compétence",
    power: "Pouvoir",
    status: "Statut",
    curse: "Malédiction",
    quest: "Quête",
    unknown: "Inconnu",
  },
} satisfies SameKeys<EnglishGame>;

export const fr = { base, extra, achievements: {}, errors: {}, game };
