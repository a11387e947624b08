/*
 * Checks the two text forms of a TableValue: the serialized one, which SaveTable puts in a file
 * after a name, and the tree that SHOW sends to a log. The tree tests go through shown(), which
 * gathers the logged lines into a list.
 */
#include "sys/table.h"

#include <gmock/gmock.h>

#include "base/files.h"
#include "base/log.h"
#include "support/temp_folder.h"

namespace vesk::test {
namespace {

using namespace loose;
using namespace std::string_literals;
using testing::ElementsAre;

std::vector<std::string> shown(const TableValue& value) {
  std::vector<std::string> lines;
  SHOW(Log([&](Log::Level, const std::string& line) { lines.push_back(line); }), value);
  return lines;
}

TEST(Table, ValuesHaveTheirWrittenForm) {
  // The s suffix keeps the NUL inside the literal. It is written with three digits, so the 1
  // behind it stays a character of its own.
  const std::pair<TableValue, std::string> cases[] = {
      {TableValue(), ""},
      {5, "5"},
      {-2.5, "-2.5"},
      {1.0 / 3, "0.33333333333333"},
      {false, "false"},
      {"say \"hi\" \\ 你\n\r\0"s + "1", "\"say \\\"hi\\\" \\\\ 你\\\n\\r\\0001\""},
      {Table{}, "{\n}"},
      {Table{{"a", Table{{1, true}}}, {2, "b"}}, "{\n[\"a\"]={\n[1]=true,\n},\n[2]=\"b\",\n}"},
  };
  for (const auto& [value, written] : cases) EXPECT_EQ(serialize(value), written);
}

TEST(Table, IsSavedUnderItsNameOrFailsLoudly) {
  const TempFolder folder;
  SaveTable(folder / "layout", "talenttreesConf", {{"x", 1}});
  EXPECT_EQ(readFile(folder / "layout"), "talenttreesConf = \n{\n[\"x\"]=1,\n}");
  EXPECT_THROW(SaveTable(folder / "no/layout", "talenttreesConf", {}), std::runtime_error);
}

TEST(Table, IsShownAsATree) {
  const Table pair{{"b", 1}, {"c", 2}};
  EXPECT_THAT(shown(Table{{"a", pair}, {"d", 3}}), ElementsAre("+a+b [1]\n| +c [2]\n+d [3]"));
  EXPECT_THAT(shown(Table{{"none", Table{}}, {"end", pair}}),
              ElementsAre("+none\n+end+b [1]\n    +c [2]"));
  EXPECT_THAT(shown(Table{}), ElementsAre(""));
  EXPECT_THAT(shown("plain"), ElementsAre("plain"));
}

TEST(Table, MetAgainIsShownByItsPath) {
  const Table inner;
  // Both entries hold the same table, so the second meeting prints the path of the first, .a.b,
  // instead of a subtree.
  Table root{{"a", Table{{"b", inner}}}, {"again", inner}};
  root.set("up", root);
  EXPECT_THAT(shown(root), ElementsAre("+a+b\n+again {.a.b}\n+up {.}"));
  // The table contains itself under "up"; emptying that entry ends the cycle.
  root.set("up", {});
}

}  // namespace
}  // namespace vesk::test
