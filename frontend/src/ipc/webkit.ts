import { describeFailure } from "./describe";
import type { Transport } from "./types";

/** The script message handler the native window registers under the name "zorv". */
export interface WebKitMessageHandler {
  postMessage(message: string): Promise<unknown>;
}

type Reply = { ok: true; value: unknown } | { ok: false; error: unknown };

function parseReply(cmd: string, raw: unknown): Reply {
  let reply: unknown = raw;
  if (typeof raw === "string") {
    try {
      reply = JSON.parse(raw);
    } catch {
      throw `Malformed reply to ${cmd}: ${raw.slice(0, 200)}`;
    }
  }
  if (reply === null || typeof reply !== "object" || typeof (reply as { ok?: unknown }).ok !== "boolean") {
    throw `Malformed reply to ${cmd}`;
  }
  return reply as Reply;
}

/**
 * Calls go through the window's script message handler, whose reply is a JSON
 * text. Events arrive separately through `window.__ZORV_IPC__.dispatchEvent`,
 * which the native side calls directly, so this transport needs no connect step.
 */
export function createWebKitTransport(handler: WebKitMessageHandler): Transport {
  return {
    async invoke(cmd, args) {
      let raw: unknown;
      try {
        raw = await handler.postMessage(JSON.stringify({ cmd, args }));
      } catch (err) {
        throw describeFailure(err);
      }
      const reply = parseReply(cmd, raw);
      if (!reply.ok) throw reply.error;
      return reply.value;
    },
  };
}

/** The handler when the page runs inside the native window, else undefined. */
export function findWebKitHandler(win: Window): WebKitMessageHandler | undefined {
  return (win as WindowWithWebKit).webkit?.messageHandlers?.zorv;
}

interface WindowWithWebKit extends Window {
  webkit?: { messageHandlers?: { zorv?: WebKitMessageHandler } };
}
