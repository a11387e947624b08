/*
 * Gives arbitrary bytes to the readers of messages, manifests, player records and rival armies,
 * and checks what they accept. Input that a reader refuses ends the target quietly; what it
 * accepts has to keep the rules, such as coming through another round of writing and reading
 * unchanged. A broken rule leaves the target as an exception from require, and fuzzTargets gives
 * the functions out by name.
 */
#include "fuzz/targets.h"

#include <filesystem>
#include <stdexcept>

#include "base/files.h"
#include "base/log.h"
#include "base/search_paths.h"
#include "platform/manifest.h"
#include "platform/wire.h"
#include "vesk/arena/rival_model.h"
#include "vesk/battle/battle_model.h"
#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"

namespace vesk::test {
namespace {

// Works in every build, where an assert would vanish under NDEBUG.
void require(bool holds, const char* what) {
  if (!holds) throw std::logic_error(what);
}

void wireMessage(std::string_view input) {
  const std::optional<Message> message = wire::decode(input);
  if (!message) return;
  message->record.tree();
  const std::optional<std::string> frame = wire::encode(*message);
  // decode takes a message without its header, so the frame loses those bytes first.
  require(frame && wire::decode(frame->substr(sizeof(wire::Header))) == message,
          "a message changes when it is passed on");
}

void manifest(std::string_view input) {
  Manifest::parseVersion(input);
  const std::optional<Manifest> manifest = Manifest::parse(input);
  if (!manifest) return;
  for (const auto& [path, asset] : manifest->changedFrom({})) {
    asset.matches(input);
    const std::filesystem::path file(path);
    // For example, res/../../out.png has the normal form ../out.png, so it fails here if
    // isUpdatablePath lets it through.
    require(!isUpdatablePath(path) || (file.is_relative() && file.lexically_normal() == file),
            "an update may write outside its folder");
  }
}

// It may refuse anything. What it takes it must be able to save, and to load again unchanged.
template <class Read>
void survivesSaving(Read read, std::string_view input) {
  // Takes the type of whichever reader is passed, and outlives the try block.
  std::optional<decltype(read(input))> loaded;
  try {
    loaded = read(input);
  } catch (const std::exception&) {
    return;
  }
  // Outside the try, so an exception from here on is a finding, even one from the second read.
  const std::string saved = toJson(*loaded);
  // The input itself isn't compared, since reading may tidy it; only the saved text has to stay
  // the same.
  require(toJson(read(saved)) == saved, "a record changes when it is saved and loaded");
}

void playerRecord(std::string_view input) {
  survivesSaving(playerRecordFromJson, input);
  survivesSaving(placeDataFromJson, input);
}

// The army fights itself, so that each of its talents meets each other one.
void rival(std::string_view input) {
  // Static, so the tables are loaded once however many inputs follow.
  static const Tables tables = loadTables(SearchPaths(shippedAssetsFolder() / "src"), {});
  static const Log log([](Log::Level level, const std::string& line) {
    // An error logged while the army is read or fights fails the target.
    require(level != Log::Level::Error, line.c_str());
  });
  const ManualClock clock;
  const PlayerData player(tables, clock, log);
  // The seed is the input's length, so the same input starts from the same seed again.
  Random random(input.size());

  const auto read = readArenaTeam(tables, input);
  if (!read) return;  // the arena refuses it
  const ArenaTeam& team = *read;
  require(readArenaTeam(tables, toJson(team)) == team, "an army changes when it is passed on");
  Battle battle(arenaSide(player, team, random), arenaSide(player, team, random), random.next());
  battle.fight();
  for (const Camp camp : {Camp::Own, Camp::Enemy}) {
    for (const BattleUnit& unit : battle.side(camp)) require(unit.NumCurr >= 0, "a negative count");
  }
}

}  // namespace

const std::map<std::string, FuzzTarget>& fuzzTargets() {
  static const std::map<std::string, FuzzTarget> targets = {{"wire", wireMessage},
                                                            {"manifest", manifest},
                                                            {"player_record", playerRecord},
                                                            {"rival", rival}};
  return targets;
}

}  // namespace vesk::test
