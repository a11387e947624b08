#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace vesk {

class Log;

// Named values that outlive the game. Nothing secret belongs here.
class SettingsStore {
 public:
  using Value = std::variant<bool, std::int64_t, std::string>;

  virtual ~SettingsStore() = default;

  // Stored at once. A write that fails is logged; the value still holds for this run.
  virtual void set(const std::string& name, Value value) = 0;

  // The fallback stands in for a value that is absent or of another type.
  template <class T>
  T get(const std::string& name, T fallback = {}) const {
    const T* value = std::get_if<T>(find(name));
    return value ? *value : fallback;
  }

 private:
  virtual const Value* find(const std::string& name) const = 0;
};

// "settings.json" in the data folder.
class FileSettingsStore final : public SettingsStore {
 public:
  FileSettingsStore(const std::filesystem::path& dataFolder, const Log& log);

  void set(const std::string& name, Value value) override;

 private:
  const Value* find(const std::string& name) const override;

  std::filesystem::path file_;
  const Log& log_;
  std::map<std::string, Value> values_;
};

}  // namespace vesk
