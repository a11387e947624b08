#pragma once

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/sprite.h"
#include "support/map_fixture.h"

namespace vesk::test {

// A map of one row: the start, open ground, the place "A1" and two more cells, the last holding
// "B". The squad stands just left of "A1".
class PlaceTest : public ::testing::Test, public Stage {
 protected:
  // `place` holds the fields of "A1", and `events` the records besides the end; `beacon` those of
  // "B".
  void build(const std::string& place, const std::string& events, int mapId = 2,
             const std::string& beacon = R"("type": "Normalplace", "nooccupyevent": "0")") {
    useMap(*this, mapId_ = mapId,
           R"({
      "name": "Testland", "tile": "map1.png", "music": "Desert",
      "terrain": [["S", "0", "A1", "0", "B"]],
      "port": {"S": {"type": "Start"},
               "B": {"name": "Beacon", )" +
               beacon + R"(},
               "A1": {"name": "Depot", "desc": "Crates.", "descWarn": "Guarded!", )" +
               place + R"(}},
      "event": {"0": {"type": "end"})" +
               (events.empty() ? "" : ",") + events + R"(},
      "monster": {)" +
               monster("mite", "Mite", 0, 1) + "," + monster("gnat", "Gnat", 0, 1) + "," +
               monster("titan", "Titan", 9999, 99999) + "," +
               monster("wolf", "Wolf", 4, 10, "Strike") + "}}");
    setSquad(*this, {{"recruit", 6}});
    openMap(*this, mapId);
    walk(*this, "r");
  }
  void arrive() { walk(*this, "r"); }
  // Also shows that the map takes steps again.
  void comeAgain() {
    advance(0.6);
    walk(*this, "l");
    ASSERT_EQ(column(), 2);
    arrive();
  }
  void choose(const std::string& screen, const std::string& caption) {
    waitForKey(screen);
    tap(byText(caption, &byKey(screen)));
  }
  std::vector<std::string> textsOf(const std::string& screen) { return texts(&byKey(screen)); }
  // The picture that the map draws for the place, fog or not; "" when it is hidden.
  std::string pictureOf(const std::string& code) {
    const Sprite* place = findPlace(*game().roam->m_BaseNode(), "place " + code);
    return place && place->isVisible() ? place->frame().name : "";
  }
  // As a trigger on every table does, until `allowEverything`.
  void refuseEverything() {
    refused_ = save.rows(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'");
    for (const std::string& table : refused_) save.refuseWrites(table);
  }
  void allowEverything() {
    for (const std::string& table : std::exchange(refused_, {})) save.allowWrites(table);
  }

  int column() { return game().roam->sortie.cell.x; }
  std::string savedPlace(const std::string& field = "isOccupation") {
    return save.row("SELECT " + field +
                    " FROM mapPort WHERE PortID = 'A1' AND MapID = " + std::to_string(mapId_));
  }
  std::string savedBag(const std::string& item) { return save.player("$.temp.item." + item); }
  std::string savedTroops() { return save.row("SELECT num FROM arms WHERE armsid = 'recruit'"); }
  std::string savedHonor(const std::string& id) {
    return save.row("SELECT num FROM honor WHERE id = '" + id + "'");
  }

  static std::string placeOf(const std::string& type, const std::string& before = "1",
                             const std::string& after = "0") {
    return R"("type": ")" + type + R"(", "nooccupyevent": ")" + before + R"(", "occupyevent": ")" +
           after + "\"";
  }

 private:
  static std::string monster(const std::string& id, const std::string& name, int attack, int blood,
                             const std::string& skill = "Shield") {
    return fmt::format(
        R"("{0}": {{"name": "{1}", "desc": "Grr", "type": "Ordinary", "pic": "space.png",
           "atkMin": {2}, "atkMax": {2}, "blood": {3}, "speed": 1, "tagNum": 1, "num": 3,
           "skill": "{4}", "typePic": "gun"}})",
        id, name, attack, blood, skill);
  }

  static const Sprite* findPlace(const Node& node, const std::string& key) {
    if (node.key() == key) return dynamic_cast<const Sprite*>(&node);
    for (const auto& child : node.children()) {
      if (const Sprite* found = findPlace(*child, key)) return found;
    }
    return nullptr;
  }

  int mapId_ = 0;
  std::vector<std::string> refused_;
};

}  // namespace vesk::test
