import { useEffect, useState } from "react";

/** A reload that sets its own state, and asks `current()` first: false once a newer reload waits. */
export type ReloadTask = (current: () => boolean) => Promise<unknown>;

export interface Coalescer {
  /** Runs `task` now, or after the one under way, in place of any other still waiting. */
  request(task: ReloadTask): void;
  open(): void;
  close(): void;
}

/**
 * One reload in flight and at most one waiting. A burst of thousands of "runs-updated"
 * events (a folder of runs copied in at once) then costs two reloads, not thousands, and
 * only the newest reload's answer lands: a task is current while nothing waits behind it.
 */
export function createCoalescer(): Coalescer {
  let running = false;
  let waiting: ReloadTask | null = null;
  let closed = false;

  const start = (task: ReloadTask) => {
    running = true;
    const current = () => !closed && waiting === null;
    void Promise.resolve()
      .then(() => task(current))
      .catch(() => {})
      .finally(() => {
        running = false;
        const next = waiting;
        waiting = null;
        if (next && !closed) start(next);
      });
  };

  return {
    request(task) {
      if (closed) return;
      if (running) waiting = task;
      else start(task);
    },
    open() {
      closed = false;
    },
    close() {
      closed = true;
      waiting = null;
    },
  };
}

/** A coalescer for the life of the component: nothing it runs lands after the component is gone. */
export function useCoalescer(): Coalescer {
  const [coalescer] = useState(createCoalescer);
  useEffect(() => {
    coalescer.open();
    return () => coalescer.close();
  }, [coalescer]);
  return coalescer;
}
