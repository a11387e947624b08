/*
 * Reads SVG files written in the art dialect and makes a self-contained SVG text for each frame in
 * them. The constructor loads the palette and the shared definitions, in that order, since `load`
 * fills in palette colours. `read` then loads one file and hands its frame elements to
 * `readFrame`, which builds a new document, copies in the definitions it refers to and expands the
 * shorthand. Definitions are passed as pugixml handles, which are valid just as long as the
 * document they point into.
 */
#include "source.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "shorthand.h"

namespace vesk::bake {
namespace {

namespace fs = std::filesystem;
using Definitions = std::map<std::string, pugi::xml_node>;

// Keeps text that is only white space when it is its element's sole content, which pugixml drops
// by default.
constexpr unsigned kParse = pugi::parse_default | pugi::parse_ws_pcdata_single;

Definitions definitionsIn(pugi::xml_node root) {
  Definitions found;
  // The root counts too. When an id occurs twice in one tree, `emplace` keeps the first in
  // document order.
  for (const auto& match : root.select_nodes("descendant-or-self::*[@id]"))
    found.emplace(match.node().attribute("id").value(), match.node());
  return found;
}

std::string textOf(pugi::xml_node node) {
  std::ostringstream out;
  node.print(out, "", pugi::format_raw);
  return out.str();
}

// Searches the raw text, so references in attributes and in style rules are both found:
// fill="url(#a)" gives a, href="#b" gives b. An id used twice is listed twice.
std::vector<std::string> referencesIn(const std::string& svg) {
  std::vector<std::string> ids;
  for (const std::string opening : {"url(#", "href=\"#"}) {
    for (auto at = svg.find(opening); at != svg.npos; at = svg.find(opening, at)) {
      at += opening.size();
      ids.push_back(svg.substr(at, svg.find_first_of(")\"", at) - at));
    }
  }
  return ids;
}

// Copies into `defs` whatever `svg` refers to and does not hold, and so on for the copies.
void pullDefinitions(pugi::xml_node svg, pugi::xml_node defs, const Definitions& own,
                     const Definitions& shared) {
  std::set<std::string> held;
  for (const auto& [id, node] : definitionsIn(svg)) held.insert(id);
  auto wanted = referencesIn(textOf(svg));
  while (!wanted.empty()) {
    const std::string id = wanted.back();
    wanted.pop_back();
    // Each id is copied at most once, which also ends the loop when definitions refer to one
    // another in a circle.
    if (!held.insert(id).second) continue;
    // A file's own definition hides a shared one with the same id.
    const Definitions& home = own.contains(id) ? own : shared;
    if (!home.contains(id)) throw std::runtime_error(fmt::format("nothing has the id '{}'", id));
    for (auto& next : referencesIn(textOf(defs.append_copy(home.at(id))))) wanted.push_back(next);
  }
}

// Replaces the element by one copy for each entry of its `each` list, with {0}, {1}… filled in.
void expandEach(pugi::xml_node element) {
  const auto entries = split(element.attribute("each").value(), ' ');
  // Must go before the text is taken, or each copy would carry the list again and the loop in
  // `load` would not end.
  element.remove_attribute("each");
  // With each="a,1 b,2" the pattern <use href="#{0}" x="{1}"/> becomes two elements, for a at 1
  // and b at 2. An empty list just removes the element.
  const std::string pattern = textOf(element);
  for (const auto& entry : entries) {
    std::string text = pattern;
    int index = 0;
    for (const auto& value : split(entry, ',')) {
      const auto hole = fmt::format("{{{}}}", index++);
      // The search resumes after the inserted value, so braces inside a value are not filled in
      // again.
      for (auto at = text.find(hole); at != text.npos; at = text.find(hole, at + value.size()))
        text.replace(at, hole.size(), value);
    }
    pugi::xml_document copy;
    copy.load_string(text.c_str(), kParse);
    element.parent().insert_copy_before(copy.first_child(), element);
  }
  element.parent().remove_child(element);
}

int wholePixels(double units, double scale) {
  const double pixels = units * scale;
  // 50 units at 1.5 give 75 pixels, while 33 give 49.5 and throw. The tolerance lets through
  // rounding noise in the product. A missing size reads as 0 and fails here too.
  if (pixels < 1 || std::abs(pixels - std::round(pixels)) > 1e-6)
    throw std::runtime_error("size times scale must give whole pixels");
  return static_cast<int>(std::lround(pixels));
}

Frame readFrame(pugi::xml_node element, double defaultScale, const Definitions& own,
                const Definitions& shared) {
  Frame frame{.name = element.attribute("frame").value(),
              .scale = element.attribute("scale").as_double(defaultScale),
              .dither = element.attribute("dither").as_bool()};
  double width = 0, height = 0;
  std::istringstream(element.attribute("size").value()) >> width >> height;
  frame.width = wholePixels(width, frame.scale);
  frame.height = wholePixels(height, frame.scale);

  pugi::xml_document document;
  auto svg = document.append_child("svg");
  svg.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
  svg.append_attribute("xmlns:xlink") = "http://www.w3.org/1999/xlink";
  svg.append_attribute("width") = frame.width;
  svg.append_attribute("height") = frame.height;
  // The view box is in design units and the width and height are in pixels, so the renderer does
  // the scaling.
  svg.append_attribute("viewBox") = fmt::format("0 0 {} {}", width, height).c_str();
  svg.append_attribute("font-family") = "WenQuanYi Micro Hei";
  svg.append_attribute("color-interpolation-filters") = "sRGB";
  for (auto style : element.parent().children("style")) svg.append_copy(style);
  auto defs = svg.append_child("defs");
  svg.append_copy(element).remove_attribute("frame");  // so that twins share their pixels
  // Comes before the shorthand is expanded, so that shorthand inside the copied definitions is
  // expanded as well. The styles are already in place, so what they refer to is pulled in too.
  pullDefinitions(svg, defs, own, shared);
  expandShorthand(svg, defs);
  frame.svg = textOf(svg);
  return frame;
}

}  // namespace

// Throws nothing for a file that cannot be opened; the result is then an empty string.
std::string contentsOf(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  return text.str();
}

std::vector<fs::path> svgFilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().extension() == ".svg") files.push_back(entry.path());
  // Directory iteration has no set order; sorting keeps results the same from run to run.
  std::ranges::sort(files);
  return files;
}

