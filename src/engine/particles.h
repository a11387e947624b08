#pragma once

#include <map>

#include "engine/frames.h"
#include "engine/node.h"

namespace vesk {

struct ParticleRecipe;

// The particle files (`.plist`, docs/engine.md), each read once.
class ParticleCache {
 public:
  ParticleCache(FrameCache& frames, const SearchPaths& paths) : frames_(frames), paths_(paths) {}

  // Nothing when the file or its picture can't be read.
  std::shared_ptr<const ParticleRecipe> load(const std::string& file);

 private:
  FrameCache& frames_;
  const SearchPaths& paths_;
  std::map<std::string, std::shared_ptr<const ParticleRecipe>> recipes_;
};

// Emits from its position for as long as the recipe says. The particles move with the node.
class ParticleSystem : public Node {
 public:
  explicit ParticleSystem(std::shared_ptr<const ParticleRecipe> recipe);
  ~ParticleSystem() override;

  void setRemovesWhenFinished(bool removes) { removesWhenFinished_ = removes; }
  std::size_t particleCount() const;

 private:
  struct Emitter;

  void step(float seconds);
  void draw(Canvas& canvas, const Transform& world, Color tint) override;

  std::shared_ptr<const ParticleRecipe> recipe_;
  std::vector<Emitter> emitters_;
  float elapsed_ = 0;
  bool removesWhenFinished_ = false;
};

}  // namespace vesk
