/*
 * Implements the display and the speaker without any device, so that the engine can run without a
 * screen or sound. Drawing calls leave only counts behind, and a picture load is finished as soon
 * as it starts. The speaker keeps one flag for each voice, which play() and stop() set and
 * isBusy() reads.
 */
#pragma once

#include <array>

#include "engine/backend.h"

namespace vesk {

// Draws nothing and decodes nothing; a picture only has to exist.
class BlindDisplay final : public Display {
 public:
  explicit BlindDisplay(Size pixels) : pixels_(pixels) {}

  Size pixelSize() const override { return pixels_; }
  std::unique_ptr<PictureLoad> startLoading(std::vector<std::filesystem::path> files) override;
  // Gives a new object at each call and never null, so code that tests a texture takes the same
  // path as with real pixels.
  std::shared_ptr<Texture> createTexture(const Image&) override {
    return std::make_shared<NoTexture>();
  }
  int beginFrame() override {
    // The counts start over here and not in present(), so they can still be read after the frame
    // has ended.
    batches = triangles = 0;
    return 1;
  }
  void clear(const Rect&) override {}
  void setClip(const Rect&) override {}
  void drawTriangles(Texture*, Blend, std::span<const Vertex>,
                     std::span<const int> indices) override {
    ++batches;
    // Three indices make a triangle: a call with 12 indices adds one batch and 4 triangles.
    triangles += indices.size() / 3;
  }
  void beginStencilled(const Rect&) override {}
  void beginStencil() override {}
  void endStencilled(StencilMode) override {}
  Image readPixels() override { return {}; }
  void present(std::span<const Rect>) override {}
  bool savePng(const Image&, const std::filesystem::path& file) const override;
  void setTextInput(std::optional<Rect>) override {}
  std::string clipboard() const override { return clipboard_; }
  void setClipboard(const std::string& text) override { clipboard_ = text; }

  // Of the last frame.
  std::size_t batches = 0;
  std::size_t triangles = 0;

 private:
  struct NoTexture : Texture {
    void write(int, int, const Image&) override {}
  };

  Size pixels_;
  std::string clipboard_;
};

// Stands in where there is no sound device. An effect that does not loop is over at once.
class SilentSpeaker : public Speaker {
 public:
  struct NamedClip : Clip {
    explicit NamedClip(std::string stem) : name(std::move(stem)) {}
    std::string name;
  };

  std::unique_ptr<Clip> decode(const std::filesystem::path& file) override {
    // Only the name is kept, without folder and extension: "sounds/hit.ogg" becomes "hit". The
    // file itself is not opened.
    return std::make_unique<NamedClip>(file.stem());
  }
  // `voice` is used as an index unchecked, so it must lie from 0 to kVoices - 1. Without `loop`
  // the voice is free again at once, even if it was looping before.
  void play(int voice, Clip&, bool loop) override { looping_[voice] = loop; }
  bool isBusy(int voice) const override { return looping_[voice]; }
  void setPaused(int, bool) override {}
  void stop(int voice) override { looping_[voice] = false; }
  void setEffectsVolume(float) override {}
  bool playMusic(const std::filesystem::path&, bool) override { return true; }
  void stopMusic() override {}
  void setMusicVolume(float) override {}

 private:
  std::array<bool, kVoices> looping_{};
};

}  // namespace vesk
