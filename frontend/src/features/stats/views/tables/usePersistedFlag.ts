import { useLocalStorage } from "../../../../app/useLocalStorage";

/**
 * An on/off choice kept in browser storage as the text "1" or "0". A stored 1
 * is JSON for the number 1, so the shared storage hook writes exactly these
 * texts; anything else stored, or nothing, reads as off.
 */
export function usePersistedFlag(key: string): [boolean, (on: boolean) => void] {
  const [stored, setStored] = useLocalStorage<0 | 1>(key, 0, (value) => (value === 1 ? 1 : 0));
  return [stored === 1, (on) => setStored(on ? 1 : 0)];
}

export const HIDE_BASIC_CARDS_KEY = "zorv:hideBasicCards";
export const RELIC_SHOP_ONLY_KEY = "zorv:relicShopOnly";
