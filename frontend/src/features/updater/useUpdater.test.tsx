import { act, renderHook, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { CHANNEL_EVENT, createFakeTransport, setTransport, type FakeHandler, type FakeTransport } from "../../ipc";
import type { UpdateHandle } from "./types";
import { useUpdater, type UpdaterOptions } from "./useUpdater";

const RUNNING = "0.72.3";
const UPDATE: UpdateHandle = { rid: 7, version: "0.73.0", currentVersion: RUNNING, date: "2026-03-01T00:00:00Z", body: "- Faster loading", rawJson: {} };

function deferred<T>() {
  let resolve!: (v: T) => void;
  let reject!: (e: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

function backend(overrides: Record<string, FakeHandler> = {}): FakeTransport {
  const fake = createFakeTransport({
    get_dismissed_version: () => null,
    "plugin:app|version": () => RUNNING,
    is_portable: () => false,
    is_appimage: () => false,
    "plugin:updater|check": () => UPDATE,
    set_dismissed_version: () => null,
    clear_dismissed_version: () => null,
    "plugin:process|restart": () => null,
    "plugin:opener|open_url": () => null,
    ...overrides,
  });
  setTransport(fake);
  return fake;
}

// Strict mode replays every effect, as the application's development build does.
const start = (options: UpdaterOptions = {}) => renderHook(() => useUpdater(options), { reactStrictMode: true });
const callsOf = (fake: FakeTransport, cmd: string) => fake.calls.filter((c) => c.cmd === cmd);
const logged = (spy: { mock: { calls: unknown[][] } }) => spy.mock.calls.map((c) => c.join(" "));

let info: ReturnType<typeof vi.spyOn>;
let error: ReturnType<typeof vi.spyOn>;
let warn: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  info = vi.spyOn(console, "info").mockImplementation(() => {});
  error = vi.spyOn(console, "error").mockImplementation(() => {});
  warn = vi.spyOn(console, "warn").mockImplementation(() => {});
});

describe("useUpdater start-up", () => {
  it.each([
    ["nothing stored", null, false, false],
    ["the running version (installed since)", RUNNING, true, false],
    ["the version found", UPDATE.version, false, true],
    ["an older dismissed update", "0.72.9", false, false],
  ])("with %s dismissed (stored %j): clears it %s, hides the notice %s", async (_name, stored, clears, dismissed) => {
    const check = deferred<UpdateHandle>();
    const fake = backend({ get_dismissed_version: () => stored, is_portable: () => true, "plugin:updater|check": () => check.promise });
    const { result } = start();
    expect(result.current.status).toBe("checking");
    await waitFor(() => expect(result.current.isPortable).toBe(true));
    await act(async () => {});
    await act(async () => check.resolve(UPDATE));

    expect(result.current).toMatchObject({ status: "updateAvailable", availableVersion: "0.73.0", releaseNotes: "- Faster loading", dismissed });
    expect(result.current.lastCheckedAt).toBeInstanceOf(Date);
    expect(callsOf(fake, "clear_dismissed_version")).toHaveLength(clears ? 1 : 0);
    // Strict mode replays effects; the load and the check still run once.
    expect(callsOf(fake, "plugin:updater|check")).toHaveLength(1);
    expect(callsOf(fake, "get_dismissed_version")).toHaveLength(1);
  });

  it("does not hide an update found before the dismissed version was known", async () => {
    const stored = deferred<string>();
    backend({ get_dismissed_version: () => stored.promise });
    const { result } = start();
    await waitFor(() => expect(result.current.status).toBe("updateAvailable"));
    await act(async () => stored.resolve(UPDATE.version));
    expect(result.current.dismissed).toBe(false);
  });

  it("warns when a start-up value cannot be read, keeps offering the in-app install and still checks", async () => {
    const fake = backend({
      is_portable: () => true,
      is_appimage: () => {
        throw "is_appimage failed";
      },
    });
    const { result } = start();
    await waitFor(() => expect(result.current.status).toBe("updateAvailable"));
    await waitFor(() => expect(logged(warn)).toContain("[zorv] Failed to load dismissed version: is_appimage failed"));
    expect(result.current.isPortable).toBe(false);
    expect(callsOf(fake, "plugin:updater|check")).toHaveLength(1);
  });

  it.each([
    ["Linux outside an AppImage never checks", true, false, 0, "idle"],
    ["Linux inside an AppImage checks once it knows", true, true, 1, "updateAvailable"],
    ["Windows checks once", false, false, 1, "updateAvailable"],
  ] as const)("%s", async (_name, isLinux, appImage, checks, status) => {
    const fake = backend({ is_appimage: () => appImage });
    const { result } = start({ isLinux });
    await waitFor(() => expect(callsOf(fake, "is_appimage")).toHaveLength(1));
    await act(async () => {});
    await act(async () => {});
    expect(result.current.isAppImage).toBe(appImage);
    expect(result.current.status).toBe(status);
    expect(callsOf(fake, "plugin:updater|check")).toHaveLength(checks);
    expect(result.current.isLinux).toBe(isLinux);
  });

  it("does nothing by itself in a build for the mod-hosting site", async () => {
    const fake = backend();
    const { result } = start({ modSiteBuild: true });
    await act(async () => {});
    expect(fake.calls).toEqual([]);
    expect(result.current).toMatchObject({ status: "idle", isNexus: true });
  });
});

describe("useUpdater check", () => {
  it.each([
    ["a message string", () => Promise.reject("Could not fetch a valid release JSON from the remote"), "Could not fetch a valid release JSON from the remote"],
    ["a structured value, as JSON", () => Promise.reject({ code: 404 }), '{"code":404}'],
  ])("a failure given as %s ends in checkFailed with its message and no update", async (_name, handler, message) => {
    backend({ "plugin:updater|check": handler });
    const { result } = start();
    await waitFor(() => expect(result.current.status).toBe("checkFailed"));
    expect(result.current).toMatchObject({ checkError: message, availableVersion: null });
    expect(result.current.lastCheckedAt).toBeInstanceOf(Date);
    expect(error.mock.calls[0]?.slice(0, 2)).toEqual(["[zorv] Update check failed:", message]);
  });

  it("answers up to date, holds an empty body as no notes, and clears the last check error", async () => {
    const answers: (UpdateHandle | null | "fail")[] = ["fail", { ...UPDATE, body: "" }, null];
    backend({
      "plugin:updater|check": () => {
        const next = answers.shift();
        if (next === "fail") throw "offline";
        return next;
      },
    });
    const { result } = start();
    await waitFor(() => expect(result.current.status).toBe("checkFailed"));
    await act(() => result.current.checkForUpdate());
    expect(result.current).toMatchObject({ status: "updateAvailable", releaseNotes: null, checkError: null });
    await act(() => result.current.checkForUpdate());
    expect(result.current.status).toBe("upToDate");
  });
});

describe("useUpdater download and installation", () => {
  /** A download the test drives message by message through the backend's channel. */
  function downloadingBackend(overrides: Record<string, FakeHandler> = {}) {
    const attempts: { channel: number; finish: ReturnType<typeof deferred<null>> }[] = [];
    const fake = backend({
      "plugin:updater|download_and_install": (args) => {
        const finish = deferred<null>();
        attempts.push({ channel: (args.onEvent as { __zorvChannel: number }).__zorvChannel, finish });
        return finish.promise;
      },
      ...overrides,
    });
    const send = async (message: unknown) => act(async () => fake.fire(CHANNEL_EVENT, { id: attempts.at(-1)!.channel, message }));
    return { fake, attempts, send };
  }

  async function available(options: UpdaterOptions = {}) {
    const hook = start(options);
    await waitFor(() => expect(hook.result.current.status).toBe("updateAvailable"));
    return hook;
  }

  it.each([
    ["an announced size", 1000, 1000, "[zorv] Download started — size: 1000 bytes"],
    ["no size", undefined, null, "[zorv] Download started — size: unknown"],
    ["a size of 0", 0, null, "[zorv] Download started — size: unknown"],
  ])("with %s: adds up the chunks, installs and restarts", async (_name, announced, contentLength, startedLine) => {
    const { fake, attempts, send } = downloadingBackend();
    const { result } = await available();
    let done!: Promise<void>;
    act(() => {
      done = result.current.downloadAndInstall();
    });
    expect(result.current).toMatchObject({ status: "downloading", downloadProgress: 0, errorMessage: null });
    await waitFor(() => expect(attempts).toHaveLength(1));
    expect(callsOf(fake, "plugin:updater|download_and_install")[0]!.args).toEqual({ rid: 7, onEvent: { __zorvChannel: attempts[0]!.channel } });

    await send({ event: "Started", data: announced === undefined ? {} : { contentLength: announced } });
    await send({ event: "Progress", data: { chunkLength: 300 } });
    await send({ event: "Progress", data: { chunkLength: 200 } });
    expect(result.current).toMatchObject({ downloadProgress: 500, contentLength });
    await send({ event: "Finished" });
    await act(async () => {
      attempts[0]!.finish.resolve(null);
      await done;
    });

    expect(result.current.status).toBe("installing");
    expect(callsOf(fake, "plugin:process|restart")).toHaveLength(1);
    expect(logged(info)).toEqual([
      "[zorv] Starting update to v0.73.0",
      startedLine,
      "[zorv] Download finished — 500 bytes received",
      "[zorv] Installer launched, relaunching app...",
    ]);
  });

  it("a retry after a failure counts from 0 again and keeps the old size until the new start", async () => {
    const { attempts, send } = downloadingBackend();
    const { result } = await available();
    let done!: Promise<void>;
    act(() => {
      done = result.current.downloadAndInstall();
    });
    await waitFor(() => expect(attempts).toHaveLength(1));
    await send({ event: "Started", data: { contentLength: 1000 } });
    await send({ event: "Progress", data: { chunkLength: 400 } });
    await act(async () => {
      attempts[0]!.finish.reject("Signature verification failed");
      await done;
    });
    expect(result.current).toMatchObject({ status: "error", errorMessage: "Signature verification failed", downloadProgress: 400 });
    expect(logged(error)).toEqual(["[zorv] Update failed: Signature verification failed", "Version: 0.73.0", "Full error: Signature verification failed"]);

    act(() => {
      done = result.current.retry();
    });
    expect(result.current).toMatchObject({ status: "downloading", downloadProgress: 0, contentLength: 1000, errorMessage: null });
    await waitFor(() => expect(attempts).toHaveLength(2));
    expect(attempts[1]!.channel).not.toBe(attempts[0]!.channel);
    await send({ event: "Progress", data: { chunkLength: 100 } });
    expect(result.current).toMatchObject({ downloadProgress: 100, contentLength: 1000 });
    await send({ event: "Started", data: { contentLength: 2000 } });
    expect(result.current.contentLength).toBe(2000);
    await act(async () => {
      attempts[1]!.finish.resolve(null);
      await done;
    });
    expect(result.current.status).toBe("installing");
  });

  it("a failed restart after the installation ends in error with the restart's message", async () => {
    const { attempts } = downloadingBackend({
      "plugin:process|restart": () => {
        throw "Failed to restart: no executable";
      },
    });
    const { result } = await available();
    let done!: Promise<void>;
    act(() => {
      done = result.current.downloadAndInstall();
    });
    await waitFor(() => expect(attempts).toHaveLength(1));
    await act(async () => {
      attempts[0]!.finish.resolve(null);
      await done;
    });
    expect(result.current).toMatchObject({ status: "error", errorMessage: "Failed to restart: no executable" });
  });

  it("does nothing without an update found", async () => {
    const fake = backend({ "plugin:updater|check": () => null });
    const { result } = start();
    await waitFor(() => expect(result.current.status).toBe("upToDate"));
    await act(() => result.current.downloadAndInstall());
    expect(result.current.status).toBe("upToDate");
    expect(callsOf(fake, "plugin:updater|download_and_install")).toHaveLength(0);
  });
});

describe("useUpdater dismissing and the download page", () => {
  it("remembers a dismissed version, keeps it across a newer check, and forgets it when undismissed", async () => {
    const versions = ["0.73.0", "0.74.0", "0.73.0"];
    const fake = backend({ "plugin:updater|check": () => ({ ...UPDATE, version: versions.shift() }) });
    const { result } = start();
    await waitFor(() => expect(result.current.status).toBe("updateAvailable"));

    act(() => result.current.dismiss());
    expect(result.current.dismissed).toBe(true);
    expect(callsOf(fake, "set_dismissed_version").map((c) => c.args)).toEqual([{ version: "0.73.0" }]);
    // A check never takes a dismissal back, even for another version.
    await act(() => result.current.checkForUpdate());
    expect(result.current).toMatchObject({ availableVersion: "0.74.0", dismissed: true });

    act(() => result.current.undismiss());
    expect(result.current.dismissed).toBe(false);
    expect(callsOf(fake, "clear_dismissed_version")).toHaveLength(1);
    await act(() => result.current.checkForUpdate());
    expect(result.current.dismissed).toBe(false);
  });

  it("only warns when the dismissal cannot be stored or cleared", async () => {
    backend({
      set_dismissed_version: () => {
        throw "Failed to write update prefs";
      },
      clear_dismissed_version: () => {
        throw "Failed to remove update prefs";
      },
    });
    const { result } = start();
    await waitFor(() => expect(result.current.status).toBe("updateAvailable"));
    act(() => result.current.dismiss());
    await waitFor(() => expect(logged(warn)).toContain("[zorv] Failed to persist dismissed version: Failed to write update prefs"));
    expect(result.current.dismissed).toBe(true);
    act(() => result.current.undismiss());
    await waitFor(() => expect(logged(warn)).toContain("[zorv] Failed to clear dismissed version: Failed to remove update prefs"));
    expect(result.current.dismissed).toBe(false);
  });

  it.each([
    ["opens the download section of the website", "https://zorv.example/#download", 1],
    ["does nothing when the build names no website", "", 0],
  ])("the manual download %s", async (_name, url, opened) => {
    const fake = backend();
    const { result } = start({ manualDownloadUrl: url });
    await act(() => result.current.openManualDownload());
    expect(callsOf(fake, "plugin:opener|open_url").map((c) => c.args)).toEqual(opened ? [{ url }] : []);
    // The controls that would open it are shown only when there is one.
    expect(result.current.hasDownloadPage).toBe(opened === 1);
  });

  // Every control that offers an update (banner, title-bar button, settings) reads this one value.
  it.each([
    ["an installed copy", false, "https://zorv.example/#download", "install"],
    ["an installed copy of a build without a download page", false, "", "install"],
    ["a portable copy", true, "https://zorv.example/#download", "downloadPage"],
    ["a portable copy of a build without a download page", true, "", null],
  ] as const)("takes an update on offer for %s by: %s", async (_name, portable, url, action) => {
    backend({ is_portable: () => portable });
    const { result } = start({ manualDownloadUrl: url });
    await waitFor(() => expect(result.current.isPortable).toBe(portable));
    expect(result.current.updateAction).toBe(action);
  });
});
