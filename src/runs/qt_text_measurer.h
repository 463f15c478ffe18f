// Text widths of the protocol font (Tahoma, 11 pixels; another family for
// the demo database of the build) measured with Qt, for the protocol tables
// written when full results are stored.
#pragma once

#include <QFont>
#include <QFontMetricsF>

#include "sim/input_protocol.h"

namespace vel::runs {

class QtTextMeasurer : public sim::TextMeasurer {
 public:
  explicit QtTextMeasurer(const QString& family = QStringLiteral("Tahoma"));
  // Width in points at 96 pixels per inch, rounded up.
  int TextBreitePt(std::string_view s) const override;

 private:
  QFont font_;
  QFontMetricsF metrics_;
};

}  // namespace vel::runs
