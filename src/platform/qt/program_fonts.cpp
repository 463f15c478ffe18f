/*
 * Swaps a missing or monospaced application font, and Tahoma, for the fallback sans family,
 * judging by what the font actually resolves to.
 */
#include "platform/qt/program_fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

namespace vel {

bool NeedsFallbackFont(const QFont& requested) {
  const QFontInfo resolved(requested);
  return resolved.fixedPitch() || resolved.family().compare(requested.family(), Qt::CaseInsensitive) != 0;
}

void UseFallbackFonts() {
  const QString sans = QString::fromLatin1(kFallbackSansFamily);
  // Without the fallback family nothing changes, not even the Tahoma substitution.
  if (!QFontDatabase::hasFamily(sans)) return;
  QFont::insertSubstitution(QStringLiteral("Tahoma"), sans);
  QFont font = QApplication::font();
  if (!NeedsFallbackFont(font)) return;
  font.setFamilies({sans});
  QApplication::setFont(font);
}

}  // namespace vel
