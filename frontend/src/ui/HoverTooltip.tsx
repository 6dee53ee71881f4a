import { createElement, useCallback, useEffect, useRef, useState, type HTMLAttributes, type MouseEvent, type ReactNode, type RefCallback } from "react";
import { getInputModality } from "./inputModality";
import { TooltipLayer, type TooltipAnchor } from "./TooltipLayer";

const OPEN_DELAY_MS = 150;

export interface HoverTooltipProps extends Omit<HTMLAttributes<HTMLElement>, "content"> {
  content: ReactNode;
  children?: ReactNode;
  onHoverStart?: () => void;
  as?: string;
  /** Also handed the element, for a list that measures its rows. */
  ref?: RefCallback<HTMLElement>;
}

/** Shows `content` beside its children: after a short rest of the mouse, or on a tap with touch. */
export function HoverTooltip({ content, children, onHoverStart, as = "span", ref, ...rest }: HoverTooltipProps) {
  const [anchor, setAnchor] = useState<TooltipAnchor | null>(null);
  const [open, setOpen] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const element = useRef<HTMLElement | null>(null);
  const setElement = useCallback(
    (el: HTMLElement | null) => {
      element.current = el;
      ref?.(el);
    },
    [ref],
  );

  useEffect(() => () => clearTimeout(timer.current), []);

  useEffect(() => {
    if (!open || anchor?.kind !== "touch") return;
    const close = (e: PointerEvent) => {
      if (element.current && e.target instanceof Node && element.current.contains(e.target)) return;
      setOpen(false);
    };
    document.addEventListener("pointerdown", close);
    return () => document.removeEventListener("pointerdown", close);
  }, [open, anchor]);

  const handlers = {
    onMouseEnter: (e: MouseEvent<HTMLElement>) => {
      if (getInputModality() !== "mouse") return;
      onHoverStart?.();
      setAnchor({ kind: "mouse", x: e.clientX, y: e.clientY });
      clearTimeout(timer.current);
      timer.current = setTimeout(() => setOpen(true), OPEN_DELAY_MS);
    },
    onMouseMove: (e: MouseEvent<HTMLElement>) => {
      if (getInputModality() !== "mouse") return;
      setAnchor({ kind: "mouse", x: e.clientX, y: e.clientY });
    },
    onMouseLeave: () => {
      if (getInputModality() !== "mouse") return;
      clearTimeout(timer.current);
      setOpen(false);
    },
    onClick: (e: MouseEvent<HTMLElement>) => {
      if (getInputModality() !== "touch") return;
      if (open) {
        setOpen(false);
        return;
      }
      e.preventDefault();
      e.stopPropagation();
      onHoverStart?.();
      const r = e.currentTarget.getBoundingClientRect();
      setAnchor({ kind: "touch", rect: { left: r.left, top: r.top, width: r.width } });
      setOpen(true);
    },
  };

  return createElement(
    as,
    { ref: setElement, ...(as === "span" ? { className: "contents" } : {}), ...handlers, ...rest },
    children,
    open && anchor ? <TooltipLayer anchor={anchor}>{content}</TooltipLayer> : null,
  );
}
