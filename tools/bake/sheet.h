#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "image.h"
#include "source.h"

namespace vesk::bake {

// Packs the frames into `plist` and the PNG pages beside it, `NAME-1.png` on, and returns their
// area in pixels. A whole sheet has one page, so that what is drawn of it can be one batch.
int writeSheet(const std::vector<Frame>& frames, const std::function<Image(const Frame&)>& imageOf,
               const std::filesystem::path& plist, bool isWhole);

}  // namespace vesk::bake
