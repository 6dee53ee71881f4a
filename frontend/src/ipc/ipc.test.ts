import { beforeEach, describe, expect, it, vi } from "vitest";
import { createFakeTransport, emit, invoke, listen, setTransport, type FakeTransport, type IpcEvent } from ".";

let fake: FakeTransport;

beforeEach(() => {
  fake = createFakeTransport({
    get_platform: () => "windows",
    echo: (args) => args,
    fail_string: () => {
      throw "No configuration found. Please run initialization first.";
    },
    fail_error: () => {
      throw new Error("History directory not found: /nowhere");
    },
    fail_object: () => {
      throw { code: 7, message: "structured" };
    },
  });
  setTransport(fake);
});

describe("invoke", () => {
  it("resolves with the backend's answer and sends the arguments as given", async () => {
    await expect(invoke<string>("get_platform")).resolves.toBe("windows");
    await expect(invoke("echo", { steamId: "7656", profile: 2 })).resolves.toEqual({ steamId: "7656", profile: 2 });
    expect(fake.calls.map((c) => c.args)).toEqual([{}, { steamId: "7656", profile: 2 }]);
  });

  it.each([
    ["a message string", "fail_string", "No configuration found. Please run initialization first."],
    ["an Error, as its message", "fail_error", "History directory not found: /nowhere"],
    ["an unknown command", "no_such_command", "Command no_such_command not found"],
  ])("rejects with %s, unchanged and not wrapped", async (_label, cmd, message) => {
    const err = await invoke(cmd).then(
      () => "resolved",
      (e: unknown) => e,
    );
    expect(err).toBe(message);
  });

  it("passes a non-string failure value through as it is", async () => {
    await expect(invoke("fail_object")).rejects.toEqual({ code: 7, message: "structured" });
  });
});

describe("events", () => {
  it("delivers each event only to the listeners of its name", async () => {
    const runs1 = vi.fn();
    const runs2 = vi.fn();
    const close = vi.fn();
    await listen("runs-updated", runs1);
    await listen("runs-updated", runs2);
    await listen("close-requested", close);

    fake.fire("runs-updated", null);
    fake.fire("oauth-callback", "code-123");

    const expected: IpcEvent<null> = { event: "runs-updated", payload: null };
    expect(runs1).toHaveBeenCalledExactlyOnceWith(expected);
    expect(runs2).toHaveBeenCalledExactlyOnceWith(expected);
    expect(close).not.toHaveBeenCalled();
  });

  it("registers with the backend and stops calling back after unlisten", async () => {
    const kept = vi.fn();
    const dropped = vi.fn();
    await listen("runs-updated", kept);
    const unlisten = await listen("runs-updated", dropped);
    const [keptId, droppedId] = fake.listening("runs-updated");
    expect(fake.calls).toContainEqual({ cmd: "plugin:event|listen", args: { event: "runs-updated", handler: droppedId } });

    unlisten();
    unlisten(); // a second call must not unregister anything else
    fake.fire("runs-updated", 1);

    expect(dropped).not.toHaveBeenCalled();
    expect(kept).toHaveBeenCalledExactlyOnceWith({ event: "runs-updated", payload: 1 });
    await vi.waitFor(() => expect(fake.listening("runs-updated")).toEqual([keptId]));
    expect(fake.calls.filter((c) => c.cmd === "plugin:event|unlisten")).toEqual([
      { cmd: "plugin:event|unlisten", args: { event: "runs-updated", eventId: droppedId } },
    ]);
  });

  it("rejects listen and never calls back when the backend refuses the registration", async () => {
    setTransport(
      createFakeTransport({
        "plugin:event|listen": () => {
          throw "event listen not allowed";
        },
      }),
    );
    const cb = vi.fn();
    await expect(listen("runs-updated", cb)).rejects.toBe("event listen not allowed");
    window.__ZORV_IPC__?.dispatchEvent("runs-updated", null);
    expect(cb).not.toHaveBeenCalled();
  });

  it("emits through the backend, which hands the event back to the listeners", async () => {
    const cb = vi.fn();
    await listen("zorv-theme", cb);
    await emit("zorv-theme", { dark: true });
    expect(fake.calls).toContainEqual({ cmd: "plugin:event|emit", args: { event: "zorv-theme", payload: { dark: true } } });
    expect(cb).toHaveBeenCalledExactlyOnceWith({ event: "zorv-theme", payload: { dark: true } });
  });

  it("takes events pushed by the native window through window.__ZORV_IPC__", async () => {
    const cb = vi.fn();
    await listen<string>("oauth-callback", cb);
    window.__ZORV_IPC__?.dispatchEvent("oauth-callback", "abc");
    expect(cb).toHaveBeenCalledExactlyOnceWith({ event: "oauth-callback", payload: "abc" });
  });

  it("keeps delivering when one listener throws or unlistens itself", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const after = vi.fn();
    let selfUnlisten: (() => void) | undefined;
    const once = vi.fn(() => selfUnlisten?.());
    await listen("runs-updated", () => {
      throw new Error("listener bug");
    });
    selfUnlisten = await listen("runs-updated", once);
    await listen("runs-updated", after);

    fake.fire("runs-updated", null);
    fake.fire("runs-updated", null);

    expect(once).toHaveBeenCalledTimes(1);
    expect(after).toHaveBeenCalledTimes(2);
    expect(error).toHaveBeenCalledTimes(2);
  });

  it("forgets the old transport's listeners when the transport is replaced", async () => {
    const cb = vi.fn();
    await listen("runs-updated", cb);
    const next = createFakeTransport();
    setTransport(next);
    await listen("close-requested", () => {});
    next.fire("runs-updated", null);
    expect(cb).not.toHaveBeenCalled();
  });
});