SourceReader::SourceReader(const fs::path& sharedFolder) {
  for (const auto& line : split(contentsOf(sharedFolder / "palette.txt"), '\n'))
    if (const auto words = split(line, ' '); words.size() >= 2) palette_[words[0]] = words[1];
  for (const auto& file : svgFilesIn(sharedFolder)) {
    // `definitions_` holds handles into these documents, so they are kept as long as the reader.
    documents_.push_back(load(file));
    for (const auto& definition : definitionsIn(documents_.back()->document_element()))
      if (!definitions_.insert(definition).second)
        throw std::runtime_error(
            fmt::format("{}: the shared id '{}' is taken", file.string(), definition.first));
  }
}

std::unique_ptr<pugi::xml_document> SourceReader::load(const fs::path& file) const {
  std::string text = contentsOf(file);
  const auto mistake = [&](std::ptrdiff_t at, const std::string& what) {
    // Palette values come from single lines and hold no line break, so the count still fits the
    // file after replacements.
    const auto line = 1 + std::count(text.begin(), text.begin() + at, '\n');
    return std::runtime_error(fmt::format("{}:{}: {}", file.string(), line, what));
  };
  // Takes the longest run of letters and digits, so $red2 is not $red followed by 2. The search
  // resumes at the start of the inserted value, so a value may itself be a $ name.
  for (auto at = text.find('$'); at != text.npos; at = text.find('$', at)) {
    auto end = at + 1;
    while (std::isalnum(static_cast<unsigned char>(text[end]))) ++end;
    const auto name = text.substr(at + 1, end - at - 1);
    if (!palette_.contains(name)) throw mistake(at, "the palette has no $" + name);
    text.replace(at, end - at, palette_.at(name));
  }
  auto document = std::make_unique<pugi::xml_document>();
  if (const auto result = document->load_string(text.c_str(), kParse); !result)
    throw mistake(result.offset, result.description());
  // Innermost first, so that an inner list has used its own {0} before an outer one fills the rest.
  while (const auto element = document->select_node("//*[@each][not(.//*[@each])]"))
    expandEach(element.node());
  return document;
}

std::vector<Frame> SourceReader::read(const fs::path& file, double defaultScale) const {
  const auto document = load(file);
  const auto root = document->document_element();
  const auto own = definitionsIn(root);
  std::vector<Frame> frames;
  // Takes direct children of the root only. Scale is looked up on the frame, then on the root,
  // then in the caller's default.
  for (const auto& match : root.select_nodes("*[@frame]")) {
    try {
      frames.push_back(readFrame(match.node(), root.attribute("scale").as_double(defaultScale), own,
                                 definitions_));
      frames.back().file = file;
    } catch (const std::exception& error) {
      throw std::runtime_error(fmt::format("{}: {}: {}", file.string(),
                                           match.node().attribute("frame").value(), error.what()));
    }
  }
  if (frames.empty()) throw std::runtime_error(file.string() + ": holds no <g frame=…>");
  return frames;
}

}  // namespace vesk::bake
