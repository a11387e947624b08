#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>

#include "bot.h"
#include "support/prepared_saves.h"

namespace vesk::test {
namespace {

std::uint64_t chosenSeed() {
  const char* seed = std::getenv("VESK_BOT_SEED");
  return seed ? std::strtoull(seed, nullptr, 10) : 1;
}

double mean(const std::vector<double>& values) {
  return std::reduce(values.begin(), values.end()) / static_cast<double>(values.size());
}

TEST(Campaign, IsWonByTouchesAlone) {
  Bot bot(chosenSeed());
  bot.logIn([](PlayerData& save) { prepareSave(save, Progress::Early); });
  bot.waitForKey("hub");
  bot.playUntil([&] { return bot.hasWon(); });
  EXPECT_TRUE(bot.hasSeenTheEnd);

  for (const auto& [id, chapter] : bot.chapters) {
    fmt::print("| {} | {} | {} | {:.0f} % | {:.0f} min | {:.1f} | {:.1f} | {} |\n", id, chapter.battles,
               chapter.defeats, 100 * mean(chapter.ordinaryLosses), chapter.playSeconds / 60,
               chapter.waitSeconds / kDay, chapter.longestWait / kDay, chapter.power);
  }
}

}  // namespace
}  // namespace vesk::test
