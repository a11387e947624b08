/*
 * Lays frames out in rows on one page and draws them with their names, sizes and scales beneath,
 * for looking over by eye. A first pass places the cells and finds the page size, because the
 * Cairo surface needs it before drawing starts. The second pass draws picture i into cell i, so
 * frames and pngs must be in the same order.
 */
#include "preview.h"

#include <cairo.h>
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "image.h"

namespace vesk::bake {
namespace {

constexpr int kPageWidth = 1600;
constexpr int kGap = 12;
constexpr int kCaptionHeight = 30;
constexpr int kLetterWidth = 7;

void drawCell(cairo_t* canvas, const Frame& frame, const std::filesystem::path& png, Box cell) {
  // The half-pixel offset centres the line, one unit wide, on a row of pixels, so the border comes
  // out sharp.
  cairo_set_source_rgb(canvas, .08, .12, .21);
  cairo_rectangle(canvas, cell.x - .5, cell.y - .5, cell.width + 1, cell.height + 1);
  cairo_set_line_width(canvas, 1);
  cairo_stroke(canvas);

  cairo_save(canvas);
  cairo_translate(canvas, cell.x, cell.y);
  // The PNG has the frame's full pixel size, so this fits it to the cell whatever the scale and
  // zoom are.
  cairo_scale(canvas, double(cell.width) / frame.width, double(cell.height) / frame.height);
  cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
  cairo_set_source_surface(canvas, picture, 0, 0);
  cairo_paint(canvas);
  cairo_surface_destroy(picture);
  cairo_restore(canvas);

  cairo_set_source_rgb(canvas, .6, .7, .8);
  cairo_move_to(canvas, cell.x, cell.y + cell.height + 14);
  cairo_show_text(canvas, frame.name.c_str());
  cairo_move_to(canvas, cell.x, cell.y + cell.height + 27);
  const auto size = fmt::format("{:g}x{:g} @{:g}", frame.width / frame.scale,
                                frame.height / frame.scale, frame.scale);
  cairo_show_text(canvas, size.c_str());
}

}  // namespace

void writePreview(const std::vector<Frame>& frames, const std::vector<std::filesystem::path>& pngs,
                  double zoom, const std::filesystem::path& file) {
  std::vector<Box> cells;
  int x = kGap, y = kGap, pageWidth = 1, pageHeight = 0;
  for (const Frame& frame : frames) {
    // Zoom applies to the size in the game: 128 pixels at scale 2 and zoom 3 take 192.
    const int width = static_cast<int>(std::ceil(frame.width / frame.scale * zoom));
    const int height = static_cast<int>(std::ceil(frame.height / frame.scale * zoom));
    // At least 11 letters are reserved, which leaves room for the line with the size under a short
    // name: 11 * 7 + 12 = 89 pixels.
    const int letters = std::max(static_cast<int>(frame.name.size()), 11);
    const int advance = std::max(width, letters * kLetterWidth) + kGap;
    // The first cell of a row never wraps, so a picture wider than the page gets a row of its own
    // and the page grows to fit it. pageHeight already lies below the tallest cell so far.
    if (x > kGap && x + advance > kPageWidth) x = kGap, y = pageHeight;
    cells.push_back({x, y, width, height});
    x += advance;
    pageWidth = std::max(pageWidth, x);
    pageHeight = std::max(pageHeight, y + height + kCaptionHeight + kGap);
  }

  cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pageWidth, pageHeight);
  cairo_t* canvas = cairo_create(page);
  cairo_set_source_rgb(canvas, .035, .06, .125);
  cairo_paint(canvas);
  cairo_select_font_face(canvas, "WenQuanYi Micro Hei", CAIRO_FONT_SLANT_NORMAL,
                         CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(canvas, 12);
  for (std::size_t i = 0; i < frames.size(); ++i) drawCell(canvas, frames[i], pngs[i], cells[i]);
  // The status is kept until both Cairo objects are freed, so the throw below does not leak them.
  const auto status = cairo_surface_write_to_png(page, file.c_str());
  cairo_destroy(canvas);
  cairo_surface_destroy(page);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace vesk::bake
