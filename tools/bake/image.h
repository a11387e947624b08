#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace vesk::bake {

struct Frame;

struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};

// Red, green, blue and straight alpha; rows from the top.
struct Image {
  using Pixel = std::array<std::uint8_t, 4>;

  Image(int width, int height) : width(width), height(height), pixels(width * height) {}

  Pixel& at(int x, int y) { return pixels[y * width + x]; }
  const Pixel& at(int x, int y) const { return pixels[y * width + x]; }

  int width;
  int height;
  std::vector<Pixel> pixels;
};

Image render(const Frame& frame);

// What is not transparent, and one pixel around it so that filtering fades the edge out.
Box visibleBox(const Image& image);

Image readPng(const std::filesystem::path& file);
void writePng(const Image& image, const std::filesystem::path& file);

}  // namespace vesk::bake
