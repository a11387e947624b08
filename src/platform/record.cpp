#include "platform/record.h"

namespace vesk {
namespace {

template <class Type>
const Type* find(const Record::Fields& fields, std::string_view name) {
  const auto field = fields.find(name);
  return field == fields.end() ? nullptr : std::get_if<Type>(&field->second);
}

// A peer's text must not forge a line of the log or steer the terminal.
std::string printable(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < ' ') c = '?';
  }
  return text;
}

}  // namespace

std::optional<std::int64_t> Record::integer(std::string_view name) const {
  const auto* value = find<std::int64_t>(fields_, name);
  return value ? std::optional(*value) : std::nullopt;
}

std::optional<std::string> Record::text(std::string_view name) const {
  const auto* value = find<std::string>(fields_, name);
  return value ? std::optional(*value) : std::nullopt;
}

std::span<const Record> Record::list(std::string_view name) const {
  const auto* value = find<List>(fields_, name);
  return value ? std::span(*value) : std::span<const Record>();
}

void Record::set(std::string name, Value value) {
  fields_.insert_or_assign(std::move(name), std::move(value));
}

void Record::merge(const Record& other) {
  for (const auto& [name, value] : other.fields_) set(name, value);
}

std::string Record::tree(int indent) const {
  const std::string margin(indent, ' ');
  std::string lines = "{\n";
  for (const auto& [name, value] : fields_) {
    lines += margin + printable(name) + " = ";
    if (name == "key") {
      lines += "(hidden)";
    } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
      lines += std::to_string(*number);
    } else if (const auto* words = std::get_if<std::string>(&value)) {
      lines += '"' + printable(*words) + '"';
    } else {
      for (const Record& entry : std::get<List>(value)) lines += entry.tree(indent + 2);
    }
    lines += '\n';
  }
  return lines + margin.substr(2) + "}";
}

bool Record::operator==(const Record& other) const {
  return fields_ == other.fields_;
}

}  // namespace vesk
