/*
 * Declares the call that opens the hub and gives its root.
 */
#pragma once

namespace vesk {

class City;
class Node;
struct Context;

Node& openHub(const Context& context, City& city);

}  // namespace vesk
