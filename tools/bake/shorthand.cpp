/*
 * Turns the shorthand of one SVG tree into elements and attributes that a plain SVG renderer
 * knows. `expandShorthand` walks the elements once; chamfers become paths, while blurs and
 * gradients each add a definition to `defs` and point to it by a generated id. One counter numbers
 * both kinds, so their ids do not collide within a picture. `boundsOf` supplies the box that
 * chamfers and gradients are laid out in.
 */
#include "shorthand.h"

#include <fmt/core.h>

#include <map>
#include <sstream>
#include <stdexcept>

namespace vesk::bake {
namespace {

struct GradientKind {
  const char* element;
  const char* geometry;
};

// Coordinates are fractions of the painted shape's box. `down` has to set x2 to 0 because SVG's
// default is 100%, which would tilt the fade.
const std::map<std::string, GradientKind> kGradients = {
    {"down", {"linearGradient", "x2='0' y2='1'"}},
    {"right", {"linearGradient", "x2='1' y2='0'"}},
    {"diagonal", {"linearGradient", "x2='1' y2='1'"}},
    {"radial", {"radialGradient", "cx='.5' cy='.5' r='.5'"}},
    {"ball", {"radialGradient", "cx='.36' cy='.3' r='.78'"}},
};

void append(pugi::xml_node parent, const std::string& xml) {
  if (!parent.append_buffer(xml.data(), xml.size())) throw std::runtime_error("cannot read " + xml);
}

// "colour[/opacity] [offset]", …: stops without an offset are spread evenly.
std::string gradientStops(const std::string& list) {
  const auto stops = split(list, ',');
  std::string xml;
  for (std::size_t i = 0; i < stops.size(); ++i) {
    const auto words = split(stops[i], ' ');
    const auto paint = split(words.at(0), '/');
    // The place in the whole list counts, even when other stops bring their own offset. A lone
    // stop gets 0, which avoids a division by zero.
    const double even = stops.size() > 1 ? static_cast<double>(i) / (stops.size() - 1) : 0;
    xml += fmt::format("<stop offset='{}' stop-color='{}' stop-opacity='{}'/>",
                       words.size() > 1 ? words[1] : std::to_string(even), paint.at(0),
                       paint.size() > 1 ? paint[1] : "1");
  }
  return xml;
}

struct Bounds {
  double left = 0, top = 0, width = 0, height = 0;
};

// Empty for a shape whose box is not plain from its attributes.
Bounds boundsOf(pugi::xml_node shape) {
  const auto number = [&](const char* name) { return shape.attribute(name).as_double(); };
  const std::string kind = shape.name();
  if (kind == "rect") return {number("x"), number("y"), number("width"), number("height")};
  if (kind == "circle" || kind == "ellipse") {
    const double rx = number(kind == "circle" ? "r" : "rx");
    const double ry = number(kind == "circle" ? "r" : "ry");
    return {number("cx") - rx, number("cy") - ry, 2 * rx, 2 * ry};
  }
  Bounds box;
  std::istringstream(shape.attribute("box").value()) >> box.left >> box.top >> box.width >>
      box.height;
  return box;
}

void expandGradient(pugi::xml_attribute paint, const Bounds& box, pugi::xml_node defs,
                    int& nextId) {
  const std::string value = paint.value();
  const auto open = value.find('(');
  const auto kind = kGradients.find(value.substr(0, open));
  // Leaves plain colours, absent attributes and url(#…) as they are: none of them has a known
  // gradient name before a parenthesis.
  if (open == value.npos || kind == kGradients.end()) return;
  append(defs, fmt::format("<{0} id='_{1}' {2}>{3}</{0}>", kind->second.element, nextId,
                           kind->second.geometry,
                           gradientStops(value.substr(open + 1, value.rfind(')') - open - 1))));
  paint = fmt::format("url(#_{})", nextId++).c_str();
  // librsvg overestimates the box of a turned shape, which gives a fade a hard edge.
  if (box.width <= 0 || box.height <= 0) return;
  // `last_child` is the gradient appended above. The matrix maps the unit square onto the box:
  // with left 10, top 20, width 100 and height 50, `down` runs from 10, 20 to 10, 70.
  defs.last_child().append_attribute("gradientUnits") = "userSpaceOnUse";
  defs.last_child().append_attribute("gradientTransform") =
      fmt::format("matrix({} 0 0 {} {} {})", box.width, box.height, box.left, box.top).c_str();
}

// An element has a single `filter` attribute, so a second filter is refused. The region is fixed
// and wide because SVG's default one, the box plus a tenth on each side, would crop a broad blur.
void expandBlur(pugi::xml_node element, pugi::xml_node defs, int& nextId) {
  if (element.attribute("filter")) throw std::runtime_error("blur and filter on one element");
  append(defs,
         fmt::format("<filter id='_{}' filterUnits='userSpaceOnUse' x='-2000' y='-2000' "
                     "width='5000' height='5000'><feGaussianBlur stdDeviation='{}'/></filter>",
                     nextId, element.attribute("blur").value()));
  element.append_attribute("filter") = fmt::format("url(#_{})", nextId++).c_str();
}

void expandChamfer(pugi::xml_node element) {
  const auto [left, top, width, height] = boundsOf(element);
  const auto cuts = split(element.attribute("cut").value(), ' ');
  if (width <= 0 || height <= 0 || cuts.empty())
    throw std::runtime_error("a chamfer needs box=\"x y width height\" and cut");
  // Corners go clockwise from the top left and the cuts repeat: "8" cuts all four, "8 0" just the
  // first and third. A box of 0 0 100 40 cut by 8 gives M0 8L8 0H92L100 8V32L92 40H8L0 32Z.
  const auto cut = [&](std::size_t corner) { return std::stod(cuts[corner % cuts.size()]); };
  const double right = left + width, bottom = top + height;
  element.set_name("path");
  element.append_attribute("d") =
      fmt::format("M{} {}L{} {}H{}L{} {}V{}L{} {}H{}L{} {}Z", left, top + cut(0), left + cut(0),
                  top, right - cut(1), right, top + cut(1), bottom - cut(2), right - cut(2), bottom,
                  left + cut(3), left, bottom - cut(3))
          .c_str();
}

}  // namespace

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::istringstream in(text);
  for (std::string piece; std::getline(in, piece, separator);)
    if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

void expandShorthand(pugi::xml_node svg, pugi::xml_node defs) {
  int nextId = 0;
  // The node set is complete before the loop starts, so definitions added on the way are not
  // visited themselves.
  for (const auto& match : svg.select_nodes(".//*")) {
    const auto element = match.node();
    // Goes before the paints. The element is a path by then but keeps its `box` attribute, from
    // which `boundsOf` still gets the gradient's box.
    if (element.name() == std::string("chamfer")) expandChamfer(element);
    if (element.attribute("blur")) expandBlur(element, defs, nextId);
    for (const char* paint : {"fill", "stroke"})
      expandGradient(element.attribute(paint), boundsOf(element), defs, nextId);
  }
}

}  // namespace vesk::bake
