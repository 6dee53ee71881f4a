import type { EventSink, Transport } from "./types";

export type FakeHandler = (args: Record<string, unknown>) => unknown | Promise<unknown>;

export interface FakeCall {
  cmd: string;
  args: Record<string, unknown>;
}

export interface FakeTransport extends Transport {
  /** Every call received, in order, with its arguments as the backend would see them. */
  readonly calls: FakeCall[];
  /** Pushes an event as the backend would. */
  fire(event: string, payload?: unknown): void;
  /** The handler ids registered through "plugin:event|listen" for an event, in order. */
  listening(event: string): number[];
}

// Arguments and results cross the real bridge as JSON; doing the same here
// makes a test fail when a page passes or expects something JSON cannot carry.
function throughJson<T>(value: T): T {
  return value === undefined ? (null as T) : (JSON.parse(JSON.stringify(value)) as T);
}

/**
 * An in-memory backend for unit tests. Handlers answer by returning a value and
 * fail by throwing; a thrown string reaches the caller unchanged, the way the
 * real backend's messages do. The event commands are built in, so listen,
 * unlisten and emit behave as they do against the real backend.
 */
export function createFakeTransport(handlers: Record<string, FakeHandler> = {}): FakeTransport {
  const calls: FakeCall[] = [];
  const registrations = new Map<number, string>();
  let sink: EventSink | undefined;

  const builtins: Record<string, FakeHandler> = {
    "plugin:event|listen": (args) => {
      registrations.set(Number(args.handler), String(args.event));
      return Number(args.handler);
    },
    "plugin:event|unlisten": (args) => {
      registrations.delete(Number(args.eventId));
      return null;
    },
    "plugin:event|emit": (args) => {
      sink?.(String(args.event), args.payload ?? null);
      return null;
    },
  };

  return {
    calls,
    async invoke(cmd, args) {
      const sent = throughJson(args);
      calls.push({ cmd, args: sent });
      const handler = Object.hasOwn(handlers, cmd) ? handlers[cmd] : builtins[cmd];
      if (!handler) throw `Command ${cmd} not found`;
      try {
        return throughJson(await handler(sent));
      } catch (err) {
        throw err instanceof Error ? err.message : err;
      }
    },
    connect(s) {
      sink = s;
    },
    fire(event, payload = null) {
      sink?.(event, throughJson(payload));
    },
    listening(event) {
      return [...registrations].filter(([, name]) => name === event).map(([id]) => id);
    },
  };
}
