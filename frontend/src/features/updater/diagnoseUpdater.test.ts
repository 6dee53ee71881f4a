import { beforeEach, describe, expect, it, vi } from "vitest";
import { createFakeTransport, setTransport, type FakeHandler } from "../../ipc";
import { diagnoseUpdater } from "./diagnoseUpdater";

const ENDPOINT = "https://updates.zorv.example/update/linux-x86_64/0.72.3";

function backend(check: FakeHandler, endpoint: FakeHandler = () => ENDPOINT) {
  const fake = createFakeTransport({ get_update_endpoint: endpoint, "plugin:updater|check": check });
  setTransport(fake);
  return fake;
}

const answer = (body: string, init: ResponseInit) => vi.fn(async () => new Response(body, init));

describe("diagnoseUpdater", () => {
  beforeEach(() => {
    backend(() => null);
  });

  it("fetches the address the updater asks and reports the status with the start of the body", async () => {
    const fetch = answer(`{"version":"0.73.0","notes":"${"x".repeat(300)}"}`, { status: 200, statusText: "OK" });
    const report = await diagnoseUpdater({ fetch });
    expect(fetch).toHaveBeenCalledExactlyOnceWith(ENDPOINT, { method: "GET" });
    expect(report.url).toBe(ENDPOINT);
    const expectedBody = `{"version":"0.73.0","notes":"${"x".repeat(300)}"}`.slice(0, 200);
    expect(report.results).toEqual([`Endpoint: 200 OK — body: ${expectedBody}`, "Plugin check(): up to date (null)"]);
  });

  it.each([
    ["a refused status, without the body", answer("Not Found", { status: 404, statusText: "Not Found" }), "Endpoint: 404 Not Found"],
    ["a network error, by its message", vi.fn(async () => Promise.reject(new TypeError("Failed to fetch"))), "Endpoint fetch error: Failed to fetch"],
    ["a thrown value, as text", vi.fn(async () => Promise.reject("blocked")), "Endpoint fetch error: blocked"],
  ])("reports %s", async (_name, fetch, line) => {
    const report = await diagnoseUpdater({ fetch: fetch as typeof globalThis.fetch });
    expect(report.url).toBe(ENDPOINT);
    expect(report.results[0]).toBe(line);
  });

  it.each([
    ["an update", () => ({ rid: 1, version: "0.73.0", currentVersion: "0.72.3", rawJson: {} }), "Plugin check(): update available → 0.73.0"],
    ["a failure", () => Promise.reject({ code: 5 }), 'Plugin check() error: {"code":5}'],
  ])("reports the plugin's check answering %s", async (_name, check, line) => {
    backend(check);
    const report = await diagnoseUpdater({ fetch: answer("", { status: 500, statusText: "Internal Server Error" }) });
    expect(report.results).toEqual(["Endpoint: 500 Internal Server Error", line]);
  });

  it("says so when the build has no endpoint, and still asks the plugin", async () => {
    backend(
      () => null,
      () => "",
    );
    const fetch = vi.fn();
    const report = await diagnoseUpdater({ fetch });
    expect(fetch).not.toHaveBeenCalled();
    expect(report).toEqual({ url: "?", results: ["Endpoint fetch error: this build has no update endpoint configured", "Plugin check(): up to date (null)"] });
  });

  it("rejects when the address cannot be read", async () => {
    backend(
      () => null,
      () => Promise.reject("Command get_update_endpoint not found"),
    );
    await expect(diagnoseUpdater({ fetch: vi.fn() })).rejects.toBe("Command get_update_endpoint not found");
  });
});
