import { getCardRarity, getMonster, getPotionRarity, getRelicRarity } from "../../gameData";

export const MENTION_TYPES = Object.freeze(["card", "relic", "monster", "potion"] as const);
export type MentionType = (typeof MENTION_TYPES)[number];

export const NOTES_MAX_LENGTH = 5000;
export const MENTION_HINT_KEY = "zorv-mention-hint-dismissed";

export interface Mention {
  entityType: MentionType;
  entityId: string;
  label: string;
}

const TYPE_ALTERNATION = MENTION_TYPES.join("|");
// Ids are the game's own: capitals, digits, "_" and "."; anything else is left as text.
const ID_PATTERN = "[A-Z][A-Z0-9_.]*";
const STORED_MENTION = new RegExp(`@\\[[^\\]]+\\]\\((${TYPE_ALTERNATION}):(${ID_PATTERN})\\)`, "g");
const MENTION_TOKEN = new RegExp(`\\{\\{(${TYPE_ALTERNATION}):(${ID_PATTERN})\\}\\}`, "g");

export function isMentionType(value: unknown): value is MentionType {
  return typeof value === "string" && (MENTION_TYPES as readonly string[]).includes(value);
}

/** The stored Markdown form of a mention. */
export function formatMention({ entityType, entityId, label }: Mention): string {
  return `@[${label}](${entityType}:${entityId})`;
}

/**
 * Replaces stored mentions by "{{type:id}}" tokens. The label is dropped on
 * purpose: a chip shows the entity's current name, not the one typed back then.
 */
export function mentionsToTokens(markdown: string): string {
  return markdown.replace(STORED_MENTION, (_all, type: string, id: string) => `{{${type}:${id}}}`);
}

export type TextPart = { kind: "text"; text: string } | { kind: "mention"; entityType: MentionType; entityId: string };

/** Splits a text at its "{{type:id}}" tokens. */
export function splitMentionTokens(text: string): TextPart[] {
  const parts: TextPart[] = [];
  let last = 0;
  for (const m of text.matchAll(MENTION_TOKEN)) {
    const at = m.index;
    if (at > last) parts.push({ kind: "text", text: text.slice(last, at) });
    parts.push({ kind: "mention", entityType: m[1] as MentionType, entityId: m[2]! });
    last = at + m[0].length;
  }
  if (last < text.length) parts.push({ kind: "text", text: text.slice(last) });
  return parts;
}

/**
 * Reads a mention starting at `pos` the way the editor's Markdown reader does:
 * "@[label](type:id)", where type is one of the four kinds. Answers the mention
 * and the position after ")", or null when the text there is no mention.
 */
export function readMentionAt(src: string, pos: number): { mention: Mention; end: number } | null {
  if (!src.startsWith("@[", pos)) return null;
  const close = src.indexOf("]", pos + 2);
  if (close < 0 || src[close + 1] !== "(") return null;
  const end = src.indexOf(")", close + 2);
  if (end < 0) return null;
  const target = src.slice(close + 2, end);
  const colon = target.indexOf(":");
  if (colon < 0) return null;
  const entityType = target.slice(0, colon);
  if (!isMentionType(entityType)) return null;
  return { mention: { entityType, entityId: target.slice(colon + 1), label: src.slice(pos + 2, close) }, end: end + 1 };
}

/** The rarity that colours a mentioned entity. */
export function mentionRarity(entityType: string, entityId: string): string {
  switch (entityType) {
    case "card":
      return getCardRarity(entityId) ?? "common";
    case "relic":
      return getRelicRarity(entityId) ?? "common";
    case "potion":
      return getPotionRarity(entityId) ?? "common";
    case "monster":
      return getMonster(entityId)?.type ?? "normal";
    default:
      return "common";
  }
}

/** The beta catalogue's part for a mention type. */
export function betaKindOf(entityType: MentionType): string {
  return `${entityType}s`;
}
