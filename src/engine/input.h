#pragma once

#include <string_view>

#include "engine/node.h"

namespace vesk {

// A node that takes typing while it has the focus.
class TextTarget : public Node {
 public:
  virtual void focusChanged(bool hasFocus) = 0;
  virtual void insert(std::string_view text) = 0;
  virtual void compose(std::string_view unfinished) = 0;  // an input method's text so far
  virtual void press(Key key) = 0;
};

// Takes the player's input, in screen coordinates, and hands it to the nodes' listeners.
class Input {
 public:
  explicit Input(Node& root) : root_(root) {}

  void touchBegan(int id, Vec2 location);
  void touchMoved(int id, Vec2 location);
  void touchEnded(int id, Vec2 location);
  void cancelTouches();
  void wheel(Vec2 location, float notches);
  void keyPressed(Key key);
  void keyReleased(Key key);
  void type(std::string_view text);
  void compose(std::string_view unfinished);

  // Cancels the touch for the nodes below `owner`, as a list does once a press becomes a drag.
  void takeTouchFromChildren(const Node& owner);
  void setFocus(TextTarget* target);

 private:
  std::vector<Handle<>> listeningNodes() const;  // the topmost first
  static void collect(Node& node, std::vector<Handle<>>& nodes);
  static Listeners* listenersOf(const Handle<>& node);
  void tellHolders(std::vector<Handle<>> holders,
                   std::function<void(const Touch&)> TouchListener::*what, Touch touch);
  void tellWatchers(std::function<void(std::span<const Touch>)> MultiTouchListener::*what);
  Touch* advance(int id, Vec2 location);

  Node& root_;
  std::vector<Touch> touches_;
  int firstFinger_ = 0;
  std::vector<Handle<>> holders_;   // who accepted the first finger
  std::vector<Handle<>> watchers_;  // the multi-touch listeners that hear this gesture
  Handle<TextTarget> focus_;
};

}  // namespace vesk
