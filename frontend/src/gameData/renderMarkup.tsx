import { Fragment, type ReactNode } from "react";
import { renderCostIcons } from "./CostIcons";
import { MARKUP_COLORS, MARKUP_STYLES } from "./constants";
import { parseMarkup, type MarkupNode } from "./markup";
import { own } from "./own";

export interface MarkupOptions {
  /** Colour of the cost icons; each kind's own colour when unset. */
  tokenColor?: string;
  /** Tag colours added to, or replacing, the game's own. */
  additionalColors?: Readonly<Record<string, string>>;
}

function renderNodes(nodes: MarkupNode[], colors: Readonly<Record<string, string>>, tokenColor: string | undefined): ReactNode[] {
  return nodes.map((node, i) => {
    if (typeof node === "string") return node;
    if ("icon" in node) return <Fragment key={i}>{renderCostIcons(node.icon, node.count, tokenColor)}</Fragment>;
    const children = renderNodes(node.children, colors, tokenColor);
    const color = own(colors, node.tag);
    if (color) return <span key={i} style={{ color }}>{children}</span>;
    const style = own(MARKUP_STYLES, node.tag);
    if (style) return <span key={i} style={style}>{children}</span>;
    return <Fragment key={i}>{children}</Fragment>;
  });
}

/** The game's coloured text as React pieces; an unknown tag keeps its body and loses the tag. */
export function renderMarkup(text: string | null | undefined, options: MarkupOptions = {}): ReactNode[] {
  if (!text) return [];
  const colors = options.additionalColors ? { ...MARKUP_COLORS, ...options.additionalColors } : MARKUP_COLORS;
  return renderNodes(parseMarkup(text), colors, options.tokenColor);
}
