// Bakes art/ into the game's pictures (docs/art.md).
#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <future>
#include <set>
#include <thread>

#include "preview.h"
#include "sheet.h"

namespace vesk::bake {
namespace {

namespace fs = std::filesystem;

constexpr auto kUsage =
    "usage: vesk-bake ART CACHE sheets OUT_FOLDER SHEET[:whole]...\n"
    "       vesk-bake ART CACHE preview OUT.png ZOOM FILE_OR_FOLDER...\n";

// Folders of art/ whose frames become files of their own, and where those go.
const std::map<std::string, fs::path> kLooseFolders = {{"loose", "."}, {"particle", "particle"}};

// Workers draw indices from one shared counter, so a slow job does not hold up the rest. An
// exception from a job comes out of get(); the futures still left then wait for their threads when
// destroyed, so the counter and the job outlive every worker.
void inParallel(std::size_t count, const std::function<void(std::size_t)>& job) {
  std::atomic<std::size_t> next = 0;
  std::vector<std::future<void>> workers;
  // hardware_concurrency may return 0 when it cannot tell, hence the minimum of one.
  for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
    workers.push_back(std::async(std::launch::async, [&] {
      for (auto index = next++; index < count; index = next++) job(index);
    }));
  }
  for (auto& worker : workers) worker.get();
}

// Work is remembered under a hash of what it was made from, this program included.
class Cache {
 public:
  // The running executable is hashed once and mixed into every entry name, so a rebuilt program
  // that differs finds none of its old entries and bakes afresh.
  explicit Cache(fs::path folder)
      : folder_(std::move(folder)), program_(hash(contentsOf("/proc/self/exe"))) {
    fs::create_directories(folder_);
  }

  fs::path entryFor(const std::string& source) const {
    return folder_ / fmt::format("{:016x}", hash(source) ^ program_);
  }

  void renderMissing(const std::vector<Frame>& frames) const {
    std::vector<const Frame*> missing;
    std::set<fs::path> seen;
    // Frames with the same SVG share one entry. Listing it twice would let two workers write the
    // same draft file at once.
    for (const Frame& frame : frames)
      if (const auto png = entryFor(frame.svg); seen.insert(png).second && !fs::exists(png))
        missing.push_back(&frame);
    // The largest pictures go first, so that a long job is not left to run alone at the end.
    std::ranges::sort(missing, std::greater{}, [](auto* f) { return f->width * f->height; });
    inParallel(missing.size(),
               [&](std::size_t i) { writePng(render(*missing[i]), entryFor(missing[i]->svg)); });
  }

  // Deletes whatever is not listed, abandoned drafts included, so the caller must pass every entry
  // it still needs, as entryFor spells it.
  void keepOnly(const std::set<fs::path>& entries) const {
    for (const auto& entry : fs::directory_iterator(folder_))
      if (!entries.contains(entry.path())) fs::remove(entry.path());
  }

 private:
  static std::size_t hash(const std::string& text) { return std::hash<std::string>{}(text); }

