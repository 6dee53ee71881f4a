/** The run records as `get_run_detail` sends them. */

export interface Badge {
  id: string;
  rarity: string;
}

export interface Enchantment {
  id: string;
  amount: number;
}

export interface CardRef {
  id: string;
  floor_added_to_deck: number | null;
  current_upgrade_level: number | null;
  enchantment: Enchantment | null;
}

export interface PlayerRelic {
  id: string;
  floor_added_to_deck: number | null;
}

export interface Player {
  badges: Badge[];
  character: string;
  deck: CardRef[];
  id: number;
  max_potion_slot_count: number;
  potions: unknown[];
  relics: PlayerRelic[];
}

export interface Room {
  model_id: string | null;
  monster_ids: string[];
  room_type: string;
  turns_taken: number;
}

export interface LocalizedText {
  key: string;
  table: string;
}

export interface PlayerStats {
  player_id: number;
  current_hp: number;
  max_hp: number;
  current_gold: number;
  damage_taken: number;
  hp_healed: number;
  gold_gained: number;
  gold_spent: number;
  gold_lost: number;
  gold_stolen: number;
  max_hp_gained: number;
  max_hp_lost: number;
  card_choices: { card: CardRef; was_picked: boolean }[];
  cards_gained: CardRef[];
  relic_choices: { choice: string; was_picked: boolean }[];
  ancient_choice: { TextKey: string; title: LocalizedText | null; was_chosen: boolean }[];
  event_choices: { title: LocalizedText | null; variables: unknown }[];
  rest_site_choices: string[];
  potion_choices: { choice: string; was_picked: boolean }[];
  potion_used: string[];
  upgraded_cards: string[];
  cards_removed: CardRef[];
}

export interface MapPoint {
  map_point_type: string;
  player_stats: PlayerStats[];
  rooms: Room[];
}

export type RunResult = "win" | "loss" | "abandon";

export interface RunSummary {
  timestamp: number;
  character: string;
  characters: string[];
  player_count: number;
  ascension: number;
  game_mode: string;
  modifiers: string[];
  result: RunResult | string;
  killed_by: string;
  killed_by_type: string;
  acts?: string[];
  acts_reached?: number;
  last_act: string;
  final_hp: number;
  final_max_hp: number;
  min_max_hp?: number | null;
  final_gold: number;
  total_gold_gained: number;
  run_time: number;
  seed: string;
  build_id: string;
  win?: boolean;
  first_ascension_clear?: boolean;
  badges?: Badge[];
}

export interface RunDetail {
  summary: RunSummary;
  players: Player[];
  map_point_history: MapPoint[][];
}
