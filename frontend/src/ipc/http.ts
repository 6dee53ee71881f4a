import { describeFailure } from "./describe";
import type { EventSink, Transport } from "./types";

export interface HttpTransportOptions {
  /** The per-start token the devserver printed; required on every request. */
  token: string;
  /** Prefix for the devserver's paths; empty means the page's own origin. */
  baseUrl?: string;
  fetch?: typeof fetch;
  EventSource?: typeof EventSource;
}

async function readBody(res: Response): Promise<unknown> {
  const text = await res.text();
  try {
    return JSON.parse(text);
  } catch {
    return text;
  }
}

/**
 * Talks to zorv-devserver: one POST per command, Server-Sent Events for the
 * backend's events. A 400 carries the command's own failure message as a JSON
 * string; every other non-200 answer is the server refusing the request.
 */
export function createHttpTransport(options: HttpTransportOptions): Transport {
  const base = options.baseUrl ?? "";
  const doFetch = options.fetch ?? globalThis.fetch.bind(globalThis);
  const ES = options.EventSource ?? globalThis.EventSource;
  let source: EventSource | undefined;

  return {
    async invoke(cmd, args) {
      let res: Response;
      try {
        res = await doFetch(`${base}/ipc/${encodeURIComponent(cmd)}`, {
          method: "POST",
          headers: { "Content-Type": "application/json", "X-Zorv-Token": options.token },
          body: JSON.stringify(args),
        });
      } catch (err) {
        throw `Cannot reach the backend for ${cmd}: ${describeFailure(err)}`;
      }
      if (res.status === 200) {
        const text = await res.text();
        if (text === "") return null;
        try {
          return JSON.parse(text);
        } catch {
          throw `Malformed reply to ${cmd}: ${text.slice(0, 200)}`;
        }
      }
      if (res.status === 400) throw await readBody(res);
      if (res.status === 403) throw `Backend refused ${cmd} (403): the access token is missing or wrong`;
      const detail = (await res.text().catch(() => "")).trim();
      throw `Backend failed ${cmd}: HTTP ${res.status}${detail ? ` ${detail.slice(0, 200)}` : ""}`;
    },

    connect(sink: EventSink) {
      if (source || !ES) return;
      source = new ES(`${base}/events?token=${encodeURIComponent(options.token)}`);
      source.onmessage = (msg: MessageEvent) => {
        let data: unknown;
        try {
          data = JSON.parse(String(msg.data));
        } catch {
          console.warn("[ipc] ignoring malformed event", msg.data);
          return;
        }
        if (data && typeof data === "object" && typeof (data as { event?: unknown }).event === "string") {
          const { event, payload } = data as { event: string; payload?: unknown };
          sink(event, payload ?? null);
        } else {
          console.warn("[ipc] ignoring event without a name", msg.data);
        }
      };
    },

    close() {
      source?.close();
      source = undefined;
    },
  };
}

/** The devserver token from the page URL's query, if the page was opened with one. */
export function findDevserverToken(loc: Location): string | undefined {
  const token = new URLSearchParams(loc.search).get("token");
  return token ? token : undefined;
}
