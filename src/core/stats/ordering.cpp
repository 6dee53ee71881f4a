/*
 * Puts finished row lists into their output order, in place. The element type of the vector
 * selects the overload; the Elo rows and the run pointers spell out their comparison, while the
 * other overloads only name a key and leave the sorting to one of two templates, one ascending and
 * one descending. Nothing is stored between calls, so a builder calls order once its list is full:
 * rows pushed afterwards would stay at the end.
 */
#include "core/stats/ordering.hpp"

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace zorv::stats {
namespace {

// Stable sorts by the key a row gives, ascending or descending. Text keys are std::string,
// whose comparison is byte-wise over unsigned bytes, with a prefix before its extensions.
template <class Row, class Key>
void stable_by(std::vector<Row>& rows, Key key) {
  std::stable_sort(rows.begin(), rows.end(), [&key](const Row& a, const Row& b) { return key(a) < key(b); });
}

template <class Row, class Field>
void descending(std::vector<Row>& rows, Field field) {
  // The arguments are swapped rather than the result negated: equal fields must compare false both
  // ways, or this is no strict weak ordering and ties would lose their built order.
  std::stable_sort(rows.begin(), rows.end(), [&field](const Row& a, const Row& b) { return field(b) < field(a); });
}

}  // namespace

void order(std::vector<CharacterStatRow>& rows) {
  descending(rows, [](const CharacterStatRow& r) { return r.total; });
}
void order(std::vector<AscensionStatRow>& rows) {
  stable_by(rows, [](const AscensionStatRow& r) { return r.ascension; });
}
void order(std::vector<CharacterAscensionStatRow>& rows) {
  // std::tie yields a tuple of references, so no text is copied per comparison. The ascension
  // decides only between rows of one character.
  stable_by(rows, [](const CharacterAscensionStatRow& r) { return std::tie(r.character, r.ascension); });
}
void order(std::vector<PeriodStatRow>& rows) {
  // The spelled-out reference return avoids copying the label at each comparison. Zero padding
  // makes byte order calendar order for years 0000 to 9999: 2024-09 comes before 2024-10.
  stable_by(rows, [](const PeriodStatRow& r) -> const std::string& { return r.period; });
}
void order(std::vector<KilledByRow>& rows) {
  descending(rows, [](const KilledByRow& r) { return r.count; });
}
void order(std::vector<EncounterDamageRow>& rows) {
  descending(rows, [](const EncounterDamageRow& r) { return r.avg_damage; });
}
void order(std::vector<ActDeathRow>& rows) {
  stable_by(rows, [](const ActDeathRow& r) { return std::tie(r.act, r.encounter_type); });
}
void order(std::vector<CardPickRow>& rows) {
  descending(rows, [](const CardPickRow& r) { return r.offered; });
}
void order(std::vector<DeckCardStatRow>& rows) {
  // The sum of two u32 counts, taken in 64 bits so that it cannot wrap.
  descending(rows, [](const DeckCardStatRow& r) { return std::uint64_t{r.in_wins} + r.in_losses; });
}
void order(std::vector<RelicStatRow>& rows) {
  descending(rows, [](const RelicStatRow& r) { return r.count; });
}
void order(std::vector<PotionStatRow>& rows) {
  descending(rows, [](const PotionStatRow& r) { return r.obtained; });
}
void order(std::vector<AncientStatRow>& rows) {
  descending(rows, [](const AncientStatRow& r) { return r.offered; });
}
void order(std::vector<AncientEloRow>& rows) {
  // Two ascending keys and one descending: rows of one ancient and character with elo 1480 and
  // 1530 come out as 1530, 1480.
  std::stable_sort(rows.begin(), rows.end(), [](const AncientEloRow& a, const AncientEloRow& b) {
    if (a.ancient_id != b.ancient_id) return a.ancient_id < b.ancient_id;
    if (a.character != b.character) return a.character < b.character;
    return b.elo < a.elo;
  });
}
void order(std::vector<AncientActRow>& rows) {
  stable_by(rows, [](const AncientActRow& r) { return std::tie(r.act_index, r.ancient_id); });
}
void order(std::vector<HpByActRow>& rows) {
  stable_by(rows, [](const HpByActRow& r) { return std::tie(r.act_index, r.result); });
}
void order(std::vector<GoldByActRow>& rows) {
  stable_by(rows, [](const GoldByActRow& r) { return std::tie(r.act_index, r.result); });
}

void order_newest_first(std::vector<const cache::RunSummary*>& runs) {
  // Only the pointers move. Each must be non-null, as the comparison reads through it.
  std::stable_sort(runs.begin(), runs.end(),
                   [](const cache::RunSummary* a, const cache::RunSummary* b) { return b->timestamp < a->timestamp; });
}

}  // namespace zorv::stats
