#include "vesk/xui/xui.h"

#include <stdexcept>

#include "base/log.h"
#include "base/text.h"
#include "engine/edit_box.h"
#include "engine/engine.h"
#include "vesk/xui/sounds.h"

namespace vesk {
namespace {

constexpr std::string_view DefauleSFN = "p.0";
constexpr std::string_view kDefaultSpr9 = "s.2";
constexpr float kEditBoxFontSize = 32;
constexpr float kCaptionMargin = 0.09f;  // of the button's width, on each side
constexpr double kTypingStep = 0.05;

// Gives back the node's own type, so that a caller can go on with its members, as prepare does
// with `sound`.
template <class T>
T& placed(T& node, Vec2 at, Vec2 anchor) {
  node.setAnchor(anchor);
  node.setPosition(at);
  return node;
}

std::string_view describe(EditBox::Event event) {
  switch (event) {
    case EditBox::Event::Began:
      return "DidBegin !";
    case EditBox::Event::Ended:
      return "DidEnd !";
    case EditBox::Event::Returned:
      return "was returned !";
    case EditBox::Event::Changed:
      break;
  }
  return "TextChanged, text: ";
}

}  // namespace

const SpriteFrame* Xui::frameOr(std::string_view name, std::string_view standIn,
                                std::string_view complaint) const {
  if (const SpriteFrame* found = engine_.frames().find(name)) return found;
  log_.error("{}  {}", complaint, name);
  return engine_.frames().find(standIn);
}

const SpriteFrame& Xui::frame(std::string_view name) const {
  if (const SpriteFrame* found = frameOr(name, DefauleSFN, "无法找到帧名")) return *found;
  throw std::runtime_error(fmt::format("no frame {}, and {} can't be nil", name, DefauleSFN));
}

Node& Xui::addNode(Node& p, Vec2 at, Size size, Vec2 a) {
  return placed(p.add<Layer>(size), at, a);
}

Node& Xui::addLyr(Node& p) {
  return addNode(p, sys_.center, sys_.size);
}

ColorLayer& Xui::addLyrColor(Node& p, Color c4, Vec2 at, Size size, Vec2 a) {
  return placed(p.add<ColorLayer>(size, c4), at, a);
}

Sprite& Xui::addSprite(Node& p, std::string_view frameName, Vec2 at, Vec2 a) {
  return placed(p.add<Sprite>(frame(frameName)), at, a);
}

Scale9Sprite& Xui::addSpr9(Node& p, std::string_view frameName, Size size, Vec2 at, Vec2 a,
                           std::optional<Vec2> cap) {
  const SpriteFrame* found = frameOr(frameName, kDefaultSpr9, "创建九宫时找不到帧名:");
  if (!found) throw std::runtime_error(fmt::format("spr9 with {} can't be nil", kDefaultSpr9));
  const SpriteFrame& picture = *found;
  auto& sprite =
      cap ? p.add<Scale9Sprite>(picture, Rect{*cap, {1, 1}}) : p.add<Scale9Sprite>(picture);
  // Each side is raised to the frame's: with a frame of 40 x 30, a size of {200, 0} becomes 200 x
  // 30.
  sprite.setSize(
      {std::max(size.width, picture.size.width), std::max(size.height, picture.size.height)});
  return placed(sprite, at, a);
}

Text& Xui::addLabel(Node& p, std::string txt, Color c, float fi, Vec2 at, Vec2 a) {
  auto& label = p.add<Text>(engine_.font(), std::move(txt), fi);
  label.setColor(c);
  return placed(label, at, a);
}

EditBox& Xui::addEditBox(Node& p, std::string placeHolder, const EditBoxStyle& style, Vec2 at,
                         Callback cb, Vec2 a) {
  // The font follows the height up to a limit: a box 40 high gets 28, and from about 46 on it
  // stays at 32.
  auto& box = p.add<EditBox>(engine_.font(), style.size,
                             std::min(kEditBoxFontSize, style.size.height * 0.7f));
  auto& background = addSpr9(box, style.bg9, style.size, style.size.center());
  // Set once more because addSpr9 does not go below the frame's size, while the background has to
  // match a box that is smaller than its frame.
  background.setSize(style.size);
  background.setLocalOrder(-1);
  box.setTextColor(style.fc);
  box.setPlaceholder(std::move(placeHolder), style.bc);
  box.onEvent([this, &box, cb = std::move(cb)](EditBox::Event event) {
    const bool changed = event == EditBox::Event::Changed;
    // What is typed into a password box stays out of the log; the event itself is still written.
    log_.print("editBox {} {}{}", static_cast<void*>(&box), describe(event),
               changed && !box.isPassword() ? box.text() + " " : "");
    if (changed && cb) cb();
  });
  return placed(box, at, a);
}

ParticleSystem& Xui::addParticle(Node& p, std::string_view name, Vec2 at) {
  const std::string path = fmt::format("vesk/pic/particle/{}.plist", name);
  auto recipe = engine_.particles().load(path);
  if (!recipe) throw std::runtime_error("can't create particl by path : " + path);
  return placed(p.add<ParticleSystem>(std::move(recipe)), at, ap::center);
}

Node& Xui::addNumPic(Node& p, std::int64_t num, std::string_view flag, Vec2 at, Vec2 a) {
  const auto frameOf = [&](char digit) { return fmt::format("num.{}.{}.png", flag, digit); };
  // Zero is a plain sprite, without the container that other numbers get.
  if (num == 0) return addSprite(p, frameOf('0'), at, a);

  const std::string digits = std::to_string(std::abs(num));
  Node& number = addNode(p, at, {}, a);
  // The width grows digit by digit and doubles as the next digit's x: for -120 with digits 10
  // wide, the sprites stand at 0, 10 and 20 and the container ends up 30 wide. The height is that
  // of the first digit, and all digits are centred on half of it.
  Size size{0, frame(frameOf(digits.front())).size.height};
  for (const char digit : digits) {
    size.width +=
        addSprite(number, frameOf(digit), {size.width, size.height / 2}, ap::leftCenter).width();
  }
  number.setSize(size);
  return number;
}

void Xui::prepare(Button& button, Vec2 at, Vec2 a) {
  // The sound callback holds `this`, so the Xui has to outlive its buttons.
  placed(button, at, a).sound = [this] { sounds_.play("button"); };
}

MyBtnClass& Xui::addButton(Node& p, const ButtonFrames& frames, Vec2 at, Callback cb, Vec2 a) {
  // When the highlight and disabled names are left at their defaults, a missing normal frame is
  // logged three times, once for each lookup.
  const SpriteFrame* normal = frameOr(frames.normal, DefauleSFN, "无法找到帧名");
  if (!normal) {
    throw std::runtime_error(
        fmt::format("can't create eSpr in xui.addBtn with frameName: {}", frames.normal));
  }
  auto& button =
      p.add<MyBtnClass>(*normal, frame(frames.highlight), frame(frames.disabled), std::move(cb));
  prepare(button, at, a);
  return button;
}

MySelectBtnClass& Xui::addToggle(Node& p, std::string_view normal, std::string_view selected,
                                 Vec2 at, Callback cb, Vec2 a) {
  auto& toggle = p.add<MySelectBtnClass>(frame(normal), frame(selected), std::move(cb));
  prepare(toggle, at, a);
  return toggle;
}

Text& Xui::addCaption(MyBtnClass& button, std::string txt, float fi, Color c) {
  button.labName = &addLabel(button, std::move(txt), c, fi, button.size().center());
  // With 0.09 kept free on each side, a button 200 wide leaves 164 for the text.
  return button.labName->centered().fit(button.width() * (1 - 2 * kCaptionMargin));
}

void Xui::playLabel(Label& lbl, Callback endCb) {
  // The run rests one more step for each line.
  const auto steps = decodeUtf8(lbl.text()).size() + static_cast<std::size_t>(lbl.lineCount());
  lbl.setRevealed(0);
  // The callbacks hold the label by reference, which works because the label itself runs the
  // action.
  lbl.runAction(act::sequence({
      act::repeat(static_cast<int>(steps),
                  act::after(kTypingStep, [&lbl] { lbl.setRevealed(lbl.revealed() + 1); })),
      act::call([&lbl, endCb = std::move(endCb)] {
        // Lifts the limit altogether, where the counting would leave it at the number of steps.
        lbl.setRevealed(std::string::npos);
        if (endCb) endCb();
      }),
  }));
}

}  // namespace vesk
