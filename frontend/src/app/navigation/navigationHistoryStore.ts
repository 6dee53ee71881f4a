import { create } from "zustand";

/** The app's own back/forward history: visited locations (path and query) with a cursor. */
export interface NavigationHistoryState {
  stack: string[];
  cursor: number;
  push: (location: string) => void;
  goBack: () => void;
  goForward: () => void;
  replace: (location: string) => void;
}

export const navigationHistoryStore = create<NavigationHistoryState>((set) => ({
  stack: ["/"],
  cursor: 0,
  push: (location) =>
    set((s) => (s.stack[s.cursor] === location ? s : { stack: [...s.stack.slice(0, s.cursor + 1), location], cursor: s.cursor + 1 })),
  goBack: () => set((s) => (s.cursor > 0 ? { cursor: s.cursor - 1 } : s)),
  goForward: () => set((s) => (s.cursor < s.stack.length - 1 ? { cursor: s.cursor + 1 } : s)),
  replace: (location) =>
    set((s) => {
      const stack = [...s.stack];
      stack[s.cursor] = location;
      return { stack };
    }),
}));

export const canGoBack = (s: Pick<NavigationHistoryState, "cursor">) => s.cursor > 0;
export const canGoForward = (s: Pick<NavigationHistoryState, "cursor" | "stack">) => s.cursor < s.stack.length - 1;

export const useNavigationHistory = navigationHistoryStore;
