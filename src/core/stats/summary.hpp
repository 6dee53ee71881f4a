/*
 * Defines the rows that the tallies fill and StatsSummary, the answer that holds them. Each struct
 * is paired with a describe overload, selected by its json::Tag parameter, that binds key texts to
 * member pointers for the JSON record. The key is a text of its own, so renaming a member leaves
 * the output unchanged, while a new member reaches the record only once it is given a field there.
 * The tally builders push rows into the summary's lists, several of them by position, and sort
 * most lists with order(), so the order of members matters beyond the JSON.
 */
#pragma once
// The statistics answer: ten scalars and twenty-one row lists, written as one compact JSON
// object with every key present, in declared order.
#include <cstdint>
#include <string>
#include <vector>

#include "core/json/record.hpp"

namespace zorv::stats {

// Filled by position in ResultTallies::build: swapping two of the counters here would still
// compile and would exchange their values. Each counted run adds one to total and, by its result,
// one to wins, losses or abandons.
struct CharacterStatRow {
  std::string character;
  std::uint32_t total = 0;
  std::uint32_t wins = 0;
  std::uint32_t losses = 0;
  std::uint32_t abandons = 0;
  // Percent of total, with abandoned runs in the divisor: 4 wins, 3 losses and 3 abandons give 4 /
  // 10, so 40.0 and not 57.1.
  double winrate = 0.0;

  // Compares member by member; winrate must match exactly, without a tolerance.
  friend bool operator==(const CharacterStatRow&, const CharacterStatRow&) = default;
};
// The unnamed parameter carries only a type, which selects the overload. constexpr makes the
// function implicitly inline, so several sources can include this header without clashing
// definitions.
constexpr auto describe(json::Tag<CharacterStatRow>) {
  using R = CharacterStatRow;
  return json::record<R>("CharacterStatRow", json::field("character", &R::character), json::field("total", &R::total),
                         json::field("wins", &R::wins), json::field("losses", &R::losses),
                         json::field("abandons", &R::abandons), json::field("winrate", &R::winrate));
}

// No losses are kept here: total minus wins covers lost and abandoned runs together.
struct AscensionStatRow {
  std::int32_t ascension = 0;
  std::uint32_t total = 0;
  std::uint32_t wins = 0;
  double winrate = 0.0;

  friend bool operator==(const AscensionStatRow&, const AscensionStatRow&) = default;
};
constexpr auto describe(json::Tag<AscensionStatRow>) {
  using R = AscensionStatRow;
  return json::record<R>("AscensionStatRow", json::field("ascension", &R::ascension), json::field("total", &R::total),
                         json::field("wins", &R::wins), json::field("winrate", &R::winrate));
}

// A pair gets a row only if some run had it; there are no zero rows. The totals of one character's
// rows add up to the total in that character's CharacterStatRow, because each run is counted in
// both.
struct CharacterAscensionStatRow {
  std::string character;
  std::int32_t ascension = 0;
  std::uint32_t total = 0;
  std::uint32_t wins = 0;
  double winrate = 0.0;

  friend bool operator==(const CharacterAscensionStatRow&, const CharacterAscensionStatRow&) = default;
};
constexpr auto describe(json::Tag<CharacterAscensionStatRow>) {
  using R = CharacterAscensionStatRow;
  return json::record<R>("CharacterAscensionStatRow", json::field("character", &R::character),
                         json::field("ascension", &R::ascension), json::field("total", &R::total),
                         json::field("wins", &R::wins), json::field("winrate", &R::winrate));
}

// A day ("2024-12-31"), ISO week ("2025-W01") or month ("2024-12").
struct PeriodStatRow {
  // Week and month can disagree on the year: 2024-12-31 is a Tuesday whose week has its Thursday
  // on 2025-01-02, so a run of that day counts in 2025-W01 and in 2024-12. Weeks therefore cannot
  // be added up into months.
  std::string period;
  // Runs whose day has no calendar label are left out of these rows, so the totals of a list can
  // add up to less than the number of runs counted.
  std::uint32_t total = 0;
  std::uint32_t wins = 0;
  std::uint32_t losses = 0;
  std::uint32_t abandons = 0;

