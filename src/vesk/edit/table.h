#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vesk {

// Read-only rows, found by their `id` and walked in the order of their ids.
template <class Row>
class Table {
 public:
  Table() = default;
  // `rows` are sorted by id. `name` is for the message of a failed lookup.
  Table(std::string name, std::vector<Row> rows) : name_(std::move(name)), rows_(std::move(rows)) {}

  // For an id from outside (a save, a rival's army); null when there is no such row.
  const Row* find(std::string_view id) const {
    const auto row = std::partition_point(begin(), end(), [id](const Row& r) { return r.id < id; });
    return row != end() && row->id == id ? &*row : nullptr;
  }
  bool contains(std::string_view id) const { return find(id) != nullptr; }
  // For an id that the tables or the program name; throws std::out_of_range when it is missing.
  const Row& at(std::string_view id) const {
    if (const Row* row = find(id)) return *row;
    throw std::out_of_range(name_ + " not have id: " + std::string(id));
  }

  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }
  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }

 private:
  friend struct Tables;

  std::string name_;
  std::vector<Row> rows_;
};

}  // namespace vesk
