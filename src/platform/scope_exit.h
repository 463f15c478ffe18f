// A guard that runs a function when its scope ends, whether by return or by
// an exception: the way to put shared state back on every exit of a function.
//
//   ScopeExit restore([&] { d.Nxbr = saved; });
//
// The function runs exactly once, from the destructor, so it must not throw
// (a throw while another exception unwinds would end the program). Guards of
// one scope run in reverse order of their construction. A guard is neither
// copied nor moved.
#pragma once

#include <utility>

namespace vel {

template <class F>
class ScopeExit {
 public:
  explicit ScopeExit(F f) : f_(std::move(f)) {}
  ~ScopeExit() { f_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  F f_;
};

}  // namespace vel
