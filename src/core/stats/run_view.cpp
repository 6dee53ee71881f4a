/*
 * Reduces a run file to the view that the tallies read, and supplies the result texts and
 * percentages they share.
 */
#include "core/stats/run_view.hpp"

namespace zorv::stats {

std::string_view result_text(runfile::RunResult result) {
  switch (result) {
    case runfile::RunResult::Win:
      return kWin;
    case runfile::RunResult::Abandon:
      return kAbandon;
    case runfile::RunResult::Loss:
      break;
  }
  // Loss leaves the switch and lands here, as does a value outside the enumerators.
  return kLoss;
}

// The view refers to run instead of copying it, so run must outlive the view.
RunView view_run(const runfile::RunFile& run, std::optional<std::uint64_t> steam_number) {
  const runfile::Player* player = cache::configured_player(run, steam_number);
  return RunView{run,
                 result_text(runfile::run_result(run)),
                 player,
                 player != nullptr ? std::string_view(player->character) : std::string_view(),
                 player != nullptr ? Id(player->character) : Id(),
                 steam_number};
}

double percent(std::uint32_t part, std::uint32_t whole) {
  if (whole == 0) return 0.0;
  // 3 of 8 gives 0.375, then 37.5; dividing as integers would give 0.
  return static_cast<double>(part) / static_cast<double>(whole) * 100.0;
}

}  // namespace zorv::stats
