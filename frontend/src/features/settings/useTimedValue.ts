import { useCallback, useEffect, useRef, useState } from "react";

/**
 * A value that falls back to `idle` after a delay, for flashes and status
 * texts. Setting it again restarts the delay; leaving the page cancels it.
 */
export function useTimedValue<T>(idle: T): [T, (value: T, ms: number) => void, () => void] {
  const [value, setValue] = useState<T>(idle);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  const reset = useCallback(() => {
    clearTimeout(timer.current);
    setValue(idle);
  }, [idle]);

  const show = useCallback(
    (next: T, ms: number) => {
      clearTimeout(timer.current);
      setValue(next);
      timer.current = setTimeout(() => setValue(idle), ms);
    },
    [idle],
  );

  useEffect(() => () => clearTimeout(timer.current), []);
  return [value, show, reset];
}
