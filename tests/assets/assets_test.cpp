// Whatever the code and the data name must be among the shipped assets, also on screens that no
// other test opens.
#include <gtest/gtest.h>

#include <set>

#include "base/files.h"
#include "base/text.h"
#include "support/stage.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

struct Literal {
  std::string file;
  std::string text;
  std::string call;  // what stands before the innermost open bracket, such as "sounds.play"
  bool isJoined;     // it is only a piece of a name or of a path
};

// Scans the text without parsing it: comments are skipped in code, a stack keeps what stood before
// each open bracket, and every quoted text is recorded with the top of that stack. In
// `sounds.play("button")` the top is `sounds.play` when the quotation is met, and that becomes
// `call`.
void addLiterals(const fs::path& file, std::vector<Literal>& literals) {
  const std::string source = readFile(file).value();
  const bool isCode = file.extension() != ".json";
  // The empty entry at the bottom serves texts outside any bracket. It is not popped, so
  // calls.back() is valid even when the brackets don't balance.
  std::vector<std::string> calls{""};
  for (std::size_t at = 0; at < source.size(); ++at) {
    const char next = source[at];
    if (isCode && source.compare(at, 2, "//") == 0) {
      // Bounded by the size, because the loop's ++at would turn npos into 0 and read the file from
      // the start again.
      at = std::min(source.find('\n', at), source.size());
    } else if (isCode && source.compare(at, 2, "/*") == 0) {
      at = std::min(source.find("*/", at), source.size());
    } else if (next == '(') {
      // Where no blank or bracket comes before, npos + 1 wraps to 0, the start of the file. A
      // bracket right after a blank, as in `if (`, gets an empty name.
      const std::size_t start = source.find_last_of(" \n(", at - 1) + 1;
      calls.push_back(source.substr(start, at - start));
    } else if (next == ')' && calls.size() > 1) {
      calls.pop_back();
    } else if (next == '"' || (next == '\'' && !std::isxdigit(source[at - 1] & 0xFF))) {
      // The loop below jumps over a backslash together with the character after it, so an escaped
      // quote doesn't end the text. A text that is not closed makes at() throw.
      const std::size_t start = at + 1;
      while (source.at(++at) != next) at += source[at] == '\\';
      const std::string text = source.substr(start, at - start);
      const char before = source[source.find_last_not_of(" \n", start - 2)];
      const char after = source[source.find_first_not_of(" \n", at + 1)];
      // A neighbouring `+` or `/`, or a `{` inside, marks a piece: `"honor_" + type` and
      // `"num.{}.png"` can't be looked up as they stand.
      const bool isJoined =
          before == '+' || before == '/' || after == '+' || text.find('{') != std::string::npos;
      literals.push_back({file.filename(), text, calls.back(), isJoined});
    }
  }
}

std::vector<Literal> allLiterals() {
  std::vector<Literal> literals;
  for (const char* folder : {"src", "server", "data"}) {
    for (const fs::path& file :
         fs::recursive_directory_iterator(fs::path(VESK_SOURCE_DIR) / folder)) {
      const fs::path kind = file.extension();
      if (kind == ".cpp" || kind == ".h" || kind == ".json") addLiterals(file, literals);
    }
  }
  return literals;
}

// Starting the game has already loaded the sheets and the sounds of the start-up's lists.
class Assets : public testing::Test {
 protected:
  void expectFrame(const std::string& name) {
    EXPECT_TRUE(stage.engine().frames().find(name)) << "no frame " << name;
  }
  void expectFile(const std::string& path) {
    EXPECT_TRUE(stage.game().paths.find(path)) << "no file " << path;
  }
  void expectSound(std::string_view name) { expectFile(Sounds::file(name)); }
  // Relies on addParticle to throw when the recipe can't be read. A particle that does load stays
  // on the stage's `bg`.
  void expectParticle(const std::string& name) {
    EXPECT_NO_THROW(stage.game().xui.addParticle(stage.game().ui.bg, name)) << name;
  }

  test::Stage stage;
};

