import { vi } from "vitest";
import type { UpdaterState } from "./types";
import { initialUpdaterData, updateActionOf } from "./useUpdater";

/** An updater state for component tests: idle unless told otherwise, every operation a spy. */
export function fakeUpdater(overrides: Partial<UpdaterState> = {}): UpdaterState {
  const data = { ...initialUpdaterData(false, false, true), ...overrides };
  return {
    ...data,
    updateAction: updateActionOf(data),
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
