import { Suspense, useEffect, useRef, useState, type ReactNode } from "react";
import { ChartCard } from "./ChartCard";

/** Mounts a chart only when its slot comes near the viewport, so offscreen charts cost nothing. */
export function LazyChart({
  children,
  height = 300,
  title,
  raw = false,
  loading = false,
}: {
  children?: ReactNode;
  height?: number;
  title?: ReactNode;
  raw?: boolean;
  loading?: boolean;
}) {
  const slot = useRef<HTMLDivElement>(null);
  const [seen, setSeen] = useState(false);

  useEffect(() => {
    if (seen) return;
    const el = slot.current;
    if (!el || typeof IntersectionObserver === "undefined") {
      setSeen(true);
      return;
    }
    const observer = new IntersectionObserver(
      (items) => {
        if (items.some((i) => i.isIntersecting)) {
          setSeen(true);
          observer.disconnect();
        }
      },
      { rootMargin: "200px" },
    );
    observer.observe(el);
    return () => observer.disconnect();
  }, [seen]);

  const placeholder = <ChartCard title={title} height={height} raw={raw} loading />;
  return (
    <div ref={slot}>
      {!seen || loading ? placeholder : <Suspense fallback={placeholder}>{children}</Suspense>}
    </div>
  );
}
