// A text measurer for tests: five points per character (UTF-8 continuation
// bytes do not count), so protocol layouts can be computed by hand.
#pragma once

#include <string_view>

#include "sim/input_protocol.h"

namespace vel::sim {

class FakeMeasurer : public TextMeasurer {
 public:
  int TextBreitePt(std::string_view s) const override {
    int n = 0;
    for (unsigned char c : s)
      if ((c & 0xC0) != 0x80) ++n;
    return 5 * n;
  }
};

}  // namespace vel::sim
