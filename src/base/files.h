#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

std::optional<std::string> readFile(const std::filesystem::path& file);

// Replaces the file whole or not at all, also when the power fails. Only its owner may read it.
[[nodiscard]] bool writeFile(const std::filesystem::path& file, std::string_view contents);

// build/assets, found from the running program in build/bin.
std::filesystem::path shippedAssetsFolder();

}  // namespace vesk
