import { beforeEach, describe, expect, it, vi } from "vitest";
import {
  LOG_STORAGE_KEY,
  MAX_LOG_CHARS,
  createLogger,
  formatLogsForExport,
  getLogs,
  installGlobalErrorHandlers,
  logExportFileName,
  reloadLogsFromStorage,
} from "./logStore";
import { fillStorageWithLog, STORAGE_QUOTA } from "../test/fullStorage";

const JWT = "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2lnbmF0dXJl";

function stored(): unknown[] {
  return JSON.parse(localStorage.getItem(LOG_STORAGE_KEY) ?? "[]") as unknown[];
}

describe("client log", () => {
  beforeEach(() => {
    localStorage.clear();
    reloadLogsFromStorage();
    vi.spyOn(console, "error").mockImplementation(() => {});
    vi.spyOn(console, "warn").mockImplementation(() => {});
    vi.spyOn(console, "info").mockImplementation(() => {});
  });

  it("starts empty and exports the empty notice", () => {
    expect(getLogs()).toEqual([]);
    expect(formatLogsForExport()).toBe("No logs recorded.");
  });

  it.each([
    ["unparsable text", "{not json"],
    ["a non-list", '{"a":1}'],
  ])("starts empty from %s in storage", (_name, text) => {
    localStorage.setItem(LOG_STORAGE_KEY, text);
    reloadLogsFromStorage();
    expect(getLogs()).toEqual([]);
  });

  it("writes to the console with the bracketed prefix and stores the entry", () => {
    createLogger("Supabase").warn("sync failed", 3);
    expect(console.warn).toHaveBeenCalledWith("[Supabase]", "sync failed", 3);
    const [entry] = getLogs();
    expect(entry).toMatchObject({ level: "WARN", prefix: "Supabase", message: "sync failed 3" });
    expect(entry?.ts).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    expect(Object.keys(entry ?? {})).toEqual(["ts", "level", "prefix", "message"]);
    expect(stored()).toEqual(getLogs());
  });

  it.each([
    ["an error without a stack", Object.assign(new Error("boom"), { stack: undefined }), "boom\n"],
    ["a cyclic object", (() => { const o: Record<string, unknown> = {}; o.self = o; return o; })(), "[object Object]"],
    ["null", null, "null"],
    ["an object", { a: [1, "x"] }, '{"a":[1,"x"]}'],
    ["two tokens", `a ${JWT} b ${JWT}`, "a [REDACTED_TOKEN] b [REDACTED_TOKEN]"],
    ["two segments only", "eyJhbGci.eyJzdWIi", "eyJhbGci.eyJzdWIi"],
    ["a token inside an object", { access_token: JWT }, '{"access_token":"[REDACTED_TOKEN]"}'],
  ])("turns %s into its message text", (_name, arg, message) => {
    createLogger("T").error(arg);
    expect(getLogs()[0]?.message).toBe(message);
  });

  it("keeps empty arguments when joining", () => {
    createLogger("T").info("a", "", "b");
    expect(getLogs()[0]?.message).toBe("a  b");
  });

  it("drops the oldest entries until the stored text fits, and never the last one", () => {
    const log = createLogger("T");
    const big = "x".repeat(0.4 * MAX_LOG_CHARS);
    log.info("first " + big);
    log.info("second " + big);
    log.info("third " + big);
    const messages = getLogs().map((e) => e.message.slice(0, 6));
    expect(messages).toEqual(["second", "third "]);
    expect(localStorage.getItem(LOG_STORAGE_KEY)!.length).toBeLessThanOrEqual(MAX_LOG_CHARS);

    log.info("huge " + "y".repeat(MAX_LOG_CHARS));
    expect(getLogs().map((e) => e.message.slice(0, 5))).toEqual(["huge "]);
  });

  it("keeps a list whose text is exactly at the cap", () => {
    const log = createLogger("T");
    log.info("a");
    const listWithFirst = JSON.stringify(getLogs()).length;
    // An entry like the first with an empty message, without the list's brackets.
    const emptyEntry = JSON.stringify([{ ...getLogs()[0], message: "" }]).length - 2;
    log.info("b".repeat(MAX_LOG_CHARS - listWithFirst - 1 - emptyEntry));
    expect(JSON.stringify(getLogs()).length).toBe(MAX_LOG_CHARS);
    expect(getLogs()).toHaveLength(2);
  });

  it("keeps the entry in memory when storage refuses it, and writes everything at the next append", () => {
    const log = createLogger("T");
    const setItem = vi.spyOn(Storage.prototype, "setItem").mockImplementationOnce(() => {
      throw new Error("QuotaExceededError");
    });
    expect(() => log.error("one")).not.toThrow();
    expect(getLogs()).toHaveLength(1);
    setItem.mockRestore();
    log.error("two");
    expect(stored()).toHaveLength(2);
  });

  it("cuts a log stored over the cap down to it as it loads, giving most of the storage back at once", () => {
    const entries = fillStorageWithLog();
    const kept = stored();
    expect(JSON.stringify(kept).length).toBeLessThanOrEqual(Math.min(MAX_LOG_CHARS, STORAGE_QUOTA / 4));
    expect(kept.length).toBeGreaterThan(0);
    expect(kept).toEqual(entries.slice(-kept.length));
    expect(getLogs()).toEqual(kept);
  });

  it("gives way itself when the quota refuses it: its older half goes until the rest fits, the newest entry kept", () => {
    localStorage.setItem("zorv_other", "x".repeat(STORAGE_QUOTA - 20_000));
    const log = createLogger("T");
    for (let i = 0; i < 40; i++) log.info(`#${i} `.padEnd(1000, "y"));
    expect(stored()).toEqual(getLogs());
    expect(getLogs().length).toBeGreaterThan(1);
    expect(getLogs().at(-1)?.message).toMatch(/^#39 /);
  });

  it("formats the export with padded levels and no trailing newline", () => {
    localStorage.setItem(
      LOG_STORAGE_KEY,
      JSON.stringify([
        { ts: "2026-03-24T10:15:30.123Z", level: "ERROR", prefix: "Global", message: "bad\n  at x" },
        { ts: "2026-03-24T10:15:31.000Z", level: "INFO", prefix: "Supabase", message: "ok" },
        { ts: "2026-03-24T10:15:32.000Z", level: "WARN", prefix: "Supabase", message: "hm" },
      ]),
    );
    reloadLogsFromStorage();
    expect(formatLogsForExport()).toBe(
      [
        "[2026-03-24T10:15:30.123Z] ERROR [Global] bad\n  at x",
        "[2026-03-24T10:15:31.000Z] INFO  [Supabase] ok",
        "[2026-03-24T10:15:32.000Z] WARN  [Supabase] hm",
      ].join("\n"),
    );
  });

  it("names the export file by the UTC date", () => {
    expect(logExportFileName(new Date("2026-01-02T23:30:00-05:00"))).toBe("zorv-logs-2026-01-03.txt");
  });

  it("records window errors and unhandled rejections under Global", () => {
    const target = new EventTarget() as unknown as Window;
    installGlobalErrorHandlers(target);
    target.dispatchEvent(new ErrorEvent("error", { message: "" }));
    const err = new Error("kaput");
    target.dispatchEvent(new ErrorEvent("error", { message: "Oops", filename: "app.js", lineno: 3, colno: 7, error: err }));
    const rejection = (reason: unknown) => Object.assign(new Event("unhandledrejection"), { reason });
    target.dispatchEvent(rejection(new Error("nope")));
    target.dispatchEvent(rejection(42));

    const messages = getLogs().map((e) => [e.prefix, e.level, e.message]);
    expect(messages[0]).toEqual(["Global", "ERROR", "Unknown error  "]);
    expect(messages[1]?.[2]).toBe(`Oops at app.js:3:7 ${err.stack}`);
    expect(messages[2]?.[2]).toMatch(/^Unhandled promise rejection: nope Error: nope/);
    expect(messages[3]?.[2]).toBe("Unhandled promise rejection: 42");
  });

  it("passes over the browser's notice of deferred resize notifications, not an error of that name", () => {
    const target = new EventTarget() as unknown as Window;
    installGlobalErrorHandlers(target);
    target.dispatchEvent(new ErrorEvent("error", { message: "ResizeObserver loop completed with undelivered notifications." }));
    target.dispatchEvent(new ErrorEvent("error", { message: "ResizeObserver loop limit exceeded" }));
    const thrown = new Error("ResizeObserver loop limit exceeded");
    target.dispatchEvent(new ErrorEvent("error", { message: thrown.message, error: thrown }));
    expect(getLogs().map((e) => e.message)).toEqual([`ResizeObserver loop limit exceeded  ${thrown.stack}`]);
  });
});
