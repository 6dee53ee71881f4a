import { Fragment, type ReactNode } from "react";

/** Stand for the nodes in the text while the text is filled; no interface text contains them. */
const SLOTS = ["\uE000", "\uE001"] as const;
const SLOT_PATTERN = /([\uE000\uE001])/;

/**
 * A text whose placeholders hold nodes (a label or a figure in its own colour): the
 * language's text, not the code, places them, with the colon, brackets and spacing the
 * language writes around them ("Winrate: 36.4%", "勝率：36.4%"). `node` fills the first
 * slot the text is given; `nodes` fill the first and the second.
 */
export function FilledText({ text, node, nodes = [node] }: { text: (...slots: string[]) => string; node?: ReactNode; nodes?: readonly ReactNode[] }) {
  const parts = text(...SLOTS.slice(0, nodes.length)).split(SLOT_PATTERN);
  return (
    <>
      {parts.map((part, i) => {
        const at = SLOTS.indexOf(part as (typeof SLOTS)[number]);
        return <Fragment key={i}>{at >= 0 ? nodes[at] : part}</Fragment>;
      })}
    </>
  );
}
