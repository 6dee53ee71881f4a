import { useEffect, useState, type Dispatch, type SetStateAction } from "react";

/**
 * One value of the interface kept as JSON under a local-storage key. Unreadable
 * or unacceptable stored values give the default; failed writes are ignored.
 */
export function useLocalStorage<T>(
  key: string,
  defaultValue: T,
  normalize?: (value: unknown) => T,
): [T, Dispatch<SetStateAction<T>>] {
  const [value, setValue] = useState<T>(() => {
    try {
      const text = localStorage.getItem(key);
      const loaded: unknown = text === null ? defaultValue : JSON.parse(text);
      return normalize ? normalize(loaded) : (loaded as T);
    } catch {
      return defaultValue;
    }
  });

  useEffect(() => {
    try {
      localStorage.setItem(key, JSON.stringify(value));
    } catch {
      // Storage full or unavailable: the value still lives for this page.
    }
  }, [key, value]);

  return [value, setValue];
}

/** Normaliser for stored values that must be a list of strings (anything else gives an empty list). */
export function asStringList(value: unknown): string[] {
  return Array.isArray(value) ? value.filter((v): v is string => typeof v === "string") : [];
}

/** Normaliser for stored flags: anything but a boolean gives false. */
export function asBoolean(value: unknown): boolean {
  return value === true;
}
