#include "sim/clock.h"

#include <cstdio>
#include <ctime>

namespace vel::sim {

namespace {

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return tm;
}

}  // namespace

std::string SystemProtocolClock::DateText() const {
  const std::tm tm = LocalNow();
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
  return buf;
}

std::string SystemProtocolClock::TimeText() const {
  const std::tm tm = LocalNow();
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02d:%02d", tm.tm_hour, tm.tm_min);
  return buf;
}

std::string SystemProtocolClock::LongTimeText() const {
  const std::tm tm = LocalNow();
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

}  // namespace vel::sim
