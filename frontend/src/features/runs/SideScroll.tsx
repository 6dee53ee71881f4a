import { useLayoutEffect, useRef, useState, type ReactNode } from "react";

/**
 * A box that scrolls its content sideways when the content is wider than the box.
 * Its own scrollbar would sit under the last row, far below the window on a long
 * table; so it is hidden, and a twin scrollbar sticks to the bottom of the visible
 * area while the box's bottom is out of view, and rests under the box otherwise.
 */
export function SideScroll({ children, className = "" }: { children: ReactNode; className?: string }) {
  const box = useRef<HTMLDivElement>(null);
  const bar = useRef<HTMLDivElement>(null);
  const [size, setSize] = useState({ content: 0, visible: 0 });

  useLayoutEffect(() => {
    const el = box.current;
    if (!el || typeof ResizeObserver === "undefined") return;
    const measure = () => setSize((s) => (s.content === el.scrollWidth && s.visible === el.clientWidth ? s : { content: el.scrollWidth, visible: el.clientWidth }));
    measure();
    const observer = new ResizeObserver(measure);
    observer.observe(el);
    for (const child of el.children) observer.observe(child);
    return () => observer.disconnect();
  }, []);

  const overflows = size.content > size.visible + 1;
  // Setting an equal scrollLeft fires no event, so the two boxes settle after one exchange.
  const follow = (from: HTMLDivElement | null, to: HTMLDivElement | null) => {
    if (from && to && to.scrollLeft !== from.scrollLeft) to.scrollLeft = from.scrollLeft;
  };

  return (
    <>
      <div
        ref={box}
        onScroll={() => follow(box.current, bar.current)}
        className={`overflow-x-auto [scrollbar-width:none] [&::-webkit-scrollbar]:hidden ${className}`.trim()}
        data-testid="side-scroll"
      >
        {children}
      </div>
      {overflows && (
        <div
          ref={bar}
          onScroll={() => follow(bar.current, box.current)}
          className="zorv-scroll sticky bottom-0 z-10 min-h-2 overflow-x-auto border-x border-transparent bg-gray-900/90"
          data-testid="side-scrollbar"
        >
          <div style={{ width: size.content, height: 1 }} />
        </div>
      )}
    </>
  );
}
