import { describe, expect, it, vi } from "vitest";
import { createHttpTransport } from "./http";

function respond(status: number, body: string, statusText = "") {
  return vi.fn(async (_url: RequestInfo | URL, _init?: RequestInit) => new Response(body, { status, statusText }));
}

async function rejection(p: Promise<unknown>): Promise<unknown> {
  return p.then(
    () => {
      throw new Error("expected the call to fail");
    },
    (e: unknown) => e,
  );
}

describe("HTTP transport: calls", () => {
  it("posts the arguments to /ipc/<name> with the token and resolves with the JSON result", async () => {
    const fetch = respond(200, '{"status":"ready","run_count":3}');
    const t = createHttpTransport({ token: "tok 1", fetch });
    await expect(t.invoke("plugin:event|listen", { event: "runs-updated", handler: 4 })).resolves.toEqual({
      status: "ready",
      run_count: 3,
    });
    const [url, init] = fetch.mock.calls[0]!;
    expect(url).toBe("/ipc/plugin%3Aevent%7Clisten");
    expect(init?.method).toBe("POST");
    expect(new Headers(init?.headers).get("X-Zorv-Token")).toBe("tok 1");
    expect(JSON.parse(String(init?.body))).toEqual({ event: "runs-updated", handler: 4 });
  });

  it("resolves an empty 200 body as null", async () => {
    await expect(createHttpTransport({ token: "t", fetch: respond(200, "") }).invoke("force_quit", {})).resolves.toBeNull();
  });

  it("rejects a 400 with the backend's message string exactly", async () => {
    const msg = 'Failed to read config: expected "," at line 1';
    const t = createHttpTransport({ token: "t", fetch: respond(400, JSON.stringify(msg)) });
    expect(await rejection(t.invoke("initialize", {}))).toBe(msg);
  });

  it.each([
    [403, "", /403.*token/],
    [500, "boom", /HTTP 500 boom/],
    [200, "not json", /Malformed reply to cmd/],
  ])("rejects status %i with a descriptive string", async (status, body, pattern) => {
    const err = await rejection(createHttpTransport({ token: "t", fetch: respond(status, body) }).invoke("cmd", {}));
    expect(typeof err).toBe("string");
    expect(err).toMatch(pattern);
  });

  it("rejects with a string when the server cannot be reached", async () => {
    const fetch = vi.fn(async () => {
      throw new TypeError("Failed to fetch");
    });
    expect(await rejection(createHttpTransport({ token: "t", fetch }).invoke("get_platform", {}))).toBe(
      "Cannot reach the backend for get_platform: Failed to fetch",
    );
  });
});

class FakeEventSource {
  static opened: FakeEventSource[] = [];
  onmessage: ((e: MessageEvent) => void) | null = null;
  closed = false;
  readonly url: string;
  constructor(url: string) {
    this.url = url;
    FakeEventSource.opened.push(this);
  }
  close() {
    this.closed = true;
  }
  deliver(data: string) {
    this.onmessage?.(new MessageEvent("message", { data }));
  }
}

describe("HTTP transport: events", () => {
  it("opens one event stream with the token and hands each well-formed message to the sink", () => {
    FakeEventSource.opened = [];
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const t = createHttpTransport({
      token: "a&b",
      fetch: respond(200, "null"),
      EventSource: FakeEventSource as unknown as typeof EventSource,
    });
    const sink = vi.fn();
    t.connect?.(sink);
    t.connect?.(sink);
    expect(FakeEventSource.opened.map((s) => s.url)).toEqual(["/events?token=a%26b"]);

    const stream = FakeEventSource.opened[0]!;
    stream.deliver('{"event":"runs-updated","payload":null}');
    stream.deliver('{"event":"oauth-callback","payload":"xyz"}');
    stream.deliver("not json");
    stream.deliver('{"payload":1}');

    expect(sink.mock.calls).toEqual([
      ["runs-updated", null],
      ["oauth-callback", "xyz"],
    ]);
    expect(warn).toHaveBeenCalledTimes(2);

    t.close?.();
    expect(stream.closed).toBe(true);
  });
});
