/*
 * Builds the editor's plausibility messages for section and mass-step tables and shows them. The
 * snapshot functions copy a cursor's rows into plain SectionRow or MassStepRow vectors. The Check
 * functions walk such a vector in row order and return the message of the first problem, or an
 * empty string. Each Kontrolle function joins a snapshot to a check and hands the text to Report,
 * which opens an OK error box only for a non-empty message. CheckForTable maps a table name to its
 * Kontrolle function so a caller can run the right one by name. Numbers go through FloatToStr, so
 * separators follow the format settings in effect.
 */
#include "shell/editor/editor_checks.h"

#include "platform/number_text.h"
#include "platform/translation.h"
#include "sim/track.h"

namespace vel::editor {

namespace {

// Tr translates with this context, and the VEL_TRANSLATE_NOOP markers below spell the same context
// literally, so the two must stay equal for the marked texts to be looked up.
constexpr const char* kContext = "EditorChecks";

std::string Tr(const char* source) { return Translate(kContext, source); }

// Uses the general float format, so 100.5 prints as "100,5" under German settings, as the tests
// expect.
std::string Num(double v) { return FloatToStr(v); }

// The messages' first words; the row number and the rest follow.
const char* const kErrorAtRow = VEL_TRANSLATE_NOOP("EditorChecks", "Fehler an der Zeile %1");
const char* const kWarningAtRow = VEL_TRANSLATE_NOOP("EditorChecks", "Warnung an der Zeile %1");

// Fills %1 of the translated first words with the 1-based row number, e.g. vector index 1 gives
// "Zeile 2".
std::string AtRow(const char* words, int n) { return FormatText(Tr(words), {std::to_string(n)}); }

// "<W><n>.: Untere Grenze <Xu> Obere Grenze <Xo>" + line + <tail>
std::string InvertedBounds(const char* words, int n, double xu, double xo, const char* tail) {
  // The tail is translated here, so callers pass the untranslated, marked source text.
  return AtRow(words, n) +
         FormatText(Translate("EditorChecks", ".: Untere Grenze %1 Obere Grenze %2\n\r"),
                    {Num(xu), Num(xo)}) +
         Tr(tail);
}

std::string InvertedSteps(int n, double gu, double go, const char* tail) {
  // Mass steps always use the error words, whichever table they come from.
  return AtRow(kErrorAtRow, n) +
         FormatText(Translate("EditorChecks", ".: Untere Gewichtsstufe %1 Obere Gewichtsstufe %2\n\r"),
                    {Num(gu), Num(go)}) +
         Tr(tail);
}

// "... Diese Grenze muss der oberen Grenze <prev> an der vorherigen Zeile gleich sein."
std::string NotJoined(int n, const char* lower, double value, double previousUpper) {
  // The lower text carries its own %1 for the row's start value, and previousUpper fills the
  // second sentence.
  return AtRow(kErrorAtRow, n) + FormatText(Tr(lower), {Num(value)}) +
         FormatText(
             Translate("EditorChecks",
                       "Diese Grenze muss der oberen Grenze %1\n\ran der vorherigen Zeile gleich sein."),
             {Num(previousUpper)});
}

void Show(UserDialogs& dialogs, const std::string& message) {
  // The box has an empty title and only an OK button.
  dialogs.Show(DialogKind::Error, "", message, kButtonOk);
}

bool Report(UserDialogs& dialogs, const std::string& message) {
  // An empty message means the rows passed, and the returned flag becomes the Kontrolle function's
  // result.
  if (message.empty()) return false;
  Show(dialogs, message);
  return true;
}

double Read(data::Cursor& c, const data::Row& row, int field) {
  // A column the cursor lacks has index -1 and reads as 0 for every row.
  return field < 0 ? 0.0 : c.ValueOf(row, field).AsFloat();
}

}  // namespace

std::string CheckAbschData(const std::vector<SectionRow>& rows, bool showAsError) {
  const char* words = showAsError ? kErrorAtRow : kWarningAtRow;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SectionRow& r = rows[i];
    int n = static_cast<int>(i) + 1;
    // Tested before the start-bound rule, so a row that is both inverted and overlapping reports
    // the inversion.
    if (r.Xo < r.Xu)
      return InvertedBounds(
          words, n, r.Xu, r.Xo,
          VEL_TRANSLATE_NOOP("EditorChecks", "Die untere Grenze muss kleiner als die obere sein."));
    // "Less than the previous upper bound, or undecided": a NaN fails too.
    if (i > 0 && !(r.Xu >= rows[i - 1].Xo))
      return AtRow(words, n) + FormatText(Translate("EditorChecks", ".: Untere Grenze %1\n\r"), {Num(r.Xu)}) +
             Translate("EditorChecks",
                       "Diese Grenze muss grösser als die obere Grenze der vorherigen Zeile sein.");
  }
  // Also reached for an empty table, which therefore passes.
  return {};
}

