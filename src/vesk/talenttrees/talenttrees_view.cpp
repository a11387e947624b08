/*
 * Shows the talent tree on a canvas that the player can pan. The constructor lays out the fixed
 * parts and queues the drawing of talents and lines, and touches on the canvas stay locked until
 * the last queued step. After that a touch selects a talent, activates it or starts a pan. Each
 * change goes to the model first, and `updTalentIsShow` then brings the nodes, the lines, the pan
 * limits and the points label into line with it.
 */
#include "vesk/talenttrees/talenttrees_view.h"

#include <fmt/core.h>

#include "vesk/talenttrees/talent_node_view.h"
#include "vesk/vesk_public/screen.h"

namespace vesk {
namespace {

constexpr double kStepSeconds = 0.002;

class TalenttreesView : public Screen {
 public:
  TalenttreesView(const Context& context, Callback cb) : Screen(context) {
    root.setKey("talenttrees");
    tileBackground();
    m_MapLayer_ = &xui.addNode(root, sys.center);
    xui.addLyr(root).onTouches({.began = [this](auto touches) { touchesBegan(touches); },
                                .moved = [this](auto touches) { touchesMoved(touches); }});
    const auto close = [this, cb = std::move(cb)] {
      root.removeFromParent();
      cb();
    };
    back_ = &veskPublic.topBgBtn(root, Side::Left, close, words.talenttrees);
    back_->setKey("back");
    addPointsPanel();
    // The info box is made by `veskPublic`, so leaving the screen takes it away explicitly.
    root.onExit([this] { infoBox_.remove(); });
    beginBuild();
    // The model must reread the saved talents before the nodes are redrawn from it.
    listen<Vesk_Events::Undone>(root, [this] {
      model_.updTalentIsShow();
      updTalentIsShow();
    });
  }

 private:
  void tileBackground() {
    const Size tile = xui.frame("xingtu_bg.png").size;
    // Each row starts again at x = 0, and the last column and row may jut out of the screen. On a
    // width of 640, tiles 300 wide land at 0, 300 and 600.
    for (Vec2 at; at.y < sys.height; at.y += tile.height) {
      for (at.x = 0; at.x < sys.width; at.x += tile.width) {
        xui.addSprite(root, "xingtu_bg.png", at, ap::leftBottom);
      }
    }
  }

  void addPointsPanel() {
    Sprite& panel = xui.addSprite(root, "xintuziyuanbg.png", {sys.cx, sys.height - 105});
    const Vec2 joint{panel.width() / 2 + 26, panel.height() / 2};
    xui.addLabel(panel, words.talenttreesSpar, colors::btn, 20, joint, ap::rightCenter).fit(110, 0);
    centerLab_ = &xui.addLabel(panel, "", colors::title, 20, joint + Vec2{2, 0}, ap::leftCenter);
    centerLab_->fit(100, 0);
    updspar(0);
  }

  void updspar(Count used) { centerLab_->setText(fmt::format("{}/{}", used, model_.spar())); }

  // Hundreds of nodes and lines come one by one, behind a progress bar.
  void beginBuild() {
    Node& canvas = *m_MapLayer_;
    Sprite& centerMark = xui.addSprite(canvas, "zhongxinyuan.png");
    centerMark.setVisible(false);
    Node& progress = xui.addNode(canvas);
    progress.setKey("building");
    progress.setLocalOrder(1);
    xui.addSprite(progress, "slider_bg2.png", {0, 10});
    auto& bar = progress.add<ProgressTimer>(xui.frame("slider_sel_bg.png"));
    bar.setPosition({0, 10});
    Text& percent = xui.addLabel(progress, "", colors::btn, 20, {0, -22});

    std::vector<Action> steps;
    const auto addStep = [&](const Callback& work) {
      // The percentage is fixed when the step is queued, from the number of steps before it. The
      // divisor counts a node and a line for each talent, but roots have no line: 100 talents
      // under one root make 199 steps, and the last one shows 99%.
      const auto done = 100.0 * static_cast<double>(steps.size()) /
                        static_cast<double>(2 * tables.nebulamiracle.size());
      // `bar` and `percent` are held by reference, so the progress node has to live until every
      // such step has run.
      steps.push_back(act::after(kStepSeconds, [work, done, &bar, &percent] {
        work();
        bar.setPercentage(static_cast<float>(done));
        percent.setText(fmt::format("{}%", static_cast<int>(done)));
      }));
    };
    const std::size_t count = model_.entries().size();
    // All the talents come before the first line, because `creLine` stores its line in the
    // `drawn_` slot that `creSpr` made for the child.
    for (std::size_t i = 0; i < count; ++i) addStep([this, i] { creSpr(i); });
    for (std::size_t i = 0; i < count; ++i) {
      if (model_.entries()[i].parent) addStep([this, i] { creLine(i); });
    }
    // Runs last: it gives the talents their real states, removes the progress node that the
    // earlier steps wrote to, and only then lets touches through.
    steps.push_back(act::after(0, [this, &progress, &centerMark] {
      updTalentIsShow();
      progress.removeFromParent();
      centerMark.setVisible(true);
      isMoveLock_ = false;
    }));
    canvas.runAction(act::sequence(std::move(steps)));
  }

  void creSpr(std::size_t index) {
    const Talenttrees::Entry& entry = model_.entries()[index];
    auto& node = m_MapLayer_->add<TalentNode>(xui, entry.conf, [this, index] {
      model_.unactivation(index);
      updTalentIsShow();
    });
    node.setPosition(entry.pos);
    drawn_.push_back({&node});
  }

