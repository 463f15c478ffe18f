// Text widths of the protocol font (Tahoma, 11 pixels) measured with Qt, for
// the protocol tables written when full results are stored.
#pragma once

#include <QFont>
#include <QFontMetricsF>

#include "sim/input_protocol.h"

namespace vel::runs {

class QtTextMeasurer : public sim::TextMeasurer {
 public:
  QtTextMeasurer();
  // Width in points at 96 pixels per inch, rounded up.
  int TextBreitePt(std::string_view s) const override;

 private:
  QFont font_;
  QFontMetricsF metrics_;
};

}  // namespace vel::runs