std::string CheckNeigAbsch(const std::vector<SectionRow>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SectionRow& r = rows[i];
    int n = static_cast<int>(i) + 1;
    if (r.Xo < r.Xu)
      return InvertedBounds(
          kErrorAtRow, n, r.Xu, r.Xo,
          VEL_TRANSLATE_NOOP("EditorChecks", "Die untere Grenze muss kleiner als die obere sein"));
    // Exact inequality, so a gap fails here too: after (0, 100), a row starting at 100.5 fails
    // this check but passes CheckAbschData. This tail has no final period, unlike the general
    // check's, and the tests expect each text exactly.
    if (i > 0 && r.Xu != rows[i - 1].Xo)
      return NotJoined(n, VEL_TRANSLATE_NOOP("EditorChecks", ".: Untere Grenze %1\n\r"), r.Xu,
                       rows[i - 1].Xo);
  }
  return {};
}

std::string CheckMassSteps(const std::vector<MassStepRow>& rows, MassStepTable table) {
  // Only the braking-force table gets the weight-step tail; the idle-force table reuses the
  // section wording.
  const bool braking = table == MassStepTable::BremsKrafte;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const MassStepRow& r = rows[i];
    int n = static_cast<int>(i) + 1;
    if (r.Go < r.Gu) {
      // Row 1 and later rows use different tail texts: later braking rows end in a space without a
      // period, and later idle rows end in a period and a space. The tests pin each exact string,
      // so these are separate translation keys.
      if (i == 0)
        return InvertedSteps(
            n, r.Gu, r.Go,
            braking
                ? VEL_TRANSLATE_NOOP("EditorChecks", "Untere Gewichtsstufe muss kleiner als die obere sein.")
                : VEL_TRANSLATE_NOOP("EditorChecks", "Die untere Grenze muss kleiner als die obere sein."));
      return InvertedSteps(
          n, r.Gu, r.Go,
          braking
              ? VEL_TRANSLATE_NOOP("EditorChecks", "Untere Gewichtsstufe muss kleiner als die obere sein ")
              : VEL_TRANSLATE_NOOP("EditorChecks", "Die untere Grenze muss kleiner als die obere sein. "));
    }
    // Mass steps must join exactly, as gradient sections must.
    if (i > 0 && r.Gu != rows[i - 1].Go)
      return NotJoined(n, VEL_TRANSLATE_NOOP("EditorChecks", ".: Untere Gewichtsstufe %1\n\r"), r.Gu,
                       rows[i - 1].Go);
  }
  return {};
}

std::string CheckDoubleRetarder(const std::vector<SectionRow>& rows) {
  // Starts at index 1 because each row is paired with the row before it.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const SectionRow& r = rows[i];
    // Only adjacent rows in the presented order with the same type name, whose name passes the
    // double-retarder rule, form a pair.
    if (r.BauartName != rows[i - 1].BauartName || !sim::IsDoubleRetarderName(r.BauartName)) continue;
    // The gap between the end of the first part and the start of the second, e.g. 114 − 110 = 4.
    // An overlap gives a negative gap, which the next line skips.
    double d = r.Xu - rows[i - 1].Xo;
    if (d <= 3) continue;
    // From 3 m up to 5 m (or undecided) the user should check; from 5 m on the
    // two parts are treated as simple retarders.
    const std::string tail =
        d >= 5 ? Translate("EditorChecks", "Die Bremse wird als eine einfache Bremse behandelt!")
               : Translate("EditorChecks", "Bitte überprüfen Sie die Eingabe.");
    // Returns at the first reported pair, so at most one double-retarder message appears. The row
    // number is that of the second part, and FloatToStrF with 2 decimals prints a gap of 4 as
    // "4,00".
    return AtRow(kWarningAtRow, static_cast<int>(i) + 1) +
           FormatText(
               Translate("EditorChecks",
                         ".\n\rDer Anfang des zweiten Teils der Doppelbremse \"%1\" ist %2 m vom Ende des "
                         "ersten Teil entfernt.\n\r\n\r"),
               {r.BauartName, FloatToStrF(d, 4, 2)}) +
           tail;
  }
  return {};
}

