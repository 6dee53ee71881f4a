import { useCallback, useEffect, useState } from "react";
import { invoke } from "../ipc";

export function useRunsVersion(): { runsVersion: number; incrementRunsVersion: () => void } {
  const [runsVersion, setRunsVersion] = useState(0);
  const incrementRunsVersion = useCallback(() => setRunsVersion((v) => v + 1), []);
  return { runsVersion, incrementRunsVersion };
}

let cachedPlatform: string | null = null;
let pendingPlatform: Promise<string> | null = null;

/** Asked once per page load; a failed question counts as "windows", as the backend would answer. */
export function loadPlatform(): Promise<string> {
  pendingPlatform ??= invoke<string>("get_platform")
    .catch(() => "windows")
    .then((p) => (cachedPlatform = p));
  return pendingPlatform;
}

export function usePlatform(): string | null {
  const [platform, setPlatform] = useState(cachedPlatform);
  useEffect(() => {
    if (cachedPlatform !== null) return;
    let live = true;
    void loadPlatform().then((p) => live && setPlatform(p));
    return () => {
      live = false;
    };
  }, []);
  return platform;
}

export function isWindows(platform: string | null | undefined): boolean {
  return platform === "windows";
}

/** Forgets the cached platform, as a page reload would. For tests. */
export function resetPlatformCache(): void {
  cachedPlatform = null;
  pendingPlatform = null;
}
