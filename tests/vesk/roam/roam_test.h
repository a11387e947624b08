/*
 * Gives the roam tests a map of 7 by 5 cells, a squad of ten recruits and short ways to read the
 * screen and the save. The handler for entering a place is replaced by one that notes the code and
 * returns the answer chosen by the test, so no place opens a screen of its own. The map and the
 * handler belong to the running game and must be set again after each restart.
 */
#pragma once

#include <gmock/gmock.h>

#include "support/map_fixture.h"

namespace vesk::test {

// Map 2 is a small fixture, and entering a place only notes its code.
class RoamTest : public testing::Test, protected Stage {
 protected:
  // Cells count from 1 at the top left, so "S" is (4, 4). "X" fills two cells and disappears once
  // "E17" is taken; "N" appears once "E4" is.
  static constexpr char kMap[] = R"({
    "name": "Testing Ground", "tile": "map1.png", "music": "Desert", "desc": "A chapter begins.",
    "terrain": [
      ["N",  "0", "X",  "X", "0", "0", "0"],
      ["E4", "0", "A1", "M", "0", "0", "0"],
      ["0",  "0", "0",  "0", "0", "0", "0"],
      ["W",  "R", "0",  "S", "T", "0", "E17"],
      ["0",  "0", "0",  "P", "0", "0", "0"]
    ],
    "port": {
      "S": {"type": "Start", "pic": "map_bag.png"},
      "A1": {"type": "Moneyplace", "pic": "map_bag.png", "occupypic": "map_device.png"},
      "E4": {"type": "Normalplace", "pic": "map_bag.png", "relevantPorts": {"N": 1}},
      "E17": {"type": "Normalplace", "pic": "map_bag.png", "relevantPorts": {"X": 1}},
      "N": {"type": "Taskplace", "pic": "map_bag.png", "showConditions": {"E4": 1}},
      "M": {"type": "Obstacle", "pic": "map_bag.png", "desc": "Too steep."},
      "X": {"type": "Obstacle", "pic": "map_bag.png", "hideConditions": {"E17": 1}},
      "W": {"type": "WOW", "pic": "map_bag.png"},
      "T": {"type": "Tower", "pic": "map_bag.png"},
      "R": {"type": "ToTransfer", "pic": "map_bag.png"},
      "P": {"type": "Supplystationplace", "pic": "map_bag.png"}
    },
    "event": {"0": {"type": "end"}},
    "monster": {}
  })";

  explicit RoamTest(DriverOptions options = {}) : Stage(std::move(options)) {
    setSquad(*this, {{"recruit", 10}});
    prepare();
  }

  // What the test noted in `entered` and set in `answer` outlives the restart, and the squad is
  // not refilled here.
  void restart() {
    reenter();
    prepare();
  }

  Roam& roam() { return *game().roam; }
  SortieModel& sortie() { return roam().sortie; }
  SortieState& temp() { return playerData().player.temp; }
  const PortRecord& port(std::string_view code) { return tables().maps.at(2).port.at(code); }
  Vec2 squadOnScreen() { return byKey("squad").toWorld({}); }
  std::string figure(std::string_view key) { return dynamic_cast<Label&>(byKey(key)).text(); }
  // Empty as long as nothing has been counted for that honor.
  std::string honor(const std::string& type) {
    return save.row("select num from honor where id = '" + type + "'");
  }
  // The sprites of a place that are not hidden, whether or not fog covers them.
  int drawn(const std::string& code) { return drawnUnder(*roam().m_BaseNode(), "place " + code); }

  // The place is stored as taken before the event fires, so that whoever hears it finds it so.
  // Steps work again only after a short wait.
  void endChain(const char* code, const char* result = "battleSucc") {
    const int mapId = sortie().map().MapId;
    occupy(*this, mapId, {code});
    game().bus.fire<Vesk_Events::EventEnd>({result, {mapId, code}});
    roam().unlockSoon();
  }

  std::vector<std::string> entered;
  PortEntry answer = PortEntry::Nothing;

 private:
  void prepare() {
    useMap(*this, 2, kMap);
    roam().EnterPort = [this](const PortRecord& place, Node&) {
      entered.push_back(place.id);
      // The start lets the squad leave whatever `answer` says, but is noted in `entered` too.
      if (place.type == PortType::Start) return PortEntry::Leave;
      if (answer == PortEntry::Opened) roam().lock();
      return answer;
    };
  }

  static int drawnUnder(const Node& node, const std::string& key) {
    // Adds one for a match that is visible; the children are searched in any case, so a place on
    // two cells counts twice.
    int count = node.key() == key && node.isVisible();
    for (const auto& child : node.children()) count += drawnUnder(*child, key);
    return count;
  }
};

}  // namespace vesk::test
