import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createWriteBehind } from "./writeBehind";

/** A state written through a write-behind, with a clock and writes that can be held on their way. */
function writer() {
  let state = 0;
  let clock = 0;
  let hold = false;
  const releases: (() => void)[] = [];
  const written: number[] = [];
  const writes = createWriteBehind(
    () => {
      written.push(state);
      return hold ? new Promise<void>((resolve) => releases.push(resolve)) : Promise.resolve();
    },
    { minDelayMs: 500, share: 0.1, now: () => clock },
  );
  return {
    writes,
    written,
    change(times = 1) {
      for (let i = 0; i < times; i++) {
        state++;
        writes.changed();
      }
    },
    hold: () => (hold = true),
    /** Lets the oldest held write answer after `ms` of the clock. */
    release(ms: number) {
      clock += ms;
      releases.shift()?.();
    },
  };
}

describe("a write-behind", () => {
  beforeEach(() => vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] }));
  afterEach(() => vi.useRealTimers());

  it("writes a burst of changes once, after the wait, with the last state", async () => {
    const w = writer();
    w.change(1000);
    await vi.advanceTimersByTimeAsync(499);
    expect(w.written).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(w.written).toEqual([1000]);
    await vi.advanceTimersByTimeAsync(10_000);
    expect(w.written).toEqual([1000]);
  });

  it("keeps changes made during a write for one more write, which waits nine times as long as the last took", async () => {
    const w = writer();
    w.hold();
    w.change();
    await vi.advanceTimersByTimeAsync(500);
    w.change(5);
    await vi.advanceTimersByTimeAsync(5_000);
    expect(w.written).toEqual([1]);
    w.release(300);
    await vi.advanceTimersByTimeAsync(2_699);
    expect(w.written).toEqual([1]);
    await vi.advanceTimersByTimeAsync(1);
    expect(w.written).toEqual([1, 6]);
  });

  it("flushes at once what waits, after the write under way, and resolves once it is written", async () => {
    const w = writer();
    w.hold();
    w.change();
    await vi.advanceTimersByTimeAsync(500);
    w.change();
    let flushed = false;
    void w.writes.flush().then(() => (flushed = true));
    await vi.advanceTimersByTimeAsync(0);
    expect([w.written, flushed]).toEqual([[1], false]);
    w.release(10);
    await vi.advanceTimersByTimeAsync(0);
    expect([w.written, flushed]).toEqual([[1, 2], false]);
    w.release(10);
    await vi.advanceTimersByTimeAsync(0);
    expect(flushed).toBe(true);
    // Nothing was left to write: flushing again writes nothing.
    await w.writes.flush();
    expect(w.written).toEqual([1, 2]);
  });

  it("sends what waits at once when the page goes, even with a write under way", async () => {
    const w = writer();
    w.hold();
    w.change();
    await vi.advanceTimersByTimeAsync(500);
    w.change();
    w.writes.sendNow();
    expect(w.written).toEqual([1, 2]);
  });
});
