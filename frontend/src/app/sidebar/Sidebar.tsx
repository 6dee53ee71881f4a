import { ChevronDown, PanelLeft, PanelLeftClose } from "lucide-react";
import { useEffect, useState, type KeyboardEvent, type MouseEvent } from "react";
import { useTranslation } from "react-i18next";
import { Link, useLocation } from "react-router";
import { characterIconUrl, toCharacterSlug } from "../../i18n/characters";
import { shortLanguage } from "../../i18n/languages";
import { invoke as ipcInvoke } from "../../ipc";
import { getCharacterColor } from "../../ui/characters";
import { useGameNames } from "../../gameData";
import { localizedCharacterName } from "../../ui/format";
import { ScrollArea } from "../../ui/ScrollArea";
import { useAppState } from "../AppStateContext";
import { appVersion } from "../appWindow";
import { asBoolean, asStringList, useLocalStorage } from "../useLocalStorage";
import { DiscordIcon } from "./DiscordIcon";
import { LanguageMenu } from "./LanguageMenu";
import { UploadSyncLine } from "./UploadSyncLine";
import {
  COMMUNITY_CHAT_URL,
  MORE_NAV_ITEMS,
  NAV_ITEMS,
  SIDEBAR_CHARACTERS,
  isNavItemActive,
  isNewItem,
  markSeen,
  versionLabel,
  type NavItem,
} from "./navItems";

function Dot({ className }: { className: string }) {
  return <span className={`absolute -top-1 -right-1 h-2.5 w-2.5 rounded-full ${className}`} />;
}

export function DiscordButton({ collapsed }: { collapsed: boolean }) {
  const { t } = useTranslation();
  if (!COMMUNITY_CHAT_URL) return null;
  return (
    <a
      href={COMMUNITY_CHAT_URL}
      target="_blank"
      rel="noopener noreferrer"
      title={t("sidebar.discord")}
      className={`flex items-center gap-2 rounded-lg border border-indigo-500/50 py-1.5 text-xs text-indigo-300 hover:bg-indigo-500/10 ${collapsed ? "justify-center" : "px-3"}`}
    >
      <DiscordIcon />
      {!collapsed && t("sidebar.discord")}
    </a>
  );
}

function useVersionLabel(language: string): string {
  const { t } = useTranslation();
  const [label, setLabel] = useState("");
  useEffect(() => {
    let live = true;
    Promise.all([ipcInvoke<string>("get_app_environment"), appVersion()]).then(
      ([environment, version]) => live && setLabel(versionLabel(version, environment, t("sidebar.env_portable"))),
      () => {},
    );
    return () => {
      live = false;
    };
  }, [language, t]);
  return label;
}

/** The subtitle wraps in the longer languages; the game's name stays on one line. */
function keepNameTogether(text: string): string {
  return text.replace(/Slay the Spire 2/g, "Slay\u00a0the\u00a0Spire\u00a02");
}

