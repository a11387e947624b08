/*
 * Turns particle files into recipes and runs and draws the particles they describe.
 * ParticleCache::load reads a file into one EmitterRecipe per layer, and every ParticleSystem
 * given that recipe shares it unchanged. Each system keeps its own particles and steps them from
 * an action, so they move only while the node is on stage. A step moves the particles, drops the
 * expired ones, emits new ones and asks for a frame; drawing then only reads what the step left.
 */
#include "engine/particles.h"

#include <array>
#include <numbers>

#include "base/random.h"
#include "base/search_paths.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/plist.h"

namespace vesk {
namespace {

constexpr float kRadiansInDegree = std::numbers::pi_v<float> / 180;
// Caps each emitter, not the whole system, whatever number its file gives.
constexpr float kMostParticles = 2000;
// Differs from the default tag 0, so stopping the step leaves actions given without a tag running.
constexpr int kStepTag = -1;

// A value, give or take its variance.
struct Spread {
  float base = 0;
  float variance = 0;

  // A base of 10 with a variance of 2 gives values from 8 to 12.
  float draw(Random& random) const {
    return base + variance * static_cast<float>(random.real(-1, 1));
  }
};

// Runs in a straight line over a particle's life: t is age / life, 0 at birth and 1 at the end.
struct Change {
  float from = 0;
  float to = 0;

  float at(float t) const { return from + (to - from) * t; }
};

// Both ends are drawn separately, so particles of one emitter differ in how much they change as
// well as in where they start.
struct SpreadChange {
  Spread from, to;

