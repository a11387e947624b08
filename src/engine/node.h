#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/geometry.h"
#include "engine/action.h"
#include "engine/listeners.h"

namespace vesk {

class Canvas;
class Engine;

// A thing in the scene graph. A parent owns its children; anyone else keeps a Handle.
//
// A node may be removed at any time, also from its own callback: the engine keeps it and all below
// it alive until the end of the frame. So a callback that a node owns may capture by reference that
// node, its ancestors, and whatever is only ever removed together with it.
class Node : public std::enable_shared_from_this<Node> {
 public:
  Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node();

  // The tree. Children are drawn by local order, then in the order in which they were added; those
  // of a negative order lie under their parent.
  template <class T = Node, class... Args>
  T& add(Args&&... args) {
    auto child = std::make_shared<T>(std::forward<Args>(args)...);
    addChild(child);
    return *child;
  }
  void addChild(std::shared_ptr<Node> child);
  void removeFromParent();  // also stops the actions of all that is removed
  void removeAllChildren();
  Node* parent() const { return parent_; }
  const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
  void setLocalOrder(int order);
  // A name by which tests and other modules find the node.
  const std::string& key() const { return key_; }
  void setKey(std::string key) { key_ = std::move(key); }

  // Placement. The anchor, a fraction of the node's size, lies on its position in the parent and is
  // the centre of scaling and rotation. Children count from the node's lower left corner.
  Vec2 position() const { return position_; }
  void setPosition(Vec2 position) { place(position_, position); }
  void setPositionX(float x) { setPosition({x, position_.y}); }
  void setPositionY(float y) { setPosition({position_.x, y}); }
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 anchor) { place(anchor_, anchor); }
  Size size() const { return size_; }
  void setSize(Size size) { place(size_, size); }
  float width() const { return size_.width; }
  float height() const { return size_.height; }
  Vec2 scale() const { return scale_; }
  void setScale(Vec2 scale) { place(scale_, scale); }  // a negative one mirrors
  void setScale(float scale) { setScale({scale, scale}); }
  float rotation() const { return rotation_; }
  void setRotation(float degreesClockwise) { place(rotation_, degreesClockwise); }

  const Transform& toParent() const;
  Transform toWorld() const;
  Vec2 toWorld(Vec2 local) const { return toWorld().apply(local); }
  Vec2 toLocal(Vec2 world) const { return toWorld().inverse().apply(world); }
  Rect boundingBox() const { return toParent().apply(Rect{{}, size_}); }  // in the parent
  Rect worldBox() const { return toWorld().apply(Rect{{}, size_}); }
  bool containsWorldPoint(Vec2 point) const { return Rect{{}, size_}.contains(toLocal(point)); }

  // The look. Opacity reaches the children. So does the colour unless that is switched off, as
  // sprites and labels start with it.
  bool isVisible() const { return visible_; }
  void setVisible(bool visible);
  bool isShown() const;  // on stage, and visible with all its ancestors
  Color color() const { return color_.withAlpha(255); }
  void setColor(Color color) { change(color_, color.withAlpha(color_.a)); }
  int opacity() const { return color_.a; }
  void setOpacity(int opacity);  // 0 to 255
  void setCascadeColor(bool on) { change(cascadeColor_, on); }
  // Cuts what the node and its children draw to the node's rectangle.
  void setClipsToBounds(bool on) { change(clipsToBounds_, on); }
  // Draws the node and its children at whole pixels of the display, so that a slow, steady motion
  // changes the picture only once it has gone a whole pixel.
  void setSnapsToPixels(bool on) { change(snapsToPixels_, on); }

  // Actions run on the game clock while the node is on stage, from the frame after they were given.
  void runAction(const Action& action, int tag = 0);
  void stopAction(int tag);
  void stopAllActions();
  bool hasAction(int tag) const;
  std::size_t actionCount() const;

  // Input reaches nodes on stage, visible or not, the topmost first.
  void onTouch(TouchListener listener) { listeners().touch = std::move(listener); }
  void onTouches(MultiTouchListener listener) { listeners().touches = std::move(listener); }
  void onWheel(WheelListener listener) { listeners().wheel = std::move(listener); }
  void onKeyReleased(KeyListener listener) { listeners().key = std::move(listener); }

