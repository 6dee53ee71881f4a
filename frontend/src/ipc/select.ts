import { createHttpTransport, findDevserverToken } from "./http";
import type { Transport } from "./types";
import { createWebKitTransport, findWebKitHandler } from "./webkit";

const NO_BACKEND =
  "No backend connection: the page runs neither inside the Zorv window nor with a devserver token (?token=...)";

/** Picks how calls travel for a page loaded in `win`. */
export function selectTransport(win: Window): Transport {
  const handler = findWebKitHandler(win);
  if (handler) return createWebKitTransport(handler);
  const token = findDevserverToken(win.location);
  if (token) return createHttpTransport({ token });
  return {
    invoke: () => Promise.reject(NO_BACKEND),
  };
}
