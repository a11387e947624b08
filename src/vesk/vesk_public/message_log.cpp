/*
 * Shows the message log at the foot of the screen and keeps its history. cityInfoView() builds a
 * view from the stored lines and registers a handler for UpdateInfos, which adds each later line
 * to the history and, while the view exists, to the view. The history belongs to VeskPublic, so it
 * outlasts any one view.
 */
#include "vesk/vesk_public/vesk_public.h"

#include "vesk/playerdata/player_data.h"

namespace vesk {
namespace {

constexpr char kHandlerKey[] = "veskPublic";
// Limits the history and the view alike, so both drop their oldest line at the same point.
constexpr std::size_t kMostLines = 21;
constexpr float kLeastHeight = 140;
constexpr Vec2 kInset{40, 20};
constexpr Color kNewLine{86, 255, 53};

// The scrolling panel of lines, newest at the top. The content node owns the labels and lines_
// merely points at them, so a label and its entry must go together.
class MessageLog : public Layer {
 public:
  MessageLog(Xui& xui, Size size, const std::deque<std::string>& texts)
      : Layer(size),
        xui_(xui),
        view_(xui.addScrollViewV(*this, Rect::between(kInset, size.center() * 2 - kInset))),
        cursor_(xui.addNode(view_.content(), {}, {}, ap::leftCenter)) {
    Sprite& panel =
        xui.addSpr9(*this, "city_info.png", size, size.center(), ap::center, {{300, 60}});
    panel.setSize(size);
    // The panel is added after the scroll view, so it needs a lower order to lie behind it.
    panel.setLocalOrder(-1);
    xui.addSprite(*this, "city_info_bottom.png", {size.width / 2, 0}, ap::centerBottom);
    for (const std::string& text : texts) addLine(text);
    stack();
  }

  void push(const std::string& text) {
    if (lines_.size() == kMostLines) {
      lines_.front()->removeFromParent();
      lines_.pop_front();
    }
    // The previous line may still be green, since highlight() resets the colour in its last step.
    if (!lines_.empty()) lines_.back()->setColor(colors::btn);
    Text& line = addLine(text);
    // Places the line first, because highlight() reads its position.
    stack();
    highlight(line);
    // Starts one line's height away from the resting offset and glides there, so the new line
    // slides in.
    view_.setOffset(view_.minOffset() + line.height());
    view_.scrollTo(view_.minOffset(), 0.3);
  }

 private:
  Text& addLine(const std::string& text) {
    Text& line = xui_.addLabel(view_.content(), text, colors::btn, 20, {}, ap::leftTop);
    return *lines_.emplace_back(&line.setDms(view_.width() - 10));
  }

  void stack() {
    float top = 20;
    for (Text* line : lines_) line->setPosition({3, top += line->height()});
    // The highlight reaches a little above the newest line.
    view_.content().setSize({view_.width(), top + 3});
    view_.scrollToTop();
  }

  void highlight(Text& line) {
    const Size size{line.textWidth() + 5, line.height() + 5};
    const auto addPart = [&](const char* frame) -> Node& {
      return xui_.addSpr9(cursor_, frame, size, {}, ap::leftCenter, {{9, 9}});
    };
    cursor_.removeAllChildren();
    cursor_.setPosition({0.5, line.boundingBox().center().y});
    line.setColor(kNewLine);
    addPart("info_cursor_bg.png");
    Node& rim = addPart("info_cursor.png");
    rim.setOpacity(0);
    // Five blinks of 0.6 seconds, so the highlight lasts 3 seconds.
    rim.runAction(
        act::sequence({act::repeat(5, act::sequence({act::fadeIn(0.3), act::fadeOut(0.3)})),
                       act::call([this, &line] {
                         line.setColor(colors::btn);
                         cursor_.removeAllChildren();
                       })}));
  }

  Xui& xui_;
  ScrollView& view_;
  Node& cursor_;
  std::deque<Text*> lines_;  // oldest first
};

}  // namespace

Node& VeskPublic::cityInfoView(Node& parent, Size size) {
  size.height = std::max(size.height, kLeastHeight);
  auto& view = parent.add<MessageLog>(xui, size, city_info_str_);
  view.setKey("cityInfo");
  view.setAnchor(ap::centerBottom);
  view.setPosition({sys.cx, 0});
  bus.registerHandler<Vesk_Events::UpdateInfos>(
      kHandlerKey, [this, view = Handle(view)](const payload::LogLine& line) {
        // An event without text merely says that item counts changed.
        if (line.str.empty()) return;
        // The text is copied because the callback may run after the event is over. The view may be
        // gone by then too, but the line still enters the history.
        playerData.whenKept([this, view, text = line.str] {
          if (city_info_str_.size() == kMostLines) city_info_str_.pop_front();
          city_info_str_.push_back(text);
          if (view) view->push(text);
        });
      });
  return view;
}

// Until cityInfoView() registers again, new lines don't reach the history either.
void VeskPublic::muteCityInfo() {
  bus.unregister(Vesk_Events::UpdateInfos, kHandlerKey);
}

}  // namespace vesk