  // Notices for each later time that the node comes on stage (after its parent) or leaves it
  // (after its children).
  void onEnter(std::function<void()> notice) { listeners().enter.push_back(std::move(notice)); }
  void onExit(std::function<void()> notice) { listeners().exit.push_back(std::move(notice)); }
  bool isOnStage() const { return engine_ != nullptr; }
  Engine* engine() const { return engine_; }  // while on stage
  bool wasRemoved() const { return removed_; }

 protected:
  // Draws the node itself; `world` maps its own coordinates to the display's pixels.
  virtual void draw(Canvas& /*canvas*/, const Transform& /*world*/, Color /*tint*/) {}
  // One drawing of a tree under way: where it goes, what it leaves out, and which node covers the
  // screen. It lives only as long as that drawing, so drawings of other trees never meet.
  struct Drawing {
    Canvas& canvas;
    const Node* skipsUntil = nullptr;  // all that comes before it in order is left out
    std::vector<const Node*> above;    // the ancestors of that node, which are drawn
    int coversWhenReached = -1;        // of the canvas, once that node is reached
    Node* coverer = nullptr;
    int coverersCover = 0;
  };
  // Draws the node and all below it.
  virtual void drawTree(Drawing& drawing, const Transform& world, Color inherited);
  static void visit(Node& node, Drawing& drawing, const Transform& parentToWorld, Color inherited);

  // What one drawing of a tree found: the node that drew its last solid cover of the whole screen,
  // and whether all that was left out lies under such a cover.
  struct Drawn {
    Node* coverer = nullptr;
    bool isHidden = true;
  };
  // Draws the tree, but none of what comes before `cover`, if given, in the order of drawing.
  static Drawn drawFrom(Node& root, const Transform& parentToWorld, const Node* cover,
                        Canvas& canvas);

  // Asks for a new frame; without that the screen is not drawn again.
  void invalidate();
  template <class T>
  void change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    invalidate();
  }

 private:
  friend class Engine;
  friend class Input;
  friend class Scheduler;

  struct RunningAction {
    Action::Run run;
    int tag = 0;
    std::uint64_t givenInFrame = 0;
    bool stopped = false;
  };

  template <class T>
  void place(T& field, const T& value) {
    if (field != value) isTransformStale_ = true;
    change(field, value);
  }
  Listeners& listeners();
  void insertChild(std::shared_ptr<Node> child);
  void markRemoved(bool removed);
  void enter(Engine& engine);
  void exit();
  void stepActions(double seconds, std::uint64_t frame);

  Node* parent_ = nullptr;
  Engine* engine_ = nullptr;
  std::vector<std::shared_ptr<Node>> children_;  // in drawing order
  std::vector<std::shared_ptr<RunningAction>> actions_;
  std::unique_ptr<Listeners> listeners_;
  std::string key_;
  Vec2 position_;
  Vec2 anchor_;
  Size size_;
  Vec2 scale_{1, 1};
  float rotation_ = 0;
  mutable Transform toParent_;
  Color color_;
  int localOrder_ = 0;
  mutable bool isTransformStale_ = false;
  bool visible_ = true;
  bool cascadeColor_ = true;
  bool clipsToBounds_ = false;
  bool snapsToPixels_ = false;
  bool scheduled_ = false;
  bool removed_ = false;
  bool leaving_ = false;
};

// Refers to a node without owning it, and is empty once that node has been removed.
template <class T = Node>
class Handle {
 public:
  Handle() = default;
  Handle(T& node) : life_(node.weak_from_this()), node_(&node) {}
  Handle(T* node) : Handle(node ? Handle(*node) : Handle()) {}

  T* get() const {
    const auto alive = life_.lock();
    return alive && !alive->wasRemoved() ? node_ : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  // Removes the node, if it is still there.
  void remove() {
    if (const auto alive = std::exchange(life_, {}).lock()) alive->removeFromParent();
  }

 private:
  std::weak_ptr<Node> life_;
  T* node_ = nullptr;
};

// A node of a given size with no content of its own.
class Layer : public Node {
 public:
  explicit Layer(Size size) { setSize(size); }
};

// A rectangle of one colour. The fill is no tint: a clear layer still shows its children.
class ColorLayer : public Layer {
 public:
  ColorLayer(Size size, Color fill) : Layer(size), fill_(fill) {}

  Color fill() const { return fill_; }
  void setFill(Color fill) { change(fill_, fill); }

 private:
  void draw(Canvas& canvas, const Transform& world, Color tint) override;

  Color fill_;
};

}  // namespace vesk
