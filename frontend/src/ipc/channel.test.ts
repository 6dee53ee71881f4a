import { beforeEach, describe, expect, it, vi } from "vitest";
import { Channel, CHANNEL_EVENT, createFakeTransport, invoke, setTransport, type FakeTransport } from ".";
import { openChannelCount } from "./channel";

/** A command that streams until the test lets it settle. */
function streamingBackend() {
  const settle: { resolve?: () => void; reject?: (e: string) => void } = {};
  const seen: unknown[] = [];
  const fake = createFakeTransport({
    stream: (args) => {
      seen.push(args.onEvent);
      return new Promise<null>((resolve, reject) => {
        settle.resolve = () => resolve(null);
        settle.reject = reject;
      });
    },
  });
  setTransport(fake);
  return { fake, settle, seen };
}

const send = (fake: FakeTransport, id: number, message: unknown) => fake.fire(CHANNEL_EVENT, { id, message });

describe("Channel", () => {
  let fake: FakeTransport;
  let settle: { resolve?: () => void; reject?: (e: string) => void };
  let seen: unknown[];
  beforeEach(() => {
    ({ fake, settle, seen } = streamingBackend());
  });

  it("crosses the bridge as its id and receives only its own messages, in order, until the call settles", async () => {
    const a = new Channel<number>();
    const b = new Channel<number>();
    const gotA: number[] = [];
    const gotB: number[] = [];
    a.onmessage = (m) => gotA.push(m);
    b.onmessage = (m) => gotB.push(m);
    expect(a.id).not.toBe(b.id);

    const callA = invoke("stream", { onEvent: a });
    await vi.waitFor(() => expect(seen).toHaveLength(1));
    const settleA = settle.resolve!;
    const callB = invoke("stream", { onEvent: b });
    await vi.waitFor(() => expect(seen).toHaveLength(2));
    expect(seen).toEqual([{ __zorvChannel: a.id }, { __zorvChannel: b.id }]);

    send(fake, a.id, 1);
    send(fake, b.id, 10);
    send(fake, a.id, 2);
    settleA();
    await callA;
    send(fake, a.id, 3);
    send(fake, b.id, 20);
    expect(gotA).toEqual([1, 2]);
    expect(gotB).toEqual([10, 20]);
    expect(openChannelCount()).toBe(1);

    settle.resolve!();
    await callB;
    expect(openChannelCount()).toBe(0);
  });

  it("closes when the call fails, and the failure reaches the caller unchanged", async () => {
    const ch = new Channel<string>();
    const got = vi.fn();
    ch.onmessage = got;
    const call = invoke("stream", { onEvent: ch });
    await vi.waitFor(() => expect(seen).toHaveLength(1));
    settle.reject!("Signature verification failed");
    await expect(call).rejects.toBe("Signature verification failed");
    send(fake, ch.id, "late");
    expect(got).not.toHaveBeenCalled();
    expect(openChannelCount()).toBe(0);
  });

  it("receives the messages the native window pushes through its entry point", async () => {
    const ch = new Channel<{ event: string }>();
    const got = vi.fn();
    ch.onmessage = got;
    const call = invoke("stream", { onEvent: ch });
    await vi.waitFor(() => expect(seen).toHaveLength(1));
    window.__ZORV_IPC__!.dispatchEvent(CHANNEL_EVENT, { id: ch.id, message: { event: "Finished" } });
    expect(got).toHaveBeenCalledExactlyOnceWith({ event: "Finished" });
    settle.resolve!();
    await call;
  });

  it.each([
    ["no payload", null],
    ["no id", { message: 1 }],
    ["an id that is not a number", { id: "1", message: 1 }],
    ["an unknown id", { id: 999_999, message: 1 }],
  ])("ignores a message with %s and keeps the open channel working", async (_name, payload) => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const ch = new Channel<number>();
    const got = vi.fn();
    ch.onmessage = got;
    const call = invoke("stream", { onEvent: ch });
    await vi.waitFor(() => expect(seen).toHaveLength(1));
    fake.fire(CHANNEL_EVENT, payload);
    send(fake, ch.id, 7);
    expect(got).toHaveBeenCalledExactlyOnceWith(7);
    settle.resolve!();
    await call;
  });
});
