import { invoke, listen, type UnlistenFn } from "../ipc";

/** The label of the one window the frontend runs in; the shell's window commands address it. */
export const MAIN_WINDOW = "main";
/** Emitted by the shell whenever the window's size changes, maximizing and restoring included. */
export const WINDOW_RESIZE_EVENT = "zorv://resize";

const call = <T = null>(command: string, args: Record<string, unknown> = {}) =>
  invoke<T>(`plugin:window|${command}`, { label: MAIN_WINDOW, ...args });

/** The handle to the current window; every window operation goes through it. */
export const appWindow = {
  isMaximized: () => call<boolean>("is_maximized"),
  startDragging: () => call("start_dragging"),
  toggleMaximize: () => call("toggle_maximize"),
  minimize: () => call("minimize"),
  close: () => call("close"),
  hide: () => call("hide"),
  setTitle: (value: string) => call("set_title", { value }),
  onResized: (cb: () => void): Promise<UnlistenFn> => listen(WINDOW_RESIZE_EVENT, cb),
};

export interface SaveDialogOptions {
  defaultPath?: string;
  filters?: { name: string; extensions: string[] }[];
}

/** The shell's save-file dialog: the chosen path, or null when the user cancelled. */
export function saveFileDialog(options: SaveDialogOptions): Promise<string | null> {
  return invoke<string | null>("plugin:dialog|save", { options });
}

export function appVersion(): Promise<string> {
  return invoke<string>("plugin:app|version");
}
