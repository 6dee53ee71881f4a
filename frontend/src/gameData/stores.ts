import { useEffect } from "react";
import { useTranslation } from "react-i18next";
import { create } from "zustand";
import { loadCardDescriptions, loadGameNames, loadPowerNames } from "./languageFiles";
import type { CardDescription } from "./types";

type Loader<T> = (language: string) => Promise<T>;

/**
 * The `load` of a language store: nothing for the language already loaded or loading; the
 * map and its language are set together; an answer for a language no longer wanted is dropped,
 * and a failed load leaves the previous state as it was.
 */
function languageLoad<T>(loader: Loader<T>, loadedLang: () => string | null, apply: (data: T, language: string) => void) {
  let wanted: string | null = null;
  let inFlight: string | null = null;
  return async (language: string): Promise<void> => {
    wanted = language;
    if (language === loadedLang() || language === inFlight) return;
    inFlight = language;
    try {
      const data = await loader(language);
      if (wanted === language) apply(data, language);
    } catch {
      // Keep what is shown; pages fall back to English names anyway.
    } finally {
      if (inFlight === language) inFlight = null;
    }
  };
}

export interface NamesState {
  names: Readonly<Record<string, string>>;
  loadedLang: string | null;
  load: (language: string) => Promise<void>;
}

export interface CardDescriptionsState {
  descriptions: Readonly<Record<string, CardDescription>>;
  loadedLang: string | null;
  load: (language: string) => Promise<void>;
}

export function createNamesStore(loader: Loader<Record<string, string>>) {
  return create<NamesState>((set, get) => ({
    names: {},
    loadedLang: null,
    load: languageLoad(loader, () => get().loadedLang, (names, loadedLang) => set({ names, loadedLang })),
  }));
}

export function createCardDescriptionsStore(loader: Loader<Record<string, CardDescription>>) {
  return create<CardDescriptionsState>((set, get) => ({
    descriptions: {},
    loadedLang: null,
    load: languageLoad(loader, () => get().loadedLang, (descriptions, loadedLang) => set({ descriptions, loadedLang })),
  }));
}

/** Localized names of every game entity by id ("CARD.ABRASIVE"). */
export const gameNamesStore = createNamesStore(loadGameNames);
/** Localized power names by bare name ("STRENGTH"). */
export const powerNamesStore = createNamesStore(loadPowerNames);
/** Card texts and templates in the player's language by card id. */
export const cardDescriptionsStore = createCardDescriptionsStore(loadCardDescriptions);

export const useGameNames = () => gameNamesStore((state) => state.names);
export const usePowerNames = () => powerNamesStore((state) => state.names);
export const useCardDescriptions = () => cardDescriptionsStore((state) => state.descriptions);

function useUiLanguage(): string {
  const { i18n } = useTranslation();
  return i18n.language;
}

/** Run once by the application root: loads the names for the interface language and follows its changes. */
export function useGameNameLoaders(): void {
  const language = useUiLanguage();
  useEffect(() => {
    void gameNamesStore.getState().load(language);
    void powerNamesStore.getState().load(language);
  }, [language]);
}

export function useCardDescriptionsLoader(): void {
  const language = useUiLanguage();
  useEffect(() => {
    void cardDescriptionsStore.getState().load(language);
  }, [language]);
}