export function Sidebar() {
  const { t, i18n } = useTranslation();
  const gameNames = useGameNames();
  const { pathname } = useLocation();
  const updater = useAppState()?.updater;
  const [collapsed, setCollapsed] = useLocalStorage("zorv_sidebar_collapsed", false, asBoolean);
  const [seen, setSeen] = useLocalStorage<string[]>("zorv_seen_new_items", [], asStringList);
  const [charactersOpen, setCharactersOpen] = useLocalStorage("zorv_global_stats_open", false, asBoolean);
  const [moreOpen, setMoreOpen] = useLocalStorage("zorv_more_open", false, asBoolean);
  const language = shortLanguage(i18n.language);
  const version = useVersionLabel(language);
  const updateDot = updater?.status === "updateAvailable" && !updater.dismissed;

  const toggleCharacters = (e: MouseEvent | KeyboardEvent) => {
    e.preventDefault();
    e.stopPropagation();
    setCharactersOpen((o) => !o);
  };

  const entry = (item: NavItem, iconSize: number) => {
    const label = t(item.labelKey);
    const active = isNavItemActive(item.path, pathname);
    const fresh = isNewItem(item, seen);
    const Icon = item.icon;
    return (
      <Link
        key={item.path}
        to={item.path}
        title={collapsed ? label : undefined}
        aria-current={active ? "page" : undefined}
        onClick={() => fresh && setSeen((s) => markSeen(s, item.path))}
        className={`flex items-center gap-3 rounded-lg px-3 py-2 text-sm transition-colors ${active ? "bg-gray-800 text-emerald-400" : "text-gray-400 hover:bg-gray-800/60 hover:text-gray-200"} ${collapsed ? "justify-center px-0" : ""}`}
      >
        <span className="relative">
          <Icon size={iconSize} />
          {item.path === "/settings" && updateDot && <Dot className="bg-amber-400" />}
          {collapsed && fresh && <Dot className="bg-emerald-400" />}
        </span>
        {!collapsed && <span className="min-w-0 flex-1 leading-tight [overflow-wrap:anywhere]">{label}</span>}
        {!collapsed && fresh && <span className="rounded bg-emerald-500/20 px-1.5 text-[10px] font-semibold text-emerald-400">{t("sidebar.new")}</span>}
        {!collapsed && item.path === "/global-stats" && (
          <span
            role="button"
            tabIndex={0}
            aria-expanded={charactersOpen}
            aria-label={label}
            onClick={toggleCharacters}
            onKeyDown={(e) => (e.key === "Enter" || e.key === " ") && toggleCharacters(e)}
            className="rounded p-0.5 hover:bg-gray-700"
          >
            <ChevronDown size={14} className={`transition-transform duration-200 ${charactersOpen ? "rotate-180" : ""}`} />
          </span>
        )}
      </Link>
    );
  };

  return (
    <aside
      data-testid="sidebar"
      className="relative flex shrink-0 flex-col border-r border-gray-800 bg-gray-950 transition-all duration-200"
      style={{ width: collapsed ? 56 : 240 }}
    >
      <div className="pointer-events-none absolute inset-0 bg-gradient-to-t from-violet-950/40 via-orange-950/10 to-transparent" />
      <div className={`relative flex items-start gap-2 p-3 ${collapsed ? "justify-center" : "justify-between"}`}>
        {!collapsed && (
          <div className="min-w-0">
            <div className="flex items-center gap-1.5">
              <span className="text-lg font-bold text-gray-100">{t("sidebar.app_name")}</span>
              <span className="rounded bg-amber-500/20 px-1 text-[10px] font-semibold text-amber-400">{t("sidebar.beta")}</span>
            </div>
            <div className="text-xs leading-snug text-gray-500">{keepNameTogether(t("sidebar.app_subtitle"))}</div>
          </div>
        )}
        <button
          type="button"
          title={collapsed ? t("sidebar.expand") : t("sidebar.collapse")}
          aria-label={collapsed ? t("sidebar.expand") : t("sidebar.collapse")}
          onClick={() => setCollapsed((c) => !c)}
          className="rounded p-1 text-gray-400 hover:bg-gray-800 hover:text-gray-200"
        >
          {collapsed ? <PanelLeft size={18} /> : <PanelLeftClose size={18} />}
        </button>
      </div>

      <ScrollArea className="relative min-h-0 flex-1 overflow-y-auto px-2">
        <nav className="flex flex-col gap-0.5">
          {NAV_ITEMS.map((item) => (
            <div key={item.path}>
              {entry(item, 18)}
              {item.path === "/global-stats" && !collapsed && charactersOpen && (
                <div className="ml-6 flex flex-col gap-0.5 py-0.5">
                  {SIDEBAR_CHARACTERS.map((id) => {
                    const to = `/global-stats/${toCharacterSlug(id)}`;
                    const active = pathname === to;
                    const name = localizedCharacterName(id, gameNames);
                    return (
                      <Link
                        key={id}
                        to={to}
                        aria-current={active ? "page" : undefined}
                        className={`flex items-center gap-2 rounded-md px-2 py-1 text-xs ${active ? "bg-gray-800" : "text-gray-400 hover:bg-gray-800/60 hover:text-gray-200"}`}
                        style={active ? { color: getCharacterColor(id) } : undefined}
                      >
                        <img src={characterIconUrl(id)} alt={name} width={16} height={16} draggable={false} />
                        {name}
                      </Link>
                    );
                  })}
                </div>
              )}
            </div>
          ))}
        </nav>

        <div className="mt-3">
          <button
            type="button"
            aria-expanded={moreOpen}
            title={collapsed ? t("sidebar.more") : undefined}
            onClick={() => setMoreOpen((o) => !o)}
            className={`flex w-full items-center px-3 py-1 text-[10px] font-semibold tracking-wider text-gray-500 uppercase hover:text-gray-300 ${collapsed ? "justify-center px-0" : "justify-between"}`}
          >
            {!collapsed && t("sidebar.more")}
            <ChevronDown size={12} className={`transition-transform duration-200 ${moreOpen ? "rotate-180" : ""}`} />
          </button>
          {moreOpen && <div className="flex flex-col gap-0.5">{MORE_NAV_ITEMS.map((item) => entry(item, 16))}</div>}
        </div>
      </ScrollArea>

      <div className="relative flex flex-col gap-2 p-2">
        <UploadSyncLine collapsed={collapsed} />
        <DiscordButton collapsed={collapsed} />
        <div className={`flex items-center ${collapsed ? "justify-center" : "justify-between px-1"}`}>
          {!collapsed && <span className="text-[11px] text-gray-500" data-testid="version-label">{version}</span>}
          <LanguageMenu currentLang={language} collapsed={collapsed} />
        </div>
      </div>
    </aside>
  );
}
