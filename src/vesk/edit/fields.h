/*
 * Fills typed values from DataValues, choosing a Reader by the type at compile time. read() is the
 * way in: the general Reader converts texts, flags, numbers and kinds directly and treats other
 * types as records, while the specialisations build lists, maps, sets and tables from the children
 * of the data. For a record it wraps the data in a Fields, lets readFields take the members by
 * name and then calls finish(), which fails if one is left over.
 */
#pragma once

#include <algorithm>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "vesk/edit/data_file.h"
#include "vesk/edit/kinds.h"
#include "vesk/edit/table.h"

// How the loader fills a typed value from a data file. A record needs only a function
// `readFields(Fields&, Record&)` that names its fields.
namespace vesk::loading {

template <class Value>
struct Reader;

template <class Value>
void read(const DataValue& data, Value& value) {
  Reader<Value>::read(data, value);
}

// The members of one record. Each must be taken, so that a misspelt one cannot go unnoticed.
class Fields {
 public:
  // The members point back to `record`, and so does record_, so the record must outlive this
  // object.
  explicit Fields(const DataValue& record) : record_(record), left_(record.members()) {}

  // Texts, lists and tables may be left out; numbers, flags and kinds may not.
  template <class Value>
  void operator()(std::string_view key, Value& value) {
    // Having empty() is what marks a type as one that may be left out; it then keeps the value it
    // had.
    if constexpr (requires { value.empty(); }) {
      optional(key, value);
    } else {
      required(key, value);
    }
  }
  template <class Value>
  void required(std::string_view key, Value& value) {
    if (!optional(key, value)) fail(std::string(key) + " is missing");
  }
  template <class Value>
  bool optional(std::string_view key, Value& value) {
    const auto member = std::ranges::find(left_, key, &DataValue::key);
    if (member == left_.end()) return false;
    read(*member, value);
    // Moves the taken member to the end to drop it cheaply. The order of left_ is lost, which
    // lookups by name do not need.
    std::swap(*member, left_.back());
    left_.pop_back();
    return true;
  }
  void finish() const {
    if (!left_.empty()) left_.front().fail("there is no such field");
  }
  [[noreturn]] void fail(std::string_view reason) const { record_.fail(reason); }

 private:
  const DataValue& record_;
  std::vector<DataValue> left_;
};

template <class Kind>
Kind kindAt(const DataValue& data, const std::string& name) {
  const auto kind = kindNamed<Kind>(name);
  if (!kind) data.fail("there is no kind \"" + name + '"');
  return *kind;
}

template <class Value>
struct Reader {
  static void read(const DataValue& data, Value& value) {
    if constexpr (std::same_as<Value, std::string>) {
      value = data.text();
    } else if constexpr (std::same_as<Value, bool>) {
      // Must come before the integral case, since bool is integral too and std::in_range does not
      // accept it.
      value = data.flag();
    } else if constexpr (std::integral<Value>) {
      // whole() has already refused negatives; this stops a value such as 3000000000 from being
      // cut down to fit a 32-bit int.
      if (!std::in_range<Value>(data.whole())) data.fail("is out of range");
      value = static_cast<Value>(data.whole());
    } else if constexpr (std::floating_point<Value>) {
      value = static_cast<Value>(data.number());
    } else if constexpr (std::is_enum_v<Value>) {
      value = kindAt<Value>(data, data.text());
    } else {
      Fields fields(data);
      // Found through the namespace of Fields when the template is instantiated, so overloads may
      // be declared after this header.
      readFields(fields, value);
      fields.finish();
    }
  }
};

template <class Value>
struct Reader<std::vector<Value>> {
  static void read(const DataValue& data, std::vector<Value>& list) {
    for (const DataValue& element : data.elements()) loading::read(element, list.emplace_back());
  }
};

template <class Value>
struct Reader<IdMap<Value>> {
  static void read(const DataValue& data, IdMap<Value>& map) {
    for (const DataValue& member : data.members()) loading::read(member, map[member.key()]);
  }
};

template <>
struct Reader<IdSet> {
  // Membership is by key alone: {"a": 1, "b": 0} gives both a and b.
  static void read(const DataValue& data, IdSet& set) {
    for (const DataValue& member : data.members()) set.insert(member.key());
  }
};

template <class Row>
Table<Row> readTable(const DataValue& data, std::string name) {
  const auto members = data.members();
  std::vector<Row> rows;
  rows.reserve(members.size());
  for (const DataValue& member : members) {
    // The id comes from the key and not from a field. Rows follow the text order of the keys, so
    // "10" stands before "2".
    rows.emplace_back().id = member.key();
    read(member, rows.back());
  }
  return {std::move(name), std::move(rows)};
}

template <class Row>
struct Reader<Table<Row>> {
  static void read(const DataValue& data, Table<Row>& table) {
    table = readTable<Row>(data, data.key());
  }
};

}  // namespace vesk::loading
