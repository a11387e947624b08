#pragma once

#include <filesystem>
#include <string>

#include "support/temp_folder.h"
#include "vesk/edit/tables.h"

namespace vesk::test {

// The shipped tables, loaded once a process.
const Tables& tables(Edition edition = Edition::English);

// Data files that stand ahead of the shipped ones: `DataOverlay().replace("map2",
// R"({…})").load()`.
class DataOverlay {
 public:
  // The whole table, with its texts, for both editions.
  DataOverlay& replace(const std::string& table, const std::string& json);
  // A merge patch over the shipped rules of a table; the shipped texts still apply.
  DataOverlay& patch(const std::string& table, const std::string& json);
  // Any one file; `name` counts from data/.
  DataOverlay& write(const std::filesystem::path& name, const std::string& contents);

  // To be put first in a game's search paths.
  const std::filesystem::path& folder() const { return folder_.path(); }
  Tables load(Edition edition = Edition::English) const;

 private:
  SearchPaths paths() const;

  TempFolder folder_;
};

}  // namespace vesk::test
