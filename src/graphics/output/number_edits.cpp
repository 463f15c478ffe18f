/*
 * Implements the key filters and the text checks of the number edits. RememberedText::Check treats
 * its argument as in and out: an unfinished text is left as it is, a converting text becomes the
 * stored text, and any other text is overwritten with the stored one.
 */
#include "graphics/output/number_edits.h"

#include "platform/number_text.h"

namespace vel::graphics {

bool NumberKeyPasses(char32_t ch) { return ch >= U'+' && ch <= U'9'; }

bool IntegerKeyPasses(char32_t ch, bool editEmpty) {
  if (ch < U'0' || ch > U'9') return false;
  return !(ch == U'0' && editEmpty);
}

bool IsFloatText(std::string_view text, double& value) { return TryStrToFloatSafe(text, value); }

bool IsIntegerText(std::string_view text, std::int32_t& value) { return TryStrToIntSafe(text, value); }

// A blank-padded sign such as " -" is not one of the three unfinished texts; it reaches the
// conversion and, when that fails, is replaced.
EditCheck RememberedText::Check(std::string& text) {
  if (text.empty() || text == "-" || text == "+") return EditCheck::Unfinished;
  double value = 0.0;
  if (IsFloatText(text, value)) {
    text_ = text;
    return EditCheck::Valid;
  }
  // The caller's text is overwritten here, so an edit that passes its own buffer shows the last
  // valid number again at once.
  text = text_;
  return EditCheck::Undone;
}

}  // namespace vel::graphics