  friend bool operator==(const PeriodStatRow&, const PeriodStatRow&) = default;
};
constexpr auto describe(json::Tag<PeriodStatRow>) {
  using R = PeriodStatRow;
  return json::record<R>("PeriodStatRow", json::field("period", &R::period), json::field("total", &R::total),
                         json::field("wins", &R::wins), json::field("losses", &R::losses),
                         json::field("abandons", &R::abandons));
}

struct KilledByRow {
  std::string name;
  std::string encounter_type;
  // The only sort key of the list: the texts around it do not break ties.
  std::uint32_t count = 0;
  std::string character;
  std::string last_act;

  friend bool operator==(const KilledByRow&, const KilledByRow&) = default;
};
constexpr auto describe(json::Tag<KilledByRow>) {
  using R = KilledByRow;
  return json::record<R>("KilledByRow", json::field("name", &R::name),
                         json::field("encounter_type", &R::encounter_type), json::field("count", &R::count),
                         json::field("character", &R::character), json::field("last_act", &R::last_act));
}

struct EncounterDamageRow {
  std::string name;
  std::string encounter_type;
  // The sort key, ahead of the total: a row with average 40.0 and total 40 comes before one with
  // average 30.0 and total 300.
  double avg_damage = 0.0;
  std::int64_t total_damage = 0;
  std::uint32_t encounter_count = 0;
  std::vector<std::string> monster_ids;

  // monster_ids compares element by element, so the same ids in another order make two rows
  // unequal.
  friend bool operator==(const EncounterDamageRow&, const EncounterDamageRow&) = default;
};
constexpr auto describe(json::Tag<EncounterDamageRow>) {
  using R = EncounterDamageRow;
  return json::record<R>(
      "EncounterDamageRow", json::field("name", &R::name), json::field("encounter_type", &R::encounter_type),
      json::field("avg_damage", &R::avg_damage), json::field("total_damage", &R::total_damage),
      json::field("encounter_count", &R::encounter_count), json::field("monster_ids", &R::monster_ids));
}

struct ActDeathRow {
  // A text and not an index, so order() puts acts in byte order, where "10" would come before "9".
  std::string act;
  std::string encounter_type;
  std::uint32_t count = 0;

  friend bool operator==(const ActDeathRow&, const ActDeathRow&) = default;
};
constexpr auto describe(json::Tag<ActDeathRow>) {
  using R = ActDeathRow;
  return json::record<R>("ActDeathRow", json::field("act", &R::act), json::field("encounter_type", &R::encounter_type),
                         json::field("count", &R::count));
}

struct DeathHpRow {
  std::int32_t final_max_hp = 0;
  std::string result;

  friend bool operator==(const DeathHpRow&, const DeathHpRow&) = default;
};
constexpr auto describe(json::Tag<DeathHpRow>) {
  using R = DeathHpRow;
  return json::record<R>("DeathHpRow", json::field("final_max_hp", &R::final_max_hp),
                         json::field("result", &R::result));
}

struct CardPickRow {
  std::string card_id;
  std::string character;
  bool upgraded = false;
  // The sort key of the list: a card offered 50 times and picked 5 times comes before one offered
  // twice and picked twice, whatever their pick rates.
  std::uint32_t offered = 0;
  std::uint32_t picked = 0;
  double pick_rate = 0.0;

  friend bool operator==(const CardPickRow&, const CardPickRow&) = default;
};
constexpr auto describe(json::Tag<CardPickRow>) {
  using R = CardPickRow;
  return json::record<R>("CardPickRow", json::field("card_id", &R::card_id), json::field("character", &R::character),
                         json::field("upgraded", &R::upgraded), json::field("offered", &R::offered),
                         json::field("picked", &R::picked), json::field("pick_rate", &R::pick_rate));
}

struct DeckSizeRow {
  std::uint32_t size = 0;
  std::string result;

