import type { RegistryGate } from "./types";

export type VersionTuple = readonly [number, number, number];

const VERSION = /^v?(\d+)\.(\d+)\.(\d+)$/;

/** [major, minor, patch] of "v1.2.3" or "1.2.3"; null for anything else. */
export function parseVersion(text: unknown): VersionTuple | null {
  if (typeof text !== "string") return null;
  const match = VERSION.exec(text);
  if (!match) return null;
  return [Number(match[1]), Number(match[2]), Number(match[3])];
}

export function compareVersionTuples(a: VersionTuple, b: VersionTuple): -1 | 0 | 1 {
  for (let i = 0; i < 3; i++) {
    if (a[i]! < b[i]!) return -1;
    if (a[i]! > b[i]!) return 1;
  }
  return 0;
}

/**
 * Whether a registry entry exists in a build. `since` is inclusive, `until` exclusive;
 * a build or bound we cannot read never hides an entry.
 */
export function isAvailableInBuild(entry: RegistryGate, buildId?: string | null): boolean {
  if (entry.since === undefined && entry.until === undefined) return true;
  const build = parseVersion(buildId);
  if (!build) return true;
  const since = parseVersion(entry.since);
  if (since && compareVersionTuples(build, since) < 0) return false;
  const until = parseVersion(entry.until);
  if (until && compareVersionTuples(build, until) >= 0) return false;
  return true;
}

/** The id that replaces an entry in a build, or null while the entry still holds. */
export function renamedIdFor(entry: RegistryGate | undefined, buildId?: string | null): string | null {
  if (!entry?.renamedTo || !entry.until) return null;
  const build = parseVersion(buildId);
  const until = parseVersion(entry.until);
  if (!build || !until || compareVersionTuples(build, until) < 0) return null;
  return entry.renamedTo;
}
