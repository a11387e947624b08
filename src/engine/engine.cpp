#include "engine/engine.h"

#include <fmt/core.h>

#include "engine/canvas.h"
#include "engine/label.h"

namespace vesk {
namespace {

// Lays an area, as large as fits, in the middle of the display.
Transform letterbox(Size area, Size pixels) {
  const float scale = std::min(pixels.width / area.width, pixels.height / area.height);
  return {.a = scale,
          .d = -scale,
          .tx = std::round((pixels.width - area.width * scale) / 2),
          .ty = std::round((pixels.height + area.height * scale) / 2)};
}

Image crop(const Image& image, const Rect& area) {
  const Rect inside = area.intersection({{}, {image.width, image.height}});
  const auto left = static_cast<int>(inside.minX());
  const auto top = static_cast<int>(inside.minY());
  Image part{static_cast<int>(inside.size.width), static_cast<int>(inside.size.height)};
  for (int y = 0; y < part.height; ++y) {
    for (int x = 0; x < part.width; ++x) part.pixels.push_back(image.at(left + x, top + y));
  }
  return part;
}

}  // namespace

Engine::Engine(Backend backend, Size size, const SearchPaths& paths, const Log& log)
    : display_(backend.display),
      size_(size),
      frames_(backend.display, paths, log),
      particles_(frames_, paths),
      font_(backend.typeface, backend.display),
      audio_(backend.speaker, paths, log),
      root_(std::make_shared<Layer>(size)),
      input_(*root_),
      canvas_(std::make_unique<Canvas>(backend.display)) {
  root_->enter(*this);
}

Engine::~Engine() {
  root_->exit();
}

Node& Engine::replaceScene() {
  input_.cancelTouches();
  scene_.remove();
  scene_ = root_->add<Layer>(size_);
  return *scene_;
}

void Engine::tick(double seconds) {
  // The game's own steps first, so that what they start, such as a login, is on its way while
  // the pictures are handed over.
  scheduler_.tick(seconds);
  if (frames_.poll()) hurry();
  std::exchange(removed_, {});
}

Transform Engine::toPixels() const {
  return letterbox(size_, display_.pixelSize());
}

bool Engine::render(Node& node, const Transform& toPixels, Size size, bool whole) {
  // The pages that the picture shows for the first time are read side by side, and it is recorded
  // again.
  // What lay under a cover of the whole screen in the last frame is left out while it still does.
  std::shared_ptr<Node> cover =
      whole || drawsWhole_ || &node != root_.get() ? nullptr : cover_.lock();
  Node::Drawn drawn;
  for (bool isReread = false;;) {
    font_.trim();
    canvas_->begin(toPixels.apply(Rect{{}, size}), toPixels.a);
    drawn = Node::drawFrom(node, toPixels * node.toParent().inverse(), cover.get(), *canvas_);
    if (!drawn.isHidden) {
      cover.reset();
      continue;
    }
    if (isReread || !frames_.loadAsked()) break;
    isReread = true;
  }
  if (&node == root_.get()) {
    cover_ = drawn.coverer ? drawn.coverer->weak_from_this() : std::weak_ptr<Node>();
  }
  const int age = display_.beginFrame();
  return canvas_->finish(whole || drawsWhole_ ? 0 : age);
}

void Engine::draw() {
  // What the drawing itself changes asks for the next frame.
  needsDrawing_ = false;
  if (render(*root_, toPixels(), size_, false)) {
    display_.present(canvas_->drawn());
    ++framesDrawn_;
  }
  // The display lets go of a texture only once no frame that it is in is still being drawn.
  if (frames_.takeReleased()) display_.reclaim();
}

Image Engine::capture() {
  render(*root_, toPixels(), size_, true);
  return display_.readPixels();
}

void Engine::redrawWhole() {
  canvas_->forget();
  requestDrawing();
}

bool Engine::renderToPng(Node& node, const std::filesystem::path& file) {
  // A pixel a unit, as far as the window has room.
  const Size room = display_.pixelSize();
  const Transform toPixels = letterbox(
      node.size(), {std::min(node.width(), room.width), std::min(node.height(), room.height)});
  render(node, toPixels, node.size(), true);
  redrawWhole();
  return display_.savePng(crop(display_.readPixels(), toPixels.apply(Rect{{}, node.size()})), file);
}

void Engine::showFrameRate() {
  Label& label = root_->add<Label>(font_, "", 16);
  label.setLocalOrder(1);
  label.setAnchor({});
  label.setPosition({4, 2});
  label.setOutline({0, 0, 0});
  label.runAction(act::repeatForever(act::after(1, [this, &label] {
    label.setText(
        fmt::format("{:.0f} fps", std::exchange(framesDrawn_, 0) * scheduler_.timeScale()));
  })));
}

}  // namespace vesk
