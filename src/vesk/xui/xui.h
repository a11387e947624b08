#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/scroll_view.h"
#include "sys/sys.h"
#include "vesk/xui/buttons.h"

namespace vesk {

class EditBox;
class Log;
class ParticleSystem;
class Sounds;

inline constexpr Color kClear{0, 0, 0, 0};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};

// A state without a picture of its own shows the one before it, dimmed.
struct ButtonFrames {
  std::string_view normal;
  std::string_view highlight = normal;
  std::string_view disabled = highlight;
};

struct EditBoxStyle {
  Size size;
  std::string bg9;
  Color fc = kWhite;  // the text
  Color bc = fc;      // the placeholder
};

// The builders. Each takes the parent, its own arguments, the position and the anchor, adds the new
// node on top of the parent's children, and returns it.
class Xui {
 public:
  Xui(Engine& engine, const Sys& sys, const Log& log, Sounds& sounds)
      : engine_(engine), sys_(sys), log_(log), sounds_(sounds) {}

  // A missing frame is logged as an error and a stand-in is given.
  const SpriteFrame& frame(std::string_view name) const;

  Node& addNode(Node& p, Vec2 at = {}, Size size = {}, Vec2 a = ap::center);
  // A node that covers the screen, when its parent does.
  Node& addLyr(Node& p);
  ColorLayer& addLyrColor(Node& p, Color c4, Vec2 at, Size size, Vec2 a = ap::center);
  Sprite& addSprite(Node& p, std::string_view frameName, Vec2 at = {}, Vec2 a = ap::center);
  // Never smaller than the frame, so a side of 0 is the frame's own. `cap` is the one pixel that
  // stretches, from the top left; without it the middle third does.
  Scale9Sprite& addSpr9(Node& p, std::string_view frameName, Size size, Vec2 at = {},
                        Vec2 a = ap::center, std::optional<Vec2> cap = {});
  Text& addLabel(Node& p, std::string txt, Color c = kWhite, float fi = 96, Vec2 at = {},
                 Vec2 a = ap::center);
  // `cb` is called on every change of the text.
  EditBox& addEditBox(Node& p, std::string placeHolder, const EditBoxStyle& style, Vec2 at,
                      Callback cb = {}, Vec2 a = ap::center);
  // From vesk/pic/particle/<name>.plist. Throws when that can't be read.
  ParticleSystem& addParticle(Node& p, std::string_view name, Vec2 at = {});
  // Placed by its lower left corner. One made during a lesson never scrolls.
  template <class View = ScrollView, class... Args>
  View& addScrollViewV(Node& p, Rect area, Args&&... args) {
    View& view = p.add<View>(area.size, std::forward<Args>(args)...);
    view.setPosition(area.origin);
    view.setTouchEnabled(!sys_.isTutorialLocked());
    return view;
  }
  // One sprite a digit, from the family "green" or "red". The sign is left out.
  Node& addNumPic(Node& p, std::int64_t num, std::string_view flag, Vec2 at = {},
                  Vec2 a = ap::center);

  MyBtnClass& addButton(Node& p, const ButtonFrames& frames, Vec2 at, Callback cb,
                        Vec2 a = ap::center);
  MySelectBtnClass& addToggle(Node& p, std::string_view normal, std::string_view selected, Vec2 at,
                              Callback cb, Vec2 a = ap::center);
  // Sets the button's `labName`: centred on it, and shrinking to fit.
  Text& addCaption(MyBtnClass& button, std::string txt, float fi = 20, Color c = colors::btn);

  // A full-screen layer that keeps every touch, and the wheel, from all beneath it. `cb` is called
  // at the end of a touch, unless that travelled up or down or a lesson runs; with `bflag` also,
  // and always, at its start.
  ColorLayer& creMaskLy(Node& p, Color c4 = kClear, Callback cb = {}, bool bflag = false);
  // A clear mask that reports where the finger went. Either callback may be empty.
  ColorLayer& addSwipeMask(Node& p, Callback leftward, Callback rightward);

  // Types the label's text out; wrap it first. `endCb` is not called once the label is removed.
  static void playLabel(Label& lbl, Callback endCb = {});

 private:
  // Null when the stand-in is missing too.
  const SpriteFrame* frameOr(std::string_view name, std::string_view standIn,
                             std::string_view complaint) const;
  ColorLayer& addMask(Node& p, Color c4, Callback began, std::function<void(float dx)> ended);
  void prepare(Button& button, Vec2 at, Vec2 a);

  Engine& engine_;
  const Sys& sys_;
  const Log& log_;
  Sounds& sounds_;
};

}  // namespace vesk
