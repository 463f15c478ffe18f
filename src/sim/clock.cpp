#include "sim/clock.h"

#include <ctime>

namespace vel::sim {

namespace {

// The local date and time now in a strftime format.
std::string LocalNowText(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[40];
  const std::size_t n = std::strftime(text, sizeof text, format, &tm);
  return std::string(text, n);
}

}  // namespace

std::string SystemProtocolClock::DateText() const { return LocalNowText("%d.%m.%Y"); }

std::string SystemProtocolClock::TimeText() const { return LocalNowText("%H:%M"); }

std::string SystemProtocolClock::LongTimeText() const { return LocalNowText("%H:%M:%S"); }

}  // namespace vel::sim
