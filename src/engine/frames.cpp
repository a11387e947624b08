/*
 * Reads sprite sheets into named frames at once, but leaves their pictures unread until something
 * needs them. A page gets its texture through loadNow(), which waits for the result, or through
 * poll(), which works off the prefetched batches one at a time. Frames share the Pixels of their
 * page, so a texture that arrives or is released changes for them all. Pages asked for while
 * drawing gather in asked_ until loadAsked() reads them together.
 */
#include "engine/frames.h"

#include "base/log.h"
#include "base/parallel.h"
#include "base/search_paths.h"
#include "engine/backend.h"
#include "engine/plist.h"

namespace vesk {
namespace {

struct ReadPage {
  std::filesystem::path picture;
  Size size;
};

struct ReadSheet {
  std::vector<ReadPage> pages;
  std::vector<std::pair<SpriteFrame, std::size_t>> frames;  // with the page of each
};

// Converts a sheet's entry, measured from the top in picture pixels, to design units from the
// bottom. With a source height of 100, a kept part at 10 that is 30 high and a scale of 2, the
// content starts at (100 - 10 - 30) / 2 = 30.
std::optional<SpriteFrame> readFrame(const std::string& name, const Plist& entry, Size page) {
  const std::vector<float> at = entry["frame"].numbers();
  const std::vector<float> kept = entry["sourceColorRect"].numbers();
  const std::vector<float> whole = entry["sourceSize"].numbers();
  const float scale = entry["scale"].number(1);
  if (at.size() != 4 || kept.size() != 4 || whole.size() != 2 || scale <= 0) return std::nullopt;
  return SpriteFrame{
      .name = name,
      .size = {whole[0] / scale, whole[1] / scale},
      .content = {Vec2{kept[0], whole[1] - kept[1] - kept[3]} / scale,
                  {kept[2] / scale, kept[3] / scale}},
      .uv = {{at[0] / page.width, at[1] / page.height}, {at[2] / page.width, at[3] / page.height}},
      .isOpaque = entry["opaque"].number() == 1,
  };
}

// A sheet names its pictures in `pages`, or one in `textureFileName` and `size`.
std::optional<ReadSheet> readSheet(const std::filesystem::path& name, const SearchPaths& paths) {
  const auto file = paths.find(name);
  const auto plist = file ? Plist::read(*file) : std::nullopt;
  if (!plist) return std::nullopt;
  const Plist& metadata = (*plist)["metadata"];
  std::vector<Plist> pages;
  for (const auto& [_, page] : metadata["pages"].entries) pages.push_back(page);
  // The metadata then serves as the only page, since it carries the same two keys.
  if (pages.empty()) pages.push_back(metadata);

  ReadSheet sheet;
  for (const Plist& page : pages) {
    const std::vector<float> size = page["size"].numbers();
    // Through the search paths again: an update may bring one of the files alone.
    const auto picture = paths.find(name.parent_path() / page["textureFileName"].text);
    if (!picture || size.size() != 2 || size[0] <= 0 || size[1] <= 0) return std::nullopt;
    sheet.pages.push_back({*picture, {size[0], size[1]}});
  }
  for (const auto& [frameName, entry] : (*plist)["frames"].entries) {
    const float page = entry["page"].number(0);
    // The range is checked before the conversion, as a negative float has no valid unsigned value.
    // One bad frame rejects the whole sheet.
    if (page < 0 || page >= static_cast<float>(sheet.pages.size())) return std::nullopt;
    const auto index = static_cast<std::size_t>(page);
    auto frame = readFrame(frameName, entry, sheet.pages[index].size);
    if (!frame) return std::nullopt;
    sheet.frames.emplace_back(std::move(*frame), index);
  }
  return sheet;
}

}  // namespace

FrameCache::FrameCache(Display& display, const SearchPaths& paths, const Log& log)
    : display_(display), paths_(paths), log_(log) {}

FrameCache::~FrameCache() = default;

void FrameCache::add(const std::vector<std::string>& sheets) {
  std::vector<std::string> names = sheets;
  std::erase_if(names, [&](const auto& name) { return sheets_.contains(name); });
  std::vector<std::optional<ReadSheet>> read(names.size());
  // Each job writes only its own slot, so the reading needs no lock. The maps and the log are
  // touched afterwards, in the order of the names.
  parallelFor(names.size(), [&](std::size_t i) { read[i] = readSheet(names[i], paths_); });

  for (std::size_t i = 0; i < names.size(); ++i) {
    // A sheet that fails is not entered in sheets_, so a later call tries it again.
    if (!read[i]) {
      log_.error("can't load the sheet {}", names[i]);
      continue;
    }
    std::vector<Page*>& pages = sheets_[names[i]];
    for (const ReadPage& read_page : read[i]->pages) {
      // The page's address is kept by the callback below, by sheets_ and by the fetches, so pages_
      // must never move its elements.
      Page& page = pages_.emplace_back(Page{read_page.picture, nullptr});
      page.pixels.reset(new Pixels([this, &page] { asked_.push_back(&page); }));
      pages.push_back(&page);
    }
    for (auto& [frame, page] : read[i]->frames) {
      frame.pixels = pages[page]->pixels;
      // A frame of the same name is overwritten: the sheet added last wins.
      frames_[frame.name] = std::move(frame);
    }
  }
}

void FrameCache::load(const std::vector<std::string>& sheets) {
  add(sheets);
  std::vector<Page*> pages;
  for (const std::string& name : sheets) {
    if (const auto sheet = sheets_.find(name); sheet != sheets_.end()) {
      pages.insert(pages.end(), sheet->second.begin(), sheet->second.end());
    }
  }
  loadNow(std::move(pages));
}

void FrameCache::prefetch(const std::vector<std::string>& sheets,
                          const std::vector<std::string>& frames) {
  std::vector<Page*> pages;
  for (const std::string& name : sheets) {
    if (const auto sheet = sheets_.find(name); sheet != sheets_.end()) {
      pages.insert(pages.end(), sheet->second.begin(), sheet->second.end());
    }
  }
  for (const std::string& name : frames) {
    const SpriteFrame* frame = find(name);
    // An unknown frame, or one from loadPicture(), matches no page and is passed over.
    const auto page = std::ranges::find_if(
        pages_, [&](const Page& page) { return frame && page.pixels == frame->pixels; });
    if (page != pages_.end() && std::ranges::count(pages, &*page) == 0) pages.push_back(&*page);
  }
  wanted_.push_back(std::move(pages));
  poll();
}

void FrameCache::release(const std::string& name) {
  const auto sheet = sheets_.find(name);
  if (sheet == sheets_.end()) return;
  for (Page* page : sheet->second) {
    // The sheet and its frames stay known, and the page can be asked for again. A page that is
    // still being fetched is left alone.
    if (!isFetching(*page)) page->pixels->texture_.reset();
  }
  hasReleased_ = true;
}

// Returns true while a fetch is under way, which tells the caller to come back soon.
bool FrameCache::poll() {
  if (fetching_) {
    const bool isAllDone = fetching_->load->pump();
    for (std::size_t i = 0; i < fetching_->pages.size(); ++i) {
      // A slot is null once its page has been taken, here or by loadNow().
      if (fetching_->pages[i] && fetching_->load->isDone(i)) takeFetched(i);
    }
    if (!isAllDone) return true;
    fetching_.reset();
  }
  while (!wanted_.empty()) {
    std::vector<Page*> pages = std::move(wanted_.front());
    wanted_.pop_front();
    // Pages may have been loaded, or have failed, since they were queued. A batch with none left
    // is skipped and the next one is tried.
    std::erase_if(pages, [](const Page* page) { return !isWanting(*page); });
    if (pages.empty()) continue;
    std::vector<std::filesystem::path> files;
    for (const Page* page : pages) files.push_back(page->picture);
    fetching_ = Fetch{std::move(pages), display_.startLoading(std::move(files))};
    return true;
  }
  return false;
}

bool FrameCache::loadAsked() {
  if (asked_.empty()) return false;
  // The list is emptied before loading, so requests made from then on start a new one.
  loadNow(std::exchange(asked_, {}));
  return true;
}

bool FrameCache::isWanting(const Page& page) {
  return !page.pixels->isLoaded() && page.pixels->ask_;
}

bool FrameCache::isFetching(const Page& page) const {
  return fetching_ && std::ranges::count(fetching_->pages, &page) > 0;
}

void FrameCache::loadNow(std::vector<Page*> pages) {
  // Sorting by address brings duplicates together for unique, so a page asked for by several nodes
  // is read once.
  std::ranges::sort(pages);
  pages.erase(std::ranges::unique(pages).begin(), pages.end());
  for (Page*& page : pages) {
    // A page already on its way is taken from that fetch instead of being read a second time.
    if (!isFetching(*page)) continue;
    takeFetched(static_cast<std::size_t>(std::ranges::find(fetching_->pages, page) -
                                         fetching_->pages.begin()));
    page = nullptr;
  }
  std::erase_if(pages, [](const Page* page) { return !page || !isWanting(*page); });
  std::vector<std::filesystem::path> files;
  for (const Page* page : pages) files.push_back(page->picture);
  if (files.empty()) return;
  std::vector<LoadedPicture> pictures = display_.loadPictures(std::move(files));
  // Relies on one picture for each file, in the same order.
  for (std::size_t i = 0; i < pages.size(); ++i) give(*pages[i], std::move(pictures[i].texture));
}

void FrameCache::takeFetched(std::size_t index) {
  // Clearing the slot stops poll() from taking it again, and isFetching() no longer finds the
  // page. The others keep their indices, which the load shares.
  Page* page = std::exchange(fetching_->pages[index], nullptr);
  give(*page, fetching_->load->take(index).texture);
}

void FrameCache::give(Page& page, std::shared_ptr<Texture> texture) {
  if (!texture) {
    log_.error("can't load the picture {}", page.picture.string());
    // Without its callback the page no longer counts as wanting, so a broken picture is not read
    // again for each frame that shows it.
    page.pixels->ask_ = nullptr;
  }
  page.pixels->texture_ = std::move(texture);
}

const SpriteFrame* FrameCache::find(std::string_view name) const {
  const auto frame = frames_.find(name);
  return frame == frames_.end() ? nullptr : &frame->second;
}

// Gives a single picture as a frame that fills its whole texture, stored under the file name. It
// loads at once and belongs to no sheet, so release() does not reach it. Failures are not
// remembered, and a later call tries again.
const SpriteFrame* FrameCache::loadPicture(const std::string& file) {
  if (const SpriteFrame* known = find(file)) return known;
  const auto path = paths_.find(file);
  if (!path) return nullptr;
  auto [texture, size] = display_.loadPictures({*path}).front();
  if (!texture) return nullptr;
  return &(frames_[file] = {
               file, std::make_shared<Pixels>(std::move(texture)), size, {{}, size}, {{}, {1, 1}}});
}

}  // namespace vesk
