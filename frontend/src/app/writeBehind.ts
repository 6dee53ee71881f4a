/**
 * Writes a whole state some time after it changed, once for a burst of changes,
 * taking the state as it is when the write starts: the last one is what lands.
 * One write is under way at a time, and the wait before the next grows with
 * how long the last took, so the writes take at most a fixed share of the
 * time, however large the state is.
 */
export interface WriteBehind {
  /** The state changed: it is written after the wait, with whatever else changes by then. */
  changed(): void;
  /**
   * Writes what is pending now, after the write under way; resolves once
   * everything changed before the call is written (or its write failed).
   */
  flush(): Promise<void>;
  /** Sends what is pending at once, without waiting for the write under way: the page is going away. */
  sendNow(): void;
  /** Forgets what is pending and stops waiting. */
  cancel(): void;
}

export interface WriteBehindOptions {
  /** The shortest wait after a change, in milliseconds. */
  minDelayMs: number;
  /** The largest share of the time that writing may take (a write of t ms waits t × (1 / share − 1) before the next). */
  share: number;
  now?: () => number;
}

/** `write` takes the state at its start; it never rejects (it reports its own failures). */
export function createWriteBehind(write: () => Promise<void>, { minDelayMs, share, now = () => performance.now() }: WriteBehindOptions): WriteBehind {
  let dirty = false;
  let timer: ReturnType<typeof setTimeout> | undefined;
  let running: Promise<void> | null = null;
  let lastMs = 0;

  const stopTimer = () => {
    clearTimeout(timer);
    timer = undefined;
  };
  const schedule = () => {
    if (!dirty || running || timer !== undefined) return;
    timer = setTimeout(run, Math.max(minDelayMs, lastMs * (1 / share - 1)));
  };
  function run(): Promise<void> {
    stopTimer();
    dirty = false;
    const started = now();
    const done = write()
      .catch(() => {})
      .then(() => {
        lastMs = now() - started;
        if (running === done) running = null;
        schedule();
      });
    running = done;
    return done;
  }

  return {
    changed() {
      dirty = true;
      schedule();
    },
    async flush() {
      while (running) await running;
      if (dirty) await run();
    },
    sendNow() {
      if (dirty) void run();
    },
    cancel() {
      dirty = false;
      stopTimer();
    },
  };
}
