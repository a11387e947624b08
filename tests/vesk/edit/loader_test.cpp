/*
 * Loads the shipped tables of each edition, or altered ones through DataOverlay, and pins known
 * values of the result. The tests go from laying texts over rules, through joining words and
 * looking up levels, ids and map cells, to the messages for malformed files. test::tables hands
 * out shared tables, so the test that changes a price works on a copy.
 */
#include <gmock/gmock.h>

#include "base/search_paths.h"
#include "support/test_tables.h"

namespace vesk {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Loader, EachEditionLaysItsTextsOverTheSameRules) {
  const Tables& en = test::tables(Edition::English);
  const Tables& zh = test::tables(Edition::Chinese);
  EXPECT_EQ(en.words.win, "VICTORY");
  EXPECT_EQ(zh.words.win, "胜利");
  // The one number that the texts may override; the kind of ability stays the same.
  EXPECT_EQ(en.commanderConf.at("Robertson").tmpSkillType.value, 0.1);
  EXPECT_EQ(zh.commanderConf.at("Robertson").tmpSkillType.value, 0.05);
  EXPECT_EQ(zh.commanderConf.at("Robertson").tmpSkillType.kind, SkillType::blood);
  EXPECT_EQ(zh.icons2.at(ArmsClass::soldiers), "icon_soldiers1.png");
  EXPECT_EQ(zh.honorConf.at("map3").conduct.places.size(), 8);
  EXPECT_EQ(zh.honorConf.at("Mine1").conduct.num, 10);
}

TEST(Loader, EachEditionJoinsTextsItsOwnWay) {
  const Words& en = test::tables(Edition::English).words;
  const Words& zh = test::tables(Edition::Chinese).words;
  // English adds a space unless the left side already ends in a space, a plus or a full-width
  // colon; an empty side adds nothing. Chinese joins the two directly, whatever the script.
  const std::tuple<std::string, std::string, std::string> english[] = {
      {"Farmer", "insufficient", "Farmer insufficient"},
      {"Star Gem", "X10", "Star Gem X10"},
      {"200/200", "(Full)", "200/200 (Full)"},
      {"Diamond", "-5", "Diamond -5"},
      {"SPD ", "3", "SPD 3"},
      {"Healing received +", "4", "Healing received +4"},
      {"Talents：", "life leech", "Talents：life leech"},
      {"Wait", "", "Wait"},
      {"", "Wait", "Wait"},
  };
  for (const auto& [left, right, joined] : english) EXPECT_EQ(en.join(left, right), joined);
  EXPECT_EQ(zh.join(zh.Farmer, zh.NotEnough), "农民不足");
  EXPECT_EQ(zh.join("Star Gem", "X10"), "Star GemX10");

  // Lists and sentences: a sentence that has its stop keeps it.
  const std::tuple<const Words&, std::string, std::string, Seam, std::string> seams[] = {
      {en, "Gas insufficient", "Coins insufficient", Seam::Item,
       "Gas insufficient  Coins insufficient"},
      {zh, "燃气不足", "金币不足", Seam::Item, "燃气不足，金币不足"},
      {en, "Appointed Captain Tomas Baldwin", "Squad limit: 2", Seam::Sentence,
       "Appointed Captain Tomas Baldwin. Squad limit: 2"},
      {en, "Built. ", "Next", Seam::Sentence, "Built. Next"},
      {en, "Ready!", "Next", Seam::Sentence, "Ready! Next"},
      {zh, "已任命统帅托马斯", "小队上限：2支部队", Seam::Sentence,
       "已任命统帅托马斯。小队上限：2支部队"},
      {zh, "建造成功。", "最多容纳10名新兵。", Seam::Sentence, "建造成功。最多容纳10名新兵。"},
      {zh, "", "金币不足", Seam::Item, "金币不足"},
      {en, "Squad", "1/2", Seam::Label, "Squad 1/2"},
      {zh, "小队", "1/2", Seam::Label, "小队：1/2"},
      {zh, "天赋：", "吸血", Seam::Label, "天赋：吸血"},
      {en, "Wait", "", Seam::Sentence, "Wait"},
  };
  // Item puts two spaces in English and a full-width comma in Chinese; Label puts a space or a
  // full-width colon; Sentence adds the edition's stop. A mark already at the end of the left side
  // is not doubled, and an empty side leaves no seam.
  for (const auto& [words, left, right, seam, joined] : seams) {
    EXPECT_EQ(words.join(left, right, seam), joined);
  }
}

