/**
 * The client's own diagnostic log, kept in local storage so it survives
 * reloads, can be exported to a file and travels with the storage backup.
 */

import { isQuotaError } from "./storageQuota";

export const LOG_STORAGE_KEY = "zorv_logs";
/**
 * Measured in UTF-16 code units of the stored JSON text, which is what storage
 * quotas count. A fifth of a web view's whole quota (5 Mi code units): the log
 * must leave room for the sign-in and the upload records, and gives way to them
 * when storage runs full anyway (`writeWithLogAside`).
 */
export const MAX_LOG_CHARS = 1024 * 1024;

export type LogLevel = "INFO" | "WARN" | "ERROR";

export interface LogEntry {
  ts: string;
  level: LogLevel;
  prefix: string;
  message: string;
}

export interface Logger {
  info(...args: unknown[]): void;
  warn(...args: unknown[]): void;
  error(...args: unknown[]): void;
}

const TOKEN_PATTERN = /eyJ[A-Za-z0-9_-]+\.eyJ[A-Za-z0-9_-]+\.[A-Za-z0-9_-]+/g;

function isLogEntry(value: unknown): value is LogEntry {
  return typeof value === "object" && value !== null && typeof (value as LogEntry).message === "string";
}

let entries: LogEntry[] = [];

/**
 * Loads the stored log. One stored over the cap (an older version let it grow to the
 * whole quota) is cut down and written back at once, giving its room back before
 * the sign-in or an upload record needs it.
 */
function load(): void {
  let stored = 0;
  try {
    const text = localStorage.getItem(LOG_STORAGE_KEY);
    stored = text?.length ?? 0;
    const parsed: unknown = text ? JSON.parse(text) : [];
    entries = Array.isArray(parsed) ? parsed.filter(isLogEntry) : [];
  } catch {
    entries = [];
  }
  if (stored > MAX_LOG_CHARS && entries.length > 0) persist();
}

load();

/** Reloads the in-memory list from storage, as a fresh page load would. For tests. */
export function reloadLogsFromStorage(): void {
  load();
}

function argumentText(arg: unknown): string {
  if (arg instanceof Error) return `${arg.message}\n${arg.stack ?? ""}`;
  if (typeof arg === "object" && arg !== null) {
    try {
      return JSON.stringify(arg);
    } catch {
      return String(arg);
    }
  }
  if (arg === null) return "null";
  return String(arg);
}

export function redactTokens(text: string): string {
  return text.replace(TOKEN_PATTERN, "[REDACTED_TOKEN]");
}

/** Drops the older half of the entries (at least one), in memory as in what is written next. */
function dropOlderHalf(): void {
  entries.splice(0, Math.ceil(entries.length / 2));
}

/**
 * The list's text once the oldest entries that pass the cap are gone, one at a
 * time, the last entry always kept. Each one's length is measured once: a log
 * brought along far over the cap is cut down in one pass.
 */
function cappedText(): string {
  const text = JSON.stringify(entries);
  let length = text.length;
  let drop = 0;
  while (length > MAX_LOG_CHARS && entries.length - drop > 1) {
    length -= JSON.stringify(entries[drop]).length + 1; // the entry and the comma after it
    drop++;
  }
  if (drop === 0) return text;
  entries.splice(0, drop);
  return JSON.stringify(entries);
}

function persist(): void {
  let text = cappedText();
  for (;;) {
    try {
      localStorage.setItem(LOG_STORAGE_KEY, text);
      return;
    } catch (err) {
      // Unavailable storage: the entries stay in memory and the next append retries.
      // A full one: the log is what gives way, down to its newest entry.
      if (!isQuotaError(err) || entries.length <= 1) return;
      dropOlderHalf();
      text = JSON.stringify(entries);
    }
  }
}

/**
 * Tries again, with the stored log out of the way, a write of another key that
 * the storage quota refused (`write` throws when refused again). When the write
 * goes in, the log keeps as many of its newest entries as still fit (in memory
 * too, so the stored copy stays the list); when not even that helps, the log is
 * put back as it was. True when the write went in.
 */
export function writeWithLogAside(write: () => void): boolean {
  let stored: string | null;
  try {
    stored = localStorage.getItem(LOG_STORAGE_KEY);
    if (stored === null) return false;
    localStorage.removeItem(LOG_STORAGE_KEY);
  } catch {
    return false;
  }
  try {
    write();
  } catch {
    try {
      // The room the log had is still there: nothing else was written meanwhile.
      localStorage.setItem(LOG_STORAGE_KEY, stored);
    } catch {
      // Unavailable storage: the log stays in memory and the next append writes it.
    }
    return false;
  }
  persist();
  return true;
}

function append(level: LogLevel, prefix: string, args: unknown[]): void {
  try {
    const message = redactTokens(args.map(argumentText).join(" "));
    entries.push({ ts: new Date().toISOString(), level, prefix, message });
    persist();
  } catch {
    // Logging must never fail its caller.
  }
}

export function createLogger(prefix: string): Logger {
  const tag = `[${prefix}]`;
  return {
    info: (...args) => {
      console.info(tag, ...args);
      append("INFO", prefix, args);
    },
    warn: (...args) => {
      console.warn(tag, ...args);
      append("WARN", prefix, args);
    },
    error: (...args) => {
      console.error(tag, ...args);
      append("ERROR", prefix, args);
    },
  };
}

export function getLogs(): LogEntry[] {
  return entries.map((e) => ({ ...e }));
}

export function formatLogsForExport(): string {
  if (entries.length === 0) return "No logs recorded.";
  return entries.map((e) => `[${e.ts}] ${e.level.padEnd(5, " ")} [${e.prefix}] ${e.message}`).join("\n");
}

/** The default file name of an exported log: the current UTC date keeps names sortable. */
export function logExportFileName(now: Date = new Date()): string {
  return `zorv-logs-${now.toISOString().slice(0, 10)}.txt`;
}

let globalLogger: Logger | undefined;

/** Records uncaught errors and unhandled rejections; errors in handlers and promises land here. */
const BROWSER_NOTICES = /^ResizeObserver loop (completed with undelivered notifications|limit exceeded)\.?$/;

export function installGlobalErrorHandlers(target: Window = window): void {
  globalLogger ??= createLogger("Global");
  const log = globalLogger;
  target.addEventListener("error", (event: ErrorEvent) => {
    // The browser's notice that some size changes are handed to the observers a frame
    // later (a long jump through a virtual list sets it off) is no fault of the page.
    if (event.error == null && BROWSER_NOTICES.test(event.message ?? "")) return;
    const where = event.filename ? `at ${event.filename}:${event.lineno}:${event.colno}` : "";
    const stack = event.error instanceof Error ? (event.error.stack ?? "") : "";
    log.error(event.message || "Unknown error", where, stack);
  });
  target.addEventListener("unhandledrejection", (event: PromiseRejectionEvent) => {
    const reason: unknown = event.reason;
    if (reason instanceof Error) log.error("Unhandled promise rejection:", reason.message, reason.stack ?? "");
    else log.error("Unhandled promise rejection:", String(reason));
  });
}
