/*
 * Keeps the tree of nodes, runs their actions and draws them. A node has an engine_ only while it
 * is on stage: enter() and exit() pass that state down the tree and call the notices. Setters
 * report a visible change through invalidate(), which asks the engine to draw again. Drawing goes
 * from the root through visit() and drawTree(), which pass transform and colour down; drawFrom()
 * also reports which node covered the whole last, and can begin at such a node.
 */
#include "engine/node.h"

#include <numbers>

#include "engine/canvas.h"
#include "engine/engine.h"

namespace vesk {

Node::~Node() {
  // A child may live on through other owners, and its pointer to the parent would then dangle.
  for (const auto& child : children_) child->parent_ = nullptr;
}

void Node::addChild(std::shared_ptr<Node> child) {
  child->removeFromParent();
  child->parent_ = this;
  // Undoes the mark that removeFromParent() has just set, unless this node is itself in a removed
  // tree.
  child->markRemoved(removed_);
  Node& added = *child;
  insertChild(std::move(child));
  // Comes last, so that the notices find the child in its place among the others.
  if (engine_) added.enter(*engine_);
}

void Node::insertChild(std::shared_ptr<Node> child) {
  // upper_bound puts the child behind those of equal order, so the later one is drawn on top: a
  // new 0 among 0, 0, 1 goes to index 2.
  const auto place = std::ranges::upper_bound(children_, child->localOrder_, {},
                                              [](const auto& node) { return node->localOrder_; });
  children_.insert(place, std::move(child));
  invalidate();
}

void Node::removeFromParent() {
  // `leaving_` stops an exit notice from removing the same node a second time.
  if (!parent_ || leaving_) return;
  // Keeps the node alive when the parent's list drops what may be its last owner.
  const auto self = shared_from_this();
  if (engine_) {
    // Must come before exit(), which clears engine_; after that the node could no longer ask for a
    // drawing.
    invalidate();
    engine_->removed_.push_back(self);
    leaving_ = true;
    exit();
    leaving_ = false;
  }
  markRemoved(true);
  // Looked at again because the notices may have destroyed the parent, which clears this pointer.
  if (parent_) std::erase(std::exchange(parent_, nullptr)->children_, self);
}

void Node::removeAllChildren() {
  // A copy, since each removal changes children_.
  const auto children = children_;
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    (*child)->removeFromParent();
  }
}

void Node::markRemoved(bool removed) {
  removed_ = removed;
  for (const auto& child : children_) child->markRemoved(removed);
}

void Node::setLocalOrder(int order) {
  if (order == std::exchange(localOrder_, order) || !parent_) return;
  auto self = shared_from_this();
  // Taken out and put back so that the list stays sorted, which drawing and input rely on. The
  // node stays on stage meanwhile, so no notices run.
  std::erase(parent_->children_, self);
  parent_->insertChild(std::move(self));
}

// Notices may add and remove nodes, so both walks go over copies and look again at every step.
void Node::enter(Engine& engine) {
  // A notice may have added this node already, before its parent's walk reaches it.
  if (engine_) return;
  engine_ = &engine;
  // `scheduled_` keeps the node from being listed twice as busy.
  if (!actions_.empty() && !std::exchange(scheduled_, true)) {
    engine.scheduler().busy_.push_back(weak_from_this());
  }
  // Actions given off stage count as given now, so their first step comes in a later frame and not
  // in this one.
  for (const auto& action : actions_) action->givenInFrame = engine.scheduler().frame();
  if (listeners_) {
    for (const auto& notice : std::vector(listeners_->enter)) notice();
  }
  for (const auto& child : std::vector(children_)) {
    // A notice may have moved this child away or taken this node off the stage.
    if (engine_ && child->parent_ == this) child->enter(engine);
  }
}

void Node::exit() {
  // Cleared first, so a nested call returns at once. The children leave before this node's own
  // notices run, the reverse of enter(), and stopped actions do not resume when the node comes
  // back.
  if (!std::exchange(engine_, nullptr)) return;
  stopAllActions();
  for (const auto& child : std::vector(children_)) child->exit();
  if (listeners_) {
    for (const auto& notice : std::vector(listeners_->exit)) notice();
  }
}

Listeners& Node::listeners() {
  if (!listeners_) listeners_ = std::make_unique<Listeners>();
  return *listeners_;
}

const Transform& Node::toParent() const {
  if (std::exchange(isTransformStale_, false)) {
    const float radians = -rotation_ * std::numbers::pi_v<float> / 180;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // The right-hand shift acts first and brings the anchor to the origin, so the node turns and
    // scales about it. With anchor 0.5, 0.5 and size 100 by 40 it is -50, -20, and position_ is
    // where the centre lands.
    toParent_ = Transform{cosine * scale_.x, sine * scale_.x, -sine * scale_.y,
                          cosine * scale_.y, position_.x,     position_.y} *
                Transform{.tx = -anchor_.x * size_.width, .ty = -anchor_.y * size_.height};
  }
  return toParent_;
}

Transform Node::toWorld() const {
  return parent_ ? parent_->toWorld() * toParent() : toParent();
}

void Node::setVisible(bool visible) {
  if (visible == visible_) return;
  invalidate();  // only one of the two finds the node shown
  visible_ = visible;
  invalidate();
}

