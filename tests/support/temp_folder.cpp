#include "support/temp_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <set>
#include <stdexcept>

namespace vesk::test {
namespace {

std::mutex liveMutex;
std::set<std::filesystem::path> live;

}  // namespace

TempFolder::TempFolder() {
  // In memory where possible: a long game syncs its save tens of thousands of times.
  const std::filesystem::path parent =
      ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::filesystem::temp_directory_path();
  std::string name = parent / "vesk-test-XXXXXX";
  const std::scoped_lock lock(liveMutex);
  if (!::mkdtemp(name.data())) throw std::runtime_error("can't create " + name);
  path_ = name;
  live.insert(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
  const std::scoped_lock lock(liveMutex);
  live.erase(path_);
}

void TempFolder::removeAll() {
  liveMutex.lock();  // for good, so that none is made after
  for (const std::filesystem::path& folder : live) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
}

}  // namespace vesk::test
