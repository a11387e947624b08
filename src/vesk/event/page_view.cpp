/*
 * Lays a page out between two fixed ends, head_ and foot_. Emblems, pictures, texts and panels all
 * pass through stack, which hangs them below used_ and has reserve fit the column anew. A main
 * button raises floor_, and the column gives way whether it was filled before or after. addList is
 * different: it takes the room left at the moment of the call, so it belongs after the column's
 * parts and after any main button.
 */
#include "vesk/event/page_view.h"

namespace vesk {
namespace {

constexpr float kMostHeight = 1040;
constexpr float kTitleDepth = 108;
constexpr float kColumnDepth = 170;
constexpr float kLastButton = 110;
constexpr float kMainButton = 186;
constexpr float kButtonClearance = 46;
constexpr float kTextWidth = 400;
constexpr float kEmblemSide = 120;
constexpr float kPlate = 245;

constexpr float kPadding = 16;
constexpr float kHeading = 38;
constexpr float kInnerWidth = Page::kPanelWidth - 48;
constexpr float kLine = 32;
constexpr float kTwoLines = 56;
constexpr float kFigure = 41;    // below a row's top, the middle of the figure under a name
constexpr float kNameLine = 22;  // of a name that takes two lines
constexpr float kGap = 22;

}  // namespace

// On a screen 1280 high with its centre at 640, foot_ is 120, head_ 1160 and floor_ 276; up to a
// height of 1040 foot_ stays 0. The initializers read one another, so the members must stay
// declared in this order.
Page::Page(const Context& context, Node& parent, std::string_view key, Backdrop backdrop)
    : Screen(context, parent),
      foot_(std::max(0.f, sys.cy - kMostHeight / 2)),
      head_(sys.height - foot_),
      floor_(foot_ + kLastButton + kButtonClearance),
      column_(xui.addNode(root, {sys.cx, head_ - kColumnDepth})) {
  root.setKey(std::string(key));
  // The column was created before the mask and the backdrop, and would lie beneath them without
  // this.
  column_.setLocalOrder(1);
  xui.creMaskLy(root, kBlack);
  if (backdrop == Backdrop::Box) veskPublic.creBg(root, Background::Box);
  if (backdrop == Backdrop::Plating) addPlating();
}

void Page::addPlating() {
  for (Vec2 at; at.y < sys.height; at.y += kPlate) {
    for (at.x = 0; at.x < sys.width; at.x += kPlate) {
      xui.addSprite(root, "city_bg.png", at, ap::leftBottom);
    }
  }
  xui.addSpr9(root, "port_panel.png", {kPanelWidth + 20, head_ - foot_ - 100}, sys.center,
              ap::center, Vec2{80, 80});
}

void Page::addTitle(std::string title) {
  xui.addLabel(root, std::move(title), colors::title, 38, {sys.cx, head_ - kTitleDepth}).fit(460);
  xui.addSprite(root, "event_rule.png", {sys.cx, head_ - kTitleDepth - 42});
}

void Page::addBanner(std::string_view frame, std::string title, Color color) {
  Sprite& banner = xui.addSprite(root, frame, {sys.cx, head_ - kTitleDepth});
  xui.addLabel(banner, std::move(title), color, 42, banner.size().center()).fit(230);
}

Rect Page::room() const {
  return {{0, floor_}, {sys.width, head_ - kColumnDepth - floor_}};
}

// The floor can rise but not sink. used_ counts unscaled heights, so the scale can be worked out
// afresh each time, and the minimum of 1 avoids a division by zero in an empty column. A third of
// the spare room goes above the column: with 714 free and 414 used it starts 100 below the top,
// while 1000 used shrinks it to 0.714 and starts it at the top.
void Page::reserve(float floor) {
  floor_ = std::max(floor_, floor);
  const Rect free = room();
  column_.setScale(std::min(1.f, free.size.height / std::max(used_, 1.f)));
  column_.setPositionY(free.maxY() - std::max(0.f, free.size.height - used_) / 3);
}

// The node's height is read once, here, so its size must be final before the call. The first node
// gets no gap.
void Page::stack(Node& node, float gap) {
  if (used_ > 0) used_ += gap;
  node.setAnchor(ap::centerTop);
  node.setPosition({0, -used_});
  used_ += node.height();
  reserve(floor_);
}

void Page::addEmblem(std::string_view frame) {
  if (frame.empty()) return;
  Node& pad = addPicture("event_pad.png");
  Sprite& emblem = xui.addSprite(pad, frame, {pad.width() / 2, 36}, ap::centerBottom);
  // The longer side becomes 120, so a frame of 240 by 160 is drawn at 120 by 80. The emblem is a
  // child of the pad, and only the pad's height counts in the column.
  emblem.setScale(kEmblemSide / std::max(emblem.width(), emblem.height()));
}

Node& Page::addPicture(std::string_view frame) {
  Sprite& picture = xui.addSprite(column_, frame);
  stack(picture, 16);
  return picture;
}

void Page::addText(std::string text, Color color, float size) {
  if (text.empty()) return;
  Text& label = xui.addLabel(column_, std::move(text), color, size);
  stack(label.centered().spaced(size + 9).setDms(kTextWidth), size - 10);
}

void Page::addNeed(const std::string& lead, const std::string& name) {
  stack(xui.addLabel(column_, words.join(lead, "'" + name + "'"), kWarning, 20).fit(kInnerWidth),
        5);
}

// The entries on a node that is as high as their rows. A name too long for its cell takes two
// lines, and then every row of the panel is one line higher.
Node& Page::layOut(Node& parent, const Panel& panel, float& rowHeight) {
  Node& block = parent.add();
  Node& top = block.add();
  const float cell = panel.columns > 0 ? kInnerWidth / static_cast<float>(panel.columns) : 0;
  std::vector<Text*> labels;
  float extra = 0;
  // All labels are made before any is placed, because a single name of two lines changes the
  // height of every row.
  for (const Entry& entry : panel.entries) {
    Text& label = xui.addLabel(top, entry.text, entry.color, 20);
    if (cell > 0 && !entry.figure.empty()) {
      label.centered().spaced(kNameLine).setDms(cell - 10);
      label.fit(cell - 10, 2 * kNameLine);
      if (label.lineCount() > 1) extra = kNameLine;
    } else {
      label.fit(cell > 0 ? cell - 10 : kInnerWidth);
    }
    labels.push_back(&label);
  }
  // Handed back through the reference, since addPanel needs the final row height to limit a
  // scrolling panel.
  rowHeight += extra;

  float x = 0;
  float y = 0;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const Entry& entry = panel.entries[i];
    Text& label = *labels[i];
    const float width = cell > 0 ? cell : label.width();
    // The spare 1 absorbs rounding when the cells add up to the full width. The test of x keeps an
    // entry at the start of a row from wrapping again.
    if (x > 0 && x + width > kInnerWidth + 1) {
      x = 0;
      y += rowHeight;
    }
    // A name of one line has no lift and sits next to its figure; a name of two lines rises by 11,
    // half the extra 22, to fill both lines.
    const float lift = static_cast<float>(label.lineCount() - 1) * extra / 2;
    label.setPosition({x + width / 2, -y - kLine / 2 - extra + lift});
    if (!entry.figure.empty()) {
      xui.addLabel(top, entry.figure, entry.figureColor, 20, {x + width / 2, -y - kFigure - extra});
    }
    // When entries flow, x ends with one gap too many, which the centring of a lone row takes off
    // again.
    x += cell > 0 ? cell : width + kGap;
  }
  if (panel.entries.empty()) {
    xui.addLabel(top, panel.whenEmpty, colors::titlemini, 20, {kInnerWidth / 2, -kLine / 2});
  }
  block.setSize({kInnerWidth, y + rowHeight});
  // The rows were placed downward from 0, so their node is raised to the top edge of the block.
  top.setPositionY(block.height());
  // A lone row is centred.
  if (y == 0 && x > 0) top.setPositionX((kInnerWidth - x + (cell > 0 ? 0 : kGap)) / 2);
  return block;
}

