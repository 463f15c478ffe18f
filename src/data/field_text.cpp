/*
 * Converts field values to and from the text users see and type. FullPrecisionText tries the
 * general form first and otherwise 16, then 17 significant digits from std::to_chars, with the
 * point swapped for the current decimal separator. The display and edit texts read the value
 * through the cursor and give "" for a null. SetFieldText branches on lookup, integer and float
 * fields, clears a number on blank text and throws on text it cannot read.
 */
#include "data/field_text.h"

#include <charconv>
#include <cmath>

#include "platform/errors.h"
#include "platform/number_text.h"
#include "platform/translation.h"

namespace vel::data {

namespace {

// Only spaces and tabs count as blank, and an empty text is blank too because find_first_not_of
// then gives npos.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// Compares with ==, so a text that reads back as -0 matches 0, and the caller must keep NaN away.
bool ReadsBackExactly(const std::string& text, double value) {
  double back = 0;
  return TryStrToFloatSafe(text, back) && back == value;
}

}  // namespace

std::string FullPrecisionText(double value) {
  std::string general = FloatToStr(value);
  // A non-finite value short-circuits before the read-back check, because a NaN would never
  // compare equal to itself.
  if (!std::isfinite(value) || ReadsBackExactly(general, value)) return general;
  const std::string& separator = CurrentFormatSettings().decimal_separator;
  std::string best = general;
  // Example: 0.1 + 0.2 at 16 digits is "0.3000000000000000", which reads back as 0.3 and fails; 17
  // digits give "0.30000000000000004", which is exact.
  for (int precision = 16; precision <= 17; ++precision) {
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    std::string text(buffer, r.ptr);
    if (std::size_t dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, separator);
    // Each pass overwrites best, so when even 17 digits fail to read back, the 17-digit text is
    // returned.
    best = text;
    if (ReadsBackExactly(text, value)) break;
  }
  return best;
}

std::string FieldDisplayText(Cursor& cursor, const Row& row, int fieldIndex) {
  Value v = cursor.ValueOf(row, fieldIndex);
  if (v.IsNull()) return {};
  if (v.kind() == Value::Kind::Int || v.kind() == Value::Kind::Float) {
    const std::string& format = cursor.Fields(fieldIndex).DisplayFormat();
    // A whole number without a display format keeps its own text. With a format, it is formatted
    // as a float, like every Float value.
    if (v.kind() == Value::Kind::Int && format.empty()) return v.AsText();
    // A cursor's formatter, when set, takes precedence over FormatFloat, even when the format is
    // empty.
    if (const DisplayFormatter& formatter = cursor.GetDisplayFormatter())
      return formatter(v.AsFloat(), format);
    return format.empty() ? FloatToStr(v.AsFloat()) : FormatFloat(format, v.AsFloat());
  }
  return v.AsText();
}

std::string FieldEditText(Cursor& cursor, const Row& row, int fieldIndex) {
  Value v = cursor.ValueOf(row, fieldIndex);
  if (v.IsNull()) return {};
  // Only Float values are widened to full precision; whole numbers and texts pass through AsText.
  if (v.kind() == Value::Kind::Float) return FullPrecisionText(v.RawFloat());
  return v.AsText();
}

void SetFieldText(Field field, std::string_view text) {
  // A lookup field takes the text as a string whatever its data type, and blank text clears it.
  if (field.IsLookup()) {
    if (IsBlank(text))
      field.Clear();
    else
      field.SetString(text);
    return;
  }
  switch (field.DataType()) {
    case FieldType::Int32:
    case FieldType::Int16: {
      if (IsBlank(text)) {
        field.Clear();
        return;
      }
      std::int32_t i = 0;
      if (!TryStrToIntSafe(text, i)) {
        // A whole number beyond 32 bits is a range error, anything else no number.
        double d = 0;
        // Example: "3000000000" reads as the whole float 3e9 and holds none of ".,eE", so it gives
        // RangeError. "1,5" holds ',' and gives DatabaseError.
        if (TryStrToFloatSafe(text, d) && d == std::trunc(d) &&
            text.find_first_of(".,eE") == std::string_view::npos)
          throw RangeError(
              FormatText(Translate("Cursor", "Wert %1 außerhalb des gültigen Bereichs für Feld '%2'"),
                         {std::string(text), field.FieldName()}));
        throw DatabaseError(
            FormatText(Translate("Cursor", "'%1' ist kein gültiger Integerwert"), {std::string(text)}));
      }
      field.SetInteger(i);
      return;
    }
    case FieldType::Float64: {
      if (IsBlank(text)) {
        field.Clear();
        return;
      }
      double d = 0;
      if (!TryStrToFloatSafe(text, d))
        throw DatabaseError(
            FormatText(Translate("Cursor", "'%1' ist kein gültiger Gleitkommawert"), {std::string(text)}));
      field.SetFloat(d);
      return;
    }
    // Other types store the text unchanged, and blank text is kept rather than cleared.
    default:
      field.SetString(text);
      return;
  }
}

}  // namespace vel::data
