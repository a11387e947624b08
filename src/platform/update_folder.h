#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/manifest.h"

namespace vesk {

// The folder "upd": the files in which the installed update differs from the shipped assets. A new
// update is gathered in a folder beside it and renamed into its place, so "upd" never holds a mix.
// Everything here throws std::runtime_error when the disk refuses.
class UpdateFolder {
 public:
  UpdateFolder(const std::filesystem::path& folder, Manifest shipped, std::string_view shippedText);

  const Manifest& shipped() const { return shipped_; }
  // The version in use. An update that lacks a file, or that was laid over other shipped assets
  // than today's, is thrown away.
  std::int64_t open();

  // Whether the file is gathered: by an attempt that broke off, or now, from the installed update.
  bool reuse(const std::string& path, const Manifest::Asset& asset);
  void gather(const std::string& path, std::string_view contents);
  // Puts the gathered `files` in use.
  void install(const Manifest::Assets& files, std::string_view manifestText);

 private:
  void retire();

  std::filesystem::path folder_, next_, old_;
  Manifest shipped_;
  std::string shippedHash_;
};

}  // namespace vesk
