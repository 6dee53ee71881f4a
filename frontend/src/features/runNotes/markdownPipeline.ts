import type { Element, ElementContent, Root, Text } from "hast";
import type { Options as SanitizeSchema } from "rehype-sanitize";
import { splitMentionTokens } from "./mentions";

/**
 * What survives in rendered notes: the basic text blocks, links to web pages
 * and the mention spans. Everything else is unwrapped to its text.
 */
export const NOTES_SANITIZE_SCHEMA: SanitizeSchema = {
  tagNames: ["p", "strong", "em", "ul", "ol", "li", "h1", "h2", "h3", "a", "blockquote", "code", "pre", "span"],
  attributes: { a: ["href"], span: ["dataEntityType", "dataEntityId"] },
  protocols: { href: ["http", "https"] },
  strip: ["script", "style"],
  clobber: [],
  clobberPrefix: "",
  ancestors: {},
  required: {},
};

function splitText(node: Text): ElementContent[] {
  return splitMentionTokens(node.value).map((part): ElementContent =>
    part.kind === "text"
      ? { type: "text", value: part.text }
      : {
          type: "element",
          tagName: "span",
          properties: { dataEntityType: part.entityType, dataEntityId: part.entityId },
          children: [],
        },
  );
}

function visit(parent: Root | Element): void {
  const out: (typeof parent.children)[number][] = [];
  for (const child of parent.children) {
    if (child.type === "text") out.push(...splitText(child));
    else {
      if (child.type === "element") visit(child);
      out.push(child);
    }
  }
  parent.children = out as typeof parent.children;
}

/** Turns "{{type:id}}" tokens in every text node into mention spans. */
export function rehypeMentionTokens() {
  return (tree: Root) => visit(tree);
}