bool Node::isShown() const {
  for (const Node* node = this; node; node = node->parent_) {
    if (!node->visible_) return false;
  }
  return isOnStage();
}

void Node::setOpacity(int opacity) {
  // Clamped before the cast, which would otherwise wrap: 300 gives 255 and not 44.
  change(color_, color_.withAlpha(static_cast<std::uint8_t>(std::clamp(opacity, 0, 255))));
}

void Node::invalidate() {
  // isShown() climbs to the root, so it is asked last and not at all once a drawing is due.
  if (engine_ && !engine_->needsDrawing() && isShown()) engine_->requestDrawing();
}

void Node::runAction(const Action& action, int tag) {
  const std::uint64_t frame = engine_ ? engine_->scheduler().frame() : 0;
  actions_.push_back(std::make_shared<RunningAction>(RunningAction{action.start(), tag, frame}));
  if (engine_ && !std::exchange(scheduled_, true)) {
    engine_->scheduler().busy_.push_back(weak_from_this());
  }
}

void Node::stopAction(int tag) {
  // The assignment is meant: one expression both marks the action and erases it. The mark reaches
  // a stepActions() that is under way and holds its own copy of the list.
  std::erase_if(actions_, [&](const auto& action) { return action->stopped = action->tag == tag; });
}

void Node::stopAllActions() {
  for (const auto& action : std::exchange(actions_, {})) action->stopped = true;
}

bool Node::hasAction(int tag) const {
  return std::ranges::any_of(actions_, [&](const auto& action) { return action->tag == tag; });
}

std::size_t Node::actionCount() const {
  return actions_.size();
}

void Node::stepActions(double seconds, std::uint64_t frame) {
  // A copy, as an action may start or stop others while it runs; those stopped on the way are
  // passed over.
  for (const auto& action : std::vector(actions_)) {
    if (action->stopped || action->givenInFrame == frame) continue;
    if (action->run({*this, action->stopped}, seconds)) std::erase(actions_, action);
  }
}

Node::Drawn Node::drawFrom(Node& root, const Transform& parentToWorld, const Node* cover,
                           Canvas& canvas) {
  Drawing drawing{.canvas = canvas, .skipsUntil = cover};
  // The nodes above the cover are the only ones the walk may enter on its way there; what lies
  // before the cover is skipped.
  for (const Node* node = cover ? cover->parent_ : nullptr; node; node = node->parent_) {
    drawing.above.push_back(node);
  }
  visit(root, drawing, parentToWorld, {});
  // Tells whether the skipped nodes are really out of sight. If the count was 2 on reaching the
  // cover, it must be above 2 at the end; without a cover nothing was skipped.
  const bool isHidden = !cover || (drawing.coversWhenReached >= 0 &&
                                   canvas.wholeCovers() > drawing.coversWhenReached);
  return {drawing.coverer, isHidden};
}

void Node::visit(Node& node, Drawing& drawing, const Transform& parentToWorld, Color inherited) {
  Canvas& canvas = drawing.canvas;
  if (drawing.skipsUntil) {
    if (&node != drawing.skipsUntil) {
      if (std::ranges::find(drawing.above, &node) == drawing.above.end()) return;
    } else {
      // From here on the walk draws everything it meets.
      drawing.skipsUntil = nullptr;
      drawing.coversWhenReached = canvas.wholeCovers();
    }
  }
  // Opacity passes down to the children, so a fully clear node hides its whole subtree.
  if (!node.visible_ || node.color_.a == 0) return;
  const int covers = canvas.wholeCovers();
  Transform world = parentToWorld * node.toParent();
  if (node.snapsToPixels_) {
    world.tx = std::round(world.tx);
    world.ty = std::round(world.ty);
  }
  if (node.clipsToBounds_) {
    canvas.clipped(world.apply(Rect{{}, node.size_}),
                   [&] { node.drawTree(drawing, world, inherited); });
  } else {
    node.drawTree(drawing, world, inherited);
  }
  // The innermost node that drew the latest cover.
  if (canvas.wholeCovers() != covers && drawing.coverersCover != canvas.wholeCovers()) {
    // Inner visits finish first: when a child has raised the count from 2 to 3, coverersCover is 3
    // already and its ancestors leave the child as coverer.
    drawing.coverer = &node;
    drawing.coverersCover = canvas.wholeCovers();
  }
}

void Node::drawTree(Drawing& drawing, const Transform& world, Color inherited) {
  const Color tint = inherited * color_;
  // Opacity always reaches the children, the colour only when it cascades: under a half-clear red
  // node without cascading they fade but do not turn red.
  const Color passed = (cascadeColor_ ? tint : inherited).withAlpha(tint.a);
  auto child = children_.begin();
  // Children of negative order lie beneath the node's own drawing. The split works because
  // children_ is sorted.
  for (; child != children_.end() && (*child)->localOrder_ < 0; ++child) {
    visit(**child, drawing, world, passed);
  }
  draw(drawing.canvas, world, tint);
  for (; child != children_.end(); ++child) visit(**child, drawing, world, passed);
}

void ColorLayer::draw(Canvas& canvas, const Transform& world, Color tint) {
  canvas.quad(nullptr, Blend::Normal, world, {{}, size()}, {}, fill_ * tint);
}

}  // namespace vesk
