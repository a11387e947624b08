#pragma once

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace vesk::bake {

// Rewrites <chamfer> elements, inline gradients and `blur` attributes under `svg` as plain SVG;
// the definitions that this takes are added to `defs`.
void expandShorthand(pugi::xml_node svg, pugi::xml_node defs);

// The pieces between separators, without the empty ones.
std::vector<std::string> split(const std::string& text, char separator);

}  // namespace vesk::bake
