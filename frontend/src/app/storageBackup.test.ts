import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createFakeTransport, setTransport, type FakeTransport } from "../ipc";
import { handleCloseRequest } from "./closeHandling";
import { resetPlatformCache } from "./hooks";
import {
  clearLocalStorageKeepingBackup,
  isBackedUpKey,
  resetStorageBackupForTests,
  restoreStorageBackup,
  runStorageBackup,
  writePendingBackup,
} from "./storageBackup";

const flush = () => new Promise((r) => setTimeout(r, 0));

function backend(mirror: unknown): FakeTransport {
  const fake = createFakeTransport({
    load_local_storage: () => {
      if (mirror instanceof Error) throw mirror.message;
      return mirror;
    },
    save_local_storage: () => null,
    mark_startup_success: () => null,
    get_platform: () => "linux",
    ack_close_request: () => null,
    force_quit: () => null,
  });
  setTransport(fake);
  return fake;
}

const saves = (fake: FakeTransport) => fake.calls.filter((c) => c.cmd === "save_local_storage").map((c) => c.args.data);

describe("storage backup", () => {
  beforeEach(() => {
    localStorage.clear();
    sessionStorage.clear();
    vi.spyOn(console, "info").mockImplementation(() => {});
    vi.spyOn(console, "warn").mockImplementation(() => {});
  });
  afterEach(() => {
    resetStorageBackupForTests();
    vi.useRealTimers();
  });

  it.each([
    ["zorv_language", true],
    ["sb-abc-auth-token", true],
    ["zorv:runs:columns", false],
    ["zorv-mention-hint-dismissed", false],
    ["Zorv_language", false],
    ["other", false],
  ])("mirrors %s: %s", (key, mirrored) => {
    expect(isBackedUpKey(key)).toBe(mirrored);
  });

  it("on a first start restores nothing, reports the start, writes the mirror and does not reload", async () => {
    const fake = backend({});
    localStorage.setItem("zorv_language", "de");
    localStorage.setItem("zorv:page", "x");
    const reload = vi.fn();
    await runStorageBackup(reload);
    expect(fake.calls.map((c) => c.cmd)).toEqual(["load_local_storage", "mark_startup_success", "save_local_storage"]);
    expect(saves(fake)).toEqual([{ zorv_language: "de" }]);
    expect(reload).not.toHaveBeenCalled();
  });

  it("restores missing keys, keeps the browser's value, and reloads once", async () => {
    const fake = backend({ zorv_language: "fr", zorv_sidebar_collapsed: "true", hand_edited: "1", zorv_logs: null });
    localStorage.setItem("zorv_language", "de");
    const reload = vi.fn();
    await runStorageBackup(reload);
    expect(localStorage.getItem("zorv_language")).toBe("de");
    expect(localStorage.getItem("zorv_sidebar_collapsed")).toBe("true");
    expect(localStorage.getItem("hand_edited")).toBe("1");
    expect(localStorage.getItem("zorv_logs")).toBeNull();
    expect(console.info).toHaveBeenCalledWith("[storage-backup] Restored 2 keys from backup");
    // The restore's own writes send nothing; one flush carries the merged state.
    expect(saves(fake)).toEqual([{ zorv_language: "de", zorv_sidebar_collapsed: "true" }]);
    expect(reload).toHaveBeenCalledTimes(1);
  });

  it("treats an unreadable mirror as nothing to restore and overwrites it", async () => {
    const fake = backend(new Error("Failed to parse local storage backup"));
    localStorage.setItem("zorv_more_open", "false");
    expect(await restoreStorageBackup()).toBe(0);
    expect(console.warn).toHaveBeenCalledWith("[storage-backup] restore failed:", "Failed to parse local storage backup");
    await runStorageBackup(vi.fn());
    expect(saves(fake)).toEqual([{ zorv_more_open: "false" }]);
  });

  it("after start, mirrors a burst of changes of mirrored local keys once, with the last state; other keys send nothing", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    const fake = backend({});
    await runStorageBackup(vi.fn());
    fake.calls.length = 0;

    localStorage.setItem("zorv:filters", "[]");
    sessionStorage.setItem("zorv_language", "x");
    sessionStorage.clear();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(saves(fake)).toEqual([]);

    for (let run = 0; run < 1500; run++) localStorage.setItem("zorv_uploaded_runs", `[${run}]`);
    localStorage.setItem("sb-x-auth-token", "t");
    localStorage.removeItem("zorv_uploaded_runs");
    expect(saves(fake)).toEqual([]);
    await vi.advanceTimersByTimeAsync(10_000);
    expect(saves(fake)).toEqual([{ "sb-x-auth-token": "t" }]);

    localStorage.clear();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(saves(fake)).toEqual([{ "sb-x-auth-token": "t" }, {}]);
    // The wrapped operations still do their job.
    expect(localStorage.length).toBe(0);
  });

  it("sends what still waits when the page goes away, and the close protocol writes it before quitting", async () => {
    const fake = backend({});
    await runStorageBackup(vi.fn());
    fake.calls.length = 0;
    localStorage.setItem("zorv_language", "ja");
    window.dispatchEvent(new Event("pagehide"));
    expect(saves(fake)).toEqual([{ zorv_language: "ja" }]);

    localStorage.setItem("zorv_language", "ko");
    fake.calls.length = 0;
    resetPlatformCache();
    expect(await handleCloseRequest()).toBe("quit");
    expect(fake.calls.map((c) => c.cmd).filter((c) => c !== "get_platform")).toEqual(["ack_close_request", "save_local_storage", "force_quit"]);
    expect(saves(fake).at(-1)).toEqual({ zorv_language: "ko" });
  });

  it("a clear that keeps the backup puts the mirrored keys back from it and leaves the file alone until the reload", async () => {
    const fake = backend({});
    localStorage.setItem("zorv_language", "fr");
    localStorage.setItem("sb-x-auth-token", "t");
    localStorage.setItem("zorv:page_columns", "[]");
    await runStorageBackup(vi.fn());
    const mirror = saves(fake).at(-1);
    expect(mirror).toEqual({ zorv_language: "fr", "sb-x-auth-token": "t" });
    fake.calls.length = 0;
    backend(mirror);

    await clearLocalStorageKeepingBackup();
    expect({ ...localStorage }).toEqual({ zorv_language: "fr", "sb-x-auth-token": "t" });
    // A write before the reload would otherwise replace the whole file.
    localStorage.setItem("zorv_sidebar_collapsed", "false");
    await writePendingBackup();
    expect(saves(fake)).toEqual([]);
  });

  it("warns when a flush fails and keeps working", async () => {
    const fake = createFakeTransport({ load_local_storage: () => ({}), mark_startup_success: () => null });
    setTransport(fake);
    await runStorageBackup(vi.fn());
    await flush();
    expect(console.warn).toHaveBeenCalledWith("[storage-backup] flush failed:", "Command save_local_storage not found");
  });
});
