import { useCallback } from "react";
import { useTranslation } from "react-i18next";
import { localizedName, useGameNames } from "../../../gameData";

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

/** "Act 2, F5". */
export function usePositionLabel(): (act: number, node: number) => string {
  const { t } = useTranslation();
  return useCallback((act: number, node: number) => t("common.act_floor", { act, node }), [t]);
}
