import { Suspense, useEffect, useRef, useState, type ReactNode } from "react";
import { ChartCard } from "./ChartCard";

/**
 * Mounts a chart only when its slot comes near the viewport, so offscreen charts cost nothing.
 * With `releaseWhenHidden`, a chart inside a part of the page that is hidden and shown again
 * (a tab kept while another is shown) is let go while hidden and drawn again just after it
 * shows: for charts of thousands of points, so that the rest of the tab appears at once.
 */
export function LazyChart({
  children,
  height = 300,
  title,
  raw = false,
  loading = false,
  releaseWhenHidden = false,
}: {
  children?: ReactNode;
  height?: number;
  title?: ReactNode;
  raw?: boolean;
  loading?: boolean;
  releaseWhenHidden?: boolean;
}) {
  const slot = useRef<HTMLDivElement>(null);
  const [seen, setSeen] = useState(false);

  useEffect(() => {
    const el = slot.current;
    if (!el || typeof IntersectionObserver === "undefined") {
      setSeen(true);
      return;
    }
    let frame = 0;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const observer = new IntersectionObserver(
      (items) => {
        if (!items.some((i) => i.isIntersecting)) return;
        observer.disconnect();
        // A released chart waits for the rest of the page to be painted first.
        if (releaseWhenHidden) frame = requestAnimationFrame(() => (timer = setTimeout(() => setSeen(true))));
        else setSeen(true);
      },
      { rootMargin: "200px" },
    );
    observer.observe(el);
    return () => {
      observer.disconnect();
      cancelAnimationFrame(frame);
      clearTimeout(timer);
      if (releaseWhenHidden) setSeen(false);
    };
  }, [releaseWhenHidden]);

  const placeholder = <ChartCard title={title} height={height} raw={raw} loading />;
  return (
    <div ref={slot}>
      {!seen || loading ? placeholder : <Suspense fallback={placeholder}>{children}</Suspense>}
    </div>
  );
}
