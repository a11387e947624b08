/*
 * Finds a JSON file on the search paths, parses it, merges an optional patch file into it and
 * hands out typed values that check their own form. A DataFile owns the parsed tree and root() is
 * a view into it; elements() and members() give views of the children, each pointing back to the
 * view it came from. That chain lets fail() name the whole path to a bad value, so the file and
 * the views above must stay alive while a child is in use.
 */
#include "vesk/edit/data_file.h"

#include <fmt/core.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "base/files.h"
#include "base/search_paths.h"
#include "vesk/edit/tables.h"

namespace vesk {
namespace {

using Json = nlohmann::json;

std::string locate(const SearchPaths& paths, const std::string& name) {
  const auto file = paths.find(name);
  if (!file) throw DataError(name + ": the file is missing");
  return file->string();
}

Json parse(const std::string& file) {
  const auto contents = readFile(file);
  if (!contents) throw DataError(file + ": the file cannot be read");
  try {
    return Json::parse(*contents);
  } catch (const Json::exception& error) {
    throw DataError(file + ": " + error.what());
  }
}

// A merge patch (RFC 7396) in which an object also patches a list, by the numbers of its elements.
void merge(Json& target, Json& patch, const std::string& where) {
  if (!patch.is_object()) {
    target = std::move(patch);
    return;
  }
  if (!target.is_structured()) target = Json::object();
  for (auto& [key, value] : patch.get_ref<Json::object_t&>()) {
    if (target.is_array()) {
      // A key that is no number, such as "name", leaves 0 here and is refused below. In a list of
      // 3, "1" patches target[0] and "4" is refused, so a patch can change levels but not add one.
      std::size_t level = 0;
      std::from_chars(key.data(), key.data() + key.size(), level);
      if (level < 1 || level > target.size()) {
        throw DataError(fmt::format("{}: there is no level {}", where, key));
      }
      merge(target[level - 1], value, where);
    } else if (value.is_null()) {
      target.erase(key);
    } else {
      merge(target[key], value,
            value.is_object() ? fmt::format("{}: {}", where, key) : std::string());
    }
  }
}

}  // namespace

const std::string& DataValue::text() const {
  if (!json_->is_string()) fail("must be a text");
  return json_->get_ref<const std::string&>();
}

double DataValue::number() const {
  if (!json_->is_number()) fail("must be a number");
  return json_->get<double>();
}

Count DataValue::whole() const {
  if (!json_->is_number_integer()) fail("must be a whole number");
  const auto value = json_->get<Count>();
  // An unsigned number too large for Count turns negative in the conversion, so this test refuses
  // it too.
  if (value < 0) fail("is out of range");
  return value;
}

bool DataValue::flag() const {
  if (!json_->is_boolean()) fail("must be true or false");
  return json_->get<bool>();
}

std::vector<DataValue> DataValue::elements() const {
  if (!json_->is_array()) fail("must be a list");
  std::vector<DataValue> values;
  values.reserve(json_->size());
  for (const Json& element : *json_) {
    values.push_back({element, this, std::to_string(values.size() + 1)});
  }
  return values;
}

std::vector<DataValue> DataValue::members() const {
  if (!json_->is_object()) fail("must be an object");
  std::vector<DataValue> values;
  values.reserve(json_->size());
  for (const auto& [key, member] : json_->get_ref<const Json::object_t&>()) {
    values.push_back({member, this, key});
  }
  return values;
}

void DataValue::fail(std::string_view reason) const {
  std::string message(reason);
  // Works from the innermost key outwards: "speed: must be a number" becomes "2: speed: must be a
  // number", and the root puts the file in front.
  for (const DataValue* value = this; value; value = value->parent_) {
    message = fmt::format("{}: {}", value->key_, message);
  }
  throw DataError(message);
}

DataFile::DataFile(const SearchPaths& paths, const std::string& name,
                   const std::optional<std::string>& patchName)
    : origin_(locate(paths, name)) {
  json_ = std::make_unique<Json>(parse(origin_));
  if (!patchName) return;
  const std::string patchFile = locate(paths, *patchName);
  Json patch = parse(patchFile);
  merge(*json_, patch, patchFile);
  // A bad value may come from either file, so messages name both.
  origin_ += " with " + patchFile;
}

// Stands here because the header only forward-declares the JSON type, and deleting it needs the
// full one.
DataFile::~DataFile() = default;

}  // namespace vesk
