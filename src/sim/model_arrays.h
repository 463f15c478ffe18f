// Fixed-size arrays of the simulation model and the position record of a
// lookup between two steps of a run.
//
// Every array has the exact index range of the data model (for example
// steps 0..30001, retarders 1..50); an index outside it raises
// vel::RangeError, never undefined behaviour and never a silent clamp. The
// arrays are value types: assignment copies every entry. The big ones
// (TPole3000 is 30002 doubles, 234 KiB) belong on the heap, inside the
// objects that own them, never on the stack.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/errors.h"

namespace vel::sim {

[[noreturn]] void ThrowIndexError(long index, long lo, long hi);

// An array of T indexed Lo..Hi (both included).
template <class T, int Lo, int Hi>
class CheckedArray {
  static_assert(Hi >= Lo, "empty index range");

 public:
  using value_type = T;
  static constexpr int kLow = Lo;
  static constexpr int kHigh = Hi;
  static constexpr std::size_t kSize = static_cast<std::size_t>(Hi - Lo + 1);

  T& operator[](long i) {
    if (i < Lo || i > Hi) ThrowIndexError(i, Lo, Hi);
    return data_[static_cast<std::size_t>(i - Lo)];
  }
  const T& operator[](long i) const {
    if (i < Lo || i > Hi) ThrowIndexError(i, Lo, Hi);
    return data_[static_cast<std::size_t>(i - Lo)];
  }
  // A floating-point index would be cut off silently: whole numbers are made
  // explicitly (RoundHalfEven or Trunc of platform/checked.h).
  template <std::floating_point F>
  T& operator[](F) = delete;
  template <std::floating_point F>
  const T& operator[](F) const = delete;

  static constexpr bool Contains(long i) { return i >= Lo && i <= Hi; }
  static constexpr std::size_t size() { return kSize; }
  void Fill(const T& value) { data_.fill(value); }

  // Entries lo..hi of `from` (nothing when hi < lo): the range is checked
  // once, then copied as one block, as the engine's per-step saves need it.
  void CopyRange(const CheckedArray& from, long lo, long hi) {
    if (hi < lo) return;
    CheckRange(lo, hi);
    std::copy(from.data_.begin() + (lo - Lo), from.data_.begin() + (hi - Lo + 1), data_.begin() + (lo - Lo));
  }

  // Raw storage: element Lo first. For block copies of whole ranges.
  T* data() { return data_.data(); }
  const T* data() const { return data_.data(); }

  bool operator==(const CheckedArray&) const = default;

 private:
  static void CheckRange(long lo, long hi) {
    if (lo < Lo || lo > Hi) ThrowIndexError(lo, Lo, Hi);
    if (hi > Hi) ThrowIndexError(hi, Lo, Hi);
  }
  std::array<T, kSize> data_{};
};

// Owner of a block of arrays made by MakeZeroed.
struct ZeroedDeleter {
  void operator()(void* p) const noexcept { std::free(p); }
};
template <class T>
using ZeroedPtr = std::unique_ptr<T, ZeroedDeleter>;

// A new T with every entry zero, as value-initialisation makes it, for the
// per-run buffers of the longest run (the program holds dozens of them from
// its start on). Taken from calloc, which hands out such large blocks as
// fresh pages that the system zeroes when they are first touched: a buffer
// costs no time until a run writes it. Only for arrays of numbers, whose zero
// value is all zero bytes.
template <class T>
ZeroedPtr<T> MakeZeroed() {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "only arrays of numbers are all zero bytes");
  void* block = std::calloc(1, sizeof(T));
  if (!block) throw std::bad_alloc();
  return ZeroedPtr<T>(static_cast<T*>(block));
}

// Air coefficients of a group at the attack angles 0, 10, ..., 100 degrees.
using Pole11 = CheckedArray<double, 0, 10>;
// Air-resistance sections of a track: 20 sections plus the closing entry.
using Pole21 = CheckedArray<double, 0, 21>;
// Per-section and per-retarder values of a track, exit speeds of a run.
using Pole50 = CheckedArray<double, 0, 50>;
using Pole50Txt = CheckedArray<std::string, 0, 50>;
// Gradient sections: 100 sections plus the closing entry.
using Pole101 = CheckedArray<double, 0, 101>;
// Per-retarder codes (type code, pair mark, numbers of mass steps).
using PoleKubus = CheckedArray<std::int32_t, 1, 50>;
// One value per integration step; steps are stored from index 1.
using TPole3000 = CheckedArray<double, 0, 30001>;
// The event code of each step.
using PChr3000 = CheckedArray<std::uint8_t, 0, 30001>;

// Highest step index of the per-step arrays and the number of rows a run may
// write.
constexpr int kMaxStepIndex = 30001;
constexpr int kMaxSteps = 30000;

// A position inside the per-step arrays of a run: step Ik and the fraction
// Dz of the way to step Ik+1 (0 at Ik, 1 at Ik+1; outside 0..1 where a lookup
// extrapolates).
struct TIndexR {
  std::int32_t Ik = 0;
  double Dz = 0.0;
};

// a[Ik] * (1 - Dz) + a[Ik + 1] * Dz.
inline double ValueAt(const TPole3000& a, const TIndexR& at) {
  // Ik + 1 in a wider type: an Ik at the top of its range is a bound error, not an overflow.
  return a[at.Ik] * (1.0 - at.Dz) + a[static_cast<long>(at.Ik) + 1] * at.Dz;
}

// A growable array of T indexed from 0 with checked access: the per-axle
// arrays of a wagon group, whose length is set when the group is read.
template <class T>
class CheckedVector {
 public:
  CheckedVector() = default;
  explicit CheckedVector(std::size_t n) : data_(n) {}

  T& operator[](long i) {
    if (i < 0 || static_cast<std::size_t>(i) >= data_.size()) ThrowIndexError(i, 0, Last());
    return data_[static_cast<std::size_t>(i)];
  }
  const T& operator[](long i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= data_.size()) ThrowIndexError(i, 0, Last());
    return data_[static_cast<std::size_t>(i)];
  }
  template <std::floating_point F>
  T& operator[](F) = delete;
  template <std::floating_point F>
  const T& operator[](F) const = delete;

  // Sets the length to n entries, all of them T{}.
  void Reset(std::size_t n) { data_.assign(n, T{}); }
  std::size_t size() const { return data_.size(); }
  const T* data() const { return data_.data(); }
  bool operator==(const CheckedVector&) const = default;

 private:
  long Last() const { return static_cast<long>(data_.size()) - 1; }
  std::vector<T> data_;
};

}  // namespace vel::sim
