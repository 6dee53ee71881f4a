import type { ReactNode } from "react";

/** Stands for the node in the text while the text is filled; no interface text contains it. */
const SLOT = "\uE000";

/**
 * A text one of whose placeholders holds a node (a figure in its own colour): the
 * language's text, not the code, places it, with the colon, brackets and spacing the
 * language writes around it ("Winrate: 36.4%", "勝率：36.4%").
 */
export function FilledText({ text, node }: { text: (slot: string) => string; node: ReactNode }) {
  const [before, after = ""] = text(SLOT).split(SLOT);
  return (
    <>
      {before}
      {node}
      {after}
    </>
  );
}
