// A small runner for end-to-end checks in Debian's Chromium through playwright-core.
// Each test gets a fresh browser profile and fails on any console error or
// uncaught page error, so a page that "works" while logging errors does not pass.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";

export const CHROMIUM = process.env.ZORV_CHROMIUM ?? "/usr/bin/chromium";

const CHROMIUM_ARGS = [
  "--headless",
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--disable-background-networking",
  "--disable-component-update",
  "--no-first-run",
  "--disable-sync",
];

// Game pictures come from the community game-data site (a build setting). Tests do not
// reach the internet: the site is stood in for by a server that answers every picture
// with the same one-pixel image, so a page that shows pictures logs no failed load.
const GAME_DATA_SITE = process.env.VITE_ZORV_GAME_DATA_SITE_URL || "https://spire-codex.com";
export const ONE_PIXEL_PNG = Buffer.from(
  "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=",
  "base64",
);

/** Starts Chromium on a new empty profile; `close` also removes the profile. */
export async function launch() {
  const profile = await mkdtemp(join(tmpdir(), "zorv-e2e-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: CHROMIUM_ARGS,
  });
  await context.route(`${GAME_DATA_SITE.replace(/\/+$/, "")}/**`, (route) =>
    route.fulfill({ status: 200, contentType: "image/png", body: ONE_PIXEL_PNG }),
  );
  return {
    context,
    async close() {
      await context.close().catch(() => {});
      await rm(profile, { recursive: true, force: true });
    },
  };
}

/** Opens a page that records console errors and uncaught exceptions. */
export async function openPage(context) {
  const page = await context.newPage();
  const errors = [];
  page.on("console", (msg) => {
    if (msg.type() === "error") errors.push(`console: ${msg.text()}`);
  });
  page.on("pageerror", (err) => errors.push(`page error: ${err.message}`));
  return { page, errors };
}

/**
 * Takes the page's console errors away from the harness's check, into the list it answers:
 * for a test whose failures are the point, which checks the lines itself.
 */
export function takeConsoleErrors(page) {
  const errors = [];
  page.removeAllListeners("console");
  page.on("console", (msg) => {
    if (msg.type() === "error") errors.push(msg.text());
  });
  return errors;
}

/**
 * Runs `tests` ({ name, run({ page, url }) }) one after another and returns the
 * number that failed. A test fails when it throws or when its page logged an error.
 */
export async function runTests(tests, url) {
  let passed = 0;
  let failed = 0;
  for (const test of tests) {
    const browser = await launch();
    const started = Date.now();
    try {
      const { page, errors } = await openPage(browser.context);
      await test.run({ page, url });
      if (errors.length > 0) throw new Error(`the page logged errors:\n    ${errors.join("\n    ")}`);
      passed++;
      console.log(`ok   ${test.name} (${Date.now() - started} ms)`);
    } catch (err) {
      failed++;
      console.log(`FAIL ${test.name} (${Date.now() - started} ms)\n  ${err instanceof Error ? err.message : String(err)}`);
    } finally {
      await browser.close();
    }
  }
  return { passed, failed };
}
