#pragma once
// The order in which each row list leaves the backend. Every sort is stable over the whole
// list, so rows with equal keys keep the order in which they were built (which follows
// hash-map iteration and is not defined). death_hp, deck_sizes and run_durations are not
// sorted and have no overload here.
#include <vector>

#include "core/cache/run_summary.hpp"
#include "core/stats/summary.hpp"

namespace zorv::stats {

void order(std::vector<CharacterStatRow>& rows);           // total, descending
void order(std::vector<AscensionStatRow>& rows);           // ascension, ascending
void order(std::vector<CharacterAscensionStatRow>& rows);  // character, then ascension
void order(std::vector<PeriodStatRow>& rows);              // period label: oldest first
void order(std::vector<KilledByRow>& rows);                // count, descending
void order(std::vector<EncounterDamageRow>& rows);         // avg_damage, descending
void order(std::vector<ActDeathRow>& rows);                // act, then encounter_type
void order(std::vector<CardPickRow>& rows);                // offered, descending
void order(std::vector<DeckCardStatRow>& rows);            // in_wins + in_losses, descending
void order(std::vector<RelicStatRow>& rows);               // count, descending
void order(std::vector<PotionStatRow>& rows);              // obtained, descending
void order(std::vector<AncientStatRow>& rows);             // offered, descending
void order(std::vector<AncientEloRow>& rows);              // ancient, character, then elo descending
void order(std::vector<AncientActRow>& rows);              // act_index, then ancient_id
void order(std::vector<HpByActRow>& rows);                 // act_index, then result
void order(std::vector<GoldByActRow>& rows);               // act_index, then result

// The runs over which the win streaks are counted: newest run key first.
void order_newest_first(std::vector<const cache::RunSummary*>& runs);

}  // namespace zorv::stats