  friend bool operator==(const DeckSizeRow&, const DeckSizeRow&) = default;
};
constexpr auto describe(json::Tag<DeckSizeRow>) {
  using R = DeckSizeRow;
  return json::record<R>("DeckSizeRow", json::field("size", &R::size), json::field("result", &R::result));
}

struct DeckCardStatRow {
  std::string card_id;
  std::string character;
  bool upgraded = false;
  // order() ranks by in_wins + in_losses and ignores the two totals below: 12 and 30 rank as 42,
  // ahead of 40 and 0.
  std::uint32_t in_wins = 0;
  std::uint32_t in_losses = 0;
  std::uint32_t total_wins = 0;
  std::uint32_t total_losses = 0;

  friend bool operator==(const DeckCardStatRow&, const DeckCardStatRow&) = default;
};
constexpr auto describe(json::Tag<DeckCardStatRow>) {
  using R = DeckCardStatRow;
  return json::record<R>("DeckCardStatRow", json::field("card_id", &R::card_id),
                         json::field("character", &R::character), json::field("upgraded", &R::upgraded),
                         json::field("in_wins", &R::in_wins), json::field("in_losses", &R::in_losses),
                         json::field("total_wins", &R::total_wins), json::field("total_losses", &R::total_losses));
}

// Counted per copy, for each pair of relic and character: a relic held twice in one won run adds 2
// to count, runs_with and wins_with, and nothing to losses_with. What is left of count after
// wins_with and losses_with are taken off was held in abandoned runs.
struct RelicStatRow {
  std::string relic_id;
  std::string character;
  std::uint32_t count = 0;
  std::uint32_t runs_with = 0;  // always equal to count
  std::uint32_t wins_with = 0;
  // Of those, in runs lost (abandoned runs are neither won nor lost). Last, so readers that
  // know only the first five members keep reading the same row.
  std::uint32_t losses_with = 0;

  friend bool operator==(const RelicStatRow&, const RelicStatRow&) = default;
};
constexpr auto describe(json::Tag<RelicStatRow>) {
  using R = RelicStatRow;
  return json::record<R>("RelicStatRow", json::field("relic_id", &R::relic_id), json::field("character", &R::character),
                         json::field("count", &R::count), json::field("runs_with", &R::runs_with),
                         json::field("wins_with", &R::wins_with), json::field("losses_with", &R::losses_with));
}

struct PotionStatRow {
  std::string potion_id;
  // Obtained and used are counted from separate lists of a map point entry, and nothing ties one
  // to the other. A potion that was only ever used still gets a row, with obtained 0, which sorts
  // behind those that were offered.
  std::uint32_t obtained = 0;
  std::uint32_t used = 0;

  friend bool operator==(const PotionStatRow&, const PotionStatRow&) = default;
};
constexpr auto describe(json::Tag<PotionStatRow>) {
  using R = PotionStatRow;
  return json::record<R>("PotionStatRow", json::field("potion_id", &R::potion_id),
                         json::field("obtained", &R::obtained), json::field("used", &R::used));
}

struct AncientStatRow {
  std::string ancient_id;
  std::string blessing_id;
  std::string character;
  // The sort key of the list, regardless of how often the blessing was picked.
  std::uint32_t offered = 0;
  std::uint32_t picked = 0;
  std::uint32_t wins_when_picked = 0;

  friend bool operator==(const AncientStatRow&, const AncientStatRow&) = default;
};
constexpr auto describe(json::Tag<AncientStatRow>) {
  using R = AncientStatRow;
  return json::record<R>("AncientStatRow", json::field("ancient_id", &R::ancient_id),
                         json::field("blessing_id", &R::blessing_id), json::field("character", &R::character),
                         json::field("offered", &R::offered), json::field("picked", &R::picked),
                         json::field("wins_when_picked", &R::wins_when_picked));
}

struct AncientEloRow {
  std::string ancient_id;
  std::string blessing_id;
  std::string character;
  // Sorted highest first, but only within one ancient and character; order() does not rank values
  // of different groups against each other.
  double elo = 0.0;
  std::uint32_t runs_with_ancient = 0;  // rated encounters, not runs

