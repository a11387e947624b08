#include <benchmark/benchmark.h>

#include "base/clock.h"
#include "base/files.h"
#include "base/log.h"
#include "base/sqlite.h"
#include "support/prepared_saves.h"
#include "support/test_tables.h"
#include "vesk/Vesk_eventMgr/event_mgr.h"
#include "vesk/blackshop/blackshop_model.h"
#include "vesk/castle/honor_model.h"
#include "vesk/playerdata/player_data.h"
#include "vesk/roam/fog_model.h"
#include "vesk/roam/sortie_model.h"

namespace vesk::bench {
namespace {

constexpr int kSaves = 25;

// A save in the middle of the game, whose present map is still fogged. It lies in the build
// folder, because a temporary one may be in memory and wait for no disk.
struct Save {
  Save() {
    std::filesystem::remove(file);
    if (!playerData.init(file)) throw std::runtime_error("can't make a save");
    test::prepareSave(playerData, test::Progress::Middle);
  }

  const std::filesystem::path file = shippedAssetsFolder().parent_path() / "bench.db";
  const ManualClock clock;
  const Log log{[](Log::Level, const std::string&) {}};
  PlayerData playerData{test::tables(), clock, log};
};

void oneTransaction(benchmark::State& state) {
  const Save save;
  for ([[maybe_unused]] auto _ : state) {
    sql::Database database(save.file);
    sql::Transaction transaction(database);
    database.execute("UPDATE item SET num = num + 1 WHERE idx = 1");
    transaction.commit();
  }
}

// What an arrival stores. Every step uncovers new ground.
void step(benchmark::State& state) {
  Save save;
  PlayerData& playerData = save.playerData;
  const MapRecord& map = playerData.tables().maps.at(playerData.player.mapid);
  HonorModel honors(playerData);
  SortieModel sortie(playerData);
  sortie.open(map);
  FogModel fog(playerData, honors, map, sortie.cell);
  int steps = 0;
  for ([[maybe_unused]] auto _ : state) {
    sortie.cell = {1 + steps % map.width(), 3 + 5 * (steps / map.width())};
    ++steps;
    SaveAction action(playerData);
    fog.UpdateFog(sortie.cell);
    fog.save();
    sortie.recordArrival();
    playerData.sqliteUpdatePlayer();
  }
}

void purchase(benchmark::State& state) {
  Save save;
  save.playerData.addItem("money", 1'000'000);
  Vesk_EventMgr bus;
  BlackshopModel market(save.playerData, bus);
  for ([[maybe_unused]] auto _ : state) {
    if (!market.buy("crystal", 1, false)) throw std::runtime_error("the purchase was refused");
  }
}

BENCHMARK(oneTransaction)->Iterations(kSaves)->Repetitions(10);
BENCHMARK(step)->Iterations(kSaves)->Repetitions(10);
BENCHMARK(purchase)->Iterations(kSaves)->Repetitions(10);

}  // namespace
}  // namespace vesk::bench
