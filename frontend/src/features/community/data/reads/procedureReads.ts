// The community figures that come from remote procedures, every one through
// the paged reader: the service cuts each answer at its row cap.
import { isKnownCharacter } from "../../../../ui/characters";
import { keepKnownCharacterRows, textField, toRpcParams, type CommunityFilter, type RpcParams } from "../filters";
import { fetchPagedRpc } from "../pagedRpc";
import { mapRead, whole, type Read } from "../read";
import type { CommunityCardRow, CommunityCharacterRow, CommunityDamageRow, CommunityDeathRow, CommunityRelicRow, CommunityRow } from "../types";

/** The figures of a character the service holds none for: none, answered at once. */
const NONE = <T>(): Promise<Read<T[]>> => Promise.resolve(whole<T[]>([]));

export async function fetchCommunityDeathStats(filter: CommunityFilter): Promise<Read<CommunityDeathRow[]>> {
  return mapRead(await fetchPagedRpc<CommunityDeathRow>("get_community_death_stats", toRpcParams(filter)), keepKnownCharacterRows);
}

/** Deck sizes are not split by ascension: the procedure takes no ascension bounds. */
export async function fetchCommunityDeckSizes(filter: CommunityFilter): Promise<Read<CommunityCharacterRow[]>> {
  const params = toRpcParams(filter);
  delete params.p_ascension_min;
  delete params.p_ascension_max;
  return mapRead(await fetchPagedRpc<CommunityCharacterRow>("get_community_deck_sizes", params), keepKnownCharacterRows);
}

export async function fetchCommunityDamageTaken(filter: CommunityFilter): Promise<Read<CommunityDamageRow[]>> {
  return mapRead(await fetchPagedRpc<CommunityDamageRow>("get_community_damage_taken", toRpcParams(filter)), keepKnownCharacterRows);
}

/** The filter's arguments for one character, or for all characters (null) when none is given. */
function characterParams(character: string | null | undefined, filter: CommunityFilter): Omit<RpcParams, "p_character"> & { p_character: string | null } {
  const rest = toRpcParams(filter);
  delete rest.p_character;
  return { p_character: textField(character) ?? null, ...rest };
}

/** A character that is given but is not one of the game's own has no community figures. */
const unknownCharacter = (character: string | null | undefined) => textField(character) !== undefined && !isKnownCharacter(character);

export function fetchCardPickRates(character: string | null | undefined, filter: CommunityFilter): Promise<Read<CommunityCardRow[]>> {
  if (!isKnownCharacter(character)) return NONE();
  return fetchPagedRpc<CommunityCardRow>("get_card_pick_rates", characterParams(character, filter));
}

export function fetchCardVictoryCorrelation(character: string | null | undefined, filter: CommunityFilter): Promise<Read<CommunityCardRow[]>> {
  if (!isKnownCharacter(character)) return NONE();
  return fetchPagedRpc<CommunityCardRow>("get_card_victory_correlation", characterParams(character, filter));
}

export function fetchPotionStats(character: string | null | undefined, filter: CommunityFilter): Promise<Read<CommunityRow[]>> {
  if (unknownCharacter(character)) return NONE();
  return fetchPagedRpc("get_potion_stats", characterParams(character, filter));
}

export function fetchRelicStats(character: string | null | undefined, filter: CommunityFilter): Promise<Read<CommunityRelicRow[]>> {
  if (unknownCharacter(character)) return NONE();
  return fetchPagedRpc<CommunityRelicRow>("get_relic_stats", characterParams(character, filter));
}

export function fetchCommunityAncientStats(character: string | null | undefined, filter: CommunityFilter): Promise<Read<CommunityRow[]>> {
  if (unknownCharacter(character)) return NONE();
  return fetchPagedRpc("get_community_ancient_stats", characterParams(character, filter));
}
