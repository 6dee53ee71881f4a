import { useSyncExternalStore } from "react";

export type InputModality = "mouse" | "touch";

let modality: InputModality =
  typeof window !== "undefined" && typeof window.matchMedia === "function" && !window.matchMedia("(hover: hover)").matches
    ? "touch"
    : "mouse";
const subscribers = new Set<() => void>();

export function getInputModality(): InputModality {
  return modality;
}

export function setInputModality(next: InputModality): void {
  if (next === modality) return;
  modality = next;
  for (const notify of [...subscribers]) notify();
}

export function subscribeInputModality(notify: () => void): () => void {
  subscribers.add(notify);
  return () => subscribers.delete(notify);
}

if (typeof window !== "undefined") {
  window.addEventListener(
    "pointerdown",
    (e) => {
      if (e.pointerType === "touch") setInputModality("touch");
      else if (e.pointerType === "mouse") setInputModality("mouse");
    },
    { passive: true },
  );
  window.addEventListener(
    "pointermove",
    (e) => {
      if (e.pointerType === "mouse" && e.buttons === 0) setInputModality("mouse");
    },
    { passive: true },
  );
}

export function useInputModality(): InputModality {
  return useSyncExternalStore(subscribeInputModality, getInputModality, () => "mouse");
}