TEST(Loader, LevelsCountFromOneAndGetTheirOwnTexts) {
  const Barracks& barracks = *test::tables().barracksOf("recruit");
  EXPECT_EQ(barracks.id, "barracksb");
  // Asking for level 0 is allowed and gives a usable row.
  EXPECT_EQ(barracks.level(0).peoplenum, 10);
  EXPECT_THAT(barracks.levelAfter(4)->needitemid, ElementsAre("reactorbbb"));
  EXPECT_THAT(barracks.level(6).desc, HasSubstr("99"));
  // Six is the last level, so nothing follows it; a text for level 7 of the same barracks is
  // refused further down.
  EXPECT_EQ(barracks.levelAfter(6), nullptr);
  EXPECT_EQ(test::tables().basicConf.at("food").level(2).needMineral, 4);
}

TEST(Loader, AnUnknownIdIsAbsent) {
  const Tables& tables = test::tables();
  // An id cut short matches nothing: find gives null, while at throws and names the table and the
  // id.
  EXPECT_EQ(tables.arms.find("recrui"), nullptr);
  EXPECT_THAT([&] { tables.commanderConf.at("Nobody"); },
              ThrowsMessage<std::out_of_range>("commanderConf not have id: Nobody"));
  for (const int number : {-1, 0, 6}) EXPECT_EQ(tables.GetMapRes(number), nullptr);
}

TEST(Loader, AMapFromAnEarlierSearchPathIsAddressedByCell) {
  const Tables tables = test::DataOverlay()
                            .replace("map5", R"({
      "terrain": [["0", "0", "M1"], ["M1", "S", "Z9"]],
      "port": {"S": {"type": "Start"}, "M1": {"type": "Transfer point"}}})")
                            .load();
  const MapRecord& map = *tables.GetMapRes(5);
  EXPECT_EQ(map.MapId, 5);
  // Cells are column, then row, both from 1. M1 stands in two cells and cellOf gives the first in
  // reading order.
  EXPECT_EQ(map.cellOf("M1"), (Cell{3, 1}));
  // One full row of 3 plus column 2 makes 5.
  EXPECT_EQ(map.cellNumber({2, 2}), 5);
  EXPECT_EQ(map.portAt({1, 2})->type, PortType::TransferPoint);
  // In turn: an empty cell, a code without a port entry, and two positions off the grid.
  for (const Cell open : {Cell{1, 1}, Cell{3, 2}, Cell{0, 1}, Cell{1, 3}}) {
    EXPECT_EQ(map.portAt(open), nullptr);
  }
  // /p separates variants, and one at the end leaves an empty last variant.
  EXPECT_THAT(splitVariants("a/pb/p"), ElementsAre("a", "b", ""));
}

TEST(Loader, AChannelPriceChangesOneGoodOfOneGame) {
  Tables tables = test::tables();
  tables.setMarketPrice("kuerzuobiao", 300);
  EXPECT_EQ(tables.shopConf.at("kuerzuobiao").price, 300);
  EXPECT_EQ(tables.shopConf.at("transfer").price, 2000);
  EXPECT_EQ(test::tables().shopConf.at("kuerzuobiao").price, 2000);
}

TEST(Loader, AMalformedFileIsNamedWithTheReason) {
  const struct {
    const char* file;
    const char* contents;
    const char* reason;
  } cases[] = {
      {"rules/arms.json", "{\n\"recruit\": ", "line 2"},
      {"rules/MiningConf.json", R"([{"totalNum": 1, "money": 1}])", "1: diamond is missing"},
      {"text/en/arms.json", R"({"scout": {"nmae": ""}})", "scout: nmae: there is no such field"},
      {"text/en/arms.json", R"({"scout": {"blood": 1.5}})", "blood: must be a whole number"},
      {"text/en/arms.json", R"({"scout": {"blood": 4000000000}})", "blood: is out of range"},
      {"text/en/arms.json", R"({"scout": {"pic": "bow"}})", "pic: there is no kind \"bow\""},
      {"text/en/army.json", R"({"barracksb": {"7": {}}})", "barracksb: there is no level 7"},
      {"text/en/army.json", R"({"barracksb": []})", "barracksb: has no level"},
      {"text/en/commanderConf.json", R"({"Webb": {"tmpSkillType": {"cd": 1}}})", "one ability"},
      {"text/en/words.json", "{}", "is missing"},
      {"text/en/map1.json", R"({"terrain": [["S", "0"], ["0"]]})", "differ in length"},
  };
  for (const auto& [file, contents, reason] : cases) {
    test::DataOverlay overlay;
    overlay.write(file, contents);
    const auto matches = ThrowsMessage<DataError>(AllOf(HasSubstr(file), HasSubstr(reason)));
    EXPECT_THAT([&] { overlay.load(); }, matches);
  }
  const test::TempFolder empty;
  // Here the message must match in full, not just in part.
  EXPECT_THAT([&] { loadTables(SearchPaths(empty.path()), Edition::English); },
              ThrowsMessage<DataError>("data/rules/arms.json: the file is missing"));
}

}  // namespace
}  // namespace vesk
