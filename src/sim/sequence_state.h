// A sequence of wagon groups pushed over the hump one after the other: which
// slot stands at each of up to 13 positions, the time offset between
// successive starts, the start times, the evaluated range and which
// tolerance runs are drawn per position.
//
// The optimisation keeps one sequence of its slots; the run diagram keeps its
// own two-position sequence (the displayed run and its second group), so that
// showing a run never overwrites the optimisation's sequence. Both are read
// by the diagrams, the curve picking and the measuring boxes.
//
// Positions are counted from 1 to kMaxPositions; slot numbers are 1..5
// (5 the gap group), 0 marks an empty position. Times in s.
#pragma once

#include <cstdint>

#include "sim/model_arrays.h"

namespace vel::sim {

// The start of a second group after the first (s) when the push speed that
// would derive it from the group's length is 0.
inline constexpr double kFallbackZeitversatz = 10.0;

struct SequenceState {
  static constexpr int kMaxPositions = 13;

  CheckedArray<std::int32_t, 1, kMaxPositions> Zugfolge{};  // slot per position, 0 = empty
  std::int32_t ZugfolgeLaenge = 0;  // number of positions, 0 before any set-up
  std::int32_t ZugfolgeVon = 1;     // first position of the evaluated range
  std::int32_t ZugfolgeBis = 0;     // last position of the evaluated range
  CheckedArray<double, 1, kMaxPositions> ZFolgeVersatz{};  // offset between the starts of i and i+1 (s)
  CheckedArray<double, 1, kMaxPositions> ZFolgeStart{};    // start time of position i (s)
  // The position is drawn with the run whose exit speeds are raised
  // (TolPlus) or lowered (TolMinus) by the retarder types' tolerances.
  CheckedArray<bool, 1, kMaxPositions> TolPlus{};
  CheckedArray<bool, 1, kMaxPositions> TolMinus{};
};

}  // namespace vel::sim
