import type { ComponentProps } from "react";
import ReactMarkdown from "react-markdown";
import rehypeSanitize from "rehype-sanitize";
import { EntityMentionChip } from "./EntityMentionChip";
import { NOTES_SANITIZE_SCHEMA, rehypeMentionTokens } from "./markdownPipeline";
import { mentionsToTokens } from "./mentions";
import { NOTES_TEXT_CLASS } from "./notesStyles";

type SpanProps = ComponentProps<"span"> & { node?: unknown; "data-entity-type"?: string; "data-entity-id"?: string };
type LinkProps = ComponentProps<"a"> & { node?: unknown };

const COMPONENTS = {
  a: ({ node: _node, ...props }: LinkProps) => <a {...props} target="_blank" rel="noopener noreferrer" />,
  span: ({ node: _node, ...props }: SpanProps) => {
    const type = props["data-entity-type"];
    const id = props["data-entity-id"];
    if (type && id) return <EntityMentionChip entityType={type} entityId={id} />;
    return <span {...props} />;
  },
};

/** A run's notes as Markdown, mentions as chips; nothing when there are none. */
export function RunNotesViewer({ notes, bare = false }: { notes: string | null | undefined; bare?: boolean }) {
  if (!notes) return null;
  const body = (
    <div className={NOTES_TEXT_CLASS} data-testid="run-notes">
      <ReactMarkdown rehypePlugins={[rehypeMentionTokens, [rehypeSanitize, NOTES_SANITIZE_SCHEMA]]} components={COMPONENTS}>
        {mentionsToTokens(notes)}
      </ReactMarkdown>
    </div>
  );
  if (bare) return body;
  return <div className="rounded-lg border border-gray-700 bg-gray-900/60 p-4">{body}</div>;
}
