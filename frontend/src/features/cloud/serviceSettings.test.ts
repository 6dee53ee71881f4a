import { afterEach, describe, expect, it, vi } from "vitest";
import { checkServiceUrl, readServiceSettings } from "./serviceSettings";

describe("service settings", () => {
  afterEach(() => {
    vi.unstubAllEnvs();
    vi.resetModules();
  });

  it.each<[string | undefined, string | undefined, boolean]>([
    ["https://abc.example.co", "sb_publishable_x", true],
    ["  https://abc.example.co ", " sb_publishable_x ", true],
    ["", "sb_publishable_x", false],
    ["https://abc.example.co", "", false],
    ["   ", "sb_publishable_x", false],
    [undefined, undefined, false],
  ])("url %j with key %j configures a service: %s", (url, key, configured) => {
    const settings = readServiceSettings(url, key);
    expect(settings !== null).toBe(configured);
    if (settings) expect(settings).toEqual({ url: "https://abc.example.co", key: "sb_publishable_x" });
  });

  it.each([
    ["not an address", "is not a valid address"],
    ["ftp://abc.example.co", "must start with https://"],
    ["http://abc.example.co", "must start with https://"],
    ["http://127.0.0.1.example.co", "must start with https://"],
  ])("refuses the address %j with a message naming the setting", (url, message) => {
    expect(() => checkServiceUrl(url)).toThrow(message);
    expect(() => checkServiceUrl(url)).toThrow("VITE_ZORV_SERVICE_URL");
  });

  it.each(["https://abc.example.co", "http://127.0.0.1:54321", "http://localhost:54321", "http://[::1]:54321"])(
    "accepts %j",
    (url) => expect(() => checkServiceUrl(url)).not.toThrow(),
  );

  it.each([
    ["the address", "", "sb_publishable_x"],
    ["the key", "https://abc.example.co", ""],
  ])("a build without %s has neither client", async (_what, url, key) => {
    vi.stubEnv("VITE_ZORV_SERVICE_URL", url);
    vi.stubEnv("VITE_ZORV_SERVICE_KEY", key);
    vi.resetModules();
    const clients = await import("./clients");
    expect(clients.cloudClient).toBeNull();
    expect(clients.communityClient).toBeNull();
  });

  it("a build with both settings has both clients, and a bad address is logged instead of crashing the start", async () => {
    vi.stubEnv("VITE_ZORV_SERVICE_URL", "https://abc.example.co");
    vi.stubEnv("VITE_ZORV_SERVICE_KEY", "sb_publishable_x");
    vi.resetModules();
    const good = await import("./clients");
    expect(good.cloudClient).not.toBeNull();
    expect(good.communityClient).not.toBeNull();
    expect(good.communityClient).not.toBe(good.cloudClient);

    vi.stubEnv("VITE_ZORV_SERVICE_URL", "abc.example.co");
    vi.resetModules();
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const bad = await import("./clients");
    expect(bad.cloudClient).toBeNull();
    expect(error).toHaveBeenCalledWith("[Supabase]", "Service client not created:", expect.stringContaining('"abc.example.co"'));
  });
});
