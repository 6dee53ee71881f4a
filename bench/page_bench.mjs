// What the page benchmarks share: a zorv-devserver on a generated history and a headless
// Chromium page at the window's size, with every outside address answered 404.
import { spawn } from "node:child_process";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";
import { chromium } from "../frontend/node_modules/playwright-core/index.mjs";

export const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

/** Starts the devserver on `appdata` (LOCALAPPDATA beside it) and resolves with its page address. */
function startServer(server, appdata) {
  const local = join(appdata, "..", "local");
  const child = spawn(server, ["--port", "0"], { env: { ...process.env, APPDATA: appdata, LOCALAPPDATA: local }, stdio: ["ignore", "pipe", "inherit"] });
  const url = new Promise((resolve, reject) => {
    child.on("exit", (code) => reject(new Error(`devserver ended with ${code}`)));
    createInterface({ input: child.stdout }).on("line", (line) => {
      const m = /^zorv-devserver: (\S+)$/.exec(line.trim());
      if (m) resolve(m[1]);
    });
  });
  return { child, url };
}

/** Runs `body({ context, url })` against a fresh devserver and browser profile, and ends both. */
export async function withPage(server, appdata, body) {
  // A storage mirror left by an earlier run would be restored into the fresh browser profile
  // with one reload, which no player sees on an ordinary start.
  await rm(join(appdata, "zorv", "local_storage.json"), { force: true });
  const { child, url } = startServer(server, appdata);
  const profile = await mkdtemp(join(tmpdir(), "zorv-bench-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.ZORV_CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update", "--no-first-run", "--enable-precise-memory-info"],
    viewport: { width: 1480, height: 980 },
  });
  try {
    await context.route("https://**/*", (route) => route.fulfill({ status: 404, body: "" }));
    return await body({ context, url: await url });
  } finally {
    await context.close();
    await rm(profile, { recursive: true, force: true });
    child.kill();
  }
}

/** One backend command sent from the page as the page sends it, in milliseconds. */
export function timeCommand(page, command, args) {
  return page.evaluate(
    async ({ command, args }) => {
      const token = new URL(location.href).searchParams.get("token") ?? "";
      const t0 = performance.now();
      const response = await fetch(`/ipc/${command}`, { method: "POST", headers: { "X-Zorv-Token": token }, body: JSON.stringify(args) });
      await response.json();
      return performance.now() - t0;
    },
    { command, args },
  );
}

/** The page's JS heap after a full collection, in bytes. */
export async function heapAfterCollection(context, page) {
  const cdp = await context.newCDPSession(page);
  await cdp.send("HeapProfiler.collectGarbage");
  return page.evaluate(() => (performance.memory ? performance.memory.usedJSHeapSize : 0));
}

/**
 * Milliseconds from a click on the `click.selector` element whose text starts with `click.text` to the
 * first painted frame (a frame's callback runs just before it is painted) in which an element
 * matching `watch` is visible ("visible") or the first visible one's text has changed
 * ("changed"), measured inside the page.
 */
export function timeClickToPaint(page, click, watch, until) {
  return page.evaluate(
    ({ click, watch, until }) =>
      new Promise((resolve, reject) => {
        const target = [...document.querySelectorAll(click.selector)].find((el) => el.textContent?.trim().startsWith(click.text));
        if (!target) return reject(new Error(`nothing to click: ${click.selector} "${click.text}"`));
        const firstShown = () => [...document.querySelectorAll(watch)].find((el) => el.getClientRects().length > 0);
        const before = firstShown()?.textContent;
        const done = () => (until === "visible" ? firstShown() !== undefined : firstShown()?.textContent !== before);
        const t0 = performance.now();
        target.click();
        const deadline = t0 + 60_000;
        const check = () => {
          if (done()) resolve(performance.now() - t0);
          else if (performance.now() > deadline) reject(new Error(`nothing drawn after clicking "${click.text}"`));
          else requestAnimationFrame(check);
        };
        requestAnimationFrame(check);
      }),
    { click, watch, until },
  );
}

/**
 * Opens `url` in a new page under the browser's tracing and waits for a frame showing an
 * element matching `ready`. Answers, in milliseconds from the start of the navigation,
 * when the answer to the `command` request was complete and when that frame came, and
 * the main thread's CPU time between the two: the browser's own work on the answer, which
 * a machine busy with other work does not inflate the way it does the wall time.
 */
export async function tracedOpen(context, url, command, ready) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const events = [];
  cdp.on("Tracing.dataCollected", ({ value }) => events.push(...value));
  const complete = new Promise((resolve) => cdp.once("Tracing.tracingComplete", resolve));
  await cdp.send("Tracing.start", { categories: "devtools.timeline,disabled-by-default-devtools.timeline,blink.user_timing", transferMode: "ReportEvents" });
  await page.goto(url);
  const shown = await page.waitForFunction((sel) => document.querySelector(sel) !== null && performance.now(), ready, { polling: "raf", timeout: 300_000 });
  const firstMs = await shown.jsonValue();
  await cdp.send("Tracing.end");
  await complete;
  await page.close();

  const starts = events.filter((e) => e.name === "navigationStart" && e.args?.data?.isLoadingMainFrame && e.args.data.documentLoaderURL?.startsWith("http"));
  const nav = starts.sort((a, b) => a.ts - b.ts).at(-1);
  if (!nav) throw new Error("no navigation in the trace");
  const main = events.find((e) => e.name === "thread_name" && e.pid === nav.pid && e.args?.name === "CrRendererMain")?.tid;
  const request = events.find((e) => e.name === "ResourceSendRequest" && e.args?.data?.url?.includes(`/ipc/${command}`))?.args.data.requestId;
  const finish = events.find((e) => e.name === "ResourceFinish" && e.args?.data?.requestId === request);
  if (!finish) throw new Error(`no complete ${command} answer in the trace`);
  const first = nav.ts + firstMs * 1000;
  let cpu = 0;
  for (const e of events) {
    if (e.pid === nav.pid && e.tid === main && e.name === "RunTask" && e.ph === "X" && e.ts >= finish.ts && e.ts < first) cpu += e.tdur ?? 0;
  }
  return { answerMs: (finish.ts - nav.ts) / 1000, firstMs, workCpuMs: cpu / 1000 };
}
