#include "engine/headless.h"

#include "base/files.h"

namespace vesk {

bool BlindDisplay::savePng(const Image&, const std::filesystem::path& file) const {
  return writeFile(file, "");
}

}  // namespace vesk
