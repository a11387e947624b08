/*
 * Loads a new save for rule tests and turns wanted item counts into the differences that addItems
 * takes.
 */
#include "support/rules_fixture.h"

namespace vesk::test {

RulesTest::RulesTest(const Tables& rules) : tables(rules) {
  bus.registerHandler<Vesk_Events::UpdateInfos>(
      "RulesTest", [this](const payload::LogLine& line) { logLines.push_back(line.str); });
  reload();
}

void RulesTest::hold(const ItemCounts& items) {
  ItemCounts change;
  // Holding 10 and wanting 4 adds -6; items left out of the map are not touched.
  for (const auto& [id, count] : items) change[id] = count - playerData.getItemNum(id);
  playerData.addItems(change, "test");
}

void RulesTest::reload() {
  EXPECT_TRUE(playerData.init(file));
}

}  // namespace vesk::test
