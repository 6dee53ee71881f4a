import { describe, expect, it } from "vitest";
import { createCoalescer } from "./coalescer";

/** A task that waits for the test to let it finish, and records whether its answer would land. */
function gate(log: string[], name: string) {
  let finish: () => void = () => {};
  const done = new Promise<void>((resolve) => (finish = resolve));
  const task = async (current: () => boolean) => {
    log.push(`start ${name}`);
    await done;
    log.push(`${name} ${current() ? "lands" : "dropped"}`);
  };
  return { task, finish };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe("createCoalescer", () => {
  it("runs one task at a time, keeps only the newest waiting one and lands only the newest answer", async () => {
    const log: string[] = [];
    const c = createCoalescer();
    const tasks = ["a", "b", "c", "d"].map((n) => gate(log, n));
    for (const t of tasks) c.request(t.task);
    await settle();
    expect(log).toEqual(["start a"]);
    tasks[0]!.finish();
    await settle();
    expect(log).toEqual(["start a", "a dropped", "start d"]);
    tasks[3]!.finish();
    await settle();
    expect(log).toEqual(["start a", "a dropped", "start d", "d lands"]);
  });

  it("drops what is under way and what waits once closed, and runs again once opened", async () => {
    const log: string[] = [];
    const c = createCoalescer();
    const [a, b, e] = ["a", "b", "e"].map((n) => gate(log, n));
    c.request(a!.task);
    c.request(b!.task);
    await settle();
    c.close();
    a!.finish();
    await settle();
    expect(log).toEqual(["start a", "a dropped"]);
    c.open();
    c.request(e!.task);
    e!.finish();
    await settle();
    expect(log).toEqual(["start a", "a dropped", "start e", "e lands"]);
  });

  it("goes on after a task that fails", async () => {
    const c = createCoalescer();
    const log: string[] = [];
    c.request(async () => {
      throw new Error("backend gone");
    });
    const next = gate(log, "next");
    c.request(next.task);
    next.finish();
    await settle();
    await settle();
    expect(log).toEqual(["start next", "next lands"]);
  });
});
