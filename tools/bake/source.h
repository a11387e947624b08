#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace vesk::bake {

// One picture, ready to render.
struct Frame {
  std::string name;
  std::filesystem::path file;
  int width = 0;  // pixels
  int height = 0;
  double scale = 1;  // pixels per design unit
  bool dither = false;
  std::string svg;  // plain SVG that holds just the definitions that the picture uses
};

// Turns the art dialect (docs/art.md) into plain SVG. Throws std::runtime_error on a mistake.
class SourceReader {
 public:
  explicit SourceReader(const std::filesystem::path& sharedFolder);

  std::vector<Frame> read(const std::filesystem::path& file, double defaultScale) const;

 private:
  std::unique_ptr<pugi::xml_document> load(const std::filesystem::path& file) const;

  std::map<std::string, std::string> palette_;
  std::vector<std::unique_ptr<pugi::xml_document>> documents_;
  std::map<std::string, pugi::xml_node> definitions_;
};

std::string contentsOf(const std::filesystem::path& file);

// The SVG files under a folder, in the order of their names; none when there is no such folder.
std::vector<std::filesystem::path> svgFilesIn(const std::filesystem::path& folder);

}  // namespace vesk::bake
