import { describe, expect, it, vi } from "vitest";
import { createWebKitTransport } from "./webkit";

function transportReplying(reply: unknown | (() => Promise<unknown>)) {
  const postMessage = vi.fn((_msg: string) => (typeof reply === "function" ? (reply as () => Promise<unknown>)() : Promise.resolve(reply)));
  return { postMessage, transport: createWebKitTransport({ postMessage }) };
}

async function outcome(p: Promise<unknown>): Promise<{ value?: unknown; error?: unknown }> {
  return p.then(
    (value) => ({ value }),
    (error: unknown) => ({ error }),
  );
}

describe("WebKit transport", () => {
  it("posts the command as JSON text and resolves with the reply's value", async () => {
    const { postMessage, transport } = transportReplying('{"ok":true,"value":{"runs":[1,2]}}');
    await expect(transport.invoke("get_runs_page", { filter: null })).resolves.toEqual({ runs: [1, 2] });
    expect(JSON.parse(postMessage.mock.calls[0]![0])).toEqual({ cmd: "get_runs_page", args: { filter: null } });
  });

  it.each([
    ["the backend's message unchanged", '{"ok":false,"error":"Steam ID not found"}', "Steam ID not found"],
    ["a structured error unchanged", '{"ok":false,"error":{"kind":"denied"}}', { kind: "denied" }],
    ["a message for a reply that is not JSON", "<html>", "Malformed reply to cmd: <html>"],
    ["a message for a reply without ok", '{"value":1}', "Malformed reply to cmd"],
  ])("rejects with %s", async (_label, reply, error) => {
    const { transport } = transportReplying(reply);
    expect(await outcome(transport.invoke("cmd", {}))).toEqual({ error });
  });

  it("turns a failure of the message channel into a message string", async () => {
    const { transport } = transportReplying(() => Promise.reject(new Error("handler gone")));
    expect(await outcome(transport.invoke("cmd", {}))).toEqual({ error: "handler gone" });
  });
});
