/*
 * Trims rendered pictures to their visible boxes, packs them into one or more PNG pages and writes
 * a plist that tells where each frame went. Frames with equal SVG text share one Piece, which
 * `deal` assigns to a page, `pack` gives a place and `paste` copies into the sheet. The pieces
 * live in one map and are passed about as pointers, so `pack` leaves its result in them. A page
 * must be packed before it is pasted, and the frame entries come last because they read the places
 * and page numbers.
 */
#include "sheet.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <regex>
#include <stdexcept>

namespace vesk::bake {
namespace {

constexpr int kMaxSide = 4096;
constexpr int kMargin = 2;  // around each picture: its edge pixels once more, then a clear pixel
// A PNG file is read by one thread, so a sheet is cut into pages that are read side by side.
constexpr long kPagePixels = 1'200'000;

struct Piece {
  Image image;
  Box visible;
  std::filesystem::path file;  // the source
  int x = 0, y = 0;            // of the visible box in the sheet
};

// Lets each piece in turn rise as far as it can in a strip of the given width; returns what is
// used.
Box packStrip(const std::vector<Piece*>& pieces, int stripWidth) {
  // In a strip 300 wide, outer sizes of 200 x 40 and then 100 x 10 give {0: 40, 200: 0} and then
  // {0: 40, 200: 10, 300: 0}; the second piece lands at x 200, y 0.
  std::map<int, int> skyline{{0, 0}};  // from this x on, the strip is full down to this y
  Box used{0, 0, 1, 1};
  for (Piece* piece : pieces) {
    const int width = piece->visible.width + 2 * kMargin;
    const int height = piece->visible.height + 2 * kMargin;
    // For a piece wider than the strip no start is tried and y stays at 4096, so the used height
    // passes the limit and `pack` turns the strip down.
    int x = 0, y = kMaxSide;
    for (auto from = skyline.begin(); from != skyline.end(); ++from) {
      if (from->first + width > stripWidth) break;
      int rest = 0;
      // The piece can rise no further than the fullest stretch across its width. On a tie the
      // leftmost place stays, as only a smaller y replaces it.
      for (auto step = from; step != skyline.end() && step->first < from->first + width; ++step)
        rest = std::max(rest, step->second);
      if (rest < y) x = from->first, y = rest;
    }
    // Read before the erase: the steps under the piece vanish, yet the strip to its right must
    // keep the depth it had.
    const int beyond = std::prev(skyline.upper_bound(x + width))->second;
    skyline.erase(skyline.lower_bound(x), skyline.upper_bound(x + width));
    skyline[x] = y + height;
    skyline[x + width] = beyond;
    piece->x = x + kMargin;
    piece->y = y + kMargin;
    used.width = std::max(used.width, x + width);
    used.height = std::max(used.height, y + height);
  }
  return used;
}

Box pack(std::vector<Piece*> pieces, const std::string& sheetName) {
  std::vector<Piece*> bestOrder;
  // One more than a full 4096 x 4096 page, so that even such a page counts as an improvement.
  int bestWidth = 0, bestArea = kMaxSide * kMaxSide + 1;
  // The largest pieces go first; which sense of "large" packs best differs from sheet to sheet.
  for (const auto& weights : {std::pair{0, 1}, {1, 4}, {1, 1}, {4, 1}, {1, 0}}) {
    std::ranges::stable_sort(pieces, std::greater{}, [&](Piece* piece) {
      return weights.first * piece->visible.width + weights.second * piece->visible.height;
    });
    for (int width = kMaxSide; width >= 256; width -= 16) {
      const Box used = packStrip(pieces, width);
      // Once the pile is too high, narrower strips are not tried for this order.
      if (used.height > kMaxSide) break;
      if (used.width * used.height >= bestArea) continue;
      bestOrder = pieces;
      bestWidth = width;
      bestArea = used.width * used.height;
    }
  }
  if (bestWidth == 0)
    throw std::runtime_error(
        fmt::format("{0} does not fit in {1} x {1} pixels", sheetName, kMaxSide));
  // Each trial overwrote the places in the pieces, so the best one is run again to leave its own
  // there.
  return packStrip(bestOrder, bestWidth);
}

long areaOf(const Piece* piece) {
  return long{piece->visible.width + 2 * kMargin} * (piece->visible.height + 2 * kMargin);
}

// Deals the pieces to pages, a source file's together where it fits on a page, since what one file
// draws is often shown together: the largest first, each to the page that has the least so far.
std::vector<std::vector<Piece*>> deal(const std::vector<Piece*>& pieces, bool isWhole) {
  std::map<std::filesystem::path, std::vector<Piece*>> byFile;
  long total = 0;
  for (Piece* piece : pieces) {
    byFile[piece->file].push_back(piece);
    total += areaOf(piece);
  }
  // Rounded up, so 2,500,000 pixels ask for 3 pages. This is an aim and not a limit, since each
  // group goes whole to the emptiest page.
  const auto count =
      static_cast<std::size_t>(isWhole ? 1 : std::max(1L, (total + kPagePixels - 1) / kPagePixels));
  std::vector<std::pair<long, std::vector<Piece*>>> files;
  for (auto& [_, group] : byFile) {
    long area = 0;
    for (const Piece* piece : group) area += areaOf(piece);
    if (area <= kPagePixels) {
      files.emplace_back(area, std::move(group));
      continue;
    }
    for (Piece* piece : group) files.emplace_back(areaOf(piece), std::vector{piece});
  }
  std::ranges::stable_sort(files, std::greater{}, &std::pair<long, std::vector<Piece*>>::first);
  std::vector<std::vector<Piece*>> pages(count);
  std::vector<long> filled(count);
  for (auto& [area, group] : files) {
    const auto least = static_cast<std::size_t>(std::ranges::min_element(filled) - filled.begin());
    pages[least].insert(pages[least].end(), group.begin(), group.end());
    filled[least] += area;
  }
  // A single piece of 3,000,000 pixels asks for three pages but fills one. With no pieces at all
  // one empty page is put back, which packs to 1 x 1.
  std::erase_if(pages, [](const auto& page) { return page.empty(); });
  if (pages.empty()) pages.emplace_back();
  return pages;
}

void paste(const Piece& piece, Image& sheet) {
  const Box& box = piece.visible;
  // Runs one pixel past the box on each side: for a width of 10, x = -1 reads column 0 and x = 10
  // reads column 9. The box must measure at least one pixel each way, or the clamp has no valid
  // range.
  for (int y = -1; y <= box.height; ++y)
    for (int x = -1; x <= box.width; ++x)
      sheet.at(piece.x + x, piece.y + y) = piece.image.at(box.x + std::clamp(x, 0, box.width - 1),
                                                          box.y + std::clamp(y, 0, box.height - 1));
}

// A plist dict is a row of keys, each followed by its value, so the two are added together.
// Without text the value stays empty for the caller to fill.
pugi::xml_node addEntry(pugi::xml_node dict, const std::string& key, const char* type,
                        const std::string& text = "") {
  dict.append_child("key").text() = key.c_str();
  auto value = dict.append_child(type);
  if (!text.empty()) value.text() = text.c_str();
  return value;
}

// Doubled braces are fmt's escape: 3 and 4 give {3,4}.
std::string pairText(int first, int second) {
  return fmt::format("{{{},{}}}", first, second);
}

std::string boxText(int x, int y, const Box& size) {
  return fmt::format("{{{},{}}}", pairText(x, y), pairText(size.width, size.height));
}

}  // namespace

int writeSheet(const std::vector<Frame>& frames, const std::function<Image(const Frame&)>& imageOf,
               const std::filesystem::path& plist, bool isWhole) {
  // The keys view strings in `frames`, which must outlive the map. Map nodes stay put as others
  // are added, so the pointers in `pieces` and `pageOf` remain valid.
  std::map<std::string_view, Piece> pieceBySvg;
  std::vector<Piece*> pieces;
  for (const Frame& frame : frames) {
    if (pieceBySvg.contains(frame.svg)) continue;
    Image image = imageOf(frame);
    const Box visible = visibleBox(image);
    pieces.push_back(
        &pieceBySvg.emplace(frame.svg, Piece{std::move(image), visible, frame.file}).first->second);
  }
  // The pages of an earlier bake, which may have been more.
  const std::string stem = plist.stem();
  const std::regex page(stem + R"((-\d+)?\.png)");
  for (const auto& file : std::filesystem::directory_iterator(plist.parent_path())) {
    if (std::regex_match(file.path().filename().string(), page)) std::filesystem::remove(file);
  }

  pugi::xml_document document;
  document.append_child("plist").append_attribute("version") = "1.0";
  const auto root = document.document_element().append_child("dict");
  const auto list = addEntry(root, "frames", "dict");
  const auto metadata = addEntry(root, "metadata", "dict");
  auto pageList = addEntry(metadata, "pages", "array");
  std::map<const Piece*, std::size_t> pageOf;
  int area = 0;
  const std::vector<std::vector<Piece*>> pages = deal(pieces, isWhole);
  for (std::size_t page = 0; page < pages.size(); ++page) {
    const Box size = pack(pages[page], plist.filename());
    Image sheet(size.width, size.height);
    for (const Piece* piece : pages[page]) {
      paste(*piece, sheet);
      pageOf[piece] = page;
    }
    const auto png = plist.parent_path() / fmt::format("{}-{}.png", stem, page + 1);
    writePng(sheet, png);
    area += size.width * size.height;
    const auto entry = pageList.append_child("dict");
    addEntry(entry, "textureFileName", "string", png.filename());
    addEntry(entry, "size", "string", pairText(size.width, size.height));
  }
  for (const Frame& frame : frames) {
    const Piece& piece = pieceBySvg.at(frame.svg);
    const auto entry = addEntry(list, frame.name, "dict");
    // An index from 0 into the `pages` array, while file names count from 1: page 0 is NAME-1.png.
    addEntry(entry, "page", "integer", fmt::format("{}", pageOf.at(&piece)));
    addEntry(entry, "frame", "string", boxText(piece.x, piece.y, piece.visible));
    addEntry(entry, "sourceColorRect", "string",
             boxText(piece.visible.x, piece.visible.y, piece.visible));
    addEntry(entry, "sourceSize", "string", pairText(frame.width, frame.height));
    addEntry(entry, "scale", "real", fmt::format("{}", frame.scale));
    const auto& pixels = piece.image.pixels;
    if (std::ranges::all_of(pixels, [](const auto& pixel) { return pixel[3] == 255; }))
      addEntry(entry, "opaque", "integer", "1");
  }
  if (!document.save_file(plist.c_str(), " "))
    throw std::runtime_error("cannot write " + plist.string());
  return area;
}

}  // namespace vesk::bake
