#pragma once

#include "platform/share_menu.h"
#include "vesk/vesk_public/context.h"

namespace vesk {

// A desktop has no share menu of its own, so this one offers to copy the text to the clipboard.
class DesktopShareMenu final : public ShareMenu, Context {
 public:
  explicit DesktopShareMenu(const Context& context) : Context(context) {}

  void showShareMenu(const ShareConfig& config, Result shareCallBack) override;
};

}  // namespace vesk
