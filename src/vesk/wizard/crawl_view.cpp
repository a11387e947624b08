/*
 * Plays the opening as a chain of callbacks on one page: three typed captions with a sound each, a
 * typed report, then the robot's line, and at last the city. The end of a label, a delay or a
 * button press starts the next part. The texts, buttons and timers belong to the page's root,
 * while the sound and the robot's box live outside it and are ended by hand.
 */
#include "vesk/wizard/crawl_view.h"

#include "vesk/vesk_public/screen.h"
#include "vesk/wizard/wizard_controller.h"

namespace vesk {
namespace {

constexpr int kCaptions = 3;

class Crawl : public Screen {
 public:
  explicit Crawl(const Context& context) : Screen(context, context.veskPublic.addStoryPage()) {
    root.setKey("crawl");
    root.onExit([this] { engine.audio().stopEffect(sound_); });
    typeCaption(1, firstTop_);
  }

 private:
  void typeCaption(int number, float top) {
    sound_ = sounds.play("titles" + std::to_string(number), number == kCaptions);
    engine.audio().pauseEffect(sound_);
    // The action keeps its own copy of the id, as sound_ already names the next caption's sound if
    // this one is typed out within the second.
    root.runAction(act::after(1, [this, sound = sound_] { engine.audio().resumeEffect(sound); }));

    const std::array texts{&words.wizardTxt1, &words.wizardTxt2, &words.wizardTxt3};
    Text& caption = veskPublic.addStoryText(root, *texts[number - 1], top);
    Xui::playLabel(caption, [=, this, &caption] {
      // Captions stack downwards: with a top of 900 and a height of 120, the next one hangs from
      // 780.
      if (number < kCaptions) return typeCaption(number + 1, top - caption.height());
      root.runAction(act::after(1, [this] {
        engine.audio().stopEffect(sound_);
        offer(words.OpenPower, 200, [this] { typeReport(); });
      }));
    });
  }

  // A button that clears the page and goes on.
  void offer(const std::string& text, float belowCenter, Callback next) {
    veskPublic.normalBtn(root, {sys.cx, sys.cy - belowCenter}, text,
                         [this, next = std::move(next)] {
                           root.removeAllChildren();
                           next();
                         });
  }

  void typeReport() {
    Xui::playLabel(veskPublic.addStoryText(root, words.wizardTxt4, firstTop_),
                   [this] { offer(words.OpenRobot, 100, [this] { wakeRobot(); }); });
  }

  void wakeRobot() {
    // The box is not ours, and could outlast the crawl.
    wizard_mgr.showDialogue(words.wizardTxt5, [this, page = Handle(root)] {
      if (!page) return;
      root.runAction(act::after(3, [this] {
        xui.creMaskLy(
               root, kClear, [this] { finish(); }, true)
            .setKey("crawlEnd");
      }));
    });
  }

  void finish() {
    wizard_mgr.hideDialogue();
    root.parent()->removeFromParent();
    navigator.openCity();
  }

  // Set before the constructor's body runs, which already passes it to typeCaption().
  const float firstTop_ = sys.cy + 400;
  SoundId sound_ = SoundId::None;
};

}  // namespace

void creTypeDescription(const Context& context) {
  Screen::open<Crawl>(context);
}

}  // namespace vesk
