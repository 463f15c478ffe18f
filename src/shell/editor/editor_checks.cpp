#include "shell/editor/editor_checks.h"

#include "platform/number_text.h"
#include "sim/track.h"

namespace vel::editor {

namespace {

constexpr const char* kLine = "\n\r";

std::string Num(double v) { return FloatToStr(v); }

std::string FirstWords(bool showAsError) {
  return showAsError ? "Fehler an der Zeile " : "Warnung an der Zeile ";
}

// "<W><n>.: Untere Grenze <Xu> Obere Grenze <Xo>" + line + <tail>
std::string InvertedBounds(const std::string& words, int n, double xu, double xo, const char* tail) {
  return words + std::to_string(n) + ".: Untere Grenze " + Num(xu) + " Obere Grenze " + Num(xo) + kLine +
         tail;
}

std::string InvertedSteps(int n, double gu, double go, const char* tail) {
  return "Fehler an der Zeile " + std::to_string(n) + ".: Untere Gewichtsstufe " + Num(gu) +
         " Obere Gewichtsstufe " + Num(go) + kLine + tail;
}

void Show(UserDialogs& dialogs, const std::string& message) {
  dialogs.Show(DialogKind::Error, "", message, kButtonOk);
}

bool Report(UserDialogs& dialogs, const std::string& message) {
  if (message.empty()) return false;
  Show(dialogs, message);
  return true;
}

double Read(data::Cursor& c, const data::Row& row, int field) {
  return field < 0 ? 0.0 : c.ValueOf(row, field).AsFloat();
}

}  // namespace

std::string CheckAbschData(const std::vector<SectionRow>& rows, bool showAsError) {
  const std::string words = FirstWords(showAsError);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SectionRow& r = rows[i];
    int n = static_cast<int>(i) + 1;
    if (r.Xo < r.Xu)
      return InvertedBounds(words, n, r.Xu, r.Xo, "Die untere Grenze muss kleiner als die obere sein.");
    // "Less than the previous upper bound, or undecided": a NaN fails too.
    if (i > 0 && !(r.Xu >= rows[i - 1].Xo))
      return words + std::to_string(n) + ".: Untere Grenze " + Num(r.Xu) + kLine +
             "Diese Grenze muss grösser als die obere Grenze der vorherigen Zeile sein.";
  }
  return {};
}

std::string CheckNeigAbsch(const std::vector<SectionRow>& rows) {
  const std::string words = "Fehler an der Zeile ";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SectionRow& r = rows[i];
    int n = static_cast<int>(i) + 1;
    if (r.Xo < r.Xu)
      return InvertedBounds(words, n, r.Xu, r.Xo, "Die untere Grenze muss kleiner als die obere sein");
    if (i > 0 && r.Xu != rows[i - 1].Xo)
      return words + std::to_string(n) + ".: Untere Grenze " + Num(r.Xu) + kLine +
             "Diese Grenze muss der oberen Grenze " + Num(rows[i - 1].Xo) + kLine +
             "an der vorherigen Zeile gleich sein.";
  }
  return {};
}

std::string CheckMassSteps(const std::vector<MassStepRow>& rows, MassStepTable table) {
  const bool braking = table == MassStepTable::BremsKrafte;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const MassStepRow& r = rows[i];
    int n = static_cast<int>(i) + 1;
    if (r.Go < r.Gu) {
      if (i == 0)
        return InvertedSteps(n, r.Gu, r.Go,
                             braking ? "Untere Gewichtsstufe muss kleiner als die obere sein."
                                     : "Die untere Grenze muss kleiner als die obere sein.");
      return InvertedSteps(n, r.Gu, r.Go,
                           braking ? "Untere Gewichtsstufe muss kleiner als die obere sein "
                                   : "Die untere Grenze muss kleiner als die obere sein. ");
    }
    if (i > 0 && r.Gu != rows[i - 1].Go)
      return "Fehler an der Zeile " + std::to_string(n) + ".: Untere Gewichtsstufe " + Num(r.Gu) + kLine +
             "Diese Grenze muss der oberen Grenze " + Num(rows[i - 1].Go) + kLine +
             "an der vorherigen Zeile gleich sein.";
  }
  return {};
}

std::string CheckDoubleRetarder(const std::vector<SectionRow>& rows) {
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const SectionRow& r = rows[i];
    if (r.BauartName != rows[i - 1].BauartName || !sim::IsDoubleRetarderName(r.BauartName)) continue;
    double d = r.Xu - rows[i - 1].Xo;
    if (d <= 3) continue;
    // From 3 m up to 5 m (or undecided) the user should check; from 5 m on the
    // two parts are treated as simple retarders.
    const char* tail =
        d >= 5 ? "Die Bremse wird als eine einfache Bremse behandelt!" : "Bitte überprüfen Sie die Eingabe.";
    return "Warnung an der Zeile " + std::to_string(i + 1) + "." + kLine +
           "Der Anfang des zweiten Teils der Doppelbremse \"" + r.BauartName + "\" ist " +
           FloatToStrF(d, 4, 2) + " m vom Ende des ersten Teil entfernt." + kLine + kLine + tail;
  }
  return {};
}

std::vector<SectionRow> SectionSnapshot(data::Cursor& sections) {
  std::vector<SectionRow> out;
  if (!sections.Active()) return out;
  int xu = sections.FindFieldIndex("Xu"), xo = sections.FindFieldIndex("Xo");
  int name = sections.FindFieldIndex("BauartName");
  int n = sections.RecordCount();
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const data::Row& row = *sections.RowAt(i);
    SectionRow r;
    r.Xu = Read(sections, row, xu);
    r.Xo = Read(sections, row, xo);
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
  return Report(dialogs, CheckAbschData(SectionSnapshot(view.WirkAbschCDS), false));
}

bool BremsenKontrolle(data::DataView& view, UserDialogs& dialogs) {
  std::vector<SectionRow> rows = SectionSnapshot(view.BremsAbschCDS);
  // The double-retarder check runs whatever the general check found.
  bool general = Report(dialogs, CheckAbschData(rows, true));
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
