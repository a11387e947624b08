#include "platform/wire.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace vesk::wire {
namespace {

using nlohmann::json;

json toJson(const Record& record) {
  json object = json::object();
  for (const auto& [name, value] : record.fields()) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
      object[name] = *number;
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      object[name] = *text;
    } else {
      json& list = object[name] = json::array();
      for (const Record& entry : std::get<Record::List>(value)) list.push_back(toJson(entry));
    }
  }
  return object;
}

template <class Number>
bool holds(const json& value) {
  return value.is_number_integer() &&
         (value.is_number_unsigned() ? std::in_range<Number>(value.get<std::uint64_t>())
                                     : std::in_range<Number>(value.get<std::int64_t>()));
}

// The entries of a list are flat, which bounds the depth.
std::optional<Record> toRecord(const json& object, bool mayHoldLists) {
  if (!object.is_object()) return std::nullopt;
  Record record;
  for (const auto& [name, value] : object.get_ref<const json::object_t&>()) {
    if (holds<std::int64_t>(value)) {
      record.set(name, value.get<std::int64_t>());
    } else if (value.is_string()) {
      record.set(name, value.get<std::string>());
    } else if (value.is_array() && mayHoldLists) {
      Record::List list;
      for (const json& element : value) {
        auto entry = toRecord(element, false);
        if (!entry) return std::nullopt;
        list.push_back(std::move(*entry));
      }
      record.set(name, std::move(list));
    } else {
      return std::nullopt;
    }
  }
  return record;
}

}  // namespace

std::optional<std::string> encode(const Message& message) {
  const json object{
      {"protocol", message.protocol}, {"sub", message.sub}, {"record", toJson(message.record)}};
  const std::string body = object.dump(-1, ' ', false, json::error_handler_t::replace);
  if (body.size() > kMaxBody) return std::nullopt;
  std::string frame;
  for (const int shift : {24, 16, 8, 0}) frame += static_cast<char>(body.size() >> shift);
  return frame + body;
}

std::optional<std::size_t> bodySize(const Header& header) {
  std::size_t size = 0;
  for (const unsigned char byte : header) size = size << 8 | byte;
  if (size == 0 || size > kMaxBody) return std::nullopt;
  return size;
}

std::optional<Message> decode(std::string_view body) {
  // The parser would take a zero byte for the end of the text.
  if (body.find('\0') != std::string_view::npos) return std::nullopt;
  json object = json::parse(body, nullptr, false);
  if (!object.is_object() || object.size() != 3) return std::nullopt;
  if (!holds<int>(object["protocol"]) || !holds<int>(object["sub"])) return std::nullopt;
  auto record = toRecord(object["record"], true);
  if (!record) return std::nullopt;
  return Message{object["protocol"], object["sub"], std::move(*record)};
}

}  // namespace vesk::wire
