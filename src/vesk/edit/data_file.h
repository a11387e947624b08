#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vesk/edit/ids.h"

namespace vesk {

class SearchPaths;

// A value in a data file. Asked for a form that it does not have, it throws a DataError that says
// where it stands. It must not outlive the value that it came from.
class DataValue {
 public:
  // Its name in its parent; in a list its number, from 1.
  const std::string& key() const { return key_; }

  const std::string& text() const;
  double number() const;
  Count whole() const;
  bool flag() const;
  std::vector<DataValue> elements() const;
  std::vector<DataValue> members() const;  // sorted by key

  [[noreturn]] void fail(std::string_view reason) const;

 private:
  friend class DataFile;
  DataValue(const nlohmann::json& json, const DataValue* parent, std::string key)
      : json_(&json), parent_(parent), key_(std::move(key)) {}

  const nlohmann::json* json_;
  const DataValue* parent_;
  std::string key_;
};

// A JSON file from the search paths, with another laid over it. Throws DataError.
class DataFile {
 public:
  DataFile(const SearchPaths& paths, const std::string& name,
           const std::optional<std::string>& patchName = std::nullopt);
  ~DataFile();

  DataValue root() const { return {*json_, nullptr, origin_}; }

 private:
  std::unique_ptr<nlohmann::json> json_;
  std::string origin_;
};

}  // namespace vesk
