import type { Groups } from "./types";

function isPlainObject(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** One language's "ui" groups: extra's groups over base's, merged one level deep. */
export function mergeResources(base: Record<string, unknown>, extra: Record<string, unknown>): Record<string, unknown> {
  const merged: Record<string, unknown> = { ...base };
  for (const [group, value] of Object.entries(extra)) {
    const existing = merged[group];
    merged[group] = isPlainObject(existing) && isPlainObject(value) ? { ...existing, ...value } : value;
  }
  return merged;
}

/** Turns the single-brace placeholders of the achievements strings into the instance's "{{name}}". */
export function convertPlaceholders(strings: Record<string, string>): Record<string, string> {
  const converted: Record<string, string> = {};
  for (const [key, value] of Object.entries(strings)) {
    converted[key] = value.replace(/\{(\w+)\}/g, "{{$1}}");
  }
  return converted;
}

export type { Groups };
