#pragma once

#include <utility>

#include "base/random.h"
#include "engine/audio.h"
#include "engine/font.h"
#include "engine/frames.h"
#include "engine/input.h"
#include "engine/particles.h"
#include "engine/scheduler.h"

namespace vesk {

class Canvas;
class Label;

// The stage with its one scene, and the services that nodes are made from.
class Engine {
 public:
  // `size` is the screen in design units.
  Engine(Backend backend, Size size, const SearchPaths& paths, const Log& log);
  ~Engine();

  Size size() const { return size_; }
  FrameCache& frames() { return frames_; }
  ParticleCache& particles() { return particles_; }
  Font& font() { return font_; }
  Audio& audio() { return audio_; }
  Scheduler& scheduler() { return scheduler_; }
  Input& input() { return input_; }
  Display& display() { return display_; }
  // Chance for looks only, so that sparks and blinks never change the course of a game.
  Random& decorRandom() { return decorRandom_; }

  // Takes the running scene off stage and gives the new, empty one.
  Node& replaceScene();
  Node* scene() const { return scene_.get(); }
  // Always on stage: the place for actions that outlast a scene.
  Node& root() const { return *root_; }

  // One frame's worth of time, and the picture of it.
  void tick(double seconds);
  bool needsDrawing() const { return needsDrawing_; }
  void requestDrawing() { needsDrawing_ = true; }
  // The next frame is drawn and shown whole, as when the window has lost what it showed.
  void redrawWhole();
  void draw();
  // Draws every frame whole, not only what has changed: the picture is the same, only dearer.
  void setDrawsWhole(bool on) { drawsWhole_ = on; }
  // Asks the loop to come back before the next frame is due, because something is on its way from
  // outside, such as a reply or a picture. It lasts until the loop takes it.
  void hurry() { isHurried_ = true; }
  bool takeHurry() { return std::exchange(isHurried_, false); }
  // Draws the frame whole and gives its pixels.
  Image capture();
  // Renders a node that is in no scene, at its own size, over black.
  bool renderToPng(Node& node, const std::filesystem::path& file);
  void showFrameRate();

  // Between the screen's coordinates and the display's pixels, where the screen is letterboxed.
  Transform toPixels() const;

  void end() { hasEnded_ = true; }
  bool hasEnded() const { return hasEnded_; }

 private:
  friend class Node;

  bool render(Node& node, const Transform& toPixels, Size size, bool whole);

  Display& display_;
  Size size_;
  FrameCache frames_;
  ParticleCache particles_;
  Font font_;
  Audio audio_;
  Scheduler scheduler_;
  Random decorRandom_{1};  // the game seeds it from the clock at each start
  std::shared_ptr<Node> root_;
  Input input_;
  Handle<> scene_;
  std::vector<std::shared_ptr<Node>> removed_;  // kept alive until the frame has ended
  std::unique_ptr<Canvas> canvas_;
  std::weak_ptr<Node> cover_;  // what covered the whole screen in the last frame
  int framesDrawn_ = 0;
  bool needsDrawing_ = true;
  bool drawsWhole_ = false;
  bool hasEnded_ = false;
  bool isHurried_ = false;
};

}  // namespace vesk
