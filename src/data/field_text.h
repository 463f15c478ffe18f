// Field values of the project database as the user reads and types them in
// grids and edits: the display text with the column's display format, the
// text offered for editing (full precision, so a value survives being edited
// or copied unchanged), and the conversion of typed text back into a field.
// All numbers use the separators of the process-wide FormatSettings.
//
// Used by the grids and edits of the input editor (through the table model
// of src/models) and by its headless copy and paste, so both convert alike.
#pragma once

#include <string>
#include <string_view>

#include "data/cursor.h"

namespace vel::data {

// The shortest text of `value` with the current decimal separator that reads
// back as exactly the same double: the general format (15 significant
// digits) when that is exact, otherwise 16 or 17 significant digits.
std::string FullPrecisionText(double value);

// The text a grid shows for field `fieldIndex` of `row`, one of the cursor's
// presented rows (or its record being edited): the display format or the
// general format for numbers, the text as stored for texts, "" for a null.
std::string FieldDisplayText(Cursor& cursor, const Row& row, int fieldIndex);

// The text offered when the user edits that cell: numbers at full precision
// (FullPrecisionText), whole numbers and texts as they are, "" for a null.
std::string FieldEditText(Cursor& cursor, const Row& row, int fieldIndex);

// Sets a field of the cursor's record (Edit or Insert state) from text typed
// by the user. Numbers are read with the current separators (blanks around
// them allowed); an empty or blank text makes a number null. A lookup field
// takes the key of the lookup row with that name. Throws DatabaseError
// ("'abc' ist kein gültiger Gleitkommawert") for text that is no number of
// the field's kind and RangeError for a whole number beyond the field's range.
void SetFieldText(Field field, std::string_view text);

}  // namespace vel::data
