import { writeStored } from "./storageWrite";

/**
 * Values the service cannot give back (the sign-in, the upload records) that
 * the storage refused even after everything else gave way: held here for the
 * rest of the page load, so the user stays signed in and a run the service
 * accepted is not sent again, and named to the page, which tells the user they
 * will not survive a restart. The next write that goes in stores them.
 */
const held = new Map<string, string>();
const watchers = new Set<() => void>();
let heldKeys: ReadonlySet<string> = new Set();

function heldChanged(): void {
  heldKeys = new Set(held.keys());
  for (const watcher of [...watchers]) watcher();
}

/** Stores the value, or holds it for the page load when the storage refuses it. */
export function keepValue(key: string, text: string): void {
  if (writeStored(key, text)) {
    if (held.delete(key)) heldChanged();
    return;
  }
  const known = held.has(key);
  held.set(key, text);
  if (!known) heldChanged();
}

/** The value as last kept: the one held for the page when the storage refused it. */
export function readKeptValue(key: string): string | null {
  return held.get(key) ?? localStorage.getItem(key);
}

export function removeKeptValue(key: string): void {
  localStorage.removeItem(key);
  if (held.delete(key)) heldChanged();
}

/** The keys whose values live only in this page load; a new set at every change. */
export function valuesHeldInMemory(): ReadonlySet<string> {
  return heldKeys;
}

export function onHeldValuesChange(watcher: () => void): () => void {
  watchers.add(watcher);
  return () => watchers.delete(watcher);
}

/** Forgets every held value, as a new page load would. For tests. */
export function resetKeptValuesForTests(): void {
  held.clear();
  heldChanged();
}
