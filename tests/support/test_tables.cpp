/*
 * Loads the game's tables from the shipped folder, with an overlay's own folder searched first
 * where a test changes the data. The shipped tables of an edition are loaded on first use and then
 * shared by reference, while an overlay loads afresh at each call.
 */
#include "support/test_tables.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "base/files.h"
#include "base/search_paths.h"

namespace vesk::test {
namespace {

SearchPaths shippedPaths() {
  SearchPaths paths(shippedAssetsFolder());
  paths.append("src");
  return paths;
}

}  // namespace

const Tables& tables(Edition edition) {
  if (edition == Edition::Chinese) {
    static const Tables chinese = loadTables(shippedPaths(), edition);
    return chinese;
  }
  static const Tables english = loadTables(shippedPaths(), edition);
  return english;
}

DataOverlay& DataOverlay::replace(const std::string& table, const std::string& json) {
  const std::string file = table + ".json";
  // The empty texts stand ahead of the shipped ones, which belong to the old rows.
  return write("rules/" + file, json).write("text/en/" + file, "{}").write("text/zh/" + file, "{}");
}

DataOverlay& DataOverlay::patch(const std::string& table, const std::string& json) {
  const std::string name = "rules/" + table + ".json";
  // Reading through paths() finds a file this overlay already holds, so patches to one table add
  // up.
  auto rules = nlohmann::json::parse(paths().read("data/" + name).value());
  // In a merge patch null removes a key, and an array replaces the old one whole.
  rules.merge_patch(nlohmann::json::parse(json));
  return write(name, rules.dump());
}

DataOverlay& DataOverlay::write(const std::filesystem::path& name, const std::string& contents) {
  const auto file = folder_ / "data" / name;
  std::filesystem::create_directories(file.parent_path());
  if (!writeFile(file, contents)) throw std::runtime_error("cannot write " + file.string());
  return *this;
}

Tables DataOverlay::load(Edition edition) const {
  return loadTables(paths(), edition);
}

SearchPaths DataOverlay::paths() const {
  SearchPaths paths = shippedPaths();
  paths.prepend(folder());
  return paths;
}

}  // namespace vesk::test
