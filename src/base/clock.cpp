#include "base/clock.h"

#include <cmath>
#include <ctime>

namespace vesk {

UnixTime SystemClock::now() const {
  return std::time(nullptr);
}

UnixTime ManualClock::now() const {
  // Sixty steps of a sixtieth make a second, whatever the rounding.
  return start_ + static_cast<UnixTime>(std::floor(passed_ + 1e-6));
}

bool isSameLocalDay(UnixTime a, UnixTime b) {
  const auto local = [](std::time_t time) {
    std::tm date{};
    localtime_r(&time, &date);
    return date;
  };
  const std::tm first = local(a);
  const std::tm second = local(b);
  return first.tm_year == second.tm_year && first.tm_yday == second.tm_yday;
}

}  // namespace vesk
