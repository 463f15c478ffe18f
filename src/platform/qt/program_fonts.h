// Fonts where those the programs ask for are missing. A Debian system has no
// Tahoma (the protocol, report and results font), and on a minimal one the
// platform's default window font may be missing and resolve to a monospaced
// font; Liberation Sans, which the package depends on (fonts-liberation2),
// takes their place.
#pragma once

#include <QFont>

namespace vel {

inline constexpr const char* kFallbackSansFamily = "Liberation Sans";

// True when `requested` cannot serve as a window font as it is: its family
// is not installed (the font resolves to another family) or it resolves to
// a monospaced font.
bool NeedsFallbackFont(const QFont& requested);

// Makes kFallbackSansFamily the substitute of "Tahoma" and, when the
// application's font NeedsFallbackFont, the application's font (at the same
// size). Nothing changes when Liberation Sans itself is missing. Call once the
// application object exists, before the first window.
void UseFallbackFonts();

}  // namespace vel
