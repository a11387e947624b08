/*
 * Draws what the login scene shows on a page node that belongs to the caller. The nickname form
 * and the notice both start from addPanel, which empties the page, so each replaces what was
 * there; the waiting note is added on top of it. Nothing is remembered here, and the player's
 * choices go back through the callbacks.
 */
#include "vesk/login/login_view.h"

#include "engine/edit_box.h"
#include "vesk/edit/words.h"
#include "vesk/vesk_public/vesk_public.h"

namespace vesk {
namespace {

constexpr Size kPanel{560, 310};

// The crest over a panel, which is returned.
Node& addPanel(const Context& context, Node& page) {
  page.removeAllChildren();
  const Vec2 center = context.sys.center;
  Sprite& sky = context.xui.addSprite(page, "map_space.png", center);
  // Enlarges a picture lower than the screen, such as 960 on 1280 by a third, but does not shrink
  // a higher one.
  sky.setScale(std::max(1.f, context.sys.height / sky.height()));
  context.xui.addSprite(page, "login_crest.png", center + Vec2{0, 200});
  return context.xui.addSpr9(page, "tips_box.png", kPanel, center - Vec2{0, 90});
}

}  // namespace

void showNickNameLyr(const Context& context, Node& page,
                     const std::function<std::string()>& suggest,
                     const std::function<void(const std::string&)>& submit,
                     const std::string& note) {
  const Words& words = context.words;
  VeskPublic& veskPublic = context.veskPublic;
  Node& panel = addPanel(context, page);
  const float middle = kPanel.width / 2;

  context.xui.addLabel(panel, words.EnterNickName, colors::title, 28, {middle, 250}).fit(460);
  EditBox& box = context.xui.addEditBox(panel, "nickname",
                                        {{440, 64}, "wenbenkuang_xingji.png", kWhite, colors::lost},
                                        {middle, 172});
  box.setKey("nickname");
  box.setText(suggest());

  // suggest is copied into the callback, since the reference would not outlast this call. The box
  // is a child of the same panel as the button and can be held by reference.
  veskPublic.normalBtn(panel, {middle - 115, 74}, words.ChangeOne,
                       [&box, suggest] { box.setText(suggest()); });
  MyBtnClass& start = veskPublic.normalBtn(
      panel, {middle + 115, 74}, words.StartTheJourney, [&box, &words, &veskPublic, submit] {
        // An empty name brings up the tip and leaves the form open for another try.
        box.text().empty() ? veskPublic.showTips(words.EnterNickName) : submit(box.text());
      });
  start.labName->setColor(colors::title);
  if (note.empty()) return;
  const float width = context.sys.width - 100;
  context.xui
      .addLabel(page, note, colors::titlemini, 20,
                panel.position() - Vec2{0, kPanel.height / 2 + 70})
      .setDms(width)
      .centered()
      .spaced(30)
      .fit(width, 110);
}

void showLoginNotice(const Context& context, Node& page, std::string text,
                     std::function<void()> retry) {
  Node& panel = addPanel(context, page);
  // With a retry the text moves up by 35 and may be 180 high instead of 250, which clears the
  // space for the hint at the foot.
  const float hintRoom = retry ? 70 : 0;
  context.xui
      .addLabel(panel, std::move(text), colors::titlemini, 24,
                kPanel.center() + Vec2{0, hintRoom / 2})
      .setDms(460)
      .centered()
      .spaced(36)
      .fit(460, 250 - hintRoom);
  // Without a retry the notice stays, with nothing to press.
  if (!retry) return;
  context.xui.addLabel(panel, context.words.TapToRetry, colors::title, 22, {kPanel.width / 2, 50})
      .fit(460);
  // On the press: a mask reports no tap of its own before the lessons have set their lock.
  context.xui.creMaskLy(page, kClear, std::move(retry), true);
}

// Returned so that the caller can take the note away again.
Node& addWaitingNote(const Context& context, Node& page, std::string text) {
  const float width = context.sys.width - 100;
  return context.xui
      .addLabel(page, std::move(text), colors::titlemini, 20, context.sys.center - Vec2{0, 70})
      .setDms(width)
      .centered()
      .fit(width, 90);
}

}  // namespace vesk
