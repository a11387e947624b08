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

// A save in the middle of the game, whose present map is still fogged. It lies in the build
// folder, because a temporary one may be in memory and wait for no disk.
struct Save {
  Save() {
    std::filesystem::remove(file);
    if (!playerData.init(file)) throw std::runtime_error("can't make a save");
    test::prepareSave(playerData, test::Progress::Middle);
    playerData.addItem("money", 10'000'000);
  }

  struct Quiet {
    const ManualClock clock;
    const Log log{[](Log::Level, const std::string&) {}};
  };

  const std::filesystem::path file = shippedAssetsFolder().parent_path() / "bench.db";
  const Quiet quiet;
  PlayerData playerData{test::tables(), quiet.clock, quiet.log};
};

Save& sharedSave() {
  static Save save;
  return save;
}

void oneTransaction(benchmark::State& state) {
  const Save& save = sharedSave();
  for ([[maybe_unused]] auto _ : state) {
    sql::Database database(save.file);
    sql::Transaction transaction(database);
    database.execute("UPDATE item SET num = num + 1 WHERE idx = 1");
    transaction.commit();
  }
}

// What an arrival stores. Every step uncovers new ground.
void step(benchmark::State& state) {
  PlayerData& playerData = sharedSave().playerData;
  const MapRecord& map = playerData.tables().maps.at(playerData.player.mapid);
  HonorModel honors(playerData);
  SortieModel sortie(playerData);
  sortie.open(map);
  FogModel fog(playerData, honors, map, sortie.cell);
  static int steps = 0;  // each repetition walks on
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
  Vesk_EventMgr bus;
  BlackshopModel market(sharedSave().playerData, bus);
  for ([[maybe_unused]] auto _ : state) {
    if (!market.buy("crystal", 1, false)) throw std::runtime_error("the purchase was refused");
  }
}

// Opening a late save, and the integrity check that opening it begins with.
const std::filesystem::path& lateSave() {
  static const std::filesystem::path file = [] {
    const std::filesystem::path path = shippedAssetsFolder().parent_path() / "bench-late.db";
    std::filesystem::remove(path);
    Save::Quiet quiet;
    PlayerData playerData(test::tables(), quiet.clock, quiet.log);
    if (!playerData.init(path)) throw std::runtime_error("can't make a save");
    test::prepareSave(playerData, test::Progress::Late);
    return path;
  }();
  return file;
}

void openLate(benchmark::State& state) {
  lateSave();  // made outside the clock
  Save::Quiet quiet;
  PlayerData playerData(test::tables(), quiet.clock, quiet.log);
  for ([[maybe_unused]] auto _ : state) {
    if (!playerData.init(lateSave())) throw std::runtime_error("the late save was refused");
  }
}

void checkLate(benchmark::State& state) {
  lateSave();
  for ([[maybe_unused]] auto _ : state) {
    sql::Database database(lateSave());
    auto result = database.query("PRAGMA integrity_check(3)");
    if (!result.next() || result.text(0) != "ok")
      throw std::runtime_error("the late save is damaged");
  }
}

// Many short turns, so that all three find the disk equally busy.
BENCHMARK(oneTransaction)->Iterations(5)->Repetitions(40);
BENCHMARK(step)->Iterations(5)->Repetitions(40);
BENCHMARK(purchase)->Iterations(5)->Repetitions(40);
BENCHMARK(openLate)->Iterations(5)->Repetitions(20);
BENCHMARK(checkLate)->Iterations(5)->Repetitions(20);

}  // namespace
}  // namespace vesk::bench
