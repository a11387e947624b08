#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "image.h"
#include "source.h"

namespace vesk::bake {

// Packs the frames into `plist` and the PNG beside it, and returns the sheet's area in pixels.
int writeSheet(const std::vector<Frame>& frames, const std::function<Image(const Frame&)>& imageOf,
               const std::filesystem::path& plist);

}  // namespace vesk::bake
