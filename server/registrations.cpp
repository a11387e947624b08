/*
 * Counts admissions per address, dropping all counts whenever the day differs, even for an earlier
 * one.
 */
#include "server/registrations.h"

namespace vesk::server {

bool Registrations::admit(const std::string& address, std::int64_t day) {
  if (day != day_) {
    day_ = day;
    made_.clear();
  }
  int& made = made_[address];
  if (made >= perDay_) return false;
  ++made;
  return true;
}

}  // namespace vesk::server
