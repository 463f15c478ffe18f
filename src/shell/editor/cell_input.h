// Text that the user types or pastes into a field of the input editor: a
// cell of a grid or an edit of a page.
//
// A text field takes no control characters: a line pasted from a
// spreadsheet brings tabs and line breaks, which would be stored inside a
// name and shown nowhere. Such a text is refused as a whole (nothing is
// changed) with a message, not cleaned silently: the user decides what the
// field was meant to hold.
//
// A value refused in a grid cell (no number, out of range, a control
// character) is reported with its row, numbered from 1 in the grid's order
// as the table checks number them, and the field's heading:
//   "Fehler an der Zeile 3.: Xo [m]\n\r'abc' ist kein gültiger Gleitkommawert"
// The messages go through the translation hook (context "EditorInput").
#pragma once

#include <string>
#include <string_view>

#include "data/cursor.h"

namespace vel::editor {

// Why `text` (UTF-8) cannot go into a text field: the message when it holds a
// control character (U+0000..U+001F, U+007F..U+009F), empty otherwise.
std::string ControlCharacterRefusal(std::string_view text);

// Undoes an edit that the caller began (`started`: the cursor was browsing
// before its Edit) and has not posted; an edit open before, and a posted
// one, stay. Made to run from a scope guard (platform/scope_exit.h) on every
// way out of a typed change.
void CancelUnposted(data::Cursor& cursor, bool started);

// Sets `field` of the cursor's record (Edit or Insert state) from the user's
// text as data::SetFieldText does; a text field refuses a text with a
// control character. Throws DatabaseError (nothing changed) when refused.
void SetFieldFromInput(data::Field field, std::string_view text);

// The same for the cell in grid row `rowNumber` (from 1) under `heading`
// (its lines joined by blanks): every refusal, a conversion's range error
// included, is a DatabaseError whose message names the row and the field.
void SetCellFromInput(data::Field field, std::string_view text, int rowNumber, const std::string& heading);

}  // namespace vel::editor
