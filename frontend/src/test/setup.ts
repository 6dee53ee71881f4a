import "@testing-library/jest-dom/vitest";
import { cleanup, configure } from "@testing-library/react";
import { afterEach } from "vitest";
import { i18n, SUPPORTED_LANGUAGES } from "../i18n";

// The application fetches each language when first used; tests switch freely, so all are loaded up front.
await i18n.loadLanguages([...SUPPORTED_LANGUAGES]);

afterEach(() => cleanup());

// findBy* and waitFor wait for what they look for; on a loaded two-core machine a page's
// lazily loaded parts can take far longer than the default second to arrive. The limit
// stays below the test's own (vite.config.ts), so a condition never met is reported as
// such rather than as a timed-out test.
configure({ asyncUtilTimeout: 60_000 });

// jsdom lays nothing out, so the document's view is 0 px tall and a list that draws
// only the rows in view would draw none; give it the height of a window.
Object.defineProperty(document.documentElement, "clientHeight", { configurable: true, value: 800 });
