import { Fragment, type ReactNode } from "react";
import { splitMarked } from "./markedText";

/** Renders a translated text, handing its marked span to `mark` to wrap. */
export function MarkedText({ text, mark }: { text: string; mark: (content: string) => ReactNode }) {
  return (
    <>
      {splitMarked(text).map((part, i) => (
        <Fragment key={i}>{part.marked ? mark(part.text) : part.text}</Fragment>
      ))}
    </>
  );
}
