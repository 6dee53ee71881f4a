import { fromCharacterSlug } from "../../i18n/characters";
import { localizedCharacterName } from "../../ui/format";
import { formatRunDate } from "./formatRunDate";
import { isRunKey, runKeyOf } from "./runKey";

type Translate = (key: string, options?: { defaultValue?: string }) => string;

const TAB_KEYS: Record<string, string> = {
  runs: "stats_page.tab_run",
  cards: "stats_page.tab_cards",
  relics: "stats_page.tab_relics",
  ancients: "stats_page.tab_ancients",
};

export interface CrumbContext {
  pathname: string;
  tab: string | null;
  language: string;
  t: Translate;
  /** Localized game names, by id ("CHARACTER.SILENT"); may be empty. */
  gameNames?: Readonly<Record<string, string>>;
  /** On a run's page: whether its key names a run the cache holds. */
  runKnown?: boolean;
}

function withTab(first: string, tab: string | null, t: Translate): string[] {
  if (!tab || tab === "overview") return [first];
  const key = TAB_KEYS[tab];
  return [first, key ? t(key) : tab];
}

/** The breadcrumb of a location, first crumb first. */
export function breadcrumbs({ pathname, tab, language, t, gameNames = {}, runKnown = false }: CrumbContext): string[] {
  const history = t("sidebar.nav_history");
  const run = runKeyOf(pathname);
  // A key that names no run of the cache (refused by the run page, or a file not found)
  // gets no date: any number reads as a moment, and the date would stand for a run that
  // is not there.
  if (run !== null) return runKnown && isRunKey(run) ? [history, formatRunDate(run, language)] : [history];
  if (pathname === "/stats") return withTab(t("sidebar.nav_my_statistics"), tab, t);
  const character = /^\/global-stats\/([^/]+)\/?$/.exec(pathname);
  if (character?.[1]) {
    const id = fromCharacterSlug(decodeURIComponent(character[1]));
    return [t("sidebar.nav_global_statistics"), localizedCharacterName(id, gameNames)];
  }
  if (pathname === "/global-stats") return withTab(t("sidebar.nav_global_statistics"), tab, t);
  if (pathname === "/achievements") return [t("sidebar.nav_achievements")];
  if (pathname === "/account") return [t("sidebar.nav_account")];
  if (pathname === "/settings") return [t("sidebar.nav_settings")];
  if (pathname === "/privacy") return [t("sidebar.nav_privacy")];
  return [history];
}
