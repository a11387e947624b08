/*
 * Compares the shipped manifest with the one published at its address, gathers the files that
 * differ and installs them as one set. update() starts a worker that goes through attempt() and
 * gather(); its progress and its outcome travel as events through a queue under a mutex, from
 * which poll() takes one at a time. Exceptions from the work become AssetFailed events that name
 * the file in hand.
 */
#include "platform/asset_updater.h"

#include <deque>
#include <mutex>
#include <thread>

#include "base/files.h"
#include "platform/downloader.h"
#include "platform/update_folder.h"

namespace vesk {
namespace {

using enum UpdateEvent::Kind;

// A file is held in memory until it has been checked.
constexpr std::uint64_t kMaxManifestSize = 4 << 20;
constexpr std::uint64_t kMaxAssetSize = 256 << 20;

class HttpUpdater final : public AssetUpdater {
 public:
  HttpUpdater(const std::filesystem::path& localManifest, const std::filesystem::path& folder) {
    const std::string text = readFile(localManifest).value_or("");
    // When the manifest can't be parsed, folder_ stays empty, and update() then only reports
    // NoLocalManifest.
    if (auto shipped = Manifest::parse(text)) folder_.emplace(folder, std::move(*shipped), text);
  }

  bool isLocalManifestLoaded() const override { return folder_.has_value(); }

  void update() override {
    if (!folder_) {
      report({NoLocalManifest});
    } else if (address().empty()) {
      // Without an address attempt() returns right after opening the folder, so it runs on the
      // caller's thread, with a token that can't be stopped.
      run({});  // nothing to wait for
    } else {
      worker_ = std::jthread([this](const std::stop_token& stop) { run(stop); });
    }
  }

  std::optional<UpdateEvent> poll() override {
    const std::scoped_lock lock(mutex_);
    if (events_.empty()) return std::nullopt;
    UpdateEvent event = std::move(events_.front());
    events_.pop_front();
    return event;
  }

 private:
  // Uses folder_ unchecked, so call it only once update() has found that there is one.
  const std::string& address() const { return folder_->shipped().address; }
  std::string urlOf(const std::string& path) const {
    return address() + (address().ends_with('/') ? "" : "/") + path;
  }

  void report(UpdateEvent event) {
    const std::scoped_lock lock(mutex_);
    events_.push_back(std::move(event));
  }

  // An exception that left the thread's function would end the whole program.
  void run(const std::stop_token& stop) {
    try {
      report(attempt(stop));
    } catch (const std::exception& error) {
      report({.kind = AssetFailed, .assetId = inHand_, .message = error.what()});
    }
  }

  UpdateEvent attempt(const std::stop_token& stop) {
    const std::int64_t inUse = folder_->open();
    if (address().empty()) return {AlreadyUpToDate};

    Downloader downloader(stop);
    const auto fetch = [&](const std::string& name, UpdateEvent::Kind progress) {
      return downloader.fetch(urlOf("manifests/" + name), kMaxManifestSize, [&](float percent) {
        report({progress, percent});
      });
    };
    try {
      const auto version = Manifest::parseVersion(fetch("version.manifest", VersionProgress));
      if (version && *version <= inUse) return {AlreadyUpToDate};
    } catch (const Downloader::Error&) {
      // The version file only spares the download of the manifest, which says the same.
    }
    std::string text;
    try {
      text = fetch("project.manifest", ManifestProgress);
    } catch (const Downloader::Error& error) {
      return {.kind = ManifestNotDownloaded, .message = error.what()};
    }
    const auto remote = Manifest::parse(text);
    if (!remote) return {.kind = ManifestNotParsed, .message = "not a manifest"};
    // Decides even when the version file was missing or unreadable. With version 7 in use, a
    // manifest of 7 or 6 ends here and one of 8 goes on.
    if (remote->version <= inUse) return {AlreadyUpToDate};

    // The difference is taken from the shipped manifest, not from the version in use, so it also
    // lists files that an earlier update changed; gather() asks reuse() about each before
    // downloading.
    const Manifest::Assets files = remote->changedFrom(folder_->shipped());
    gather(files, downloader);
    // Otherwise a failing install() would be blamed on the last file gathered.
    inHand_ = kWholeUpdate;
    folder_->install(files, text);
    return {Finished};
  }

  void gather(const Manifest::Assets& files, Downloader& downloader) {
    // All entries are checked before the first download, so one bad path at the end costs no
    // traffic.
    for (const auto& [path, asset] : files) {
      inHand_ = path;
      if (!isUpdatablePath(path)) throw std::runtime_error("not a data or resource path");
      if (asset.size > kMaxAssetSize) throw std::runtime_error("too large");
    }
    report({AssetProgress, 0});
    std::size_t done = 0;
    for (const auto& [path, asset] : files) {
      inHand_ = path;
      if (!folder_->reuse(path, asset)) {
        // The declared size is the limit, so a longer file is broken off during the transfer.
        const std::string contents = downloader.fetch(urlOf(path), asset.size);
        if (!asset.matches(contents)) throw std::runtime_error("wrong size or SHA-256");
        folder_->gather(path, contents);
      }
      // Counts files, not bytes: the first of three gives 33.3. With no files the loop is skipped,
      // so nothing is divided by zero.
      report({AssetProgress, static_cast<float>(100.0 * ++done / files.size())});
    }
  }

  static constexpr const char* kWholeUpdate = "upd";

  std::optional<UpdateFolder> folder_;
  // Used only within run(), hence without the mutex.
  std::string inHand_ = kWholeUpdate;  // what an error is reported about
  std::mutex mutex_;
  std::deque<UpdateEvent> events_;
  std::jthread worker_;  // last, so that it has ended before the rest goes
};

}  // namespace

std::unique_ptr<AssetUpdater> makeAssetUpdater(const std::filesystem::path& localManifest,
                                               const std::filesystem::path& updateFolder) {
  return std::make_unique<HttpUpdater>(localManifest, updateFolder);
}

}  // namespace vesk
