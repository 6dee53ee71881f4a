import { useCallback, useMemo } from "react";
import { useLocalStorage } from "../../../app/useLocalStorage";
import {
  DEFAULT_GAME_MODE,
  asAscension,
  asGameMode,
  asNullableText,
  asStrings,
  ascensionRange,
  filterStorageKey,
  hasActiveFilters,
  type Bound,
  type RunFilterState,
} from "./runFilters";

export interface RunFilters {
  filter: RunFilterState;
  setCharacters: (characters: string[]) => void;
  setResults: (results: string[]) => void;
  setGameMode: (modes: string[]) => void;
  setPlayerCount: (count: string | null) => void;
  setAscension: (min: Bound, max: Bound) => void;
  setActs: (act: string | null) => void;
  setMode: (mode: string | null) => void;
  setBuildVersion: (version: string | null) => void;
  resetFilters: () => void;
  hasActiveFilters: boolean;
}

/** A page's run filters, each field stored by itself so one bad value resets only that field. */
export function useFilters(pageKey: string): RunFilters {
  const key = (field: keyof RunFilterState) => filterStorageKey(pageKey, field);
  const [characters, setCharacters] = useLocalStorage<string[]>(key("characters"), [], asStrings);
  const [results, setResults] = useLocalStorage<string[]>(key("results"), [], asStrings);
  const [gameMode, setGameMode] = useLocalStorage<string[]>(key("game_mode"), [...DEFAULT_GAME_MODE], asGameMode);
  const [playerCount, setPlayerCount] = useLocalStorage<string | null>(key("player_count"), null, asNullableText);
  const [ascension, setAscensionValue] = useLocalStorage(key("ascension"), null, asAscension);
  const [acts, setActs] = useLocalStorage<string | null>(key("acts"), null, asNullableText);
  const [mode, setMode] = useLocalStorage<string | null>(key("mode"), null, asNullableText);
  const [buildVersion, setBuildVersion] = useLocalStorage<string | null>(key("build_version"), null, asNullableText);

  const filter = useMemo<RunFilterState>(
    () => ({ characters, results, game_mode: gameMode, player_count: playerCount, ascension, acts, mode, build_version: buildVersion }),
    [characters, results, gameMode, playerCount, ascension, acts, mode, buildVersion],
  );

  const setAscension = useCallback((min: Bound, max: Bound) => setAscensionValue(ascensionRange(min, max)), [setAscensionValue]);

  const resetFilters = useCallback(() => {
    setCharacters([]);
    setResults([]);
    setGameMode([...DEFAULT_GAME_MODE]);
    setPlayerCount(null);
    setAscensionValue(null);
    setActs(null);
    setMode(null);
    setBuildVersion(null);
  }, [setCharacters, setResults, setGameMode, setPlayerCount, setAscensionValue, setActs, setMode, setBuildVersion]);

  return {
    filter,
    setCharacters,
    setResults,
    setGameMode,
    setPlayerCount,
    setAscension,
    setActs,
    setMode,
    setBuildVersion,
    resetFilters,
    hasActiveFilters: hasActiveFilters(filter),
  };
}
