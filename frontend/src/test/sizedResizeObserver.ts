import { vi } from "vitest";

/**
 * Replaces ResizeObserver with one that reports every observed element at once at the
 * given size, as a laid-out page would: charts draw only in a box that has a size.
 * Undo with `vi.unstubAllGlobals()`.
 */
export function stubSizedResizeObserver(width: number, height: number): void {
  vi.stubGlobal(
    "ResizeObserver",
    class {
      readonly report: ResizeObserverCallback;
      constructor(report: ResizeObserverCallback) {
        this.report = report;
      }
      observe(target: Element) {
        this.report([{ target, contentRect: { width, height } } as unknown as ResizeObserverEntry], this as unknown as ResizeObserver);
      }
      unobserve() {}
      disconnect() {}
    },
  );
}
