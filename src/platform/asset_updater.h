#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace vesk {

struct UpdateEvent {
  enum class Kind {
    VersionProgress,
    ManifestProgress,
    AssetProgress,  // the share of the files that are done
    NoLocalManifest,
    ManifestNotDownloaded,
    ManifestNotParsed,
    AssetFailed,
    AlreadyUpToDate,
    Finished,
  };

  Kind kind;
  float percent = 0;
  std::string assetId;
  std::string message;  // of an error
};

// One attempt to bring the data and resources up to date (docs/updates.md). It works in the
// background, and destroying it breaks it off.
class AssetUpdater {
 public:
  virtual ~AssetUpdater() = default;

  virtual bool isLocalManifestLoaded() const = 0;
  virtual void update() = 0;
  // The oldest event that has not been taken yet.
  virtual std::optional<UpdateEvent> poll() = 0;
};

// The updater that downloads from the address in the local manifest. Its last event is
// AlreadyUpToDate, Finished or the first error.
std::unique_ptr<AssetUpdater> makeAssetUpdater(const std::filesystem::path& localManifest,
                                               const std::filesystem::path& updateFolder);

}  // namespace vesk
