/*
 * Plays the animations of one battle picture: resting, attacking, being hit and dying. Each starts
 * through begin, which stops the previous one and restores the picture, and attack and hit end by
 * calling Stay. The actions capture the actor, so it must outlive them.
 */
#include "vesk/battle/actor_view.h"

#include "base/random.h"

namespace vesk {

Actor::Actor(Node& picture, Random& random)
    : picture_(picture), random_(random), home_(picture.position()) {
  Stay();
}

// An interrupted attack may leave the picture enlarged and faded, and a shake leaves it off its
// place.
bool Actor::begin() {
  picture_.stopAllActions();
  picture_.setScale(1);
  picture_.setPosition(home_);
  picture_.setOpacity(255);
  return !isStill_;
}

void Actor::Stay() {
  if (!begin()) return;
  picture_.runAction(act::repeatForever(act::sequence({act::fadeTo(0.5, 200), act::fadeIn(0.5)})));
}

void Actor::Attack() {
  if (!begin()) return;
  picture_.runAction(act::sequence(
      {act::spawn({act::fadeOut(0.2), act::scaleTo(0.2, 2)}), act::call([this] { Stay(); })}));
}

void Actor::Beating() {
  if (!begin()) return;
  // The second factor is -1 or 1, so 3 with a 0 gives -3.
  const auto offset = [this] { return random_.between(1, 5) * (random_.between(0, 1) * 2 - 1); };
  std::vector<Action> steps;
  steps.reserve(6);
  for (int shake = 0; shake < 5; ++shake) {
    // Measured from home_, so the shakes do not add up.
    steps.push_back(act::moveTo(0.1, home_ + Vec2{offset(), offset()}));
  }
  steps.push_back(act::call([this] { Stay(); }));
  picture_.runAction(act::sequence(std::move(steps)));
}

void Actor::Dead() {
  // The result is ignored: a still actor fades out too.
  begin();
  picture_.runAction(act::fadeOut(0.5));
}

}  // namespace vesk
