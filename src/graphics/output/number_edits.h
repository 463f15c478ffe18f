// The number edits of the graph settings dialog and the page set-up form:
// the key filters, the checks of a typed text and the remembered text.
//
// Each form keeps one remembered text, shared by all its edits: the last text
// known to be a valid number. While the user types, a text that does not
// convert is replaced by the remembered text at once; a text that converts
// becomes the new remembered text. An empty text and a lone sign ("-", "+")
// are accepted as unfinished typing. Numbers are read with the program's
// number settings (decimal comma where the user has one).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vel::graphics {

// The filter of the decimal edits: a typed character passes only when it is
// one of + , - . / or a digit (codes 43..57); control characters, Backspace
// included, are discarded.
bool NumberKeyPasses(char32_t ch);
// The filter of the whole-number edits: a digit passes, except 0 while the
// edit is empty; everything else, Backspace included, is discarded.
bool IntegerKeyPasses(char32_t ch, bool editEmpty);

// A text that converts as a decimal number / a 32-bit whole number with the
// program's number settings (blanks around allowed).
bool IsFloatText(std::string_view text, double& value);
bool IsIntegerText(std::string_view text, std::int32_t& value);

// What a change of an edit's text comes to.
enum class EditCheck {
  Unfinished,  // empty, "-" or "+": kept, nothing converted
  Valid,       // converts: now the remembered text
  Undone,      // does not convert: the edit shows the remembered text again
};

class RememberedText {
 public:
  // Checks text as typed into an edit; on Undone, text is replaced by the
  // remembered text.
  EditCheck Check(std::string& text);
  void Set(std::string text) { text_ = std::move(text); }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace vel::graphics
