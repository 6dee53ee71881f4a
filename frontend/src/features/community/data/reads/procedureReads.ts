// The community figures that come from remote procedures. The long lists go
// through the paged reader; the card and potion figures are one call each,
// so they carry at most one answer's worth of rows.
import { isKnownCharacter } from "../../../../ui/characters";
import { communityConnection } from "../connection";
import { keepKnownCharacterRows, textField, toRpcParams, type CommunityFilter, type RpcParams } from "../filters";
import { fetchPagedRpc } from "../pagedRpc";
import { markIncomplete } from "../incompleteRead";
import { logReadFailure } from "../readFailure";
import type { CommunityCardRow, CommunityCharacterRow, CommunityDamageRow, CommunityDeathRow, CommunityRelicRow, CommunityRow } from "../types";

export async function fetchCommunityDeathStats(filter: CommunityFilter): Promise<CommunityDeathRow[]> {
  return keepKnownCharacterRows(await fetchPagedRpc<CommunityDeathRow>("get_community_death_stats", toRpcParams(filter)));
}

/** Deck sizes are not split by ascension: the procedure takes no ascension bounds. */
export async function fetchCommunityDeckSizes(filter: CommunityFilter): Promise<CommunityCharacterRow[]> {
  const params = toRpcParams(filter);
  delete params.p_ascension_min;
  delete params.p_ascension_max;
  return keepKnownCharacterRows(await fetchPagedRpc<CommunityCharacterRow>("get_community_deck_sizes", params));
}

export async function fetchCommunityDamageTaken(filter: CommunityFilter): Promise<CommunityDamageRow[]> {
  return keepKnownCharacterRows(await fetchPagedRpc<CommunityDamageRow>("get_community_damage_taken", toRpcParams(filter)));
}

/** The filter's arguments for one character, or for all characters (null) when none is given. */
function characterParams(character: string | null | undefined, filter: CommunityFilter): Omit<RpcParams, "p_character"> & { p_character: string | null } {
  const rest = toRpcParams(filter);
  delete rest.p_character;
  return { p_character: textField(character) ?? null, ...rest };
}

/** A character that is given but is not one of the game's own has no community figures. */
const unknownCharacter = (character: string | null | undefined) => textField(character) !== undefined && !isKnownCharacter(character);

async function callOnce<T extends CommunityRow>(label: string, name: string, params: object): Promise<T[]> {
  const connection = communityConnection();
  if (!connection) return [];
  try {
    const { data, error } = await connection.client.rpc(name, params);
    if (error) {
      logReadFailure(label, error);
      return markIncomplete([]);
    }
    return Array.isArray(data) ? (data as T[]) : [];
  } catch (err) {
    logReadFailure(label, err);
    return markIncomplete([]);
  }
}

export async function fetchCardPickRates(character: string | null | undefined, filter: CommunityFilter): Promise<CommunityCardRow[]> {
  if (!isKnownCharacter(character)) return [];
  return callOnce("fetchCardPickRates", "get_card_pick_rates", characterParams(character, filter));
}

export async function fetchCardVictoryCorrelation(character: string | null | undefined, filter: CommunityFilter): Promise<CommunityCardRow[]> {
  if (!isKnownCharacter(character)) return [];
  return callOnce("fetchCardVictoryCorrelation", "get_card_victory_correlation", characterParams(character, filter));
}

export async function fetchPotionStats(character: string | null | undefined, filter: CommunityFilter): Promise<CommunityRow[]> {
  if (unknownCharacter(character)) return [];
  return callOnce("fetchPotionStats", "get_potion_stats", characterParams(character, filter));
}

export async function fetchRelicStats(character: string | null | undefined, filter: CommunityFilter): Promise<CommunityRelicRow[]> {
  if (unknownCharacter(character)) return [];
  return fetchPagedRpc<CommunityRelicRow>("get_relic_stats", characterParams(character, filter));
}

export async function fetchCommunityAncientStats(character: string | null | undefined, filter: CommunityFilter): Promise<CommunityRow[]> {
  if (unknownCharacter(character)) return [];
  return fetchPagedRpc("get_community_ancient_stats", characterParams(character, filter));
}