  friend bool operator==(const AncientEloRow&, const AncientEloRow&) = default;
};
constexpr auto describe(json::Tag<AncientEloRow>) {
  using R = AncientEloRow;
  return json::record<R>("AncientEloRow", json::field("ancient_id", &R::ancient_id),
                         json::field("blessing_id", &R::blessing_id), json::field("character", &R::character),
                         json::field("elo", &R::elo), json::field("runs_with_ancient", &R::runs_with_ancient));
}

struct AncientActRow {
  std::string ancient_id;
  // A number, so act 10 sorts after act 9. It is the first sort key although ancient_id is
  // declared first: the declaration sets the order of keys in a row, not the order of rows.
  std::uint32_t act_index = 0;
  std::uint32_t encounters = 0;

  friend bool operator==(const AncientActRow&, const AncientActRow&) = default;
};
constexpr auto describe(json::Tag<AncientActRow>) {
  using R = AncientActRow;
  return json::record<R>("AncientActRow", json::field("ancient_id", &R::ancient_id),
                         json::field("act_index", &R::act_index), json::field("encounters", &R::encounters));
}

struct HpByActRow {
  std::uint32_t act_index = 0;
  std::string result;
  // The mean of each run's own mean. A run with HP 60 and 40 in the act has mean 50, another with
  // a single point at 20 has mean 20, and the row shows 35.0; pooling the three points would show
  // 40.0.
  double avg_hp = 0.0;
  // The divisor of avg_hp. Abandoned runs, and runs with no counted point in this act, are not in
  // it, so it can be below the number of runs.
  std::uint32_t run_count = 0;

  friend bool operator==(const HpByActRow&, const HpByActRow&) = default;
};
constexpr auto describe(json::Tag<HpByActRow>) {
  using R = HpByActRow;
  return json::record<R>("HpByActRow", json::field("act_index", &R::act_index), json::field("result", &R::result),
                         json::field("avg_hp", &R::avg_hp), json::field("run_count", &R::run_count));
}

// Gold per map point of the act, over every counted run of the result.
struct GoldByActRow {
  std::uint32_t act_index = 0;
  std::string result;
  // Total gold over total points: one run gaining 30 over 3 points and another gaining 50 at 1
  // point give 80 / 4 = 20.0, not the 30.0 that averaging per run would give. Points at which no
  // gold moved are in the divisor too.
  double avg_gained = 0.0;
  double avg_spent = 0.0;
  double avg_lost = 0.0;
  // A sum of its own, which the builder does not add into avg_lost.
  double avg_stolen = 0.0;

  friend bool operator==(const GoldByActRow&, const GoldByActRow&) = default;
};
constexpr auto describe(json::Tag<GoldByActRow>) {
  using R = GoldByActRow;
  return json::record<R>("GoldByActRow", json::field("act_index", &R::act_index), json::field("result", &R::result),
                         json::field("avg_gained", &R::avg_gained), json::field("avg_spent", &R::avg_spent),
                         json::field("avg_lost", &R::avg_lost), json::field("avg_stolen", &R::avg_stolen));
}

// `run_time_ms` carries the run file's run time unchanged, which is in seconds; the key
// is what the frontend reads.
struct RunDurationRow {
  // One row per run handed to add_duration, abandoned runs included, unlike the rows per act.
  std::uint64_t run_time_ms = 0;
  std::string result;