  fs::path folder_;
  std::size_t program_;
};

std::vector<Frame> readFrames(const SourceReader& reader, const fs::path& fileOrFolder) {
  std::vector<Frame> frames;
  const bool isFile = fs::is_regular_file(fileOrFolder);
  for (const auto& file : isFile ? std::vector{fileOrFolder} : svgFilesIn(fileOrFolder)) {
    // A loose picture cannot tell its scale, so it is baked at 1x.
    const bool loose = kLooseFolders.contains(file.parent_path().filename());
    for (auto& frame : reader.read(file, loose ? 1 : 2)) frames.push_back(std::move(frame));
  }
  return frames;
}

// Names must be unique across all sheets and loose folders together. The map keeps the first file
// that used a name, so the message can give both places.
void refuseDuplicates(const std::vector<Frame>& frames) {
  std::map<std::string, fs::path> homes;
  for (const Frame& frame : frames)
    if (const auto [first, isNew] = homes.emplace(frame.name, frame.file); !isNew)
      throw std::runtime_error(fmt::format("{}: the frame {} is also in {}", frame.file.string(),
                                           frame.name, first->second.string()));
}

void bakeSheets(const fs::path& art, const Cache& cache, const fs::path& out,
                std::vector<std::string> sheets) {
  std::vector<bool> isWhole;
  for (std::string& sheet : sheets) {
    isWhole.push_back(sheet.ends_with(":whole"));
    // Cuts the six characters of ":whole", so "ui:whole" becomes "ui". The list itself is changed,
    // since the bare name is the folder and file name from here on.
    if (isWhole.back()) sheet.resize(sheet.size() - 6);
  }
  const SourceReader reader(art / "shared");
  std::map<std::string, std::vector<Frame>> framesByFolder;
  // Indexing creates the empty entries that the loop below fills. A folder asked for twice is thus
  // read once, and its frames are not taken for duplicates.
  for (const auto& sheet : sheets) framesByFolder[sheet];
  for (const auto& [folder, target] : kLooseFolders) framesByFolder[folder];
  std::vector<Frame> all;
  for (auto& [folder, frames] : framesByFolder) {
    frames = readFrames(reader, art / folder);
    all.insert(all.end(), frames.begin(), frames.end());
  }
  refuseDuplicates(all);
  // Must come before the copying and the sheets, which both read the finished pictures from the
  // cache.
  cache.renderMissing(all);

  for (const auto& [folder, target] : kLooseFolders) {
    fs::create_directories(out / target);
    for (const Frame& frame : framesByFolder.at(folder))
      fs::copy_file(cache.entryFor(frame.svg), out / target / frame.name,
                    fs::copy_options::overwrite_existing);
  }

  std::vector<fs::path> stamps(sheets.size());
  // The workers only read the map and isWhole, and each writes its own element of stamps, so no
  // lock is needed.
  inParallel(sheets.size(), [&](std::size_t i) {
    const auto& frames = framesByFolder.at(sheets[i]);
    const auto plist = out / (sheets[i] + ".plist");
    std::string source = isWhole[i] ? "whole" : "";
    for (const Frame& frame : frames) source += frame.name + frame.svg;
    const auto stampText = cache.entryFor(source).string();
    // The stamp is found by the plist's path and holds the entry name made from the sheet's
    // content. A change to a frame's name or SVG, to the whole mark or to this program alters that
    // text and has the sheet written again.
    stamps[i] = cache.entryFor(plist);
    if (contentsOf(stamps[i]) == stampText && fs::exists(plist) &&
        fs::exists(out / (sheets[i] + "-1.png")))
      return;
    // The old stamp goes before the writing starts and the new one comes after it. A run broken
    // off in between leaves no stamp that vouches for a half-written sheet.
    fs::remove(stamps[i]);
    const int area = writeSheet(
        frames, [&](const Frame& frame) { return readPng(cache.entryFor(frame.svg)); }, plist,
        isWhole[i]);
    std::ofstream(stamps[i]) << stampText;
    fmt::print("{}: {} frames, {:.2f} Mpx\n", sheets[i], frames.size(), area / 1e6);
  });

  // The stamps live in the same folder as the pictures, so they have to be listed too, or every
  // sheet would be written again next time.
  std::set<fs::path> used(stamps.begin(), stamps.end());
  for (const Frame& frame : all) used.insert(cache.entryFor(frame.svg));
  cache.keepOnly(used);
}

// Unlike bakeSheets, this leaves the other cache entries in place, as it sees only some of the
// frames. The sources are used as given, not looked up under art.
void preview(const fs::path& art, const Cache& cache, const fs::path& out, double zoom,
             const std::vector<std::string>& sources) {
  const SourceReader reader(art / "shared");
  std::vector<Frame> frames;
  for (const auto& source : sources)
    for (auto& frame : readFrames(reader, source)) frames.push_back(std::move(frame));
  if (frames.empty()) throw std::runtime_error("no SVG file there");
  cache.renderMissing(frames);
  std::vector<fs::path> pngs;
  pngs.reserve(frames.size());
  // Built in the order of the frames, because writePreview pairs the two lists by index.
  for (const Frame& frame : frames) pngs.push_back(cache.entryFor(frame.svg));
  writePreview(frames, pngs, zoom, out);
}

}  // namespace
}  // namespace vesk::bake

// The try covers the whole body, so a failure anywhere, a ZOOM that is not a number included,
// prints its message and returns 1. Wrong usage returns 2.
int main(int argc, char** argv) try {
  using namespace vesk::bake;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 5 && args[2] == "sheets") {
    bakeSheets(args[0], Cache(args[1]), args[3], {args.begin() + 4, args.end()});
  } else if (args.size() >= 6 && args[2] == "preview") {
    preview(args[0], Cache(args[1]), args[3], std::stod(args[4]), {args.begin() + 5, args.end()});
  } else {
    fmt::print(stderr, kUsage);
    return 2;
  }
  return 0;
} catch (const std::exception& error) {
  fmt::print(stderr, "{}\n", error.what());
  return 1;
}
