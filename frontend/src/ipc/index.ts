import { CHANNEL_EVENT, closeAllChannels, deliverChannelMessage, openChannels } from "./channel";
import { selectTransport } from "./select";
import type { EventCallback, Transport, UnlistenFn } from "./types";

export type { EventCallback, IpcEvent, Transport, UnlistenFn } from "./types";
export { Channel, CHANNEL_EVENT } from "./channel";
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
  if (event === CHANNEL_EVENT) {
    deliverChannelMessage(payload);
    return;
  }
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
  closeAllChannels();
}

/** Transports that stream events (the devserver's) start doing so on first need. */
function ensureConnected(t: Transport): void {
  if (connected) return;
  connected = true;
  t.connect?.(dispatch);
}

/**
 * Calls a backend command. Rejects with the backend's failure exactly as it
 * was sent (for the application's commands, a plain message string).
 */
export function invoke<T>(name: string, args: Record<string, unknown> = {}): Promise<T> {
  const closeChannels = openChannels(args);
  let pending: Promise<unknown>;
  try {
    const t = current();
    // A channel's messages travel as events, so they need the event stream.
    if (closeChannels) ensureConnected(t);
    pending = t.invoke(name, args);
  } catch (err) {
    pending = Promise.reject(err);
  }
  return (closeChannels ? pending.finally(closeChannels) : pending) as Promise<T>;
}

/** Subscribes to an event; resolves, once the backend knows, with the way to unsubscribe. */
export async function listen<T>(event: string, cb: EventCallback<T>): Promise<UnlistenFn> {
  const t = current();
  ensureConnected(t);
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
