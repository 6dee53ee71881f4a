// Throughput of loading run files into records, beside DOM parses of the same bytes by
// nlohmann-json and simdjson, one thread, corpus in memory. After the timings it prints
// what the loaded records of the whole corpus occupy, as a multiple of the corpus bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>
#ifdef ZORV_BENCH_SIMDJSON
#include <simdjson.h>
#endif

#include "corpus.hpp"
#include "core/json/atom.hpp"
#include "core/runfile/history.hpp"

namespace {

using zorv::bench::corpus;

void finish(benchmark::State& state, std::size_t files) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus().bytes));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * files));
}

void BM_LoadRunFiles(benchmark::State& state) {
  const auto& c = corpus();
  for (auto _ : state) {
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      auto run = zorv::runfile::load_run_text(c.texts[i], c.paths[i]);
      if (!run) state.SkipWithError(run.error().c_str());
      benchmark::DoNotOptimize(run);
    }
  }
  finish(state, c.texts.size());
}

void BM_NlohmannDom(benchmark::State& state) {
  const auto& c = corpus();
  for (auto _ : state) {
    for (const auto& text : c.texts) {
      auto doc = nlohmann::json::parse(text, nullptr, false);
      if (doc.is_discarded()) state.SkipWithError("nlohmann rejected a corpus file");
      benchmark::DoNotOptimize(doc);
    }
  }
  finish(state, c.texts.size());
}

#ifdef ZORV_BENCH_SIMDJSON
void BM_SimdjsonDom(benchmark::State& state) {
  const auto& c = corpus();
  // simdjson reads past the end of its input, so each text gets its padded copy up front.
  std::vector<simdjson::padded_string> padded;
  for (const auto& text : c.texts) padded.emplace_back(text);
  simdjson::dom::parser parser;
  for (auto _ : state) {
    for (const auto& text : padded) {
      simdjson::dom::element doc;
      if (parser.parse(text).get(doc) != simdjson::SUCCESS) state.SkipWithError("simdjson rejected a corpus file");
      benchmark::DoNotOptimize(doc);
    }
  }
  finish(state, c.texts.size());
}
BENCHMARK(BM_SimdjsonDom)->Unit(benchmark::kMillisecond)->MinTime(1.0);
#endif

BENCHMARK(BM_LoadRunFiles)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_NlohmannDom)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Heap and resident growth while every file of the corpus is held as a RunFile.
void report_memory() {
  const auto& c = corpus();
  const std::size_t heap_before = zorv::bench::heap_in_use();
  const std::size_t rss_before = zorv::bench::resident_bytes();
  std::vector<zorv::runfile::RunFile> runs;
  runs.reserve(c.texts.size());
  for (std::size_t i = 0; i < c.texts.size(); ++i) {
    auto run = zorv::runfile::load_run_text(c.texts[i], c.paths[i]);
    if (run) runs.push_back(std::move(*run));
  }
  const std::size_t heap_after = zorv::bench::heap_in_use();
  const std::size_t rss_after = zorv::bench::resident_bytes();
  const double bytes = static_cast<double>(c.bytes);
  std::printf("memory: %zu files, corpus %.1f MB; records hold %.1f MB of heap (%.2fx corpus), resident +%.1f MB (%.2fx); "
              "of that, %zu distinct texts held once take %.2f MB\n",
              runs.size(), bytes / 1e6, static_cast<double>(heap_after - heap_before) / 1e6,
              static_cast<double>(heap_after - heap_before) / bytes, static_cast<double>(rss_after - rss_before) / 1e6,
              static_cast<double>(rss_after - rss_before) / bytes, zorv::json::Atom::pool_count(),
              static_cast<double>(zorv::json::Atom::pool_bytes()) / 1e6);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const auto& c = corpus();
  std::printf("corpus: %zu files, %.1f MB\n", c.texts.size(), static_cast<double>(c.bytes) / 1e6);
  std::fflush(stdout);
  report_memory();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
