// Small run records for the tests of the run detail page and its sections.
import type { CardRef, MapPoint, Player, PlayerStats, Room, RunDetail, RunSummary } from "./types";

export function summary(timestamp: number, overrides: Partial<RunSummary> = {}): RunSummary {
  return {
    timestamp,
    character: "CHARACTER.IRONCLAD",
    characters: ["CHARACTER.IRONCLAD"],
    player_count: 1,
    ascension: 5,
    game_mode: "standard",
    modifiers: [],
    result: "loss",
    killed_by: "ENCOUNTER.GREMLIN_NOB_ELITE",
    killed_by_type: "elite",
    last_act: "ACT.OVERGROWTH",
    final_hp: 0,
    final_max_hp: 80,
    final_gold: 99,
    total_gold_gained: 300,
    run_time: 1800,
    seed: `SEED${timestamp}`,
    build_id: "v0.103.2",
    ...overrides,
  };
}

export const card = (id: string, extra: Partial<CardRef> = {}): CardRef => ({
  id,
  floor_added_to_deck: null,
  current_upgrade_level: null,
  enchantment: null,
  ...extra,
});

export function stats(overrides: Partial<PlayerStats> = {}): PlayerStats {
  return {
    player_id: 1,
    current_hp: 50,
    max_hp: 80,
    current_gold: 100,
    damage_taken: 0,
    hp_healed: 0,
    gold_gained: 0,
    gold_spent: 0,
    gold_lost: 0,
    gold_stolen: 0,
    max_hp_gained: 0,
    max_hp_lost: 0,
    card_choices: [],
    cards_gained: [],
    relic_choices: [],
    ancient_choice: [],
    event_choices: [],
    rest_site_choices: [],
    potion_choices: [],
    potion_used: [],
    upgraded_cards: [],
    cards_removed: [],
    ...overrides,
  };
}

export const room = (overrides: Partial<Room> = {}): Room => ({ model_id: null, monster_ids: [], room_type: "", turns_taken: 0, ...overrides });

/** A map point; `stats` null gives a point without player stats. */
export function point(type: string, s: Partial<PlayerStats> | null = {}, r: Partial<Room> | null = null): MapPoint {
  return { map_point_type: type, player_stats: s === null ? [] : [stats(s)], rooms: r === null ? [] : [room(r)] };
}

/** A map point with several rooms, as the game writes an event that led into a fight. */
export function multiRoomPoint(type: string, s: Partial<PlayerStats> | null, rooms: Partial<Room>[]): MapPoint {
  return { ...point(type, s), rooms: rooms.map(room) };
}

export function player(overrides: Partial<Player> = {}): Player {
  return { badges: [], character: "CHARACTER.IRONCLAD", deck: [], id: 1, max_potion_slot_count: 3, potions: [], relics: [], ...overrides };
}

export function detail(timestamp: number, overrides: Partial<RunDetail> = {}): RunDetail {
  return { summary: summary(timestamp), players: [player()], map_point_history: [], ...overrides };
}
