import { isPlainObject } from "./own";
import type { CardEntry, CardOverrideTable } from "./types";

function setOwn(target: Record<string, unknown>, key: string, value: unknown): void {
  // defineProperty, not assignment: a "__proto__" field must stay a field.
  Object.defineProperty(target, key, { value, enumerable: true, writable: true, configurable: true });
}

/** `over`'s fields replace `base`'s, except that two plain objects are merged the same way, field by field. */
export function mergeFields(base: Readonly<Record<string, unknown>>, over: Readonly<Record<string, unknown>>): Record<string, unknown> {
  const result: Record<string, unknown> = { ...base };
  for (const [key, value] of Object.entries(over)) {
    const existing = Object.hasOwn(result, key) ? result[key] : undefined;
    setOwn(result, key, isPlainObject(existing) && isPlainObject(value) ? mergeFields(existing, value) : value);
  }
  return result;
}

/** A new table: `later` entries replace `earlier` ones with the same key. */
export function layer<T>(earlier: Readonly<Record<string, T>> | undefined, later: Readonly<Record<string, T>>): Record<string, T> {
  const result: Record<string, T> = {};
  for (const table of [earlier ?? {}, later]) {
    for (const [key, value] of Object.entries(table)) setOwn(result, key, value);
  }
  return result;
}

/** Applies the card corrections; table keys beginning with "_" are comments. */
export function applyCardOverrides(cards: Record<string, CardEntry>, overrides: CardOverrideTable): Record<string, CardEntry> {
  const result = { ...cards };
  for (const [id, override] of Object.entries(overrides)) {
    if (id.startsWith("_") || !isPlainObject(override)) continue;
    const base = Object.hasOwn(result, id) ? (result[id] as unknown as Record<string, unknown>) : {};
    setOwn(result, id, mergeFields(base, override));
  }
  return result;
}
