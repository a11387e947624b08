#include <benchmark/benchmark.h>

#include "base/clock.h"
#include "base/log.h"
#include "base/sqlite.h"
#include "support/prepared_saves.h"
#include "support/temp_folder.h"
#include "support/test_tables.h"
#include "vesk/Vesk_eventMgr/event_mgr.h"
#include "vesk/blackshop/blackshop_model.h"
#include "vesk/castle/honor_model.h"
#include "vesk/playerdata/player_data.h"
#include "vesk/roam/fog_model.h"
#include "vesk/roam/sortie_model.h"

namespace vesk::bench {
namespace {

constexpr int kSaves = 40;

// A save in the middle of the game, whose present map is still fogged.
struct Save {
  Save() {
    if (!playerData.init(folder / "1.db")) throw std::runtime_error("can't make a save");
    test::prepareSave(playerData, test::Progress::Middle);
  }

  const test::TempFolder folder;
  const ManualClock clock;
  const Log log{[](Log::Level, const std::string&) {}};
  PlayerData playerData{test::tables(), clock, log};
};

void oneTransaction(benchmark::State& state) {
  const Save save;
  for ([[maybe_unused]] auto _ : state) {
    sql::Database(save.playerData.dbPath()).execute("UPDATE item SET num = num + 1 WHERE idx = 1");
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

BENCHMARK(oneTransaction)->Iterations(kSaves)->Repetitions(15);
BENCHMARK(step)->Iterations(kSaves)->Repetitions(15);
BENCHMARK(purchase)->Iterations(kSaves)->Repetitions(15);

}  // namespace
}  // namespace vesk::bench
