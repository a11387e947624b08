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
  sky.setScale(std::max(1.f, context.sys.height / sky.height()));
  context.xui.addSprite(page, "login_crest.png", center + Vec2{0, 200});
  return context.xui.addSpr9(page, "tips_box.png", kPanel, center - Vec2{0, 90});
}

}  // namespace

void showNickNameLyr(const Context& context, Node& page,
                     const std::function<std::string()>& suggest,
                     const std::function<void(const std::string&)>& submit) {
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

  veskPublic.normalBtn(panel, {middle - 115, 74}, words.ChangeOne,
                       [&box, suggest] { box.setText(suggest()); });
  MyBtnClass& start = veskPublic.normalBtn(
      panel, {middle + 115, 74}, words.StartTheJourney, [&box, &words, &veskPublic, submit] {
        box.text().empty() ? veskPublic.showTips(words.EnterNickName) : submit(box.text());
      });
  start.labName->setColor(colors::title);
}

void showLoginNotice(const Context& context, Node& page, std::string text) {
  context.xui
      .addLabel(addPanel(context, page), std::move(text), colors::titlemini, 24, kPanel.center())
      .setDms(460)
      .centered()
      .spaced(36)
      .fit(460, 250);
}

}  // namespace vesk
