/*
 * Turns an SVG frame into pixels the game can filter, and moves pictures to and from PNG files.
 * Rendering goes through Cairo's premultiplied format, is converted to straight alpha, and ends by
 * giving clear pixels a neighbour's colour. Failures in librsvg or libpng leave as a
 * std::runtime_error that names the file.
 */
#include "image.h"

#include <librsvg/rsvg.h>
#include <png.h>

#include <algorithm>
#include <memory>
#include <random>
#include <stdexcept>

#include "source.h"

namespace vesk::bake {
namespace {

// Cairo's pixels: premultiplied, alpha in the top byte.
std::vector<std::uint32_t> rasterise(const Frame& frame) {
  // Starts out as zeros, which is a clear canvas. It is declared before the surface that draws
  // into it, so it is also destroyed after it.
  std::vector<std::uint32_t> pixels(frame.width * frame.height);
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                          CAIRO_FORMAT_ARGB32, frame.width, frame.height,
                                          frame.width * 4),
      cairo_surface_destroy);
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> canvas(cairo_create(surface.get()),
                                                                  cairo_destroy);
  GError* error = nullptr;
  const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> svg(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(frame.svg.data()), frame.svg.size(),
                                &error),
      g_object_unref);
  const RsvgRectangle viewport{0, 0, double(frame.width), double(frame.height)};
  if (!svg || !rsvg_handle_render_document(svg.get(), canvas.get(), &viewport, &error)) {
    const std::string reason = error->message;
    g_error_free(error);
    throw std::runtime_error(frame.file.string() + ": " + frame.name + ": " + reason);
  }
  // Cairo may hold back drawing, so it must be flushed before the memory is read directly.
  cairo_surface_flush(surface.get());
  return pixels;
}

// A clear pixel takes the colour of its most opaque neighbour, or filtering would darken the edge.
void bleed(Image& image) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.at(x, y)[3] != 0) continue;
      Image::Pixel best{};
      for (int v = std::max(y - 1, 0); v <= std::min(y + 1, image.height - 1); ++v)
        for (int u = std::max(x - 1, 0); u <= std::min(x + 1, image.width - 1); ++u)
          if (image.at(u, v)[3] > best[3]) best = image.at(u, v);
      // Alpha stays 0, so a pixel filled here is never taken as the source for the next one, and
      // working in place spreads colour by one pixel only.
      image.at(x, y) = {best[0], best[1], best[2], 0};
    }
  }
}

}  // namespace

Image render(const Frame& frame) {
  const auto source = rasterise(frame);
  Image image(frame.width, frame.height);
  // The default seed makes the grain the same at every run, so equal input gives equal pictures.
  std::minstd_rand noise;
  for (std::size_t i = 0; i < source.size(); ++i) {
    const int alpha = static_cast<int>(source[i] >> 24);
    // Skipped because the division below needs an alpha above zero; bleed colours these pixels
    // later.
    if (alpha == 0) continue;
    // One value of -1, 0 or 1 serves all three channels, so the grain changes brightness rather
    // than tint.
    const int grain = frame.dither ? static_cast<int>(noise() % 3) - 1 : 0;
    for (int channel = 0; channel < 3; ++channel) {
      const int value = static_cast<int>(source[i] >> (16 - 8 * channel) & 255);
      // Undoes the premultiplication with rounding: a value of 64 at alpha 128 gives (16320 + 64)
      // / 128 = 128. The clamp is for the grain, which could push 255 to 256.
      image.pixels[i][channel] = std::clamp((value * 255 + alpha / 2) / alpha + grain, 0, 255);
    }
    image.pixels[i][3] = alpha;
  }
  bleed(image);
  return image;
}

Box visibleBox(const Image& image) {
  // The edges start inside out, so a fully clear image leaves right at 0 and ends as the 1x1 box.
  // Right and bottom are exclusive: a lone pixel at x 5 in a row of 10 gives left 4 and right 7, a
  // width of 3.
  int left = image.width, top = image.height, right = 0, bottom = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.at(x, y)[3] == 0) continue;
      left = std::min(left, std::max(x - 1, 0));
      top = std::min(top, std::max(y - 1, 0));
      right = std::max(right, std::min(x + 2, image.width));
      bottom = std::max(bottom, std::min(y + 2, image.height));
    }
  }
  return right > left ? Box{left, top, right - left, bottom - top} : Box{0, 0, 1, 1};
}

Image readPng(const std::filesystem::path& file) {
  png_image png{.version = PNG_IMAGE_VERSION};
  if (png_image_begin_read_from_file(&png, file.c_str())) {
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    // The buffer fits because both the format and Pixel take four bytes. If either stage fails,
    // control falls through to the throw, where png.message holds the reason.
    if (png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) return image;
  }
  throw std::runtime_error(file.string() + ": " + png.message);
}

void writePng(const Image& image, const std::filesystem::path& file) {
  png_image png{.version = PNG_IMAGE_VERSION,
                .width = static_cast<png_uint_32>(image.width),
                .height = static_cast<png_uint_32>(image.height),
                .format = PNG_FORMAT_RGBA,
                .flags = PNG_IMAGE_FLAG_FAST};
  // An interrupted build must not leave half a picture under a good name.
  const auto draft = file.string() + ".new";
  if (!png_image_write_to_file(&png, draft.c_str(), 0, image.pixels.data(), 0, nullptr))
    throw std::runtime_error(file.string() + ": " + png.message);
  // Reached only after a complete write. The draft lies in the same folder, so the rename replaces
  // the old picture in one step.
  std::filesystem::rename(draft, file);
}

}  // namespace vesk::bake
