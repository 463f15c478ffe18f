/*
 * Raises RangeError for the checked model arrays, naming the bad index and the inclusive bounds.
 */
#include "sim/model_arrays.h"

namespace vel::sim {

void ThrowIndexError(long index, long lo, long hi) {
  throw RangeError("Range check error: index " + std::to_string(index) + " outside " + std::to_string(lo) +
                   ".." + std::to_string(hi));
}

}  // namespace vel::sim
