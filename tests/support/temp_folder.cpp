#include "support/temp_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace vesk::test {

TempFolder::TempFolder() {
  // In memory where possible: a long game syncs its save tens of thousands of times.
  const std::filesystem::path parent =
      ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::filesystem::temp_directory_path();
  std::string name = parent / "vesk-test-XXXXXX";
  if (!::mkdtemp(name.data())) throw std::runtime_error("can't create " + name);
  path_ = name;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace vesk::test
