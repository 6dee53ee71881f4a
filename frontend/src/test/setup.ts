import "@testing-library/jest-dom/vitest";
import { cleanup } from "@testing-library/react";
import { afterEach } from "vitest";
import { i18n, SUPPORTED_LANGUAGES } from "../i18n";

// The application fetches each language when first used; tests switch freely, so all are loaded up front.
await i18n.loadLanguages([...SUPPORTED_LANGUAGES]);

afterEach(() => cleanup());
