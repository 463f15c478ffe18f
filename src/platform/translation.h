// The translation hook of the window texts and messages that the headless
// libraries word themselves.
//
// The source texts are the German ones, character for character. A program
// sets a translator once at start (the Qt programs pass Qt's translators);
// without one, and in every test that sets none, each text is its source.
// Texts are grouped by a context (the window or unit that shows them), as in
// the translation files.
//
// Only texts shown to the user pass here: names from the data, units, and
// what is written into project databases, protocols and exported files stay
// as they are, so a file written in one language is byte-identical to one
// written in another.
#pragma once

#include <initializer_list>
#include <string>

namespace vel {

// Returns the translation of `source` (UTF-8) in `context`, or an empty text
// when it has none.
using TextTranslator = std::string (*)(const char* context, const char* source);

// Sets the translator; nullptr returns to the source texts.
void SetTextTranslator(TextTranslator translator);

// The translation of `source` in `context`; the source itself when there is
// no translator or it has no translation.
std::string Translate(const char* context, const char* source);

// Replaces the markers %1 to %9 of `pattern` by the arguments (first argument
// for %1); a marker without an argument stays as it is. A translated pattern
// may put the markers in another order.
std::string FormatText(const std::string& pattern, std::initializer_list<std::string> args);

}  // namespace vel

// Marks a source text for the translation files where it is defined (a
// constant, a table), when it is translated later with Translate().
#define VEL_TRANSLATE_NOOP(context, text) text
