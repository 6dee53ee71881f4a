// The real frontend with a hosted service configured, for end-to-end tests. The service
// settings are read when the frontend is built, and the devserver serves a build without
// them; so Vite's dev server serves the frontend with the address of a local service
// stand-in, and passes the backend calls on to the devserver under test.
import { mkdtempSync, rmSync } from "node:fs";
import { mkdir, readFile, rm } from "node:fs/promises";
import { createServer as createHttpServer } from "node:http";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { createServer } from "vite";
import { startServiceStandIn } from "../test-support/serviceStandIn.mjs";
import { expectEqual, invoke } from "./backend.mjs";
import { ONE_PIXEL_PNG } from "./harness.mjs";

const FRONTEND = join(dirname(fileURLToPath(import.meta.url)), "..");
// Vite's dev server turns each module into script on its first request, so a page's
// first load on a busy machine takes far longer than a built one: waits get room.
export const TIMEOUT = 30_000;
export const START_TIMEOUT = 60_000;

// Vite's optimised dependencies, kept apart from a developer's `npm run dev` and shared by
// the tests of this run only: later tests find them ready, and no stale folder survives.
let viteCache;
function viteCacheDir() {
  if (!viteCache) {
    viteCache = mkdtempSync(join(tmpdir(), "zorv-e2e-vite-"));
    process.once("exit", () => rmSync(viteCache, { recursive: true, force: true }));
  }
  return viteCache;
}

/**
 * The community picture site, answering every picture with one pixel. The harness's own
 * stand-in for it intercepts the browser's requests, and while Chromium intercepts, the
 * automation answers every CORS preflight itself: the service stand-in's own answers
 * would never be put to the browser. So this frontend gets a site of its own instead.
 */
async function startPictureSite() {
  const server = createHttpServer((_req, res) => res.writeHead(200, { "Content-Type": "image/png" }).end(ONE_PIXEL_PNG));
  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", resolve);
  });
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    close() {
      server.closeAllConnections();
      return new Promise((resolve) => server.close(() => resolve()));
    },
  };
}

/** Resolves once `origin` serves the page of the frontend; fails after `START_TIMEOUT`. */
async function untilServed(origin) {
  const deadline = Date.now() + START_TIMEOUT;
  let last = "no answer";
  for (;;) {
    try {
      const response = await fetch(`${origin}/`);
      const text = await response.text();
      if (response.status === 200 && text.includes("/src/main.tsx")) return;
      last = `HTTP ${response.status}`;
    } catch (err) {
      last = err instanceof Error ? err.message : String(err);
    }
    if (Date.now() > deadline) throw new Error(`Vite's dev server at ${origin} did not serve the page within ${START_TIMEOUT} ms (${last})`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

/**
 * Chromium asks every page's server for /favicon.ico. The devserver answers any path
 * with its page; Vite's server would answer 404, which the page logs as an error.
 */
function faviconPlugin(icon) {
  return {
    name: "zorv-e2e-favicon",
    configureServer(server) {
      server.middlewares.use("/favicon.ico", (_req, res) => {
        res.setHeader("Content-Type", "image/png");
        res.end(icon);
      });
    },
  };
}

/**
 * Starts Vite's dev server on a free port with the stand-in as the build's service, the
 * local picture site, and the devserver behind its /ipc and /events proxy. The settings
 * are read from the environment while the server resolves its configuration, and put
 * back right after, so that nothing else in this process sees them.
 */
async function startFrontend({ devserver, standIn, pictures }) {
  const settings = {
    VITE_ZORV_SERVICE_URL: standIn.url,
    VITE_ZORV_SERVICE_KEY: standIn.key,
    VITE_ZORV_GAME_DATA_SITE_URL: pictures.origin,
    ZORV_DEVSERVER: devserver,
  };
  const saved = Object.fromEntries(Object.keys(settings).map((name) => [name, process.env[name]]));
  Object.assign(process.env, settings);
  const icon = await readFile(join(FRONTEND, "public", "icon.png"));
  let server;
  try {
    server = await createServer({
      root: FRONTEND,
      configFile: join(FRONTEND, "vite.config.ts"),
      cacheDir: viteCacheDir(),
      logLevel: "warn",
      clearScreen: false,
      plugins: [faviconPlugin(icon)],
      // Others edit the sources while tests run: no watching, no hot updates into the page.
      server: { host: "127.0.0.1", port: 0, strictPort: false, hmr: false, watch: null },
    });
  } finally {
    for (const [name, value] of Object.entries(saved)) {
      if (value === undefined) delete process.env[name];
      else process.env[name] = value;
    }
  }
  try {
    await server.listen();
    const origin = `http://127.0.0.1:${server.httpServer.address().port}`;
    await untilServed(origin);
    return { origin, close: () => server.close() };
  } catch (err) {
    await server.close().catch(() => {});
    throw err;
  }
}

/**
 * Signs in through the account page's form, as a user would, and waits for the
 * profile's handle: until it arrives every sign-in looks like one that shares nothing.
 */
export async function signIn(page, at, { email, password, handle }) {
  await page.goto(at("/account"));
  await page.getByPlaceholder("Email").fill(email);
  await page.getByPlaceholder("Password").fill(password);
  await page.getByRole("button", { name: "Sign in", exact: true }).click();
  await page.getByText(handle, { exact: true }).waitFor({ timeout: TIMEOUT });
}

/**
 * Runs `body` with one configured Steam account in the backend (its history folder
 * filled by `history`, when given), a stand-in prepared by `seed`, and the frontend
 * served against both; `at(route)` is the address of a route of that frontend.
 * Afterwards the page is left before anything is removed, and the frontend closed, so
 * that no late write of the storage mirror (which would carry a sign-in into the next
 * test) lands after the clean-up. Needs ZORV_E2E_APPDATA, the devserver's APPDATA.
 */
export async function withServiceApp({ page, url }, { history, seed } = {}, body) {
  const appdata = process.env.ZORV_E2E_APPDATA;
  if (!appdata) throw new Error("ZORV_E2E_APPDATA is not set");
  const game = join(appdata, "SlayTheSpire2");
  const historyDir = join(game, "steam", "76561198000000001", "profile1", "saves", "history");
  const mirror = join(appdata, "zorv", "local_storage.json");
  const devserver = new URL(url);
  let standIn;
  let pictures;
  let frontend;
  // A mirror left by an earlier test would be restored into this page with a reload.
  await rm(mirror, { force: true });
  try {
    await page.context().unrouteAll({ behavior: "wait" });
    await mkdir(historyDir, { recursive: true });
    await history?.(historyDir);
    expectEqual((await invoke(url, "initialize")).status, "ready", "one account with one profile");
    standIn = await startServiceStandIn();
    seed?.(standIn);
    pictures = await startPictureSite();
    frontend = await startFrontend({ devserver: devserver.origin, standIn, pictures });
    page.setDefaultTimeout(TIMEOUT);
    page.setDefaultNavigationTimeout(START_TIMEOUT);
    const token = encodeURIComponent(devserver.searchParams.get("token") ?? "");
    await body({ standIn, at: (route) => `${frontend.origin}/?token=${token}#${route}` });
  } finally {
    await page.goto("about:blank").catch(() => {});
    await frontend?.close();
    await standIn?.close();
    await pictures?.close();
    await rm(game, { recursive: true, force: true });
    await rm(join(appdata, "zorv", "config.json"), { force: true });
    await rm(mirror, { force: true });
  }
}

