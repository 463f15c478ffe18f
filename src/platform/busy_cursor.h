// The hourglass cursor shown while a window is created, a file is converted or
// a long operation runs. Headless code shows it through a BusyCursorGuard; the
// programs install a Qt implementation, tests none (then it does nothing).
#pragma once

namespace vel {

class BusyCursor {
 public:
  virtual ~BusyCursor() = default;
  virtual void Begin() = 0;  // nested calls are counted by the implementation
  virtual void End() = 0;
};

// The implementation in use for the process; null by default (no-op).
void SetBusyCursor(BusyCursor* cursor);
BusyCursor* GetBusyCursor();

// Shows the busy cursor for the lifetime of the guard, on every exit path.
class BusyCursorGuard {
 public:
  BusyCursorGuard() {
    if (BusyCursor* c = GetBusyCursor()) { c->Begin(); active_ = c; }
  }
  ~BusyCursorGuard() {
    if (active_) active_->End();
  }
  BusyCursorGuard(const BusyCursorGuard&) = delete;
  BusyCursorGuard& operator=(const BusyCursorGuard&) = delete;

 private:
  BusyCursor* active_ = nullptr;
};

}  // namespace vel
