#include "platform/settings_store.h"

#include <nlohmann/json.hpp>

#include "base/files.h"
#include "base/log.h"

namespace vesk {

using nlohmann::json;

FileSettingsStore::FileSettingsStore(const std::filesystem::path& dataFolder, const Log& log)
    : file_(dataFolder / "settings.json"), log_(log) {
  const json stored = json::parse(readFile(file_).value_or("{}"), nullptr, false);
  if (!stored.is_object()) {
    log_.error("{} is damaged; the settings start anew", file_.string());
    return;
  }
  for (const auto& [name, value] : stored.items()) {
    if (value.is_boolean()) values_[name] = value.get<bool>();
    if (value.is_number_integer()) values_[name] = value.get<std::int64_t>();
    if (value.is_string()) values_[name] = value.get<std::string>();
  }
}

void FileSettingsStore::set(const std::string& name, Value value) {
  if (const Value* held = find(name); held && *held == value) return;
  values_[name] = std::move(value);
  json stored;
  for (const auto& entry : values_) {
    std::visit([&](const auto& held) { stored[entry.first] = held; }, entry.second);
  }
  if (!writeFile(file_, stored.dump(2, ' ', false, json::error_handler_t::replace) + "\n")) {
    log_.error("can't write {}", file_.string());
  }
}

const SettingsStore::Value* FileSettingsStore::find(const std::string& name) const {
  const auto entry = values_.find(name);
  return entry == values_.end() ? nullptr : &entry->second;
}

}  // namespace vesk
