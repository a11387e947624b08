/*
 * Plays the campaign with the bot and checks how hard it is. The first test goes from the tutorial
 * to the last boss, then holds each planet against the one before it, using the chapters the bot
 * recorded on the way. The second strips prepared saves of soldiers and goods and expects the bot
 * to take another defended place after a bounded wait. Both take their seed from VESK_BOT_SEED, or
 * 1 when it is unset.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>

#include "bot.h"
#include "support/prepared_saves.h"

namespace vesk::test {
namespace {

// Bounds the longest wait for a new place in the first test, and the whole wait in the second.
constexpr double kLongestWall = 3 * kDay;

std::uint64_t chosenSeed() {
  const char* seed = std::getenv("VESK_BOT_SEED");
  return seed ? std::strtoull(seed, nullptr, 10) : 1;
}

double ordinaryLoss(const Chapter& chapter) {
  const std::vector<double>& losses = chapter.ordinaryLosses;
  // With no ordinary battle this is 0 / 0, a NaN, which fails both bounds in the test.
  return std::reduce(losses.begin(), losses.end()) / static_cast<double>(losses.size());
}

// A row of the table in docs/campaign.md.
void print(int mapId, const Chapter& chapter) {
  fmt::print("| {} | {} | {} | {:.0f} % | {:.0f} min | {:.1f} | {:.1f} | {} | {} |\n", mapId,
             chapter.battles, chapter.defeats, 100 * ordinaryLoss(chapter),
             chapter.playSeconds / 60, chapter.waitSeconds / kDay, chapter.longestWait / kDay,
             chapter.power, chapter.arenaRank);
}

void expectNoRush(const Tables& tables, const BattleSide& squad, const MapRecord& map) {
  for (const PortRecord& port : map.port) {
    if (const MonsterRecord* boss = bossOf(map, port)) {
      // One fight with one possible monster. A single win in 50 tries fails the check, though the
      // squad starts at full strength.
      EXPECT_EQ(forecast(tables, squad, {{boss}}, 50).wins, 0) << boss->id;
    }
  }
}

// No soldier and nothing to pay for one: no honor to claim, and no story left to refill the squad.
void ruin(PlayerData& save) {
  const SaveAction action(save);
  for (const char* id : {"money", "crystal", "gas", "diamond", "transfer"}) {
    save.addItem(id, -save.getItemNum(id));
  }
  for (const auto& [unit, row] : save.arms) save.sqliteUpdateMapGetArms(unit, 0);
  for (const HonorConf& honor : save.tables().honorConf) save.sqliteUpdateHonor(honor.id, 0, true);
  const MapRecord& map = save.tables().maps.at(save.player.mapid);
  for (const PortRecord& port : map.port) {
    // A place that has no event left once taken and no fight to win; marking it as taken removes
    // what it would have given.
    const bool isGift = port.occupyevent == "0" && fightsOf(map, port).empty();
    if (isGift) save.sqliteUpdateMapPort(map.MapId, port.id, {}, true);
  }
}

TEST(PlayerBot, WinsTheCampaignAndEachPlanetAsksForMore) {
  Bot bot(chosenSeed());
  bot.playTutorial();
  bot.playUntil([&] { return bot.hasWon(); });
  EXPECT_TRUE(bot.hasSeenTheEnd);
  EXPECT_LE(bot.chapters[kLastMap].arenaRank, 25);
  fmt::print("the tutorial: {:.0f} min, power {}\n", bot.chapters[1].playSeconds / 60,
             bot.chapters[1].power);

  // Starts at 2, because each planet is compared with the one before and chapter 1 is the
  // tutorial.
  for (int mapId = 2; mapId <= kLastMap; ++mapId) {
    SCOPED_TRACE(fmt::format("map {}", mapId));
    const Chapter& chapter = bot.chapters.at(mapId);
    const Chapter& before = bot.chapters.at(mapId - 1);
    print(mapId, chapter);
    EXPECT_GT(ordinaryLoss(chapter), 0.02);
    EXPECT_LT(ordinaryLoss(chapter), 0.15);
    EXPECT_LE(chapter.longestWait, kLongestWall);
    EXPECT_GE(chapter.playSeconds, before.playSeconds);
    // The squad that finished the last planet must not be able to beat a boss of this one without
    // growing first.
    expectNoRush(bot.tables(), before.squad, bot.tables().maps.at(mapId));
  }
}

TEST(PlayerBot, RecoversWhenWipedOutAndPenniless) {
  for (const Progress progress : {Progress::Early, Progress::Middle, Progress::Late}) {
    SCOPED_TRACE(static_cast<int>(progress));
    Bot bot(chosenSeed());
    bot.logIn([&](PlayerData& save) {
      prepareSave(save, progress);
      ruin(save);
    });
    bot.waitForKey("hub");
    const int mapId = bot.map().MapId;
    // Counts only places that had to be fought for and whose event changes once they are taken, so
    // a mere visit does not pass for a recovery.
    const auto placesTaken = [&] {
      return std::ranges::count_if(bot.map().port, [&](const PortRecord& port) {
        return bot.save().isPlaceOccupied(mapId, port.id) && !fightsOf(bot.map(), port).empty() &&
               port.occupyevent != port.nooccupyevent;
      });
    };
    const auto before = placesTaken();
    bot.playUntil([&] { return placesTaken() > before; });
    fmt::print("recovers on map {} in {:.1f} days\n", mapId,
               bot.chapters[mapId].waitSeconds / kDay);
    EXPECT_LE(bot.chapters[mapId].waitSeconds, kLongestWall);
  }
}

}  // namespace
}  // namespace vesk::test