  friend bool operator==(const RunDurationRow&, const RunDurationRow&) = default;
};
constexpr auto describe(json::Tag<RunDurationRow>) {
  using R = RunDurationRow;
  return json::record<R>("RunDurationRow", json::field("run_time_ms", &R::run_time_ms),
                         json::field("result", &R::result));
}

// ResultTallies::build appends to by_character, by_ascension and by_character_ascension without
// clearing them, so it needs a summary where these are still empty. The relic, potion and resource
// builders clear or replace the lists they fill.
struct StatsSummary {
  std::uint32_t total_runs = 0;
  std::uint32_t total_wins = 0;
  std::uint32_t total_losses = 0;
  std::uint32_t total_abandons = 0;
  double winrate = 0.0;
  std::uint64_t avg_run_time_ms = 0;  // seconds, like the run files' run time
  std::int32_t max_ascension = 0;
  std::string most_played_character;
  std::uint32_t current_win_streak = 0;
  std::uint32_t best_win_streak = 0;
  std::vector<CharacterStatRow> by_character;
  std::vector<AscensionStatRow> by_ascension;
  std::vector<CharacterAscensionStatRow> by_character_ascension;
  std::vector<PeriodStatRow> by_day;
  // ResultTallies::build fills this after by_month, but the record lists it before, as declared
  // here.
  std::vector<PeriodStatRow> by_week;
  std::vector<PeriodStatRow> by_month;
  std::vector<KilledByRow> top_killed_by;
  std::vector<EncounterDamageRow> damage_taken_by_encounter;
  std::vector<ActDeathRow> deaths_by_act;
  std::vector<DeathHpRow> death_hp;
  std::vector<CardPickRow> card_picks;
  std::vector<DeckSizeRow> deck_sizes;
  std::vector<DeckCardStatRow> deck_cards;
  std::vector<RelicStatRow> relic_stats;
  std::vector<PotionStatRow> potion_stats;
  std::vector<AncientStatRow> ancient_stats;
  std::vector<AncientEloRow> ancient_elos;
  std::vector<AncientActRow> ancient_acts;
  // This list and gold_by_act are built from one tally and sorted on the same two keys, so they
  // hold the same pairs of act_index and result in the same order.
  std::vector<HpByActRow> hp_by_act;
  std::vector<GoldByActRow> gold_by_act;
  std::vector<RunDurationRow> run_durations;

  // Lists compare position by position, so two summaries holding the same rows in a different
  // order are unequal; rows that tie in their sort key can differ in this way.
  friend bool operator==(const StatsSummary&, const StatsSummary&) = default;
};
constexpr auto describe(json::Tag<StatsSummary>) {
  using S = StatsSummary;
  // Follows the declaration order of the members above, and the two have to be kept in step. A
  // list added above without a field here would take part in operator== and yet be absent from the
  // record.
  return json::record<S>(
      "StatsSummary", json::field("total_runs", &S::total_runs), json::field("total_wins", &S::total_wins),
      json::field("total_losses", &S::total_losses), json::field("total_abandons", &S::total_abandons),
      json::field("winrate", &S::winrate), json::field("avg_run_time_ms", &S::avg_run_time_ms),
      json::field("max_ascension", &S::max_ascension), json::field("most_played_character", &S::most_played_character),
      json::field("current_win_streak", &S::current_win_streak), json::field("best_win_streak", &S::best_win_streak),
      json::field("by_character", &S::by_character), json::field("by_ascension", &S::by_ascension),
      json::field("by_character_ascension", &S::by_character_ascension), json::field("by_day", &S::by_day),
      json::field("by_week", &S::by_week), json::field("by_month", &S::by_month),
      json::field("top_killed_by", &S::top_killed_by),
      json::field("damage_taken_by_encounter", &S::damage_taken_by_encounter),
      json::field("deaths_by_act", &S::deaths_by_act), json::field("death_hp", &S::death_hp),
      json::field("card_picks", &S::card_picks), json::field("deck_sizes", &S::deck_sizes),
      json::field("deck_cards", &S::deck_cards), json::field("relic_stats", &S::relic_stats),
      json::field("potion_stats", &S::potion_stats), json::field("ancient_stats", &S::ancient_stats),
      json::field("ancient_elos", &S::ancient_elos), json::field("ancient_acts", &S::ancient_acts),
      json::field("hp_by_act", &S::hp_by_act), json::field("gold_by_act", &S::gold_by_act),
      json::field("run_durations", &S::run_durations));
}

}  // namespace zorv::stats
