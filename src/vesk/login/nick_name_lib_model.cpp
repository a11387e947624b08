/*
 * Keeps one column of the name table, in the file's order and with duplicates left in.
 */
#include "vesk/login/nick_name_lib_model.h"

#include "vesk/edit/data_file.h"

namespace vesk {

std::vector<std::string> loadNickNameLib(const SearchPaths& paths, Edition edition) {
  const DataFile file(paths, "data/nickNameLib.json");
  const DataValue rows = file.root();
  std::vector<std::string> names;
  for (const DataValue& row : rows.elements()) {
    const auto forms = row.elements();
    // Checked for each row, so one bad row fails the whole load and no partial list comes back.
    if (forms.size() != 2) row.fail("expected an English and a Chinese name");
    names.push_back(forms[edition == Edition::Chinese ? 1 : 0].text());
  }
  if (names.empty()) rows.fail("expected at least one name");
  return names;
}

}  // namespace vesk
