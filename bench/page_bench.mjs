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
