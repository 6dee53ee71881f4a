/** The event name under which the backend pushes a message to one channel: payload {id, message}. */
export const CHANNEL_EVENT = "zorv://channel";

let nextChannelId = 1;
const openChannelsById = new Map<number, Channel<unknown>>();

/**
 * A stream of messages from the backend tied to one command call, such as the
 * progress of a download. Passed among the call's arguments it crosses the
 * bridge as its id; the backend then addresses its messages to that id.
 */
export class Channel<T> {
  readonly id: number = nextChannelId++;
  onmessage: (message: T) => void = () => {};

  toJSON(): { __zorvChannel: number } {
    return { __zorvChannel: this.id };
  }
}

/**
 * Makes the channels among a call's top-level arguments reachable for the
 * backend's messages. Answers how to close them again, or null when the call
 * carries none.
 */
export function openChannels(args: Record<string, unknown>): (() => void) | null {
  const channels = Object.values(args).filter((v): v is Channel<unknown> => v instanceof Channel);
  if (channels.length === 0) return null;
  for (const ch of channels) openChannelsById.set(ch.id, ch);
  return () => {
    for (const ch of channels) {
      if (openChannelsById.get(ch.id) === ch) openChannelsById.delete(ch.id);
    }
  };
}

/**
 * Hands a message to its channel. Messages for a channel whose call has
 * already settled are dropped: nobody waits for them any more.
 */
export function deliverChannelMessage(payload: unknown): void {
  if (payload === null || typeof payload !== "object") {
    console.warn("[ipc] ignoring a channel message without an id", payload);
    return;
  }
  const { id, message } = payload as { id?: unknown; message?: unknown };
  if (typeof id !== "number") {
    console.warn("[ipc] ignoring a channel message without an id", payload);
    return;
  }
  const channel = openChannelsById.get(id);
  if (!channel) return;
  try {
    channel.onmessage(message);
  } catch (err) {
    console.error(`[ipc] channel ${id} handler failed`, err);
  }
}

/** Forgets every open channel (the transport they were opened on is gone). */
export function closeAllChannels(): void {
  openChannelsById.clear();
}

/** How many channels are open; for tests. */
export function openChannelCount(): number {
  return openChannelsById.size;
}
