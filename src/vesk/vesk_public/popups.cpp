/*
 * Shows level and honor boxes that snap open over a dim mask, the robot's notice, and full-screen
 * story pages. The box methods hand their work to playerData.whenKept, then get a self-removing
 * popup from snapBox and place labels in it with addBoxText. showRobot pairs a mask with the
 * robot's box, so that one tap closes both. mapAction types a text on a page from addStoryPage and
 * offers its button once the typing has ended.
 */
#include "base/text.h"
#include "engine/engine.h"
#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"
#include "vesk/vesk_public/snap_panel.h"
#include "vesk/vesk_public/vesk_public.h"
#include "vesk/xui/shared_layers.h"

namespace vesk {
namespace {

constexpr Size kBoxSize{290, 200};
constexpr float kBoxTextWidth = 250;
constexpr float kBoxMargin = 16;
constexpr double kBoxHold = 1.5;
constexpr double kHurriedTimeScale = 3;

}  // namespace

Node& VeskPublic::snapBox() {
  Node& popup = xui.addLyr(ui.Animation);
  popup.setKey("popup");
  xui.creMaskLy(popup, kBlack.withAlpha(100), [&popup] { popup.removeFromParent(); });
  const SnapPanel panel = addSnapPanel(*this, popup, sys.center, kBoxSize, 0);
  // The times add up from a panel delay of 0: open by 0.2 s, held until 1.7 s, folded by 1.9 s,
  // when the popup removes itself. A change to one of these sums must be made in the other too.
  panel.closeAfter(2 * SnapPanel::kStep + kBoxHold);
  popup.runAction(act::sequence({act::delay(4 * SnapPanel::kStep + kBoxHold), act::removeSelf()}));
  return panel.box;
}

// `rise` counts from the middle of the box, so 20 puts the label's centre at y = 120 of 200.
Text& VeskPublic::addBoxText(Node& box, std::string text, float size, float rise) {
  return xui
      .addLabel(box, std::move(text), colors::titlemini, size, kBoxSize.center() + Vec2{0, rise})
      .centered()
      .setDms(kBoxTextWidth);
}

void VeskPublic::showLvUpBox(std::string text) {
  playerData.whenKept([this, text = std::move(text)] {
    Text& label = addBoxText(snapBox(), text, 18, 20);
    label.spaced(25).fit(kBoxTextWidth, kBoxSize.height - 2 * kBoxMargin);
    // A long text needs the room below.
    if (label.lineCount() > 2) label.setPosition(kBoxSize.center());
  });
}

void VeskPublic::showLvUpBox(const std::string& name, int level, std::string desc) {
  playerData.whenKept([this, name, level, desc = std::move(desc)] {
    Node& box = snapBox();
    // Name and level share a line if they fit in it. Otherwise the break is put between them
    // rather than wherever the wrapping would fall.
    const std::string reached = fillIn(words.LvUpDesc, level);
    Text& heading = addBoxText(box, words.join(name, reached), 18, 20);
    if (heading.lineCount() > 1) heading.setText(name + "\n" + reached);
    Text& body = addBoxText(box, desc, 18, 0);
    const float room = kBoxSize.height - 2 * kBoxMargin - heading.height() - 5;
    // Anchored by its top, so that the y set below is the body's upper edge.
    body.spaced(25).fit(kBoxTextWidth, room).setAnchor(ap::centerTop);
    // The two stand as one block, which rises when the description has several lines.
    const float blockTop = (kBoxSize.height + heading.height() + 5 + body.height()) / 2;
    // With a heading 20 high and a body 60 high, blockTop is 142.5 and the heading's centre moves
    // up from 120 to 132.5. With a body 20 high the sum gives 112.5, so the heading stays at 120.
    heading.setPositionY(std::max(heading.position().y, blockTop - heading.height() / 2));
    body.setPositionY(heading.boundingBox().minY() - 5);
  });
}

void VeskPublic::showHonorBox(std::string name) {
  playerData.whenKept([this, name = std::move(name)] {
    Node& box = snapBox();
    addBoxText(box, words.GetHonor, 20, 60);
    addBoxText(box, name, 18, 20);
    xui.addSprite(box, "honor_wreath.png", kBoxSize.center() + Vec2{0, -42});
  });
}

void VeskPublic::showRobot(std::string text) {
  Node& page = xui.addLyr(ui.fg);
  page.setKey("notice");
  const auto close = [this, &page] {
    // The robot's box hangs on ui.Animation, not on the page, so it has to be removed separately.
    robot.remove();
    page.removeFromParent();
  };
  xui.creMaskLy(page, kBlack.withAlpha(160), close);
  // That mask hears no tap during a lesson, and nothing else would ever close the notice.
  robot.show(std::move(text), [this, page = Handle(page), close] {
    if (page && sys.isTutorialLocked()) xui.creMaskLy(*page, kClear, close, true);
  });
}

Node& VeskPublic::addStoryPage(Node* parent) {
  Node& page = xui.addLyr(parent ? *parent : ui.wizard);
  Scheduler& scheduler = engine.scheduler();
  const auto hurry = [&page, &scheduler] {
    scheduler.setTimeScale(kHurriedTimeScale);
    page.runAction(act::after(10, [&scheduler] { scheduler.setTimeScale(1); }));
  };
  xui.creMaskLy(page, kBlack, hurry, true);
  // The time scale belongs to the whole scheduler, and the action that resets it runs on the page.
  // If the page goes during the hurry, this is what brings the speed back to 1.
  page.onExit([&scheduler] { scheduler.setTimeScale(1); });
  return page;
}

Text& VeskPublic::addStoryText(Node& parent, std::string text, float top) {
  return xui.addLabel(parent, std::move(text), colors::title, 20, {sys.cx - 260, top}, ap::leftTop)
      .spaced(30)
      .setDms(520);
}

void VeskPublic::mapAction(int mapId, Callback cb) {
  const MapRecord* map = tables.GetMapRes(mapId);
  if (!map) return;
  Node& page = addStoryPage();
  page.setKey("chapter");
  const auto offerButton = [this, &page, cb = std::move(cb)] {
    normalBtn(page, {sys.cx, 200}, words.IntoTheNewChapter, [&page, cb] {
      page.removeFromParent();
      if (cb) cb();
    });
  };
  // The text starts 100 below the top and may be sys.height - 360 high, so it ends at y = 260 or
  // above, clear of the button at 200.
  Xui::playLabel(addStoryText(page, map->desc, sys.height - 100).fit(520, sys.height - 360),
                 [&page, offerButton] { page.runAction(act::after(1, offerButton)); });
}

}  // namespace vesk