TEST_F(Assets, HoldEveryNameThatIsSpeltOut) {
  std::set<std::string> kindsMet;
  for (const auto& [file, text, call, isJoined] : allLiterals()) {
    if (isJoined || text.empty()) continue;
    // Remembers the kind with the file's extension, such as "frame.json", for the check at the end
    // that each sort of text was found at all.
    const auto meets = [&, &file = file](const char* kind, bool applies) {
      if (applies) kindsMet.insert(kind + fs::path(file).extension().string());
      return applies;
    };
    // One that begins with no letter, such as "_off.png", is the end of a name.
    const bool isPicture =
        std::isalpha(text[0] & 0xFF) && (text.ends_with(".png") || text.ends_with(".jpg"));
    // Tested before the pictures, since a path such as "vesk/pic/a.png" ends like a frame name
    // too.
    if (meets("file", text.starts_with("vesk/pic/") || text.starts_with("vesk/sound/"))) {
      expectFile(text);
    } else if (meets("frame", isPicture)) {
      expectFrame(text);
    } else if (meets("sound", call.ends_with(".play") || call.ends_with(".playMusic"))) {
      expectSound(text);
    } else if (meets("particle", call.ends_with(".addParticle"))) {
      expectParticle(text);
    }
  }
  // Or the reading of the sources has gone blind.
  EXPECT_TRUE(std::ranges::includes(
      kindsMet,
      std::set<std::string>{"file.cpp", "frame.cpp", "frame.json", "particle.cpp", "sound.cpp"}));
}

// Covers names that the scan passes over as joined, by building them again from the tables, the
// enum names and the fixed lists below. A pattern that changes in the game has to change here as
// well.
TEST_F(Assets, HoldEveryNameThatIsPutTogether) {
  const Tables& tables = stage.tables();
  for (const SkillConf& skill : tables.skill) {
    // A skill's effect names both a particle and a sound; an empty one has neither.
    if (skill.effect.empty()) continue;
    expectParticle(skill.effect);
    expectSound(skill.effect);
  }
  for (const auto& [number, map] : tables.maps) expectSound(map.music);
  for (const HonorConf& honor : tables.honorConf) {
    for (const char* look : {"", "_off"}) expectFrame("honor_" + honor.type + look + ".png");
  }
  for (const auto name : namesOf(ArmsClass{})) expectFrame(fmt::format("xingtu_{}.png", name));
  for (const auto name : namesOf(AtkAct{})) expectSound(name);
  for (const char* family : {"green", "red"}) {
    for (const char sign : std::string_view("0123456789+-")) {
      expectFrame(fmt::format("num.{}.{}.png", family, sign));
    }
  }

  // Both ends are included: {"boxing", 1, 6} asks for boxing1.png to boxing6.png, and
  // {"HeroBloodBarBg", 2, 2} for a single frame.
  const struct {
    const char* stem;
    int first, last;
  } kSeries[] = {{"", 0, 14},  // the fog
                 {"boxing", 1, 6},
                 {"jiqiang", 1, 3},
                 {"jiguang", 1, 4},
                 {"lvguang", 1, 9},
                 {"zhongpao", 1, 4},
                 {"shandian", 1, 8},
                 {"shuzi", 1, 5},
                 {"castle_Commander", 1, 2},
                 {"castle_Honor", 1, 2},
                 {"castle_Talenttrees", 1, 2},
                 {"castle_Arena", 1, 2},
                 {"castle_Battling", 1, 2},
                 {"HeroBloodBarBg", 2, 2},
                 {"MonsterBloodBarBg", 2, 2}};
  for (const auto& [stem, first, last] : kSeries) {
    for (int number = first; number <= last; ++number) {
      expectFrame(fmt::format("{}{}.png", stem, number));
    }
  }
  for (const char* kind : {"music", "sound"}) {
    for (const int look : {1, 2, 11, 22}) expectFrame(fmt::format("setting_{}{}.png", kind, look));
  }
  // The frames that Xui falls back on; its lookups throw when these are missing too.
  for (const char* standIn : {"p.0", "s.2"}) expectFrame(standIn);
}

TEST_F(Assets, TheFontHasEveryCharacterOfTheTexts) {
  std::map<char32_t, std::string> firstUse;
  for (const Literal& literal : allLiterals()) {
    for (const char32_t character : decodeUtf8(literal.text)) {
      // Keeps the first file that uses a character, as try_emplace leaves an existing entry alone.
      // Joined pieces count here, unlike in the search for whole names.
      firstUse.try_emplace(character, literal.file);
    }
  }
  // An empty map would pass the loop below without checking anything, so one character has to be
  // there.
  ASSERT_TRUE(firstUse.contains(U'维'));
  for (const auto& [character, file] : firstUse) {
    // Control characters, such as a line break, need no glyph.
    EXPECT_TRUE(character < ' ' || stage.engine().font().has(character))
        << "no glyph for " << encodeUtf8({&character, 1}) << " of " << file;
  }
}

}  // namespace
}  // namespace vesk
