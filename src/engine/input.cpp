/*
 * Turns touches, wheel turns and keys into calls on the nodes' listeners, asking the topmost node
 * first. The first finger decides in touchBegan() which nodes hold the touch and which watch the
 * gesture; later moves and ends go to those two lists without a new search. Typed text and pressed
 * keys go to the node with the focus instead. Nodes are kept as handles and looked up again before
 * each call, because a listener may take nodes off the stage.
 */
#include "engine/input.h"

namespace vesk {

// Listeners are called through copies, since one may replace itself while it runs.

void Input::collect(Node& node, std::vector<Handle<>>& nodes) {
  // This is the drawing order backwards, and it relies on children_ being sorted by local order.
  // Children with orders -1, 0 and 2 give 2, 0, the node itself, then -1.
  auto child = node.children_.rbegin();
  for (; child != node.children_.rend() && (*child)->localOrder_ >= 0; ++child) {
    collect(**child, nodes);
  }
  if (node.listeners_) nodes.emplace_back(node);
  for (; child != node.children_.rend(); ++child) collect(**child, nodes);
}

std::vector<Handle<>> Input::listeningNodes() const {
  std::vector<Handle<>> nodes;
  collect(root_, nodes);
  return nodes;
}

Listeners* Input::listenersOf(const Handle<>& node) {
  return node && node->isOnStage() ? node->listeners_.get() : nullptr;
}

void Input::touchBegan(int id, Vec2 location) {
  // The list is empty after the cancelling, so the new touch counts as a first finger and is
  // offered to the nodes afresh.
  if (std::ranges::count(touches_, id, &Touch::id) > 0) cancelTouches();  // its end was lost
  const Touch touch{id, location, location, location};
  touches_.push_back(touch);
  if (touches_.size() == 1) {
    firstFinger_ = id;
    watchers_.clear();
    // Done before any listener runs, so that a text field under the finger can take the focus in
    // its own listener.
    if (focus_ && !focus_->containsWorldPoint(location)) setFocus(nullptr);
    for (const Handle<>& node : listeningNodes()) {
      const Listeners* listeners = listenersOf(node);
      if (!listeners) continue;
      if (listeners->touches.began || listeners->touches.moved || listeners->touches.ended) {
        // Noted before the touch is offered, so a node that swallows the touch still watches the
        // gesture, while the nodes beneath it are not reached.
        watchers_.push_back(node);
      }
      const TouchListener listener = listeners->touch;
      if (!listener.began || !listener.began(touch)) continue;
      holders_.push_back(node);
      if (listener.swallows) break;
    }
  }
  tellWatchers(&MultiTouchListener::began);
}

Touch* Input::advance(int id, Vec2 location) {
  const auto touch = std::ranges::find(touches_, id, &Touch::id);
  if (touch == touches_.end()) return nullptr;
  // Every finger is brought up to date, not just the one that moves. If finger 1 went from x 10 to
  // 14 and finger 2 moves next, finger 1 then shows 14 for both, so its step is not counted twice.
  for (Touch& each : touches_) each.previous = each.location;
  touch->location = location;
  return &*touch;
}

void Input::touchMoved(int id, Vec2 location) {
  const Touch* touch = advance(id, location);
  if (!touch) return;
  if (id == firstFinger_) tellHolders(holders_, &TouchListener::moved, *touch);
  tellWatchers(&MultiTouchListener::moved);
}

void Input::touchEnded(int id, Vec2 location) {
  const Touch* touch = advance(id, location);
  if (!touch) return;
  // The list is emptied before the calls, so a listener that cancels the touches from here does
  // not get `cancelled` after `ended`.
  if (id == firstFinger_) tellHolders(std::exchange(holders_, {}), &TouchListener::ended, *touch);
  tellWatchers(&MultiTouchListener::ended);
  // Erased last, so that the watchers still see the lifting finger. It is sought by id again, as
  // the calls may have changed the list.
  std::erase_if(touches_, [&](const Touch& each) { return each.id == id; });
}

void Input::cancelTouches() {
  if (touches_.empty()) return;
  // Takes the oldest finger still down for the holders' notice. The watchers are not told, since
  // they have no call for a cancelling.
  const Touch first = std::exchange(touches_, {}).front();
  tellHolders(std::exchange(holders_, {}), &TouchListener::cancelled, first);
}

void Input::takeTouchFromChildren(const Node& owner) {
  std::vector<Handle<>> losers;
  std::erase_if(holders_, [&](const Handle<>& holder) {
    // The walk starts at the holder's parent, so `owner` itself keeps the touch. A holder that no
    // longer exists stays in the list and is passed over when the others are told.
    const Node* above = holder ? holder->parent() : nullptr;
    while (above && above != &owner) above = above->parent();
    if (above) losers.push_back(holder);
    return above != nullptr;
  });
  if (!touches_.empty()) tellHolders(losers, &TouchListener::cancelled, touches_.front());
}

// By value: the calls change the list of holders and the touches.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void Input::tellHolders(std::vector<Handle<>> holders,
                        std::function<void(const Touch&)> TouchListener::*what, Touch touch) {
  for (const Handle<>& holder : holders) {
    const Listeners* listeners = listenersOf(holder);
    if (const auto call = listeners ? listeners->touch.*what : nullptr) call(touch);
  }
}

void Input::tellWatchers(std::function<void(std::span<const Touch>)> MultiTouchListener::*what) {
  const std::vector<Touch> touches = touches_;
  if (touches.empty()) return;
  for (const Handle<>& watcher : std::vector(watchers_)) {
    const Listeners* listeners = listenersOf(watcher);
    if (const auto call = listeners ? listeners->touches.*what : nullptr) call(touches);
  }
}

void Input::wheel(Vec2 location, float notches) {
  for (const Handle<>& node : listeningNodes()) {
    const Listeners* listeners = listenersOf(node);
    const auto call = listeners ? listeners->wheel : nullptr;
    if (call && call(location, notches)) return;
  }
}

void Input::keyPressed(Key key) {
  if (focus_) focus_->press(key);
}

void Input::keyReleased(Key key) {
  // No node can keep a key from the others: all listeners hear the release, whoever has the focus.
  for (const Handle<>& node : listeningNodes()) {
    const Listeners* listeners = listenersOf(node);
    if (const auto call = listeners ? listeners->key : nullptr) call(key);
  }
}

void Input::type(std::string_view text) {
  if (focus_) focus_->insert(text);
}

void Input::compose(std::string_view unfinished) {
  if (focus_) focus_->compose(unfinished);
}

void Input::setFocus(TextTarget* target) {
  if (target == focus_.get()) return;
  // focus_ already has its new value when the old node is told, so asking for the same target from
  // there returns at once.
  if (const Handle<TextTarget> before = std::exchange(focus_, target)) before->focusChanged(false);
  if (focus_) focus_->focusChanged(true);
}

}  // namespace vesk
