/**
 * The client's own diagnostic log, kept in local storage so it survives
 * reloads, can be exported to a file and travels with the storage backup.
 */

export const LOG_STORAGE_KEY = "zorv_logs";
/** Measured in UTF-16 code units of the stored JSON text, which is what storage quotas count. */
export const MAX_LOG_CHARS = 5 * 1024 * 1024;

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

function loadEntries(): LogEntry[] {
  try {
    const text = localStorage.getItem(LOG_STORAGE_KEY);
    if (!text) return [];
    const parsed: unknown = JSON.parse(text);
    return Array.isArray(parsed) ? parsed.filter(isLogEntry) : [];
  } catch {
    return [];
  }
}

let entries: LogEntry[] = loadEntries();

/** Reloads the in-memory list from storage, as a fresh page load would. For tests. */
export function reloadLogsFromStorage(): void {
  entries = loadEntries();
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

function persist(): void {
  let text = JSON.stringify(entries);
  while (text.length > MAX_LOG_CHARS && entries.length > 1) {
    entries.shift();
    text = JSON.stringify(entries);
  }
  try {
    localStorage.setItem(LOG_STORAGE_KEY, text);
  } catch {
    // Full or unavailable storage: the entry stays in memory and the next append retries.
  }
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
