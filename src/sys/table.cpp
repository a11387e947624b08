/*
 * Turns loose tables into text in two ways: a quoted written form that goes to a file, and an
 * indented tree that goes to the log. Both walk the entries in stored order and recurse into
 * nested tables. The tree remembers every table it has met, so a shared or circular one ends in
 * its path. The written form keeps no such record, so a table that contained itself would recurse
 * without end.
 */
#include "sys/table.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "base/files.h"
#include "base/log.h"

namespace vesk::loose {
namespace {

// Numbers keep at most 14 significant digits and lose trailing zeros: 40.0 gives "40" and 0.1 +
// 0.2 gives "0.3". A table gives only the word; its entries are the caller's work.
std::string textOf(const TableValue& value) {
  if (const auto* flag = std::get_if<bool>(&value.held)) return *flag ? "true" : "false";
  if (const auto* number = std::get_if<double>(&value.held)) return fmt::format("{:.14g}", *number);
  if (const auto* text = std::get_if<std::string>(&value.held)) return *text;
  return std::holds_alternative<Table>(value.held) ? "table" : "nil";
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char byte : text) {
    if (byte == '\r') {
      out += "\\r";
    } else if (byte == '\0') {
      out += "\\000";  // three digits, so that a digit after it is not read as part of it
    } else {
      // A newline stays a real newline behind the backslash, so a text of two lines also takes two
      // lines in the file.
      if (byte == '"' || byte == '\\' || byte == '\n') out += '\\';
      out += byte;
    }
  }
  return out + '"';
}

using TablePaths = std::map<const void*, std::string>;

// The caller has already written the indent of the first line, so a nested table starts right
// behind its key. With x = 40 and y = 2.5 under "pos", the lines are "+pos+x [40]" and, if another
// key follows "pos", "|   +y [2.5]".
std::string tree(const Table& table, const std::string& indent, const std::string& path,
                 TablePaths& seen) {
  std::string out;
  for (const Table::Entry& entry : table.entries()) {
    const std::string key = textOf(entry.key);
    // Compares addresses, not values, so the loop has to go over the stored entries by reference.
    const bool isLast = &entry == &table.entries().back();
    out += "+" + key;
    if (const auto* nested = std::get_if<Table>(&entry.value.held)) {
      // The shared entry list identifies a table, so copies count as the same one. A second
      // meeting leaves the first path in place. The recursion adds to the map while it holds a
      // reference to `known->second`, which works because std::map doesn't move its elements.
      const auto [known, isNew] = seen.emplace(&nested->entries(), fmt::format("{}.{}", path, key));
      const std::string deeper = indent + (isLast ? " " : "|") + std::string(key.size(), ' ');
      out += isNew ? tree(*nested, deeper, known->second, seen) : " {" + known->second + "}";
    } else {
      out += " [" + textOf(entry.value) + "]";
    }
    if (!isLast) out += "\n" + indent;
  }
  return out;
}

}  // namespace

// The list exists from the start, even when empty, so that a copy made before the first entry
// still shares the later ones.
Table::Table() : entries_(std::make_shared<std::vector<Entry>>()) {}

// Goes through `set`, so a repeated key keeps its first place and takes its last value, and an
// absent value adds nothing.
Table::Table(std::initializer_list<Entry> entries) : Table() {
  for (const auto& [key, value] : entries) set(key, value);
}

void Table::set(TableValue key, TableValue value) {
  // Keys are equal only in both kind and value: 1 and 1.0 are one key, 1 and "1" are two.
  const auto entry = std::ranges::find(*entries_, key, &Entry::key);
  const bool isAbsent = std::holds_alternative<std::monostate>(value.held);
  if (entry == entries_->end()) {
    if (!isAbsent) entries_->push_back({std::move(key), std::move(value)});
  } else if (isAbsent) {
    entries_->erase(entry);
  } else {
    entry->value = std::move(value);
  }
}

std::string serialize(const TableValue& obj) {
  if (std::holds_alternative<std::monostate>(obj.held)) return "";
  if (const auto* text = std::get_if<std::string>(&obj.held)) return quoted(*text);
  const auto* table = std::get_if<Table>(&obj.held);
  if (!table) return textOf(obj);
  std::string out = "{\n";
  // An entry "x" of 40 becomes the line `["x"]=40,`. The last entry has the comma too.
  for (const auto& [key, value] : table->entries()) {
    out += "[" + serialize(key) + "]=" + serialize(value) + ",\n";
  }
  return out + "}";
}

void SaveTable(const std::filesystem::path& path, std::string_view tbName, const Table& tb) {
  if (!writeFile(path, fmt::format("{} = \n{}", tbName, serialize(tb)))) {
    throw std::runtime_error("can't write " + path.string());
  }
}

void print_r(const Log& log, const Table& root) {
  // The root is entered beforehand, so a table that leads back to it prints " {.}" and stops
  // there.
  TablePaths seen{{&root.entries(), "."}};
  log.print("{}", tree(root, "", "", seen));
}

void SHOW(const Log& log, const TableValue& value) {
  if (const auto* table = std::get_if<Table>(&value.held)) {
    print_r(log, *table);
  } else {
    log.print("{}", textOf(value));
  }
}

}  // namespace vesk::loose
