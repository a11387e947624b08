/*
 * Checks the base helpers for text, local days, search paths and the database, each against
 * results that are spelt out. The cases share no state. Those that need files work in a temporary
 * folder of their own.
 */
#include <gtest/gtest.h>

#include "base/clock.h"
#include "base/files.h"
#include "base/search_paths.h"
#include "base/sqlite.h"
#include "base/text.h"
#include "support/temp_folder.h"

namespace vesk {
namespace {

TEST(Text, DecodingSkipsWhatIsNoCharacter) {
  EXPECT_EQ(decodeUtf8("a星🚀"), U"a星🚀");
  for (const char* broken : {"\x80", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xE6\x98"}) {
    // The letters on both sides show that the decoder drops the bad bytes alone and goes on with
    // the next character.
    EXPECT_EQ(decodeUtf8(fmt::format("x{}y", broken)), U"xy");
    EXPECT_FALSE(isValidUtf8(broken));
  }
}

TEST(Text, PlaceholdersAreFilledInOrder) {
  // The first argument is itself "%s" and has to stay as text; 40 belongs to the pattern's own %d.
  EXPECT_EQ(fillIn("%s has %d%%", "%s", 40), "%s has 40%");
  EXPECT_EQ(fillIn("%s and %s, 5%", 1), "1 and %s, 5%");
}

// Chinese characters count as two columns, so five of them fill a line of 10. A path without
// blanks is cut after 10 characters.
TEST(Text, AMessageIsWrappedAtBlanksAndBesideChineseOnly) {
  const std::pair<std::string, std::string> cases[] = {
      {"one two three four", "one two\nthree four"},
      {"one two\n\nthree", "one two\n\nthree"},
      {"/a/very/long/path/of/a/folder", "/a/very/lo\nng/path/of\n/a/folder"},
      {"ten chars! ok", "ten chars!\nok"},
      {"数据文件夹在使用。请先", "数据文件夹\n在使用。请\n先"},
      {"Vesk 已在使用 /data/x。", "Vesk 已在\n使用\n/data/x。"},
  };
  for (const auto& [text, wrapped] : cases) EXPECT_EQ(wrapText(text, 10), wrapped) << text;
}

TEST(Clock, TheSameDayOfNextMonthIsAnotherDay) {
  const UnixTime fifthOfJanuary = 1'799'150'400;
  EXPECT_TRUE(isSameLocalDay(fifthOfJanuary, fifthOfJanuary + 1));
  // 31 days later is the fifth of February: comparing the day of the month alone would call it the
  // same day.
  EXPECT_FALSE(isSameLocalDay(fifthOfJanuary, fifthOfJanuary + 31 * 86'400));
}

TEST(SearchPaths, TheFirstFolderThatHoldsTheFileWins) {
  const test::TempFolder root;
  for (const char* folder : {"res", "upd"}) {
    std::filesystem::create_directory(root / folder);
    ASSERT_TRUE(writeFile(root / folder / "a.txt", folder));
  }
  SearchPaths paths(root.path());
  EXPECT_EQ(paths.read("a.txt"), std::nullopt);
  paths.append("res");
  EXPECT_EQ(paths.read("a.txt"), "res");
  paths.prepend(root / "upd");
  EXPECT_EQ(paths.read("a.txt"), "upd");
}

TEST(Sqlite, ATransactionThatIsLeftRollsBack) {
  const test::TempFolder folder;
  sql::Database db(folder / "a.db");
  db.execute("CREATE TABLE t (name TEXT UNIQUE)");
  const auto insertTwice = [&] {
    sql::Transaction transaction(db);
    db.execute("INSERT INTO t VALUES (?)", {"it's"});
    // The second row breaks UNIQUE and throws before the commit, so leaving the scope has to undo
    // the first row.
    db.execute("INSERT INTO t VALUES (?)", {"it's"});
    transaction.commit();
  };
  EXPECT_THROW(insertTwice(), sql::Error);
  EXPECT_FALSE(db.query("SELECT name FROM t").next());
}

}  // namespace
}  // namespace vesk
