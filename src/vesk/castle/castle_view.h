#pragma once

namespace vesk {

class HonorModel;
class Node;
struct Context;

// The war fortress.
Node& openCastle(const Context& context, HonorModel& honors);

}  // namespace vesk
