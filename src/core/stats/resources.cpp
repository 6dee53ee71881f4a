#include "core/stats/resources.hpp"

#include <string>
#include <vector>
#include <utility>

#include "core/stats/ordering.hpp"

namespace zorv::stats {
namespace {

double per(double sum, std::uint32_t count) { return count == 0 ? 0.0 : sum / static_cast<double>(count); }

}  // namespace

void ResourceTallies::start_act() { act_ = ActSums{}; }

void ResourceTallies::add_point(const runfile::PlayerStats& entry) {
  act_.hp += static_cast<double>(entry.current_hp);
  act_.gained += static_cast<double>(entry.gold_gained);
  act_.spent += static_cast<double>(entry.gold_spent);
  act_.lost += static_cast<double>(entry.gold_lost);
  act_.stolen += static_cast<double>(entry.gold_stolen);
  ++act_.points;
}

void ResourceTallies::end_act(std::uint32_t act_index, std::string_view result) {
  // An abandoned run stops at an arbitrary point, so its acts say nothing about how a
  // finished run fares.
  if (result == kAbandon || act_.points == 0) return;
  acts_[{act_index, result}].runs.push_back(act_);
}

void ResourceTallies::add_duration(const RunView& run) {
  durations_.push_back(RunDurationRow{run.run.run_time, std::string(run.result)});
}

void ResourceTallies::merge(const ResourceTallies& later) {
  acts_.merge(later.acts_, add_into);
  durations_.insert(durations_.end(), later.durations_.begin(), later.durations_.end());
}

void ResourceTallies::build(StatsSummary& out) {
  const std::vector<const decltype(acts_)::Entry*> walk = acts_.walk_order();

  out.hp_by_act.clear();
  out.hp_by_act.reserve(walk.size());
  for (const auto* entry : walk) {
    const auto& [act_index, result] = entry->key;
    // HP is averaged within the run first, so a long act does not outweigh a short one.
    double sum_of_means = 0.0;
    for (const ActSums& run : entry->value.runs) sum_of_means += run.hp / static_cast<double>(run.points);
    const auto runs = static_cast<std::uint32_t>(entry->value.runs.size());
    out.hp_by_act.push_back(HpByActRow{act_index, std::string(result), per(sum_of_means, runs), runs});
  }
  order(out.hp_by_act);

  out.gold_by_act.clear();
  out.gold_by_act.reserve(walk.size());
  for (const auto* entry : walk) {
    const auto& [act_index, result] = entry->key;
    // Gold is pooled over every point of every run: the rows read as gold per map point.
    ActSums gold;
    for (const ActSums& run : entry->value.runs) {
      gold.gained += run.gained;
      gold.spent += run.spent;
      gold.lost += run.lost;
      gold.stolen += run.stolen;
      gold.points += run.points;
    }
    out.gold_by_act.push_back(GoldByActRow{act_index, std::string(result), per(gold.gained, gold.points),
                                           per(gold.spent, gold.points), per(gold.lost, gold.points),
                                           per(gold.stolen, gold.points)});
  }
  acts_.clear();
  order(out.gold_by_act);

  out.run_durations = std::move(durations_);
  durations_.clear();
}

}  // namespace zorv::stats