  void creLine(std::size_t child) {
    const auto& entries = model_.entries();
    drawn_[child].line = &m_MapLayer_->add<TalentLine>(
        xui, entries[entries[child].parent.value_or(child)].pos, entries[child].pos);
  }

  // Loops over what is drawn and not over the model's entries, so an undo in the middle of the
  // build is handled too.
  void updTalentIsShow() {
    // A talent can become locked while it is selected, through an undo for example, and a tap may
    // just have selected a locked one. Either way the selection and its info box go.
    if (selected_ && model_.entries()[*selected_].state == TalentState::Locked) select({});
    reach_ = {};
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
      const Talenttrees::Entry& entry = model_.entries()[i];
      const auto& [node, line] = drawn_[i];
      node->setVisible(entry.isShown);
      node->show(entry.state, selected_ == i);
      if (line) {
        line->setVisible(entry.isShown);
        line->showLineBlue(entry.state == TalentState::Activated);
      }
      if (entry.isShown) {
        // Absolute values make the limits the same in both directions: talents shown at x = -300
        // and x = 120 give a reach of 300 to either side.
        reach_ = {std::max(reach_.x, std::abs(entry.pos.x)),
                  std::max(reach_.y, std::abs(entry.pos.y))};
      }
    }
    updspar(model_.useSpar());
  }

  void touchesBegan(std::span<const Touch> touches) {
    isPanArmed_ = false;
    // The order matters, since `sprClick` selects or activates as a side effect. It runs only for
    // a single touch on an unlocked canvas that no button takes, and a hit on a talent rules out
    // the pan.
    mayPan_ = !isMoveLock_ && touches.size() == 1 && !isTaken(touches.front().location) &&
              !sprClick(touches.front().location);
  }

  // By a button, so the canvas leaves it alone.
  bool isTaken(Vec2 point) const {
    return back_->containsWorldPoint(point) ||
           (selected_ && drawn_[*selected_].node->crossTakes(point));
  }

  void touchesMoved(std::span<const Touch> touches) {
    if (!mayPan_) return;
    const Touch& touch = touches.front();
    // Tested before it is armed, so the first real movement only arms the pan and the canvas
    // follows from the next event on.
    if (isPanArmed_) MoveMap(touch.location - touch.previous);
    isPanArmed_ = isPanArmed_ || touch.location != touch.start;
  }

  // The canvas pans until the farthest talent that is shown reaches the middle of the screen.
  void MoveMap(Vec2 travel) {
    // Clamps the distance from the middle and not the position itself. With a reach of 300, a
    // canvas 250 to the right that is dragged 80 further stops at 300.
    const Vec2 away = m_MapLayer_->position() + travel - sys.center;
    m_MapLayer_->setPosition(sys.center + Vec2{std::clamp(away.x, -reach_.x, reach_.x),
                                               std::clamp(away.y, -reach_.y, reach_.y)});
  }

  bool sprClick(Vec2 point) {
    // Bounding boxes are in canvas coordinates, so the point is converted first; otherwise hits
    // would be off after a pan.
    const Vec2 onCanvas = m_MapLayer_->toLocal(point);
    std::optional<std::size_t> hit;
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
      if (drawn_[i].node->boundingBox().contains(onCanvas)) hit = i;
    }
    if (hit && !model_.entries()[*hit].isShown) hit.reset();

    // The first tap selects and a second tap on the same talent activates it. A tap beside the
    // talents clears the selection, and an activated talent is taken back through its delete
    // button.
    if (!hit || hit != selected_) {
      select(hit);
    } else if (model_.entries()[*hit].state == TalentState::Available) {
      activation(*hit);
    }
    updTalentIsShow();
    return hit.has_value();
  }

  void activation(std::size_t index) {
    if (const auto tip = model_.activation(index)) return veskPublic.showTips(*tip);
    // A root has no line. The animation starts here, and the `updTalentIsShow` that follows in
    // `sprClick` makes the blue part visible.
    if (drawn_[index].line) drawn_[index].line->lineBlueAction();
  }

  void select(std::optional<std::size_t> index) {
    selected_ = index;
    // The old box goes first, so there is one at most, and none after a selection is cleared.
    infoBox_.remove();
    if (!index) return;
    const TipsBox box = veskPublic.tips_box(model_.entries()[*index].conf.desc);
    box.maskly.removeFromParent();
    box.bg.setSize({box.bg.width(), box.bg.height() * 0.6f});
    box.lab.setPositionY(box.lab.position().y - 40);
    infoBox_ = box.node;
  }

  struct Drawn {
    TalentNode* node = nullptr;
    TalentLine* line = nullptr;  // from its parent
  };

  Talenttrees model_{playerData};
  Node* m_MapLayer_ = nullptr;
  MyBtnClass* back_ = nullptr;
  Text* centerLab_ = nullptr;
  std::vector<Drawn> drawn_;  // in the order of the model's entries
  std::optional<std::size_t> selected_;
  Handle<> infoBox_;
  Vec2 reach_;
  // Holds from construction until the last build step.
  bool isMoveLock_ = true;
  bool mayPan_ = false;
  bool isPanArmed_ = false;
};

}  // namespace

void openTalenttrees(const Context& context, std::function<void()> cb) {
  Screen::open<TalenttreesView>(context, std::move(cb));
}

}  // namespace vesk
