import { beforeEach, describe, expect, it, vi } from "vitest";
import { fillStorageWithLog, STORAGE_QUOTA } from "../test/fullStorage";
import { LOG_STORAGE_KEY, MAX_LOG_CHARS, getLogs, reloadLogsFromStorage, type LogEntry } from "./logStore";
import { writeStored } from "./storageWrite";

const storedLog = () => localStorage.getItem(LOG_STORAGE_KEY);
// The community caches fill what the log at its cap leaves.
const fullStorage = () => fillStorageWithLog({ besides: STORAGE_QUOTA - MAX_LOG_CHARS });

describe("writeStored on a full storage", () => {
  beforeEach(() => {
    localStorage.clear();
    reloadLogsFromStorage();
    vi.spyOn(console, "error").mockImplementation(() => {});
  });

  it("stores the value, the log giving way: it keeps its newest entries, in storage as in memory", () => {
    const entries = fullStorage();
    const session = JSON.stringify({ access_token: "a".repeat(800), user: { id: "u1" } });
    expect(writeStored("sb-127-auth-token", session)).toBe(true);
    expect(localStorage.getItem("sb-127-auth-token")).toBe(session);

    const kept = JSON.parse(storedLog()!) as unknown[];
    expect(kept.length).toBeGreaterThan(0);
    expect(kept).toEqual(entries.slice(-kept.length));
    expect(getLogs()).toEqual(kept);
    expect(console.error).not.toHaveBeenCalled();
  });

  it.each([
    ["a caller with a smaller value to try next", "small", false, 0],
    ["a value that would not fit even without the log", "x".repeat(STORAGE_QUOTA), true, 1],
  ])("keeps the log for %s", (_name, text, report, logged) => {
    const newest = fullStorage().at(-1)!;
    expect(writeStored("zorv_value", text, report)).toBe(false);
    expect(writeStored("zorv_value", text, report)).toBe(false);
    expect(localStorage.getItem("zorv_value")).toBeNull();
    const kept = JSON.parse(storedLog()!) as LogEntry[];
    expect(kept.some((e) => e.message === newest.message)).toBe(true);
    // A refusal is logged once, however often the page tries.
    const refusals = kept.filter((e) => e.message.startsWith("Storing zorv_value failed"));
    expect(refusals).toHaveLength(logged);
  });
});
