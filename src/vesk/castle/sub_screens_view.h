#pragma once

#include <functional>

namespace vesk {

class CastleModel;
class HonorModel;
class Node;
struct Context;

// What a sub-screen needs of the fortress, which stays built beside it.
struct FortressLinks {
  std::function<void(Node& subScreen)> closeToCastle;
  std::function<void()> changed;  // a commander was appointed or an honor claimed
  std::function<void()> wizard;
};

Node& commanderUI(const Context& context, CastleModel& model, FortressLinks links);
Node& honorUI(const Context& context, HonorModel& model, FortressLinks links);

}  // namespace vesk
