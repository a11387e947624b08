#pragma once

// All that a screen usually needs.
#include "engine/engine.h"
#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"
#include "vesk/vesk_public/navigator.h"
#include "vesk/vesk_public/vesk_public.h"
#include "vesk/xui/shared_layers.h"
#include "vesk/xui/sounds.h"

namespace vesk {

struct ScreenFrame {
  std::string title;
  Callback onBack;             // by default closeToCity
  Side backSide = Side::Left;  // a swipe away from that side goes back too
  Background background = Background::Base;
  std::string backKey = "back";  // in wizardBtn
  bool swipes = true;
};

// One opening of a screen (docs/screens.md). The constructor builds it on `root`, which owns it: it
// lives exactly as long as its nodes, so their callbacks may capture `this`.
class Screen : protected Context {
 public:
  template <class View, class... Args>
  static View& open(const Context& context, Args&&... args) {
    const auto view = std::make_shared<View>(context, std::forward<Args>(args)...);
    static_cast<Root&>(view->root).screen = view;
    return *view;
  }

  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  Node& root;  // covers the screen

 protected:
  explicit Screen(const Context& context);  // on ui.bg
  Screen(const Context& context, Node& parent);
  ~Screen() = default;

  // The swipe mask, the background and the top bar. Gives the back button.
  MyBtnClass& addFrame(ScreenFrame frame);
  // The message log under its shadow.
  Node& addLog(float height = 200);

  // Marks the screen as left. True the first time only.
  bool leave() { return !std::exchange(isClose, true); }
  // Leaves once: opens the next screen and slides to it.
  void slideTo(Side comesFrom, const std::function<Handle<>()>& open);
  void closeToCity();

  WizardButtons wizardBtn;
  bool isClose = false;

 private:
  struct Root : Layer {
    using Layer::Layer;
    std::shared_ptr<void> screen;
  };
};

}  // namespace vesk
