import { selectTransport } from "./select";
import type { EventCallback, Transport, UnlistenFn } from "./types";

export type { EventCallback, IpcEvent, Transport, UnlistenFn } from "./types";
export { describeFailure } from "./describe";
export { createFakeTransport } from "./fake";
export type { FakeCall, FakeHandler, FakeTransport } from "./fake";
export { createHttpTransport } from "./http";
export { createWebKitTransport } from "./webkit";

interface Listener {
  event: string;
  cb: EventCallback<unknown>;
}

let transport: Transport | undefined;
let connected = false;
let nextHandlerId = 1;
const listeners = new Map<number, Listener>();

function current(): Transport {
  transport ??= selectTransport(window);
  return transport;
}

function dispatch(event: string, payload: unknown): void {
  // Copy first: a callback may unlisten (itself or others) while we iterate.
  for (const { event: name, cb } of [...listeners.values()]) {
    if (name !== event) continue;
    try {
      cb({ event, payload });
    } catch (err) {
      console.error(`[ipc] listener for "${event}" failed`, err);
    }
  }
}

declare global {
  interface Window {
    __ZORV_IPC__?: { dispatchEvent(event: string, payload: unknown): void };
  }
}

// The native window pushes events by calling this entry point directly.
if (typeof window !== "undefined") {
  window.__ZORV_IPC__ = { dispatchEvent: dispatch };
}

/**
 * Replaces the transport (tests, or a host that wants to choose). Local
 * listeners are dropped: their backend registrations belonged to the old one.
 */
export function setTransport(t: Transport): void {
  transport?.close?.();
  transport = t;
  connected = false;
  listeners.clear();
}

/**
 * Calls a backend command. Rejects with the backend's failure exactly as it
 * was sent (for the application's commands, a plain message string).
 */
export function invoke<T>(name: string, args: Record<string, unknown> = {}): Promise<T> {
  try {
    return current().invoke(name, args) as Promise<T>;
  } catch (err) {
    return Promise.reject(err);
  }
}

/** Subscribes to an event; resolves, once the backend knows, with the way to unsubscribe. */
export async function listen<T>(event: string, cb: EventCallback<T>): Promise<UnlistenFn> {
  const t = current();
  if (!connected) {
    connected = true;
    t.connect?.(dispatch);
  }
  const id = nextHandlerId++;
  listeners.set(id, { event, cb: cb as EventCallback<unknown> });
  try {
    await t.invoke("plugin:event|listen", { event, handler: id });
  } catch (err) {
    listeners.delete(id);
    throw err;
  }
  return () => {
    if (!listeners.delete(id)) return;
    t.invoke("plugin:event|unlisten", { event, eventId: id }).catch((err: unknown) => {
      console.warn(`[ipc] unlisten "${event}" failed`, err);
    });
  };
}

/** Sends an event through the backend to every listener of that name. */
export async function emit(event: string, payload?: unknown): Promise<void> {
  await current().invoke("plugin:event|emit", { event, payload: payload ?? null });
}
