import { vi } from "vitest";
import type { UpdaterState } from "./types";

/** An updater state for component tests: idle unless told otherwise, every operation a spy. */
export function fakeUpdater(overrides: Partial<UpdaterState> = {}): UpdaterState {
  return {
    status: "idle",
    availableVersion: null,
    releaseNotes: null,
    downloadProgress: 0,
    contentLength: null,
    errorMessage: null,
    checkError: null,
    dismissed: false,
    isPortable: false,
    isAppImage: false,
    isNexus: false,
    isLinux: false,
    lastCheckedAt: null,
    checkForUpdate: vi.fn(async () => {}),
    downloadAndInstall: vi.fn(async () => {}),
    openManualDownload: vi.fn(async () => {}),
    dismiss: vi.fn(),
    undismiss: vi.fn(),
    retry: vi.fn(async () => {}),
    diagnoseUpdater: vi.fn(async () => ({ url: "?", results: [] })),
    ...overrides,
  };
}
