/*
 * Stages the shared widgets on a made-up screen, so that their pictures do not depend on a
 * feature's own screen. Sampler lays the pieces out as it is constructed; over opens it, gives it
 * 0.3 seconds, runs the shot's action and waits the given time. The names that Sampler hands out,
 * "first" and "normal", are looked up by later shots and have to stay in step with them. The last
 * two shots do without Sampler.
 */
#include "engine/edit_box.h"
#include "gallery.h"
#include "vesk/vesk_public/screen.h"

namespace vesk::gallery {
namespace {

// A screen with one of everything.
class Sampler : public Screen {
 public:
  explicit Sampler(const Context& context) : Screen(context) {
    addFrame({.title = tables.cityConf.at("1").name});
    // At a screen height of 960 the list is 450 high and spans 400 to 850, which leaves 110 above
    // it. The loose pieces further down are placed below 400 to stay clear of it.
    RowList& list = veskPublic.addRowList(root, 100, Rect{{0, 400}, {640, sys.height - 510}});
    for (const char* id : {"laboratoryb", "reactorb", "jipaofydd"}) {
      // Refers to the entry in the tables and not to a copy in the loop, so the description
      // callback can keep the reference after the loop ends.
      const TechnologyConf& conf = tables.make.at(id);
      ListRow& row = veskPublic.addListRow(
          list, kNormalBtn, conf.name, [](ListRow&) {}, [&conf] { return conf.desc; });
      row.costNode.upd(veskPublic.costsOf(conf.need, true));
      // The list already counts the new row here, so only the third row is complete, and the
      // levels below come out as 0, 6 and 12.
      row.setComplete(list.rows().size() == 3);
      row.setLevel(static_cast<int>(list.rows().size() - 1) * 6);
      // The first row alone gets the dot and the name "first", by which the mask and glare shots
      // find its button.
      if (list.rows().size() == 1) veskPublic.addRedDot(wizardBtn.add("first", row.leftBtn));
    }
    veskPublic.normalBtn(root, {110, 350}, words.Confirm).setKey("normal");
    veskPublic.normalBtn(root, {300, 350}, words.BuyLimit).SetMyBtnEnable(false);
    veskPublic.normalBtn(root, {460, 350}, words.Cancel, {}, ButtonSize::Small);
    xui.addNumPic(root, 1234, "green", {90, 270});
    xui.addNumPic(root, 567890, "red", {230, 270});
    xui.addEditBox(root, words.NickName, {{240, 50}, "row_panel.png", colors::btn, colors::lost},
                   {470, 270});
    addLog();
    for (const std::string* line : {&words.tips1, &words.SupplementarySoldiers}) updateInfos(*line);
  }
};

// Shows something over the sampler.
Shot over(std::string name, double seconds, const std::function<void(Stage&, VeskPublic&)>& show) {
  // Both name and show are kept by value, as the lambdas passed in below are temporaries that are
  // gone when the shot runs.
  return {std::move(name), [=](Stage& stage) {
            Screen::open<Sampler>(stage.context());
            stage.advance(0.3);
            show(stage, stage.game().veskPublic);
            stage.advance(seconds);
          }};
}

const Shots kShots{
    over("toolkit.pieces", 0, [](Stage&, VeskPublic&) {}),
    over("toolkit.toasts", 0.9,
         [](Stage& stage, VeskPublic& ui) {
           ui.showTips(stage.words().EndDesc);
           ui.showTips(stage.words().TwiceExitGame);
           ui.loadingShow();
         }),
    over("toolkit.tips_box", 0, [](Stage& stage, VeskPublic&) { stage.tapKey("info"); }),
    over("toolkit.notice", 0.5,
         [](Stage& stage, VeskPublic& ui) { ui.showLvUpBox(stage.words().getDiamondDesc); }),
    over("toolkit.level_up", 0.5,
         [](Stage& stage, VeskPublic& ui) {
           const Building& depot = stage.tables().basicConf.at("food");
           ui.showLvUpBox(depot.name, 2, depot.level(2).desc);
         }),
    over("toolkit.honor", 0.5,
         [](Stage& stage, VeskPublic& ui) {
           // Takes whichever honor comes first in the table, which must not be empty.
           ui.showHonorBox(stage.tables().honorConf.begin()->name);
         }),
    over("toolkit.dialog", 0,
         [](Stage& stage, VeskPublic& ui) {
           ui.addCancel(ui.addDialog(stage.game().ui.bg, stage.words().Advanced, true), {320, 200});
         }),
    over("toolkit.robot", 12,
         [](Stage& stage, VeskPublic& ui) { ui.showRobot(stage.tables().maps.at(2).dialogue); }),
    over("toolkit.chapter", 40, [](Stage&, VeskPublic& ui) { ui.mapAction(2, {}); }),
    over("toolkit.tutorial_mask", 0.7,
         [](Stage& stage, VeskPublic& ui) {
           stage.game().wizard_mgr.showDialogue(stage.words().ForceDelivery);
           stage.game().wizard_mgr.creFinger(stage.byKey("first"));
           ui.cre_hand(stage.game().ui.wizard, {160, 140}, Hand::SwipeRight);
           ui.cre_hand(stage.game().ui.wizard, {440, 140}, Hand::SwipeLeft);
         }),
    over("toolkit.glare", 0.2,
         [](Stage& stage, VeskPublic&) {
           for (const char* key : {"first", "normal", "back"}) {
             stage.game().new_wizard_mgr.runAct(stage.button(key));
           }
         }),
    {"toolkit.loading", [](Stage& stage) { stage.game().Vesk_Main(); }},
    {"toolkit.load_failed",
     [](Stage& stage) {
       // The value is JSON cut off after its first brace, so it cannot be parsed when reenter
       // loads the save again. No time is advanced afterwards: the picture shows what is there as
       // soon as loading has failed.
       stage.save.execute("UPDATE player SET value = '{'");
       stage.reenter();
       stage.log.takeErrors();
     }},
};

}  // namespace
}  // namespace vesk::gallery
