// Prints the table of docs/performance.md: each figure beside its floor, measured in this run.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "figures.h"
#include "interruption.h"

namespace vesk::bench {
namespace {

// Notes the median milliseconds under the benchmark's name and argument. On a shared disk the best
// repetition would be luck.
class Collector final : public benchmark::BenchmarkReporter {
 public:
  explicit Collector(Figures& figures) : figures_(figures) {}

  bool ReportContext(const Context&) override { return true; }
  // With repetitions the library also reports aggregates such as the mean and the median. A
  // benchmark without them has no median, so it would leave no figure and printTable would throw
  // on looking it up.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.aggregate_name != "median") continue;
      // Name and argument are joined with nothing between: ranking with 100000 becomes
      // "ranking100000", a key in kComparisons. The multiplier is units per second, so a median of
      // 2,500,000 ns gives 1000 × 2,500,000 / 1e9 = 2.5 ms.
      figures_.note(run.run_name.function_name + run.run_name.args,
                    1000 * run.GetAdjustedRealTime() / GetTimeUnitMultiplier(run.time_unit));
    }
  }

 private:
  Figures& figures_;
};

void measureCalls(Figures& figures) {
  std::string program = "vesk-bench";
  // Mixes the repetitions of different benchmarks, so that a slow spell of the machine does not
  // fall on one side of a ratio alone.
  std::string inTurns = "--benchmark_enable_random_interleaving=true";
  char* argv[] = {program.data(), inTurns.data()};
  int argc = 2;
  benchmark::Initialize(&argc, argv);
  Collector collector(figures);
  benchmark::RunSpecifiedBenchmarks(&collector);
}

struct Comparison {
  const char* title;
  const char* figure;
  const char* floor;
  const char* unit;
  double target;
};
// The names are keys of Figures: those with a dot come from child processes, the others from
// Collector. A key that was never noted throws in printTable, after all the measuring.
constexpr Comparison kComparisons[] = {
    {"process start to the hub", "game.start", "bare.start", "ms", 3},
    {"peak memory", "game.memory", "bare.memory", "MiB", 2.5},
    {"95th-percentile frame: map 5 zoomed out", "game.map", "bare.frame", "ms", 2},
    {"95th-percentile frame: 6 against 6", "game.battle", "bare.frame", "ms", 2},
    {"95th-percentile frame: lit talent tree", "game.talents", "bare.frame", "ms", 2},
    {"saving a step", "step", "oneTransaction", "ms", 1.5},
    {"saving a purchase", "purchase", "oneTransaction", "ms", 1.5},
    {"a ranking request, 100,000 players", "ranking100000", "ranking100", "ms", 2},
};
struct Load {
  const char* title;
  const char* figure;
  double target;  // % of a core; 0 for none
};
constexpr Load kLoads[] = {
    {"the hub as its cursor roams", "game.hub", 0},
    {"the hub at rest", "game.hubAtRest", 25},
    {"the settings page over the hub", "game.settings", 2},
    {"map 5 at rest", "game.mapAtRest", 25},
    {"6 against 6", "game.battleCpu", 60},
    {"minimised", "game.minimised", 2},
};

const char* verdict(bool holds) {
  return holds ? "holds" : "**missed**";
}

void printTable(const Figures& figures) {
  fmt::print("| figure | measured | floor | ratio | target | |\n|---|---|---|---|---|---|\n");
  for (const auto& [title, figure, floor, unit, target] : kComparisons) {
    const double ratio = figures[figure] / figures[floor];
    // The floor decides for both columns: beside a floor of 3.456 they show two decimals, beside
    // one of 212.7 none. The ratio comes from the unrounded values.
    const int decimals = figures[floor] < 20 ? 2 : 0;
    fmt::print("| {} | {:.{}f} {} | {:.{}f} {} | {:.2f}× | ≤ {}× | {} |\n", title, figures[figure],
               decimals, unit, figures[floor], decimals, unit, ratio, target,
               verdict(ratio <= target));
  }
  for (const auto& [title, figure, target] : kLoads) {
    const double percent = figures[figure];
    if (target == 0) {
      fmt::print("| CPU, {} | {:.1f} % of a core | | | | |\n", title, percent);
      continue;
    }
    fmt::print("| CPU, {} | {:.1f} % of a core | | | ≤ {} % | {} |\n", title, percent, target,
               verdict(percent <= target));
  }
  fmt::print("\nOpening a late save: {:.2f} ms, of which its integrity check {:.2f} ms.\n",
             figures["openLate"], figures["checkLate"]);
}

}  // namespace
}  // namespace vesk::bench

int main(int argc, char** argv) {
  using namespace vesk::bench;
  CLI::App app(
      "Measures the game in its real loop beside floors measured in turns with it, and prints the "
      "table of docs/performance.md. Takes two to three minutes, with no display.");
  CLI11_PARSE(app, argc, argv);
  // Threads inherit the signal mask. One begun earlier would leave the signals unblocked, and a
  // signal taken there would end the process without the clean-up.
  cleanUpWhenInterrupted();
  try {
    Figures figures;
    measureProcesses(figures);
    measureCalls(figures);
    measureConnections(figures);
    printTable(figures);
    printConnections(figures);
  } catch (const std::exception& error) {
    // The clean-up kills the running child, which makes run() throw here. Waiting lets the process
    // exit with 128 plus the signal, 130 for SIGINT, and not with 1.
    awaitCleanUpIfInterrupted();
    fmt::print(stderr, "vesk-bench: {}\n", error.what());
    return 1;
  }
  awaitCleanUpIfInterrupted();
}