Node& Page::addPanel(const Panel& panel) {
  // The first entry decides for the whole panel, so entries with and without figures should not be
  // mixed.
  const bool hasFigures = !panel.entries.empty() && !panel.entries.front().figure.empty();
  float rowHeight = hasFigures ? kTwoLines : kLine;
  const Vec2 corner{(kPanelWidth - kInnerWidth) / 2, kPadding};
  Node& box = xui.addSpr9(column_, panel.frame, {});

  float height = 0;
  if (panel.mostRows > 0) {
    ScrollView& view = xui.addScrollViewV(box, {corner, {kInnerWidth, 0}});
    view.content().setSize(layOut(view.content(), panel, rowHeight).size());
    // rowHeight must be read after layOut has raised it. Three rows of figures under names of two
    // lines come to 3 * (56 + 22) = 234, and a shorter list keeps its own height.
    height = std::min(view.content().height(), rowHeight * static_cast<float>(panel.mostRows));
    view.setSize({kInnerWidth, height});
    view.scrollToTop();
  } else {
    Node& block = layOut(box, panel, rowHeight);
    block.setPosition(corner);
    height = block.height();
  }

  // The box can be sized only now that its contents are measured, and the heading and stack both
  // depend on that size.
  box.setSize({kPanelWidth, height + 2 * kPadding + (panel.heading.empty() ? 0 : kHeading)});
  if (!panel.heading.empty()) {
    xui.addLabel(box, panel.heading, colors::title, 23, {kPanelWidth / 2, box.height() - 28});
  }
  stack(box, 16);
  return box;
}

RowList& Page::addList(float rowHeight) {
  // The column is pinned to the top of the room, without the usual share of spare space above it.
  // Cutting only the height keeps the list's lower edge on the floor and brings its top to 16
  // below the column.
  Rect area = room();
  column_.setPositionY(area.maxY());
  area.size.height -= used_ + 16;
  return veskPublic.addRowList(root, rowHeight, area);
}

MyBtnClass& Page::addLastButton(std::string text, Callback cb) {
  return veskPublic.normalBtn(root, {sys.cx, foot_ + kLastButton}, std::move(text), std::move(cb));
}

MyBtnClass& Page::addMainButton(std::string text, Callback cb) {
  // Lifts the floor from 156 to 232 above foot_, which may shrink or move a column that is already
  // filled.
  reserve(foot_ + kMainButton + kButtonClearance);
  return veskPublic.normalBtn(root, {sys.cx, foot_ + kMainButton}, std::move(text), std::move(cb));
}

MyBtnClass& Page::addSmallButton(int slot, std::string text, Callback cb) {
  // Slot 0 falls on the spot of addLastButton, so a page uses one or the other.
  return veskPublic.normalBtn(root, {sys.cx + 165 * static_cast<float>(slot), foot_ + kLastButton},
                              std::move(text), std::move(cb), ButtonSize::Small);
}

}  // namespace vesk
