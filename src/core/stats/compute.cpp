#include "core/stats/compute.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <cstdint>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "core/stats/ancients.hpp"
#include "core/stats/cards.hpp"
#include "core/stats/deaths.hpp"
#include "core/stats/ordering.hpp"
#include "core/stats/relics.hpp"
#include "core/stats/resources.hpp"
#include "core/stats/results.hpp"
#include "core/stats/run_view.hpp"

namespace zorv::stats {
namespace {

constexpr unsigned kMostThreads = 8;
// Fewer runs than this per thread would cost more in starting threads than they save.
constexpr std::size_t kRunsPerThread = 64;
// Shares per thread: a thread that drew short runs takes another share instead of waiting.
constexpr std::size_t kSharesPerThread = 2;

// Counts of at most 2^32 - 1 runs, as the answer's fields are 32 bits wide.
std::uint32_t count_of(std::size_t n) { return static_cast<std::uint32_t>(n); }

// Everything counted over one share of the runs: a contiguous range of the summaries and
// the same range of the run files. Every tally is a sum, and the lists and encounters
// that keep run order are appended, so shares merged in run order give what one pass
// over all runs gives.
struct Share {
  // Pass 1, from the summaries.
  std::uint32_t wins = 0, losses = 0, abandons = 0;
  std::uint64_t run_time_sum = 0;
  std::int32_t max_ascension = 0;  // the start value of the scalar, as the frame asks
  ResultTallies results;
  DeathTallies deaths;
  // Pass 2, from the run files.
  CardTallies cards;
  AncientTallies ancients;
  RelicPotionTallies relics;
  DeathTallies damage;
  ResourceTallies resources;

  void merge(const Share& later) {
    wins += later.wins;
    losses += later.losses;
    abandons += later.abandons;
    run_time_sum += later.run_time_sum;
    max_ascension = std::max(max_ascension, later.max_ascension);
    results.merge(later.results);
    deaths.merge(later.deaths);
    cards.merge(later.cards);
    ancients.merge(later.ancients);
    relics.merge(later.relics);
    damage.merge(later.damage);
    resources.merge(later.resources);
  }
};

// Pass 1: everything the summaries alone tell.
void count_summaries(std::span<const cache::RunSummary> summaries, Share& share) {
  for (const cache::RunSummary& summary : summaries) {
    switch (summary.result) {
      case runfile::RunResult::Win:
        ++share.wins;
        break;
      case runfile::RunResult::Loss:
        ++share.losses;
        break;
      case runfile::RunResult::Abandon:
        ++share.abandons;
        break;
    }
    share.run_time_sum += summary.run_time;
    share.max_ascension = std::max(share.max_ascension, summary.ascension);
    share.results.count(summary);
    share.deaths.count_end(summary);
  }
}

// The walk is bound by memory latency: every map point's figures and lists sit in blocks
// of their own. Asking for the blocks of the points ahead while this one is counted hides
// most of that wait.
void prefetch_ahead(const std::vector<runfile::MapPoint>& points, std::size_t p) {
  if (p + 2 < points.size()) __builtin_prefetch(points[p + 2].player_stats.data());
  if (p + 1 < points.size() && !points[p + 1].player_stats.empty()) {
    const runfile::PlayerStats& next = points[p + 1].player_stats.front();
    __builtin_prefetch(next.card_choices.data());
    __builtin_prefetch(next.potion_choices.data());
    __builtin_prefetch(points[p + 1].rooms.data());
  }
}

// Pass 2: each run file walked once, act by act and point by point, every per-point
// statistic taken in that one walk.
void walk_runs(std::span<const runfile::RunFile* const> runs, std::optional<std::uint64_t> steam_number,
               Share& share) {
  for (const runfile::RunFile* run : runs) {
    const RunView view = view_run(*run, steam_number);
    if (view.player != nullptr) {
      share.cards.count_deck(view);
      share.relics.count_relics(view);
    }
    for (std::size_t a = 0; a < run->map_point_history.size(); ++a) {
      const auto act_index = static_cast<std::uint32_t>(a);
      share.resources.start_act();
      const std::vector<runfile::MapPoint>& points = run->map_point_history[a];
      for (std::size_t p = 0; p < points.size(); ++p) {
        prefetch_ahead(points, p);
        const runfile::MapPoint& point = points[p];
        const runfile::PlayerStats* entry = configured_entry(point, view);
        share.ancients.count_node(view, act_index, point, entry);
        if (entry == nullptr) continue;
        share.cards.count_choices(view, point, *entry);
        share.damage.count_damage(point, *entry);
        share.relics.count_potions(*entry);
        share.resources.add_point(*entry);
      }
      share.resources.end_act(act_index, view.result);
    }
    share.resources.add_duration(view);
  }
}

void count_streaks(std::span<const cache::RunSummary> summaries, StatsSummary& out) {
  std::vector<const cache::RunSummary*> newest_first;
  newest_first.reserve(summaries.size());
  for (const cache::RunSummary& summary : summaries) newest_first.push_back(&summary);
  order_newest_first(newest_first);

  bool current_open = true;
  std::uint32_t running = 0;
  for (const cache::RunSummary* summary : newest_first) {
    const bool won = summary->result == runfile::RunResult::Win;
    if (current_open) {
      if (won)
        ++out.current_win_streak;
      else
        current_open = false;
    }
    running = won ? running + 1 : 0;
    out.best_win_streak = std::max(out.best_win_streak, running);
  }
}

template <class T>
std::span<const T> part(std::span<const T> all, std::size_t index, std::size_t parts) {
  const std::size_t begin = all.size() * index / parts;
  const std::size_t end = all.size() * (index + 1) / parts;
  return all.subspan(begin, end - begin);
}

// Helper threads started once and kept for the life of the process: starting a thread
// here costs about as much as counting a few hundred runs, and each call would otherwise
// start one per helper and phase.
class Helpers {
 public:
  static Helpers& instance() {
    static Helpers* const helpers = new Helpers();  // never destroyed: parked threads end with the process
    return *helpers;
  }

