import { create } from "zustand";
import { isRunKey } from "./runKey";

type RunKey = string | number;

/** Every run's key, newest first, for stepping to the neighbouring runs from a run's page. */
export interface RunNavigationState {
  timestamps: number[];
  setTimestamps: (timestamps: number[]) => void;
  getPrevTimestamp: (key: RunKey) => number | null;
  getNextTimestamp: (key: RunKey) => number | null;
  hasPrev: (key: RunKey) => boolean;
  hasNext: (key: RunKey) => boolean;
  /** Whether the key names a run of the list: one the run cache holds. */
  has: (key: RunKey) => boolean;
}

export const runNavigationStore = create<RunNavigationState>((set, get) => {
  const indexOf = (key: RunKey) => {
    // A route's text is a run only by the run page's own rule ("1e3" is not run 1000).
    const n = typeof key === "number" ? key : isRunKey(key) ? Number(key) : NaN;
    return Number.isFinite(n) ? get().timestamps.indexOf(n) : -1;
  };
  const neighbour = (key: RunKey, step: -1 | 1) => {
    const i = indexOf(key);
    if (i < 0) return null;
    return get().timestamps[i + step] ?? null;
  };
  return {
    timestamps: [],
    setTimestamps: (timestamps) => set({ timestamps }),
    getPrevTimestamp: (key) => neighbour(key, -1),
    getNextTimestamp: (key) => neighbour(key, 1),
    hasPrev: (key) => neighbour(key, -1) !== null,
    hasNext: (key) => neighbour(key, 1) !== null,
    has: (key) => indexOf(key) >= 0,
  };
});

export const useRunNavigation = runNavigationStore;
