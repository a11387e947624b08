/*
 * Shows the share text in a panel with two buttons and reports the outcome through shareCallBack.
 * Copying puts the text on the clipboard and gives kShareDone; the other button gives
 * kShareCancelled.
 */
#include "vesk/city/share_menu_view.h"

#include "vesk/vesk_public/screen.h"

namespace vesk {

void DesktopShareMenu::showShareMenu(const ShareConfig& config, Result shareCallBack) {
  Node& page = xui.creMaskLy(ui.fg, kBlack.withAlpha(170));
  page.setKey("shareMenu");
  Node& panel = xui.addSpr9(page, "tips_box.png", {560, 360}, sys.center);
  const float middle = panel.width() / 2;
  xui.addLabel(panel, words.Share, colors::title, 33, {middle, 304});
  xui.addLabel(panel, config.text, colors::titlemini, 20, {middle, 196})
      .centered()
      .spaced(28)
      .setDms(440)
      .fit(440, 150);

  // Holds the callback by copy, as a press comes after showShareMenu has returned. The page is
  // removed before the callback runs.
  const auto finish = [&page, shareCallBack](std::string_view code) {
    page.removeFromParent();
    shareCallBack(code);
  };
  veskPublic.normalBtn(panel, {middle - 110, 70}, words.CopyText,
                       [this, finish, text = config.text] {
                         engine.display().setClipboard(text);
                         finish(kShareDone);
                       });
  veskPublic.normalBtn(panel, {middle + 110, 70}, words.Cancel,
                       [finish] { finish(kShareCancelled); });
}

}  // namespace vesk
