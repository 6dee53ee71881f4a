import { useEffect, useState } from "react";
import type { ServiceClient } from "../cloud";
import { isOwnHandle, isValidHandle } from "./accountRules";
import { checkHandleAvailable } from "./accountService";

/** Waits this long after the last keystroke before asking the service. */
export const HANDLE_CHECK_DELAY_MS = 400;

/**
 * Whether the typed handle is free: null until known. Only well-formed text is
 * checked, after a pause in typing; the user's own handle is free at once.
 */
export function useHandleAvailability(client: ServiceClient | null, text: string, own?: string | null): boolean | null {
  const [answer, setAnswer] = useState<{ text: string; available: boolean } | null>(null);
  const mine = isOwnHandle(text, own);

  useEffect(() => {
    if (!client || mine || !isValidHandle(text)) return;
    let live = true;
    const timer = setTimeout(() => {
      void checkHandleAvailable(client, text).then((available) => live && setAnswer({ text, available }));
    }, HANDLE_CHECK_DELAY_MS);
    return () => {
      live = false;
      clearTimeout(timer);
    };
  }, [client, text, mine]);

  if (mine) return true;
  // An answer for an earlier text says nothing about this one.
  return answer?.text === text ? answer.available : null;
}
