import { useTranslation } from "react-i18next";
import { useGameNames } from "../../gameData";
import { characterIconUrl } from "../../i18n";
import { FilterSection, FilterSelect, RangeSlider, ToggleFilter, getCharacterColor, type ToggleOption } from "../../ui";
import { characterLabel } from "../runDetail/header/runHeaderText";
import type { RunFilters } from "./filters";

const RESULT_COLORS = { win: "#34d399", loss: "#f87171", abandon: "#facc15" } as const;
const RESULT_GLYPHS = { win: "✓", loss: "✕", abandon: "○" } as const;

export type RunFilterSetters = Pick<RunFilters, "filter" | "setCharacters" | "setResults" | "setGameMode" | "setAscension" | "setBuildVersion">;

/** What the controls offer: the characters, ascension levels and game builds there are. */
export interface FilterChoices {
  characters: readonly string[];
  ascensions: readonly number[];
  build_versions: readonly string[];
}

/** The solo/multiplayer choice: which stored field it sets and what it is called differs per page. */
export interface PlayersControl {
  label: string;
  value: string | null;
  onChange: (value: string | null) => void;
}

/** A page's run filter controls, one section per kind. */
export function RunFilterControls({ choices, filters, players }: { choices: FilterChoices; filters: RunFilterSetters; players: PlayersControl }) {
  const { t } = useTranslation();
  const names = useGameNames();
  const { filter } = filters;

  const characterOptions: ToggleOption[] = choices.characters.map((id) => ({
    value: id,
    label: characterLabel(id, names),
    color: getCharacterColor(id),
    icon: characterIconUrl(id),
  }));
  const resultOptions: ToggleOption[] = (["win", "loss", "abandon"] as const).map((r) => ({
    value: r,
    label: `${RESULT_GLYPHS[r]} ${t(`filter.${r}`)}`,
    color: RESULT_COLORS[r],
  }));
  const all = { value: "", label: t("filter.all") };

  return (
    <>
      <FilterSection>
        <ToggleFilter label={t("filter.character")} options={characterOptions} selected={filter.characters} onChange={filters.setCharacters} />
      </FilterSection>
      <FilterSection>
        <ToggleFilter label={t("filter.result")} options={resultOptions} selected={filter.results} onChange={filters.setResults} />
      </FilterSection>
      {choices.ascensions.length > 0 && (
        <FilterSection>
          <RangeSlider
            label={t("filter.ascension")}
            thumbLabels={[t("filter.ascension_min"), t("filter.ascension_max")]}
            values={choices.ascensions}
            min={filter.ascension?.min}
            max={filter.ascension?.max}
            onChange={filters.setAscension}
          />
        </FilterSection>
      )}
      <FilterSection>
        <FilterSelect
          label={t("filter.game_mode")}
          value={filter.game_mode[0] ?? ""}
          onChange={(v) => filters.setGameMode(v ? [v] : [])}
          options={[all, ...["standard", "daily", "custom"].map((m) => ({ value: m, label: t(`filter.${m}`) }))]}
        />
        <FilterSelect
          label={players.label}
          value={players.value ?? ""}
          onChange={(v) => players.onChange(v || null)}
          options={[all, { value: "solo", label: t("filter.solo") }, { value: "multi", label: t("filter.multi") }]}
        />
        {choices.build_versions.length >= 2 && (
          <FilterSelect
            label={t("filter.version")}
            value={filter.build_version ?? ""}
            onChange={(v) => filters.setBuildVersion(v || null)}
            options={[all, ...choices.build_versions.map((v) => ({ value: v, label: v }))]}
          />
        )}
      </FilterSection>
    </>
  );
}
