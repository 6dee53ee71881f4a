import { hasOnlyKnownCharacters, type CharacterBearer } from "../../../ui/characters";

/** An ascension bound as the filters keep it: a number or a decimal text; null or empty for no bound. */
export type AscensionBound = number | string | null | undefined;

/** The filter of the community reads; a field that is absent, null or empty does not filter. */
export interface CommunityFilter {
  game_mode?: string | null;
  /** "solo" or "multi". */
  player_count?: string | null;
  character?: string | null;
  ascension?: { min?: AscensionBound; max?: AscensionBound } | null;
  build_version?: string | null;
  /** First and last day (year-month-day) of the daily statistics. */
  from?: string | null;
  to?: string | null;
}

/** The filter arguments of the community procedures, each present only when its field filters. */
export interface RpcParams {
  p_game_mode?: string;
  p_player_count_mode?: string;
  p_character?: string;
  p_ascension_min?: number;
  p_ascension_max?: number;
  p_build_id?: string;
}

/** A non-empty text, else undefined. */
export function textField(value: string | null | undefined): string | undefined {
  return typeof value === "string" && value !== "" ? value : undefined;
}

/** A bound as a number; 0 is a bound, while null, empty and non-numeric texts are none. */
export function boundValue(bound: AscensionBound): number | undefined {
  if (bound === null || bound === undefined || (typeof bound === "string" && bound.trim() === "")) return undefined;
  const n = Number(bound);
  return Number.isFinite(n) ? n : undefined;
}

export function ascensionBounds(filter: CommunityFilter): { min?: number; max?: number } {
  const min = boundValue(filter.ascension?.min);
  const max = boundValue(filter.ascension?.max);
  return { ...(min === undefined ? {} : { min }), ...(max === undefined ? {} : { max }) };
}

export function toRpcParams(filter: CommunityFilter): RpcParams {
  const params: RpcParams = {};
  const gameMode = textField(filter.game_mode);
  const playerCount = textField(filter.player_count);
  const character = textField(filter.character);
  const build = textField(filter.build_version);
  const { min, max } = ascensionBounds(filter);
  if (gameMode !== undefined) params.p_game_mode = gameMode;
  if (playerCount !== undefined) params.p_player_count_mode = playerCount;
  if (character !== undefined) params.p_character = character;
  if (min !== undefined) params.p_ascension_min = min;
  if (max !== undefined) params.p_ascension_max = max;
  if (build !== undefined) params.p_build_id = build;
  return params;
}

/** The part of a table query the filters use; the client's query builders have it. */
export interface FilterableQuery {
  eq(column: string, value: unknown): this;
  gt(column: string, value: unknown): this;
  gte(column: string, value: unknown): this;
  lte(column: string, value: unknown): this;
}

/** Narrows a table read by game mode and by solo (one player) or multi (more). */
export function applyModeFilters<Q extends FilterableQuery>(query: Q, filter: CommunityFilter): Q {
  let q = query;
  const gameMode = textField(filter.game_mode);
  if (gameMode !== undefined) q = q.eq("game_mode", gameMode);
  if (filter.player_count === "solo") q = q.eq("player_count", 1);
  else if (filter.player_count === "multi") q = q.gt("player_count", 1);
  return q;
}

export function applyAscensionRange<Q extends FilterableQuery>(query: Q, filter: CommunityFilter): Q {
  let q = query;
  const { min, max } = ascensionBounds(filter);
  if (min !== undefined) q = q.gte("ascension", min);
  if (max !== undefined) q = q.lte("ascension", max);
  return q;
}

/** Community figures count the game's own characters only; rows of modded ones are left out. */
export function keepKnownCharacterRows<T extends CharacterBearer>(rows: readonly T[]): T[] {
  return rows.filter((row) => hasOnlyKnownCharacters(row));
}
