import { beforeEach, describe, expect, it, vi } from "vitest";
import { createFakeTransport, setTransport, type FakeHandler } from "../../ipc";
import { diagnoseUpdater } from "./diagnoseUpdater";

const SERVER = "https://updates.zorv.example/update";

function backend(check: FakeHandler, version: FakeHandler = () => "0.72.3") {
  const fake = createFakeTransport({ "plugin:app|version": version, "plugin:updater|check": check });
  setTransport(fake);
  return fake;
}

const answer = (body: string, init: ResponseInit) => vi.fn(async () => new Response(body, init));

describe("diagnoseUpdater", () => {
  beforeEach(() => {
    backend(() => null);
  });

  it("fetches the endpoint for the running version and reports the status with the start of the body", async () => {
    const fetch = answer(`{"version":"0.73.0","notes":"${"x".repeat(300)}"}`, { status: 200, statusText: "OK" });
    const report = await diagnoseUpdater({ serverUrl: SERVER, isLinux: false, fetch });
    expect(fetch).toHaveBeenCalledExactlyOnceWith(`${SERVER}/windows-x86_64/0.72.3`, { method: "GET" });
    expect(report.url).toBe(`${SERVER}/windows-x86_64/0.72.3`);
    const expectedBody = `{"version":"0.73.0","notes":"${"x".repeat(300)}"}`.slice(0, 200);
    expect(report.results).toEqual([`Endpoint: 200 OK — body: ${expectedBody}`, "Plugin check(): up to date (null)"]);
  });

  it.each([
    ["a refused status, without the body", answer("Not Found", { status: 404, statusText: "Not Found" }), "Endpoint: 404 Not Found"],
    ["a network error, by its message", vi.fn(async () => Promise.reject(new TypeError("Failed to fetch"))), "Endpoint fetch error: Failed to fetch"],
    ["a thrown value, as text", vi.fn(async () => Promise.reject("blocked")), "Endpoint fetch error: blocked"],
  ])("reports %s", async (_name, fetch, line) => {
    const report = await diagnoseUpdater({ serverUrl: SERVER, isLinux: true, fetch: fetch as typeof globalThis.fetch });
    expect(report.url).toBe(`${SERVER}/linux-x86_64/0.72.3`);
    expect(report.results[0]).toBe(line);
  });

  it.each([
    ["an update", () => ({ rid: 1, version: "0.73.0", currentVersion: "0.72.3", rawJson: {} }), "Plugin check(): update available → 0.73.0"],
    ["a failure", () => Promise.reject({ code: 5 }), 'Plugin check() error: {"code":5}'],
  ])("reports the plugin's check answering %s", async (_name, check, line) => {
    backend(check);
    const report = await diagnoseUpdater({ serverUrl: SERVER, fetch: answer("", { status: 500, statusText: "Internal Server Error" }) });
    expect(report.results).toEqual(["Endpoint: 500 Internal Server Error", line]);
  });

  it("says so when the build has no endpoint, and still asks the plugin", async () => {
    const fetch = vi.fn();
    const report = await diagnoseUpdater({ serverUrl: "", fetch });
    expect(fetch).not.toHaveBeenCalled();
    expect(report).toEqual({ url: "?", results: ["Endpoint fetch error: this build has no update endpoint configured", "Plugin check(): up to date (null)"] });
  });

  it("rejects when the running version cannot be read", async () => {
    backend(
      () => null,
      () => Promise.reject("no version"),
    );
    await expect(diagnoseUpdater({ serverUrl: SERVER, fetch: vi.fn() })).rejects.toBe("no version");
  });
});