std::vector<SectionRow> SectionSnapshot(data::Cursor& sections) {
  std::vector<SectionRow> out;
  // An inactive cursor gives no rows, so every check on it passes.
  if (!sections.Active()) return out;
  // Field indices are looked up once, outside the row loop.
  int xu = sections.FindFieldIndex("Xu"), xo = sections.FindFieldIndex("Xo");
  int name = sections.FindFieldIndex("BauartName");
  int n = sections.RecordCount();
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const data::Row& row = *sections.RowAt(i);
    SectionRow r;
    r.Xu = Read(sections, row, xu);
    r.Xo = Read(sections, row, xo);
    // The name stays empty when the cursor has no such column.
    if (name >= 0) r.BauartName = sections.ValueOf(row, name).AsText();
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<MassStepRow> MassStepSnapshot(data::Cursor& steps) {
  std::vector<MassStepRow> out;
  if (!steps.Active()) return out;
  int gu = steps.FindFieldIndex("Gu"), go = steps.FindFieldIndex("Go");
  int n = steps.RecordCount();
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const data::Row& row = *steps.RowAt(i);
    out.push_back({Read(steps, row, gu), Read(steps, row, go)});
  }
  return out;
}

bool BogenKontrolle(data::DataView& view, UserDialogs& dialogs) {
  // The general check with the error words; the next three checks differ only in their cursor.
  return Report(dialogs, CheckAbschData(SectionSnapshot(view.BogenAbschCDS), true));
}

bool WeichenKontrolle(data::DataView& view, UserDialogs& dialogs) {
  return Report(dialogs, CheckAbschData(SectionSnapshot(view.WeichAbschCDS), true));
}

bool RollWiderstandKontrolle(data::DataView& view, UserDialogs& dialogs) {
  return Report(dialogs, CheckAbschData(SectionSnapshot(view.RollAbschCDS), true));
}

bool LuftWiderstandKontrolle(data::DataView& view, UserDialogs& dialogs) {
  return Report(dialogs, CheckAbschData(SectionSnapshot(view.LuftAbschCDS), true));
}

bool WirkZonenKontrolle(data::DataView& view, UserDialogs& dialogs) {
  // The effect zones get the warning words but still an error box, and a problem still returns
  // true.
  return Report(dialogs, CheckAbschData(SectionSnapshot(view.WirkAbschCDS), false));
}

bool BremsenKontrolle(data::DataView& view, UserDialogs& dialogs) {
  std::vector<SectionRow> rows = SectionSnapshot(view.BremsAbschCDS);
  // The double-retarder check runs whatever the general check found.
  bool general = Report(dialogs, CheckAbschData(rows, true));
  // Two separate statements, so the second box appears even after the first; joining the two calls
  // with || would short-circuit and skip it.
  bool twin = Report(dialogs, CheckDoubleRetarder(rows));
  return general || twin;
}

bool NeigungKontrolle(data::DataView& view, UserDialogs& dialogs) {
  return Report(dialogs, CheckNeigAbsch(SectionSnapshot(view.NeigAbschCDS)));
}

bool BremsKrafteKontrolle(data::DataView& view, UserDialogs& dialogs) {
  return Report(dialogs, CheckMassSteps(MassStepSnapshot(view.BremsKrafteCDS), MassStepTable::BremsKrafte));
}

bool LeerLaufKraftKontrolle(data::DataView& view, UserDialogs& dialogs) {
  return Report(dialogs,
                CheckMassSteps(MassStepSnapshot(view.LeerLaufKraftCDS), MassStepTable::LeerLaufKraft));
}

TableCheck CheckForTable(const std::string& tableName) {
  // Keys are section and force table names, matched exactly and case-sensitively; a variant table
  // such as "Neigung" gets nullptr.
  static const std::pair<const char*, TableCheck> kChecks[] = {
      {"NeigAbsch", &NeigungKontrolle},
      {"BremsAbsch", &BremsenKontrolle},
      {"BogenAbsch", &BogenKontrolle},
      {"WeichAbsch", &WeichenKontrolle},
      {"RollAbsch", &RollWiderstandKontrolle},
      {"LuftAbsch", &LuftWiderstandKontrolle},
      {"WirkAbsch", &WirkZonenKontrolle},
      {"BremsKrafte", &BremsKrafteKontrolle},
      {"LeerLaufKraft", &LeerLaufKraftKontrolle},
  };
  for (auto [name, check] : kChecks)
    if (tableName == name) return check;
  return nullptr;
}

}  // namespace vel::editor