  Change draw(Random& random) const { return {from.draw(random), to.draw(random)}; }
};

// The origin is fixed at birth and the offset is the way gone since, both in the node's
// coordinates. Angle and turn are in degrees; the radius counts only for orbiting particles, the
// two pulls only for the others.
struct Particle {
  float age = 0;
  float life = 0;
  Vec2 origin, offset, velocity;
  float radialPull = 0, tangentialPull = 0;
  float angle = 0, turn = 0;
  Change radius, size, rotation;
  std::array<Change, 4> color;
};

// The picture is not owned, so it must outlive the recipe. A negative duration means endless
// emission, and fadeIn is a share of the particle's life, not a time in seconds.
struct EmitterRecipe {
  const SpriteFrame* picture = nullptr;
  Blend blend = Blend::Normal;
  bool orbits = false;
  bool facesMotion = false;
  std::size_t mostParticles = 0;
  float delay = 0, duration = 0, rate = 0, fadeIn = 0;
  Vec2 gravity;
  Spread life, x, y, angle, speed, radialPull, tangentialPull, turn;
  SpreadChange radius, size, rotation;
  std::array<SpreadChange, 4> color;
};

// Entries that the file lacks read as 0 unless a fallback is given here. The picture stays null
// until load() sets it.
EmitterRecipe readEmitter(const Plist& file) {
  const auto spread = [&](const std::string& key, const std::string& varianceKey = {}) {
    return Spread{file[key].number(),
                  file[varianceKey.empty() ? key + "Variance" : varianceKey].number()};
  };
  const auto channel = [&](const std::string& name) {
    return SpreadChange{spread("startColor" + name, "startColorVariance" + name),
                        spread("finishColor" + name, "finishColorVariance" + name)};
  };
  // Clamped before the cast below, as converting a negative float to an unsigned type is
  // undefined. Without an emission rate in the file, 100 particles living 2 seconds give 50 a
  // second, just enough to keep the emitter full.
  const float most = std::clamp(file["maxParticles"].number(), 0.f, kMostParticles);
  const Spread life = spread("particleLifespan");
  return {
      .blend = file["blendFuncDestination"].number() == 1 ? Blend::Additive : Blend::Normal,
      .orbits = file["emitterType"].number() == 1,
      .facesMotion = file["rotationIsDir"].number() != 0,
      .mostParticles = static_cast<std::size_t>(most),
      .delay = file["delay"].number(),
      .duration = file["duration"].number(-1),
      .rate = file["emissionRate"].number(most / std::max(life.base, 0.01f)),
      .fadeIn = file["fadeIn"].number(),
      .gravity = {file["gravityx"].number(), file["gravityy"].number()},
      .life = life,
      .x = spread("sourcePositionx", "sourcePositionVariancex"),
      .y = spread("sourcePositiony", "sourcePositionVariancey"),
      .angle = spread("angle"),
      .speed = spread("speed"),
      .radialPull = spread("radialAcceleration", "radialAccelVariance"),
      .tangentialPull = spread("tangentialAcceleration", "tangentialAccelVariance"),
      .turn = spread("rotatePerSecond"),
      .radius = {spread("maxRadius"), spread("minRadius")},
      .size = {spread("startParticleSize"), spread("finishParticleSize")},
      .rotation = {spread("rotationStart"), spread("rotationEnd")},
      .color = {channel("Red"), channel("Green"), channel("Blue"), channel("Alpha")},
  };
}

// A vector of length 1, counted counterclockwise from the x axis.
Vec2 heading(float degrees) {
  return {std::cos(degrees * kRadiansInDegree), std::sin(degrees * kRadiansInDegree)};
}

// Life never falls below 0.01, whatever the variance, because age is divided by it when moving and
// drawing.
Particle emit(const EmitterRecipe& recipe, Random& random) {
  Particle particle{
      .life = std::max(0.01f, recipe.life.draw(random)),
      .origin = {recipe.x.draw(random), recipe.y.draw(random)},
      .radialPull = recipe.radialPull.draw(random),
      .tangentialPull = recipe.tangentialPull.draw(random),
      .angle = recipe.angle.draw(random),
      .turn = recipe.turn.draw(random),
      .radius = recipe.radius.draw(random),
      .size = recipe.size.draw(random),
      .rotation = recipe.rotation.draw(random),
  };
  particle.velocity = heading(particle.angle) * recipe.speed.draw(random);
  // A negative final size means that the size stays as it began. The recipe's base decides, not
  // the drawn value, so the variance can't switch this for single particles.
  if (recipe.size.to.base < 0) particle.size.to = particle.size.from;
  for (std::size_t i = 0; i < 4; ++i) particle.color[i] = recipe.color[i].draw(random);
  return particle;
}

// Also called with 0 seconds for a newborn particle, which puts an orbiting one on its circle
// without ageing it.
void move(Particle& particle, const EmitterRecipe& recipe, float seconds) {
  particle.age += seconds;
  if (recipe.orbits) {
    const Vec2 before = particle.offset;
    // Worked out from the age and not added up: an angle of 90 with a turn of 45 stands at 180
    // degrees after 2 seconds.
    particle.offset = heading(particle.angle + particle.turn * particle.age) *
                      particle.radius.at(particle.age / particle.life);
    particle.velocity = particle.offset - before;  // only its direction is used
    return;
  }
  // The lower bound avoids a division by zero at the origin, where the direction becomes zero and
  // neither pull acts.
  const Vec2 outwards = particle.offset / std::max(particle.offset.length(), 1e-3f);
  // The second vector is the outward one turned a quarter counterclockwise: an offset of (3, 4)
  // gives (0.6, 0.8) outwards and (-0.8, 0.6) sideways. The new velocity already counts for this
  // step's offset.
  particle.velocity += (recipe.gravity + outwards * particle.radialPull +
                        Vec2{-outwards.y, outwards.x} * particle.tangentialPull) *
                       seconds;
  particle.offset += particle.velocity * seconds;
}

void drawParticle(const Particle& particle, const EmitterRecipe& recipe, Canvas& canvas,
                  const Transform& world, Color tint) {
  const float t = particle.age / particle.life;
  // Variance can carry a channel outside 0 to 1, so it is clamped before the cast to a byte.
  const auto channel = [&](std::size_t index, float factor = 1) {
    return static_cast<std::uint8_t>(255 * factor *
                                     std::clamp(particle.color[index].at(t), 0.f, 1.f));
  };
  // With a fadeIn of 0.2, a particle at t = 0.05 has a quarter of its opacity. A fadeIn of 0 never
  // meets the condition, so nothing is divided by it.
  const Color color{channel(0), channel(1), channel(2),
                    channel(3, t < recipe.fadeIn ? t / recipe.fadeIn : 1)};
  // The recipe counts rotation clockwise, heading() counterclockwise, hence the sign.
  float degrees = -particle.rotation.at(t);
  if (recipe.facesMotion) {
    degrees += std::atan2(particle.velocity.y, particle.velocity.x) / kRadiansInDegree;
  }
  const Vec2 axis = heading(degrees);
  const Vec2 at = particle.origin + particle.offset;
  const SpriteFrame& picture = *recipe.picture;
  const float width = std::max(0.f, particle.size.at(t));
  // The rectangle is centred on zero, turned, moved to the particle's place and only then mapped
  // by the node's transform. Its height follows the picture's proportions: 64 by 32 at size 16 is
  // drawn 16 by 8.
  canvas.quad(picture.texture(), recipe.blend,
              world * Transform{axis.x, axis.y, -axis.y, axis.x, at.x, at.y},
              Rect::around({}, {width, width * picture.size.height / picture.size.width}),
              picture.uv, color * tint);
}

}  // namespace

struct ParticleRecipe {
  std::vector<EmitterRecipe> emitters;
};

// A failed load leaves an empty entry, so the next call for that file tries again.
std::shared_ptr<const ParticleRecipe> ParticleCache::load(const std::string& file) {
  auto& known = recipes_[file];
  if (known) return known;
  const auto path = paths_.find(file);
  const auto plist = path ? Plist::read(*path) : std::nullopt;
  if (!plist) return nullptr;

  auto layers = (*plist)["emitters"].entries;
  // A file without a list of emitters is itself the only layer.
  if (layers.empty()) layers.push_back({"", *plist});
  ParticleRecipe recipe;
  for (const auto& [_, layer] : layers) {
    EmitterRecipe& emitter = recipe.emitters.emplace_back(readEmitter(layer));
    emitter.picture = frames_.loadPicture(std::filesystem::path(file).parent_path() /
                                          layer["textureFileName"].text);
    // One unreadable picture fails the whole recipe, so drawParticle() may rely on the pointer.
    if (!emitter.picture) return nullptr;
  }
  return known = std::make_shared<const ParticleRecipe>(std::move(recipe));
}

// Refers into the shared recipe, which the system must therefore hold for as long as its emitters.
struct ParticleSystem::Emitter {
  const EmitterRecipe& recipe;
  std::vector<Particle> particles;
  float due = 1;  // the first comes at once
};

// The recipe must not be null, though load() can return null: callers have to check first.
ParticleSystem::ParticleSystem(std::shared_ptr<const ParticleRecipe> recipe)
    : recipe_(std::move(recipe)) {
  for (const EmitterRecipe& emitter : recipe_->emitters) emitters_.push_back({emitter});
  runAction(act::everyFrame([this](double seconds) { step(static_cast<float>(seconds)); }),
            kStepTag);
}

// Defined here because destroying the vector needs the complete Emitter type.
ParticleSystem::~ParticleSystem() = default;

std::size_t ParticleSystem::particleCount() const {
  std::size_t count = 0;
  for (const Emitter& emitter : emitters_) count += emitter.particles.size();
  return count;
}

void ParticleSystem::step(float seconds) {
  const float before = std::exchange(elapsed_, elapsed_ + seconds);
  bool isFinished = true;
  for (auto& [recipe, particles, due] : emitters_) {
    for (Particle& particle : particles) move(particle, recipe, seconds);
    // Done before emitting, so that the places freed can be filled in the same frame.
    std::erase_if(particles,
                  [](const Particle& particle) { return particle.age >= particle.life; });

    // An endless emitter's end stays a second ahead of the clock and is never reached.
    const float end = recipe.duration < 0 ? elapsed_ + 1 : recipe.delay + recipe.duration;
    // The part of this frame in which the emitter is active, negative if there is none. With a
    // delay of 0.5, a frame from 0.4 to 0.6 counts 0.1. Zero is let through below, so a duration
    // of 0 still emits its first particle.
    const float active = std::min(elapsed_, end) - std::max(before, recipe.delay);
    if (active >= 0) {
      // Fractions carry over: 0.25 due, plus 50 a second for 0.05 seconds, makes 2.75, so two are
      // emitted and 0.75 remains.
      for (due += recipe.rate * active; due >= 1 && particles.size() < recipe.mostParticles;
           --due) {
        move(particles.emplace_back(emit(recipe, engine()->decorRandom())), recipe, 0);
      }
      // What a full emitter could not emit is dropped, or it would burst out as soon as there was
      // room.
      due = std::min(due, 1.f);
    }
    if (!particles.empty() || elapsed_ < end) isFinished = false;
  }
  // Particles change without any of the node's setters, so the frame must be asked for here, also
  // after the last one has gone.
  invalidate();
  if (!isFinished) return;
  stopAction(kStepTag);
  if (removesWhenFinished_) removeFromParent();
}

// Later emitters lie over earlier ones, and within an emitter newer particles over older ones.
void ParticleSystem::draw(Canvas& canvas, const Transform& world, Color tint) {
  for (const Emitter& emitter : emitters_) {
    for (const Particle& particle : emitter.particles) {
      drawParticle(particle, emitter.recipe, canvas, world, tint);
    }
  }
}

}  // namespace vesk
