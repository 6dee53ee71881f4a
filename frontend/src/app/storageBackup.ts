import { useEffect, useRef } from "react";
import { invoke } from "../ipc";
import { createWriteBehind } from "./writeBehind";

/**
 * The web view's storage lives in a folder that the start-up guard deletes
 * after repeated failed starts. Mirroring our keys into a file the backend
 * keeps beside its settings lets the user keep sign-in, language and
 * preferences through that.
 */
export const BACKUP_KEY_PREFIXES = ["zorv_", "sb-"] as const;

export function isBackedUpKey(key: string): boolean {
  return BACKUP_KEY_PREFIXES.some((prefix) => key.startsWith(prefix));
}

export function collectBackedUpStorage(): Record<string, string> {
  const data: Record<string, string> = {};
  for (let i = 0; i < localStorage.length; i++) {
    const key = localStorage.key(i);
    if (key === null || !isBackedUpKey(key)) continue;
    const value = localStorage.getItem(key);
    if (value !== null) data[key] = value;
  }
  return data;
}

/** Set once this page clears the storage on purpose; the page reloads right after. */
let mirrorFrozen = false;

function saveMirror(): Promise<void> {
  if (mirrorFrozen) return Promise.resolve();
  return invoke("save_local_storage", { data: collectBackedUpStorage() }).then(
    () => {},
    (err: unknown) => console.warn("[storage-backup] flush failed:", err),
  );
}

/**
 * Every change of a mirrored key would send the whole mirrored set, megabytes
 * with the community caches: an upload batch that marks run after run would
 * spend its time writing the mirror. A burst of changes is written once, with
 * the state as it then is, at most a tenth of the time.
 */
const mirrorWrites = () => createWriteBehind(saveMirror, { minDelayMs: 500, share: 0.1 });
let pending = mirrorWrites();

/**
 * Writes the changes still waiting to the mirror and resolves once the backend
 * has them: the close protocol waits for it before the window quits.
 */
export function writePendingBackup(): Promise<void> {
  return pending.flush();
}

/** Sends the whole mirrored set now (after the write under way), without waiting for the answer. */
export function flushStorageBackup(): void {
  pending.changed();
  void pending.flush();
}

/** Writes back every mirrored key the browser lacks; a value already present always wins. */
export async function restoreStorageBackup(): Promise<number> {
  try {
    const mirror = await invoke<Record<string, unknown> | null>("load_local_storage");
    let restored = 0;
    for (const [key, value] of Object.entries(mirror ?? {})) {
      if (localStorage.getItem(key) !== null || value === null || value === undefined) continue;
      localStorage.setItem(key, typeof value === "string" ? value : JSON.stringify(value));
      restored++;
    }
    if (restored > 0) console.info(`[storage-backup] Restored ${restored} keys from backup`);
    return restored;
  } catch (err) {
    console.warn("[storage-backup] restore failed:", err);
    return 0;
  }
}

let unwrap: (() => void) | undefined;

/**
 * Mirrors every change of a mirrored key of the local storage (see `pending`).
 * The methods live on Storage.prototype, so the wrapper checks which storage
 * it was called on: session storage and page keys ("zorv:") send nothing.
 * When the page goes away (a reload, the window closing) what is still
 * waiting is sent at once.
 */
export function installStorageWrappers(): void {
  if (unwrap) return;
  const proto = Storage.prototype;
  const { setItem, removeItem, clear } = proto;
  const leaving = () => pending.sendNow();
  window.addEventListener("pagehide", leaving);
  unwrap = () => {
    Object.assign(proto, { setItem, removeItem, clear });
    window.removeEventListener("pagehide", leaving);
    unwrap = undefined;
  };
  proto.setItem = function (this: Storage, key: string, value: string) {
    setItem.call(this, key, value);
    if (this === window.localStorage && isBackedUpKey(String(key))) pending.changed();
  };
  proto.removeItem = function (this: Storage, key: string) {
    removeItem.call(this, key);
    if (this === window.localStorage && isBackedUpKey(String(key))) pending.changed();
  };
  proto.clear = function (this: Storage) {
    clear.call(this);
    if (this === window.localStorage) pending.changed();
  };
}

/**
 * Empties the local storage but keeps the backup file as it is, and puts the
 * mirrored keys (language, sidebar, sign-in) straight back from it, so they
 * are in place before the reload that follows: restored only at the next
 * start, they would lose the race against the defaults the first render
 * writes. A clear made anywhere else is mirrored as usual. Until the reload
 * nothing is mirrored any more: a key written meanwhile would replace the file.
 */
export async function clearLocalStorageKeepingBackup(): Promise<void> {
  mirrorFrozen = true;
  try {
    localStorage.clear();
  } catch (err) {
    mirrorFrozen = false;
    throw err;
  }
  await restoreStorageBackup();
}

/** Runs the restore, reports the start, mirrors, and reloads once when anything came back. */
export async function runStorageBackup(reload: () => void = () => window.location.reload()): Promise<void> {
  const restored = await restoreStorageBackup();
  invoke("mark_startup_success").catch(() => {});
  flushStorageBackup();
  installStorageWrappers();
  if (restored > 0) reload();
}

let startedThisPage = false;

export function useStorageBackup(): void {
  const started = useRef(false);
  useEffect(() => {
    // Strict mode runs effects twice, and the work belongs to the page load, not the component.
    if (started.current || startedThisPage) return;
    started.current = true;
    startedThisPage = true;
    void runStorageBackup();
  }, []);
}

/** Removes the wrappers and forgets that this page load already ran the backup. For tests. */
export function resetStorageBackupForTests(): void {
  unwrap?.();
  pending.cancel();
  pending = mirrorWrites();
  startedThisPage = false;
  mirrorFrozen = false;
}
