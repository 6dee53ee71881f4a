import type { BrushWindow } from "../../stats/views/runCharts/deckSize";
import { writeStored } from "../../../app/storageWrite";

/** The zoom window of the global deck-size chart, kept across starts (and mirrored to disk as a "zorv_" key). */
export const DECK_SIZE_BRUSH_KEY = "zorv_deck_size_brush";

const isIndex = (value: unknown): value is number => typeof value === "number" && Number.isInteger(value) && value >= 0;

/** The stored window, or null when there is none or it is not a window (the chart then opens on its own default). */
export function readDeckSizeBrush(): BrushWindow | null {
  try {
    const text = localStorage.getItem(DECK_SIZE_BRUSH_KEY);
    if (text === null) return null;
    const value: unknown = JSON.parse(text);
    if (typeof value !== "object" || value === null) return null;
    const { startIndex, endIndex } = value as Record<string, unknown>;
    return isIndex(startIndex) && isIndex(endIndex) && startIndex <= endIndex ? { startIndex, endIndex } : null;
  } catch {
    return null;
  }
}

/** A failed write is logged, nothing more: the window still holds for this visit. */
export function writeDeckSizeBrush(window: BrushWindow): void {
  writeStored(DECK_SIZE_BRUSH_KEY, JSON.stringify(window));
}
