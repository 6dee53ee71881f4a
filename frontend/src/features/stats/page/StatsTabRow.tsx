import { useTranslation } from "react-i18next";

export const STATS_TABS = ["overview", "runs", "cards", "relics", "ancients"] as const;
export type StatsTab = (typeof STATS_TABS)[number];

/** The tab of an address's "tab" parameter: overview when absent, null for an unknown value. */
export function tabFromQuery(value: string | null): StatsTab | null {
  if (value === null) return "overview";
  return (STATS_TABS as readonly string[]).includes(value) ? (value as StatsTab) : null;
}

/** The label keys: "Run" names the tab of run charts, "Relics & Potions" the relic tab. */
const TAB_LABELS: Readonly<Record<StatsTab, string>> = {
  overview: "stats_page.tab_overview",
  runs: "stats_page.tab_run",
  cards: "stats_page.tab_cards",
  relics: "stats_page.tab_relics",
  ancients: "stats_page.tab_ancients",
};

export function StatsTabRow({ active, onSelect }: { active: StatsTab | null; onSelect: (tab: StatsTab) => void }) {
  const { t } = useTranslation();
  return (
    <div role="tablist" className="flex gap-1 overflow-x-auto border-b border-gray-700">
      {STATS_TABS.map((tab) => {
        const selected = tab === active;
        return (
          <button
            key={tab}
            type="button"
            role="tab"
            aria-selected={selected}
            onClick={() => onSelect(tab)}
            className={`-mb-px whitespace-nowrap border-b-2 px-4 py-2 text-sm font-medium transition-colors ${
              selected ? "border-emerald-400 text-emerald-300" : "border-transparent text-gray-400 hover:text-gray-200"
            }`}
          >
            {t(TAB_LABELS[tab])}
          </button>
        );
      })}
    </div>
  );
}
