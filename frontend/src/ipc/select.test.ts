import { afterEach, describe, expect, it, vi } from "vitest";
import { selectTransport } from "./select";

afterEach(() => {
  window.history.replaceState(null, "", "/");
  delete (window as { webkit?: unknown }).webkit;
});

describe("selectTransport", () => {
  it("uses the native message handler when the page runs in the window", async () => {
    const postMessage = vi.fn(async () => '{"ok":true,"value":"windows"}');
    (window as { webkit?: unknown }).webkit = { messageHandlers: { zorv: { postMessage } } };
    window.history.replaceState(null, "", "/?token=ignored");
    await expect(selectTransport(window).invoke("get_platform", {})).resolves.toBe("windows");
    expect(postMessage).toHaveBeenCalledOnce();
  });

  it("uses the devserver when the page URL carries a token", async () => {
    const fetch = vi.spyOn(globalThis, "fetch").mockResolvedValue(new Response('"installed"', { status: 200 }));
    window.history.replaceState(null, "", "/?token=abc#/stats");
    await expect(selectTransport(window).invoke("get_app_environment", {})).resolves.toBe("installed");
    expect(new Headers(fetch.mock.calls[0]![1]?.headers).get("X-Zorv-Token")).toBe("abc");
  });

  it("rejects every call with an explanation when there is no backend", async () => {
    await expect(selectTransport(window).invoke("get_platform", {})).rejects.toMatch(/^No backend connection/);
  });
});
