#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vesk {

// The contents of a server message: named texts, whole numbers and lists of records.
class Record {
 public:
  using List = std::vector<Record>;
  using Value = std::variant<std::int64_t, std::string, List>;
  using Fields = std::map<std::string, Value, std::less<>>;

  Record() = default;
  Record(std::initializer_list<Fields::value_type> fields) : fields_(fields) {}

  // A field that is missing, or of another type, gives nothing.
  std::optional<std::int64_t> integer(std::string_view name) const;
  std::optional<std::string> text(std::string_view name) const;
  std::span<const Record> list(std::string_view name) const;
  const Fields& fields() const { return fields_; }

  void set(std::string name, Value value);
  // The other record's fields replace those of the same name; the rest stay.
  void merge(const Record& other);

  // For the log: one field a line, indented. The login key is never shown.
  std::string tree(int indent = 2) const;

  bool operator==(const Record& other) const;

 private:
  Fields fields_;
};

}  // namespace vesk
