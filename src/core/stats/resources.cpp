#include "core/stats/resources.hpp"

#include <string>
#include <tuple>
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
  const std::tuple<std::uint32_t, std::string> key{act_index, std::string(result)};

  // HP is averaged within the run first, so a long act does not outweigh a short one.
  Hp& hp = hp_[key];
  hp.sum_of_means += act_.hp / static_cast<double>(act_.points);
  ++hp.runs;

  // Gold is pooled over every point of every run: the rows read as gold per map point.
  Gold& gold = gold_[key];
  gold.gained += act_.gained;
  gold.spent += act_.spent;
  gold.lost += act_.lost;
  gold.stolen += act_.stolen;
  gold.points += act_.points;
}

void ResourceTallies::add_duration(const RunView& run) {
  durations_.push_back(RunDurationRow{run.run.run_time, std::string(run.result)});
}

void ResourceTallies::build(StatsSummary& out) {
  out.hp_by_act.clear();
  out.hp_by_act.reserve(hp_.size());
  for (const auto& [key, hp] : hp_) {
    const auto& [act_index, result] = key;
    out.hp_by_act.push_back(HpByActRow{act_index, result, per(hp.sum_of_means, hp.runs), hp.runs});
  }
  hp_.clear();
  order(out.hp_by_act);

  out.gold_by_act.clear();
  out.gold_by_act.reserve(gold_.size());
  for (const auto& [key, gold] : gold_) {
    const auto& [act_index, result] = key;
    out.gold_by_act.push_back(GoldByActRow{act_index, result, per(gold.gained, gold.points),
                                           per(gold.spent, gold.points), per(gold.lost, gold.points),
                                           per(gold.stolen, gold.points)});
  }
  gold_.clear();
  order(out.gold_by_act);

  out.run_durations = std::move(durations_);
  durations_.clear();
}

}  // namespace zorv::stats
