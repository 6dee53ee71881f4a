/// <reference types="vitest/config" />
import { defineConfig } from "vite";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { availableParallelism, loadavg } from "node:os";

// The unit tests wait for what they assert; their time limits are a safety net against a
// test that hangs, not a speed check, so they stay far above what a test takes even on a
// two-core machine busy with other work. One worker per core that is not already busy
// (at least one): more workers than free cores only make each test slower.
const cores = availableParallelism();
const testWorkers = Math.max(1, Math.min(cores - 1, Math.round(cores - loadavg()[0])));

// Under `npm run dev` the page talks to a running zorv-devserver through this
// proxy, so the HTTP transport sees the same origin it would in production tests.
const devserver = process.env.ZORV_DEVSERVER;
const proxy = devserver
  ? {
      "/ipc": { target: devserver, changeOrigin: true },
      "/events": { target: devserver, changeOrigin: true },
    }
  : undefined;

export default defineConfig({
  plugins: [react(), tailwindcss()],
  base: "/",
  clearScreen: false,
  server: {
    port: 1420,
    strictPort: true,
    host: "127.0.0.1",
    proxy,
  },
  build: {
    outDir: "../dist",
    emptyOutDir: true,
    rolldownOptions: {
      output: {
        // What the first screen needs, in one script: it compresses better whole than as the
        // few dozen pieces the bundler would otherwise cut it into (a top-level await, such as
        // the community data's wait for the service library, turns off its own merging of
        // shared chunks).
        codeSplitting: {
          groups: [{ name: "start", tags: ["$initial"] }],
        },
      },
    },
  },
  test: {
    environment: "jsdom",
    include: ["src/**/*.test.{ts,tsx}"],
    setupFiles: ["./src/test/setup.ts"],
    restoreMocks: true,
    testTimeout: 120_000,
    hookTimeout: 120_000,
    maxWorkers: testWorkers,
  },
});
