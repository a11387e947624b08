#pragma once

#include <filesystem>
#include <vector>

#include "source.h"

namespace vesk::bake {

// A contact sheet: each frame on navy inside its outline, over its name and size, at `zoom` pixels
// per design unit.
void writePreview(const std::vector<Frame>& frames, const std::vector<std::filesystem::path>& pngs,
                  double zoom, const std::filesystem::path& file);

}  // namespace vesk::bake
