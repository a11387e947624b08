/*
 * Builds two popups from the values handed in and changes no game data. One lists a rival's army
 * on a grid of rows and two columns and closes by a tap on the mask behind it. The other runs a
 * number from the old rank to the new one.
 */
#include "vesk/arena/boxes_view.h"

#include <fmt/core.h>

#include <cmath>

#include "vesk/vesk_public/screen.h"

namespace vesk {
namespace {

class RivalInfo : public Screen {
 public:
  // `addBox` uses `root` and `xui`, which are ready because the Screen base is built before any
  // member.
  RivalInfo(const Context& context, const RankEntry& selInfo, const Rival& rival)
      : Screen(context, context.ui.fg), box_(addBox()) {
    root.setKey("rivalInfo");
    addLine(0, Side::Left, words.NickName + "：" + selInfo.nickname).fit(box_.width() - 80, 36);
    const Text& power = addLine(1, Side::Left, words.BattlePower + "：");
    // Starts where the caption ends and gets what is left of the column: a caption 100 wide leaves
    // 228 - 100 = 128 for the number.
    xui.addLabel(box_, std::to_string(selInfo.zhanli), colors::yellow, kTextSize,
                 {power.boundingBox().maxX(), power.position().y}, ap::leftCenter)
        .fit(kColumnWidth - power.width());
    addLine(1, Side::Right, fmt::format("{}：{}", words.Rank, selInfo.rank));
    addLine(2, Side::Left, fmt::format("{}：{}", words.BattleNum, rival.zhandoucishu));

    const Text& forces = addLine(3, Side::Left, words.ForceCom);
    xui.addSprite(box_, "arena_rule.png", {box_.width() / 2, forces.position().y - 20});
    // A rival without a known commander gets the word for nothing.
    const CommanderConf* commander = tables.commanderConf.find(rival.team.captainid);
    addLine(3, Side::Right, words.Captain + "：" + (commander ? commander->name : words.Nothing));
    int slot = 0;
    for (const UnitStack& stack : rival.team.heros) {
      // Two stacks share a row: slots 0 and 1 fill row 4 left and right, slot 2 starts row 5.
      addLine(4 + slot / 2, slot % 2 == 0 ? Side::Left : Side::Right,
              fmt::format("{}：{}", tables.arms.at(stack.id).name, stack.num));
      ++slot;
    }
  }

 private:
  static constexpr float kTextSize = 20;
  static constexpr float kColumnWidth = 228;

  Node& addBox() {
    xui.creMaskLy(root, kBlack.withAlpha(140), [this] { root.removeFromParent(); });
    return xui.addSpr9(root, "tips_box.png", {0, 350}, sys.center);
  }

  Text& addLine(int row, Side column, std::string text) {
    // Row 0 lies 60 below the top edge of the box and each further row 40 lower, so row 3 is at
    // 180.
    const Vec2 at{column == Side::Left ? 40 : box_.width() / 2 + 20,
                  box_.height() - 60 - 40 * static_cast<float>(row)};
    return xui.addLabel(box_, std::move(text), colors::btn, kTextSize, at, ap::leftCenter)
        .fit(kColumnWidth);
  }

  Node& box_;
};

}  // namespace

void showInfo(const Context& context, const RankEntry& selInfo, const Rival& rival) {
  Screen::open<RivalInfo>(context, selInfo, rival);
}

void showRankUpBox(const Context& context, std::int64_t oldRank, std::int64_t newRank) {
  VeskPublic& veskPublic = context.veskPublic;
  Node& box = veskPublic.snapBox();
  veskPublic.addBoxText(box, context.words.RankUp, 22, 50);
  veskPublic.addBoxText(box, context.words.WinRankUp, 18, 6);
  Text& number = veskPublic.addBoxText(box, std::to_string(oldRank), 22, -40);
  number.setColor(colors::yellow);
  // The label is captured by reference, which fits an action that runs on that same label.
  number.runAction(act::tween(0.5, [&number, oldRank, newRank](float done) {
    const double rank = std::lerp(double(oldRank), double(newRank), double(done));
    // Rounded down so that only whole ranks show: from 10 to 7, halfway is 8.5 and reads 8. At the
    // end the value is exactly the new rank.
    number.setText(fmt::format("{:.0f}", std::floor(rank)));
  }));
}

}  // namespace vesk
