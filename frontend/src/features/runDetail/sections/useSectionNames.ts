import { useCallback } from "react";
import { useTranslation } from "react-i18next";
import { localizedName, useGameNames } from "../../../gameData";
import { useCountText, useNumberFormat } from "../../../i18n";

/** Name of an entity in the player's language, with the build's English name as fallback. */
export function useEntityName(buildId: string | null | undefined): (id: string) => string {
  const names = useGameNames();
  return useCallback((id: string) => localizedName(id, names, buildId), [names, buildId]);
}

/** The store's own entry, or the id itself when it has none. */
export function useStoreName(): (id: string) => string {
  const names = useGameNames();
  return useCallback((id: string) => (Object.hasOwn(names, id) ? names[id]! : id), [names]);
}

/** A floor in the short form of the interface language: "F12", "E12" in German. */
export function useFloorLabel(): (floor: number) => string {
  const { t } = useTranslation();
  const fmt = useNumberFormat();
  return useCallback((floor: number) => t("common.floor_short", { floor: fmt.number(floor) }), [t, fmt]);
}

/** The turns a fight took, short: "5T", "5 Züge" in German. */
export function useTurnsLabel(): (turns: number) => string {
  const countText = useCountText();
  return useCallback((turns: number) => countText("common.turns", turns), [countText]);
}

/** "Act 2, F5". */
export function usePositionLabel(): (act: number, node: number) => string {
  const { t } = useTranslation();
  return useCallback((act: number, node: number) => t("common.act_floor", { act, node }), [t]);
}
