/*
 * Checks and applies text that a user typed into an editor field, and words the refusals. A text
 * field rejects any control character before conversion, and a grid cell's refusal is rethrown
 * with its row number and heading prepended.
 */
#include "shell/editor/cell_input.h"

#include <stdexcept>

#include "data/field_text.h"
#include "platform/errors.h"
#include "platform/translation.h"

namespace vel::editor {

namespace {

bool HasControlCharacter(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Covers C0 controls and DEL, e.g. "a\x1f" or "a\x7f".
    if (c < 0x20 || c == 0x7F) return true;
    // U+0080..U+009F are C2 80..C2 9F in UTF-8.
    if (c == 0xC2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return true;
    }
  }
  return false;
}

// "Fehler an der Zeile <n>.: <heading>" + line + <reason>
std::string AtCell(int rowNumber, const std::string& heading, const std::string& reason) {
  std::string oneLine = heading;
  // A heading such as "Achs-\nzahl" becomes "Achs- zahl" so the message's first line stays one
  // line.
  for (char& c : oneLine)
    if (c == '\n') c = ' ';
  return FormatText(Translate("EditorInput", "Fehler an der Zeile %1.: %2\n\r%3"),
                    {std::to_string(rowNumber), oneLine, reason});
}

}  // namespace

std::string ControlCharacterRefusal(std::string_view text) {
  if (!HasControlCharacter(text)) return {};
  return Translate("EditorInput",
                   "Ein Textfeld nimmt keine Steuerzeichen (Tabulator, Zeilenumbruch) an.\n\rDer Text wurde "
                   "nicht übernommen.");
}

void CancelUnposted(data::Cursor& cursor, bool started) {
  // Only an edit this caller opened and still unposted is cancelled; a posted cursor has left Edit
  // and is untouched.
  if (started && cursor.State() == data::DataSetState::Edit) cursor.Cancel();
}

void SetFieldFromInput(data::Field field, std::string_view text) {
  // Lookup and non-text fields skip the check; a number field gets its text as typed, so "\t6"
  // still reaches the conversion.
  if (!field.IsLookup() && field.DataType() == data::FieldType::Text) {
    if (std::string refusal = ControlCharacterRefusal(text); !refusal.empty()) throw DatabaseError(refusal);
  }
  data::SetFieldText(field, text);
}

void SetCellFromInput(data::Field field, std::string_view text, int rowNumber, const std::string& heading) {
  try {
    SetFieldFromInput(field, text);
  } catch (const DatabaseError& e) {
    throw DatabaseError(AtCell(rowNumber, heading, e.what()));
  } catch (const RangeError& e) {
    throw DatabaseError(AtCell(rowNumber, heading, e.what()));
  }
}

}  // namespace vel::editor
