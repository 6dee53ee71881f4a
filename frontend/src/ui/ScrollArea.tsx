import type { CSSProperties, ReactNode, Ref } from "react";

export const SCROLLBAR_CSS = [
  ".zorv-scroll{scrollbar-width:thin;scrollbar-color:rgba(255,255,255,.3) transparent}",
  ".zorv-scroll::-webkit-scrollbar{width:6px;height:6px}",
  ".zorv-scroll::-webkit-scrollbar-track{background:transparent}",
  ".zorv-scroll::-webkit-scrollbar-thumb{background:rgba(255,255,255,.3);border-radius:9999px}",
  ".zorv-scroll::-webkit-scrollbar-thumb:hover{background:rgba(255,255,255,.5)}",
].join("");

const STYLE_ID = "zorv-scroll-style";

function ensureScrollbarStyle(): void {
  if (typeof document === "undefined" || document.getElementById(STYLE_ID)) return;
  const style = document.createElement("style");
  style.id = STYLE_ID;
  style.textContent = SCROLLBAR_CSS;
  document.head.appendChild(style);
}

/** A box with a thin scrollbar; the style is added to the page once, by the first one. */
export function ScrollArea({ children, className = "", style, ref }: { children?: ReactNode; className?: string; style?: CSSProperties; ref?: Ref<HTMLDivElement> }) {
  ensureScrollbarStyle();
  return (
    <div ref={ref} className={`zorv-scroll ${className}`.trim()} style={style}>
      {children}
    </div>
  );
}
