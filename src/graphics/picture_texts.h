// The texts drawn inside the diagrams' pictures: axis captions, band
// captions, the labels of exit speeds and markers, the measuring boxes' lines.
// They are the German source texts of the translation (context "Diagram")
// and are drawn through PictureText(), so the screen, the printer and the
// exported files (one recording serves them all) show the program's
// language. Units stay in every language; names from the data are never
// passed here. Patterns take their values for %1, %2 (FormatText).
//
// Painters that reserve room for a text measure the translated text, so a
// longer translation widens its margin instead of running into its
// neighbours.
#pragma once

#include <string>

#include "platform/translation.h"

namespace vel::graphics::picture_texts {

// Axis and band captions.
inline constexpr char kDistanz[] = VEL_TRANSLATE_NOOP("Diagram", "Distanz [m]");
inline constexpr char kZeit[] = VEL_TRANSLATE_NOOP("Diagram", "Zeit [s]");
inline constexpr char kGeschw[] = VEL_TRANSLATE_NOOP("Diagram", "Geschw [m/s]");
// With its trailing blank, which keeps it off the axis.
inline constexpr char kBeschl[] = VEL_TRANSLATE_NOOP("Diagram", "Beschl [m/s^2] ");
inline constexpr char kNeigung[] = VEL_TRANSLATE_NOOP("Diagram", "Neig [‰]");
inline constexpr char kRadius[] = VEL_TRANSLATE_NOOP("Diagram", "Radius [m]");
inline constexpr char kBremsen[] = VEL_TRANSLATE_NOOP("Diagram", "Bremsen");
inline constexpr char kWeichen[] = VEL_TRANSLATE_NOOP("Diagram", "Weichen");
// A switch's label in its band (its number).
inline constexpr char kWeiche[] = VEL_TRANSLATE_NOOP("Diagram", "W%1");
// The drag-shoe zone's length (m) beside its bar.
inline constexpr char kHemmschuhweg[] = VEL_TRANSLATE_NOOP("Diagram", "Hemmschuheweg = %1");

// Exit speeds (m/s) at the retarders: computed or entered, and the second
// group's set speed.
inline constexpr char kVaus[] = VEL_TRANSLATE_NOOP("Diagram", "Vaus %1");
inline constexpr char kVsoll[] = VEL_TRANSLATE_NOOP("Diagram", "Vsoll %1");

// The markers of the speed diagram: start and target as entered and as run,
// the second group's start and target.
inline constexpr char kStartEin[] = VEL_TRANSLATE_NOOP("Diagram", "Start-ein:");
inline constexpr char kStart[] = VEL_TRANSLATE_NOOP("Diagram", "Start:");
inline constexpr char kStart2[] = VEL_TRANSLATE_NOOP("Diagram", "Start2");
inline constexpr char kZielEin[] = VEL_TRANSLATE_NOOP("Diagram", "Ziel_ein:");
inline constexpr char kZiel[] = VEL_TRANSLATE_NOOP("Diagram", "Ziel:");
inline constexpr char kZiel2[] = VEL_TRANSLATE_NOOP("Diagram", "Ziel2");

// The measuring boxes: the measured distance and value with their units, and
// the captions of the difference boxes (their leading blanks leave room for
// the delta drawn over them).
inline constexpr char kMessDistanz[] = VEL_TRANSLATE_NOOP("Diagram", "Distanz = %1 m");
inline constexpr char kMessBeschl[] = VEL_TRANSLATE_NOOP("Diagram", "Beschl = %1 m/s2");
inline constexpr char kMessGeschw[] = VEL_TRANSLATE_NOOP("Diagram", "Geschw = %1 m/s");
inline constexpr char kMessZeit[] = VEL_TRANSLATE_NOOP("Diagram", "Zeit = %1 s");
inline constexpr char kMessKeineZeit[] = VEL_TRANSLATE_NOOP("Diagram", "Zeit = ---");
inline constexpr char kDiffDist[] = VEL_TRANSLATE_NOOP("Diagram", "     Dist");
inline constexpr char kDiffBeschl[] = VEL_TRANSLATE_NOOP("Diagram", "     Beschl");
inline constexpr char kDiffGeschw[] = VEL_TRANSLATE_NOOP("Diagram", "     Geschw");
inline constexpr char kDiffZeit[] = VEL_TRANSLATE_NOOP("Diagram", "     Zeit");

// The translation of a picture text of this header (or of another painter's
// table in context "Diagram").
inline std::string PictureText(const char* source) { return Translate("Diagram", source); }

}  // namespace vel::graphics::picture_texts
