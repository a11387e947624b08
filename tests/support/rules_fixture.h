#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/clock.h"
#include "base/random.h"
#include "support/save_sql.h"
#include "support/temp_folder.h"
#include "support/test_log.h"
#include "support/test_tables.h"
#include "sys/sys.h"
#include "vesk/Vesk_eventMgr/event_mgr.h"
#include "vesk/playerdata/player_data.h"

namespace vesk::test {

// For rules that run without a scene: a new save (20 diamonds, 10 crystal), loaded.
class RulesTest : public testing::Test {
 protected:
  // With other tables: `MyTest() : RulesTest(myTables()) {}`; they must outlive the test.
  explicit RulesTest(const Tables& rules = test::tables());

  // Sets the held counts, in memory and in the file.
  void hold(const ItemCounts& items);
  // Loads the save again, as the next run would.
  void reload();
  const std::string& itemName(std::string_view id) const { return tables.itemConf.at(id).name; }

  const Tables& tables;
  const Words& words = tables.words;
  TestLog log;
  ManualClock clock;
  Random random{1};
  Sys sys;
  Vesk_EventMgr bus;
  TempFolder folder;
  const std::filesystem::path file = folder / "1.db";
  const SaveSql save{file};
  PlayerData playerData{tables, clock, log};
  std::vector<std::string> logLines;  // what was fired on UpdateInfos
};

}  // namespace vesk::test
