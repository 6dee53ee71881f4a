import { useTranslation } from "react-i18next";
import { FilterSection, FilterSelect, RangeSlider, ToggleFilter, type ToggleOption } from "../../../ui";
import type { RunFilters } from "../../runs/filters";

const RESULTS = [
  { value: "win", color: "#34d399", glyph: "✓" },
  { value: "loss", color: "#f87171", glyph: "✕" },
  { value: "abandon", color: "#facc15", glyph: "○" },
] as const;

export interface CommunityFilterControlsProps {
  filters: RunFilters;
  /** The character toggles; a character's own page has none. */
  characterOptions?: readonly ToggleOption[];
  /** The ascension levels the win rates know; no slider below two (a single stop filters nothing and has no track). */
  ascensions: readonly number[];
  /** The builds the win rates know, newest first; no select below two. */
  versions: readonly string[];
}

/** The community pages' filters: characters, results, ascension, then game mode, players and build together. */
export function CommunityFilterControls({ filters, characterOptions, ascensions, versions }: CommunityFilterControlsProps) {
  const { t } = useTranslation();
  const { filter } = filters;
  const all = { value: "", label: t("filter.all") };
  const resultOptions: ToggleOption[] = RESULTS.map((r) => ({ value: r.value, label: `${r.glyph} ${t(`filter.${r.value}`)}`, color: r.color }));

  return (
    <>
      {characterOptions && (
        <FilterSection>
          <ToggleFilter label={t("filter.character")} options={characterOptions} selected={filter.characters} onChange={filters.setCharacters} />
        </FilterSection>
      )}
      <FilterSection>
        <ToggleFilter label={t("filter.result")} options={resultOptions} selected={filter.results} onChange={filters.setResults} />
      </FilterSection>
      {ascensions.length > 1 && (
        <FilterSection>
          <RangeSlider
            label={t("filter.ascension")}
            thumbLabels={[t("filter.ascension_min"), t("filter.ascension_max")]}
            values={ascensions} min={filter.ascension?.min} max={filter.ascension?.max} onChange={filters.setAscension} />
        </FilterSection>
      )}
      <FilterSection>
        <FilterSelect
          label={t("filter.game_mode")}
          value={filter.game_mode[0] ?? ""}
          onChange={(v) => filters.setGameMode(v ? [v] : [])}
          options={[all, ...(["standard", "daily", "custom"] as const).map((m) => ({ value: m, label: t(`filter.${m}`) }))]}
        />
        <FilterSelect
          label={t("filter.players")}
          value={filter.player_count ?? ""}
          onChange={(v) => filters.setPlayerCount(v || null)}
          options={[all, { value: "solo", label: t("filter.solo") }, { value: "multi", label: t("filter.multi") }]}
        />
        {versions.length >= 2 && (
          <FilterSelect
            label={t("filter.version")}
            value={filter.build_version ?? ""}
            onChange={(v) => filters.setBuildVersion(v || null)}
            options={[all, ...versions.map((v) => ({ value: v, label: v }))]}
          />
        )}
      </FilterSection>
    </>
  );
}
