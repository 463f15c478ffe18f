/*
 * Stateless helpers of the run window: for each edit and run mode they give the accepted range and
 * the experiment field, read typed text into a checked number, build the suggested experiment name
 * and cut text to a column width. A typed value goes through ReadEditValue, with separators from
 * FindSeparators and a range from EditRange, and then SetExperimentValue stores it;
 * ExperimentValue reads it back. Outside the run-in, start positions are stored relative to the
 * track origin, so both directions shift by xnull.
 */
#include "runs/run_window_rules.h"

#include <algorithm>

#include "platform/number_text.h"
#include "platform/translation.h"

namespace vel::runs {

Separators FindSeparators() {
  Separators s;
  // 1.1 is formatted with one decimal in the current number format, so the only separator it can
  // contain is the decimal one; finding a point therefore decides both characters.
  if (FloatToStrF(1.1, 15, 1).find('.') != std::string::npos) {
    s.decimal = '.';
    s.foreign = ',';
  } else {
    s.decimal = ',';
    s.foreign = '.';
  }
  return s;
}

ValueRange TrackRange(const sim::TGleis& gleis) { return {gleis.Xnull, gleis.Xnull + gleis.Xend}; }

// XStart takes the signed range in every mode. Only the run-in's XZiel is bound to the track's
// table positions.
std::optional<ValueRange> EditRange(NumEdit edit, int mode, const ValueRange& track) {
  constexpr ValueRange kPositive{0.0, 100000.0};
  constexpr ValueRange kSigned{-100000.0, 100000.0};
  switch (edit) {
    case NumEdit::IterationSchritt:
    case NumEdit::IterationGenau:
    case NumEdit::VStart:
      return kPositive;
    case NumEdit::XStart:
      return kSigned;
    // A run-in ends on the track, at a table position: every position before
    // the summit is negative.
    case NumEdit::XZiel:
      if (mode == sim::kModeZulauf) return track;
      return kSigned;
    case NumEdit::VZiel:
      if (mode == sim::kModeNormalerLauf) return std::nullopt;
      return kPositive;
    case NumEdit::Zeitversatz2WG:
      if (mode == sim::kModeZulauf) return std::nullopt;
      return kPositive;
  }
  return std::nullopt;
}

EditReading ReadEditValue(std::string_view text, const ValueRange& range, const Separators& separators) {
  EditReading r;
  r.text = std::string(text);
  // This check comes before the separator swap and the range test, so an empty edit or a lone
  // minus counts as 0 even when the range excludes 0.
  if (r.text.empty() || r.text == "-") {
    r.accepted = true;
    r.value = 0.0;
    return r;
  }
  // Only the first foreign separator is swapped. In a comma format "1.234,5" becomes "1,234,5",
  // which does not parse and is rejected, and the changed text is kept for the message.
  std::size_t at = r.text.find(separators.foreign);
  if (at != std::string::npos) r.text[at] = separators.decimal;
  double v = 0.0;
  if (TryStrToFloatSafe(r.text, v) && v >= range.min && v <= range.max) {
    r.accepted = true;
    r.value = v;
  }
  return r;
}

std::string RejectedInputMessage(const EditReading& reading) {
  return FormatText(Translate("SimLaufController", "Unkorrekte Eingabe: %1"), {reading.text});
}

double ExperimentValue(const sim::TSimExperiment& exp, NumEdit edit, int mode, double xnull) {
  const bool runIn = mode == sim::kModeZulauf;
  switch (edit) {
    case NumEdit::IterationSchritt:
      return exp._Ddx0;
    case NumEdit::IterationGenau:
      return exp._Q;
    case NumEdit::XStart:
      // Outside the run-in the start is stored relative to the track origin, so adding xnull gives
      // the table position the edit shows. With xnull -100, a stored 112.5 shows as 12.5.
      return runIn ? exp._XZulaufStart : exp._Xstart + xnull;
    case NumEdit::VStart:
      return runIn ? exp._VZulaufStart : exp._Vab;
    case NumEdit::XZiel:
      return mode == sim::kModeNormalerLauf   ? exp._Xtot
             : mode == sim::kModeZielbremsung ? exp._XZielbrems
                                              : exp._XZulaufEnde;
    case NumEdit::VZiel:
      return mode == sim::kModeZielbremsung ? exp._VZielbrems
             : mode == sim::kModeZulauf     ? exp._VZulaufEnde
                                            : 0.0;
    case NumEdit::Zeitversatz2WG:
      return runIn ? 0.0 : exp._Zeitversatz2WG;
  }
  return 0.0;
}

void SetExperimentValue(sim::TSimExperiment& exp, NumEdit edit, int mode, double value, double xnull) {
  const bool runIn = mode == sim::kModeZulauf;
  switch (edit) {
    case NumEdit::IterationSchritt:
      exp._Ddx0 = value;
      return;
    case NumEdit::IterationGenau:
      exp._Q = value;
      return;
    case NumEdit::XStart:
      if (runIn)
        exp._XZulaufStart = value;
      else
        exp._Xstart = value - xnull;
      return;
    case NumEdit::VStart:
      (runIn ? exp._VZulaufStart : exp._Vab) = value;
      return;
    case NumEdit::XZiel:
      (mode == sim::kModeNormalerLauf   ? exp._Xtot
       : mode == sim::kModeZielbremsung ? exp._XZielbrems
                                        : exp._XZulaufEnde) = value;
      return;
    case NumEdit::VZiel:
      if (mode == sim::kModeZielbremsung) exp._VZielbrems = value;
      if (mode == sim::kModeZulauf) exp._VZulaufEnde = value;
      return;
    case NumEdit::Zeitversatz2WG:
      if (!runIn) exp._Zeitversatz2WG = value;
      return;
  }
}

std::string SuggestedExperimentName(const std::string& simFallName, const std::string* group1Name,
                                    const std::string* trainName) {
  std::string s = simFallName;
  if (group1Name) s += "/wg:" + *group1Name;
  if (trainName) s += "/zg:" + *trainName;
  return s;
}

std::string CutToWidth(const std::string& text, int width) {
  if (width <= 0) return text;
  int units = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length: 110xxxxx is two bytes, 1110xxxx three, 11110xxx
    // four. A continuation or invalid byte counts as one.
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut short by the end of the text takes only the bytes that remain, so i never
    // passes the text's size.
    if (i + len > text.size()) len = text.size() - i;
    const int u = len == 4 ? 2 : 1;  // characters beyond the basic plane take a surrogate pair
    // The loop stops before a character that would exceed the width. With width 2, "a" followed by
    // a four-byte sequence gives "a", because 1 + 2 exceeds 2.
    if (units + u > width) break;
    units += u;
    i += len;
  }
  return text.substr(0, i);
}

}  // namespace vel::runs