  // Runs work(0) on the calling thread and work(1) .. work(count - 1) on helpers, and
  // returns once every one has returned; `work` must not throw. A second caller while the
  // helpers are busy gets none and runs work(0) alone, which must then do everything.
  template <class Work>
  void run(unsigned count, Work& work) {
    std::unique_lock call(call_mutex_, std::try_to_lock);
    if (!call.owns_lock() || count <= 1) {
      work(0);
      return;
    }
    {
      std::lock_guard lock(mutex_);
      while (threads_.size() + 1 < count) {
        try {
          threads_.emplace_back([this, index = static_cast<unsigned>(threads_.size()) + 1] { serve(index); });
        } catch (const std::system_error&) {
          break;  // no more threads to be had: those running share the work
        }
      }
      job_ = [&work](unsigned worker) { work(worker); };
      wanted_ = std::min<unsigned>(count, static_cast<unsigned>(threads_.size()) + 1);
      pending_ = wanted_ - 1;
      ++generation_;
    }
    wake_.notify_all();
    work(0);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return pending_ == 0; });
    job_ = nullptr;
  }

 private:
  void serve(unsigned index) {
    std::uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return generation_ != seen; });
      seen = generation_;
      if (index >= wanted_) continue;
      const std::function<void(unsigned)> job = job_;
      lock.unlock();
      job(index);
      lock.lock();
      if (--pending_ == 0) done_.notify_one();
    }
  }

  std::mutex call_mutex_;  // one caller at a time
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<std::thread> threads_;
  std::function<void(unsigned)> job_;
  std::uint64_t generation_ = 0;
  unsigned wanted_ = 0;
  unsigned pending_ = 0;
};

// Runs task(0) .. task(count - 1) on the calling thread and up to `threads - 1` helpers;
// each thread takes the next task not yet taken until none is left. A failure in any task
// is rethrown here once every thread has stopped.
template <class Task>
void run_tasks(unsigned threads, std::size_t count, Task&& task) {
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, count));
  if (threads <= 1) {
    for (std::size_t i = 0; i < count; ++i) task(i);
    return;
  }
  std::atomic<std::size_t> next{0};
  std::vector<std::exception_ptr> failures(threads);
  auto work = [&](unsigned worker) {
    try {
      for (std::size_t i = next++; i < count; i = next++) task(i);
    } catch (...) {
      failures[worker] = std::current_exception();
      next = count;
    }
  };
  Helpers::instance().run(threads, work);
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

// Merges every share into the first, in pairs of neighbours, so that each share still
// meets only the shares after it in run order.
void merge_shares(std::vector<Share>& shares, unsigned threads) {
  for (std::size_t step = 1; step < shares.size(); step *= 2) {
    const std::size_t pairs = (shares.size() - step + 2 * step - 1) / (2 * step);
    run_tasks(threads, pairs, [&](std::size_t pair) { shares[pair * 2 * step].merge(shares[pair * 2 * step + step]); });
  }
}

}  // namespace

StatsSummary compute_statistics(std::span<const cache::RunSummary> summaries,
                                std::span<const runfile::RunFile* const> runs, std::string_view steam_id,
                                unsigned threads) {
  if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1U, kMostThreads);
  const std::size_t n = std::max(summaries.size(), runs.size());
  threads = static_cast<unsigned>(std::clamp<std::size_t>(n / kRunsPerThread, 1, threads));
  const std::size_t share_count = threads == 1 ? 1 : threads * kSharesPerThread;

  std::vector<Share> shares(share_count);
  const std::optional<std::uint64_t> steam_number = cache::parse_decimal_u64(steam_id);
  run_tasks(threads, shares.size(), [&](std::size_t i) {
    count_summaries(part(summaries, i, shares.size()), shares[i]);
    walk_runs(part(runs, i, shares.size()), steam_number, shares[i]);
  });
  merge_shares(shares, threads);
  Share& all = shares.front();

  // The lists of the two passes are built side by side: each task fills its own fields.
  StatsSummary out;
  run_tasks(std::min(threads, 2U), 2, [&](std::size_t task) {
    if (task == 0) {
      out.total_wins = all.wins;
      out.total_losses = all.losses;
      out.total_abandons = all.abandons;
      out.max_ascension = all.max_ascension;
      out.total_runs = count_of(summaries.size());
      if (!summaries.empty()) {
        out.winrate = static_cast<double>(out.total_wins) / static_cast<double>(summaries.size()) * 100.0;
        out.avg_run_time_ms = all.run_time_sum / summaries.size();
      }
      out.most_played_character = all.results.most_played_character();
      count_streaks(summaries, out);
      all.results.build(out);
      all.deaths.build_deaths(out);
      all.cards.build(out);
      all.relics.build_relics(out);
      all.ancients.build_stats(out);
    } else {
      all.ancients.rate(out);
      all.ancients.build_acts(out);
      all.relics.build_potions(out);
      all.damage.build_damage(out);
      all.resources.build(out);
    }
  });
  return out;
}

}  // namespace zorv::stats
