#pragma once

#include <map>
#include <string>

#include "engine/sprite.h"
#include "vesk/xui/text.h"

namespace vesk {

using Callback = std::function<void()>;

// What push buttons and toggles share. Inside a scroll view a button leaves its touches to the list
// as well, and can't be pressed where it is scrolled out of sight.
class Button : public Node {
 public:
  bool isPressed() const { return isbegion_; }
  // Whether the touches that it accepts are kept from the nodes beneath.
  void setSwallows(bool swallowed);

  Callback sound;  // called on a press; the click at first

 protected:
  explicit Button(const SpriteFrame& normal);

  virtual bool acceptsPress() const { return true; }
  virtual void pressed() {}
  virtual void released(bool onButton) = 0;

  Sprite& picture_;

 private:
  const Node* scrollView() const;
  bool press(Vec2 location);
  void release(bool onButton);

  bool isbegion_ = false;
};

// The push button. It takes presses also while hidden, unless its parent is hidden too; use
// setAvailable to take one away.
class MyBtnClass : public Button {
 public:
  MyBtnClass(const SpriteFrame& normal, const SpriteFrame& highlight, const SpriteFrame& disabled,
             Callback cb);

  bool isEnable() const { return isEnable_; }
  void SetMyBtnEnable(bool enable);
  void setAvailable(bool available);  // shown and enabled, or neither
  const SpriteFrame& normalFrame() const { return normal_; }
  const SpriteFrame& shownFrame() const { return picture_.frame(); }

  bool hasRedDot() const { return starNode && starNode->isVisible(); }
  void hideRedDot();
  void hideGlare();

  Text* labName = nullptr;  // the caption, when it has one
  Handle<> starNode;        // the red dot
  Handle<> liangguang;      // the tutorial's glare
  Callback holdBeginCB;     // when a press is accepted
  Callback holdEndCB;       // after a release over the button
  bool isCancelOnclick = false;

 private:
  bool acceptsPress() const override { return isEnable_ && parent()->isVisible(); }
  void pressed() override;
  void released(bool onButton) override;
  void refresh();

  const SpriteFrame& normal_;
  const SpriteFrame& highlight_;
  const SpriteFrame& disabled_;
  Callback cb_;
  bool isEnable_ = true;
};

// The toggle. A click flips it and then calls back, so the callback may overrule it.
class MySelectBtnClass : public Button {
 public:
  MySelectBtnClass(const SpriteFrame& normal, const SpriteFrame& selected, Callback cb);

  bool bIsSelect() const { return bIsSelect_; }
  void SetMyBtnSelect(bool select);

 private:
  void released(bool onButton) override;

  const SpriteFrame& normal_;
  const SpriteFrame& selected_;
  Callback cb_;
  bool bIsSelect_ = false;
};

// The buttons of one screen that the step guide may point at.
class WizardButtons {
 public:
  // The key also becomes the node's, by which tests find it.
  MyBtnClass& add(const std::string& key, MyBtnClass& button);
  MyBtnClass* find(const std::string& key) const;
  std::vector<MyBtnClass*> all() const;

 private:
  std::map<std::string, Handle<MyBtnClass>> buttons_;
};

}  // namespace vesk
