// The wall clock as the simulation core reads it: the local date and time
// that a run and a stored protocol are stamped with. The program uses the
// system clock; tests and drivers install a clock of their own, so that
// nothing the core computes depends on when it runs.
#pragma once

#include <string>

namespace vel::sim {

class ProtocolClock {
 public:
  virtual ~ProtocolClock() = default;
  virtual std::string DateText() const = 0;  // short date, e.g. "16.12.2026"
  virtual std::string TimeText() const = 0;  // short time, e.g. "05:42"
  // The time with seconds, e.g. "05:42:07"; a clock without seconds gives
  // its short time with ":00".
  virtual std::string LongTimeText() const { return TimeText() + ":00"; }
};

// The system clock in the program's formats "dd.mm.yyyy", "hh:mm" and
// "hh:mm:ss".
class SystemProtocolClock : public ProtocolClock {
 public:
  std::string DateText() const override;
  std::string TimeText() const override;
  std::string LongTimeText() const override;
};

}  // namespace vel::sim
