#include "graphics/text_metrics.h"

#include <QString>
#include <algorithm>
#include <cctype>

namespace vel::graphics {

std::string FamilyForFace(const std::string& face) {
  std::string lower = face;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "arial") return "Liberation Sans";
  return face;
}

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

TextMetrics::TextMetrics() = default;
TextMetrics::~TextMetrics() = default;

QFont TextMetrics::MakeQFont(const Font& font) const { return Lookup(font).qfont; }

TextMetrics::Entry& TextMetrics::Lookup(const Font& font) const {
  auto key = std::make_tuple(font.Face, font.Height, font.Bold);
  auto it = cache_.find(key);
  if (it != cache_.end()) return *it->second;
  QFont q(QString::fromStdString(FamilyForFace(font.Face)));
  q.setPixelSize(std::max(1, font.Height));
  q.setBold(font.Bold);
  // Kerning changes advances between devices; the diagrams' texts are short
  // labels laid out by their measured width.
  q.setKerning(false);
  auto entry = std::make_unique<Entry>(Entry{q, QFontMetrics(q), {}});
  return *cache_.emplace(std::move(key), std::move(entry)).first->second;
}

TextSize TextMetrics::Extent(const Font& font, std::string_view text) const {
  Entry& e = Lookup(font);
  // Measuring shapes the text; a picture measures each of its labels more
  // than once (for room, for alignment, for drawing) and every repaint again.
  const std::int32_t width = e.widths.Of(text, [&] { return e.metrics.horizontalAdvance(ToQString(text)); });
  return {width, e.metrics.height()};
}

std::int32_t TextMetrics::Ascent(const Font& font) const { return Lookup(font).metrics.ascent(); }

}  // namespace vel::graphics
