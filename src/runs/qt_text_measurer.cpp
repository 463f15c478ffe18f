#include "runs/qt_text_measurer.h"

#include <QString>
#include <cmath>

namespace vel::runs {

namespace {
QFont ProtocolFont(const QString& family) {
  QFont f(family);
  f.setPixelSize(11);
  return f;
}
}  // namespace

QtTextMeasurer::QtTextMeasurer(const QString& family) : font_(ProtocolFont(family)), metrics_(font_) {
  // The first measurement loads the font; done here, not in the first run.
  (void)metrics_.horizontalAdvance(QStringLiteral("0"));
}

int QtTextMeasurer::TextBreitePt(std::string_view s) const {
  const qreal pixels = metrics_.horizontalAdvance(QString::fromUtf8(s.data(), static_cast<int>(s.size())));
  // 96 pixels per inch, 72 points per inch.
  return static_cast<int>(std::ceil(pixels * 72.0 / 96.0));
}

}  // namespace vel::runs
