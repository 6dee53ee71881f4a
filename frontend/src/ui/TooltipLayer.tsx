import { useLayoutEffect, useRef, useState, type ReactNode } from "react";
import { createPortal } from "react-dom";

export type TooltipAnchor =
  | { kind: "mouse"; x: number; y: number }
  | { kind: "touch"; rect: { left: number; top: number; width: number } };

const POINTER_GAP = 16;
const TOUCH_GAP = 8;
const EDGE = 8;

/** Where a layer of the given size goes for an anchor, kept 8 px inside the viewport. */
export function placeTooltip(
  anchor: TooltipAnchor,
  size: { width: number; height: number },
  viewport: { width: number; height: number },
): { left: number; top: number } {
  let left: number;
  let top: number;
  if (anchor.kind === "mouse") {
    left = anchor.x - POINTER_GAP - size.width;
    top = anchor.y - POINTER_GAP - size.height;
  } else {
    left = anchor.rect.left + anchor.rect.width / 2 - size.width / 2;
    top = anchor.rect.top - TOUCH_GAP - size.height;
  }
  // The second test of each axis wins when the layer is larger than the viewport.
  if (left < EDGE) left = EDGE;
  if (left + size.width > viewport.width - EDGE) left = viewport.width - size.width - EDGE;
  if (top < EDGE) top = EDGE;
  if (top + size.height > viewport.height - EDGE) top = viewport.height - size.height - EDGE;
  return { left, top };
}

export function TooltipLayer({ anchor, children }: { anchor: TooltipAnchor; children: ReactNode }) {
  const ref = useRef<HTMLDivElement>(null);
  const [position, setPosition] = useState<{ left: number; top: number } | null>(null);

  useLayoutEffect(() => {
    const el = ref.current;
    if (!el) return;
    const rect = el.getBoundingClientRect();
    setPosition(
      placeTooltip(anchor, { width: rect.width, height: rect.height }, { width: window.innerWidth, height: window.innerHeight }),
    );
  }, [anchor]);

  return createPortal(
    <div
      ref={ref}
      className="fixed z-50 pointer-events-none"
      style={{
        left: position?.left ?? -9999,
        top: position?.top ?? -9999,
        opacity: position ? 1 : 0,
        transition: "opacity 100ms ease-in",
      }}
    >
      {children}
    </div>,
    document.body,
  );
}
