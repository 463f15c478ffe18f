/*
 * Copies one stored simulation result out of a data::Tree into a StoredExperiment, which the
 * exports then read without touching the tree. Cells looks cells up by column name and tolerates
 * missing columns, while ForEachRow walks a nested row list. CopyStoredExperiment fills the header
 * texts, the protocol texts, the tracing and retarder rows and the brake names, then orders both
 * row lists by Schritt. FindStoredExperiment locates the result row to copy by case ID and
 * experiment name.
 */
#include "runs/report/stored_experiment.h"

#include <algorithm>

namespace vel::report {

namespace {

// Loose reads of one row's cells by column name.
class Cells {
 public:
  explicit Cells(const data::Row& row) : row_(row) {}
  // A column that the row's definition lacks gives a shared default Value instead of failing, so a
  // field read from a missing column gets whatever the Value conversions return for it.
  const data::Value& Get(std::string_view column) const {
    static const data::Value kNull;
    const int i = row_.Def().IndexOf(column);
    return i >= 0 ? row_.Cell(i) : kNull;
  }
  double Float(std::string_view column) const { return Get(column).AsFloat(); }
  std::string Text(std::string_view column) const { return Get(column).AsText(); }
  std::int32_t Int(std::string_view column) const { return static_cast<std::int32_t>(Get(column).AsInt()); }
  const data::RowList* Nested(std::string_view column) const {
    const int i = row_.Def().IndexOf(column);
    return i >= 0 ? row_.Cell(i).Nested() : nullptr;
  }

 private:
  const data::Row& row_;
};

template <class Fn>
void ForEachRow(const data::RowList* list, Fn fn) {
  // A missing nested list is treated as one with no rows.
  if (list == nullptr) return;
  for (int i = 0; i < list->Count(); ++i) fn(Cells(*list->At(i)));
}

template <class Row>
void OrderBySchritt(std::vector<Row>& rows) {
  // stable_sort keeps rows with equal Schritt in their stored order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.Schritt < b.Schritt; });
}

}  // namespace

const std::string& StoredExperiment::Protocol(int n) const {
  static const std::string kEmpty;
  // Only the first ResVstup row is used. With no rows, or a section number outside 0 to
  // kProtocolSections - 1, the empty string is returned, and the RTF export still writes that
  // section's "\par " lines.
  if (vstup.empty() || n < 0 || n >= kProtocolSections) return kEmpty;
  return vstup.front()[static_cast<std::size_t>(n)];
}

StoredExperiment CopyStoredExperiment(const data::Row& simFallResultRow) {
  const Cells header(simFallResultRow);
  StoredExperiment e;
  e.SimExpName = header.Text("SimExpName");
  e.Datum = header.Text("Datum");
  e.Zeit = header.Text("Zeit");
  ForEachRow(header.Nested("ResVstup"), [&](const Cells& r) {
    ProtocolTexts texts;
    for (int n = 0; n < kProtocolSections; ++n)
      texts[static_cast<std::size_t>(n)] = r.Text(kProtocolColumns[n]);
    e.vstup.push_back(std::move(texts));
  });
  // Reserves only when ResTracing exists; the list is looked up again for the loop below.
  if (const data::RowList* list = header.Nested("ResTracing"))
    e.tracing.reserve(static_cast<std::size_t>(list->Count()));
  ForEachRow(header.Nested("ResTracing"), [&](const Cells& r) {
    TracingRow t;
    t.Schritt = r.Int("Schritt");
    t.DistanzSpitze = r.Float("DistanzSpitze");
    t.BeschlGesamt = r.Float("BeschlGesamt");
    t.BeschlBO = r.Float("BeschlBO");
    t.BeschlBrems = r.Float("BeschlBrems");
    t.Geschwind = r.Float("Geschwind");
    t.Zeit = r.Float("Zeit");
    t.BeschlLuft = r.Float("BeschlLuft");
    t.GeschwLuft = r.Float("GeschwLuft");
    t.GeschwRelLuft = r.Float("GeschwRelLuft");
    t.Udalost = r.Text("Udalost");
    e.tracing.push_back(std::move(t));
  });
  ForEachRow(header.Nested("ResBKINA"), [&](const Cells& r) {
    BkinaRow b;
    b.Schritt = r.Int("Schritt");
    b.DistanzSpitze = r.Float("DistanzSpitze");
    static constexpr const char* kBremse[] = {"Bremse1", "Bremse2", "Bremse3", "Bremse4"};
    static constexpr const char* kAnzahl[] = {"AnzahlAchs1", "AnzahlAchs2", "AnzahlAchs3", "AnzahlAchs4"};
    for (std::size_t k = 0; k < 4; ++k) {
      b.Bremse[k] = r.Float(kBremse[k]);
      b.AnzahlAchs[k] = r.Float(kAnzahl[k]);
    }
    b.BeschlOhneBKINA = r.Float("BeschlOhneBKINA");
    b.ZulasVerBschl = r.Float("ZulasVerBschl");
    b.VerwBeschl = r.Float("VerwBeschl");
    e.bkina.push_back(b);
  });
  // ForEachRow cannot stop early, so this flag makes the first ResBremsTyp row alone supply the
  // four brake names.
  bool firstTyp = true;
  ForEachRow(header.Nested("ResBremsTyp"), [&](const Cells& r) {
    if (!firstTyp) return;
    firstTyp = false;
    static constexpr const char* kNames[] = {"BremsName1", "BremsName2", "BremsName3", "BremsName4"};
    for (std::size_t k = 0; k < 4; ++k) e.BremsName[k] = r.Text(kNames[k]);
  });
  // Sorting after the copy makes the tables list rows by ascending Schritt, whatever order the
  // tree holds them in.
  OrderBySchritt(e.tracing);
  OrderBySchritt(e.bkina);
  return e;
}

// Walks root, Projekten, SimulationsFall and SimFallResult. It returns the first result whose case
// has the given ID_Simulationsfall and whose SimExpName equals name, or nullptr if there is none;
// the pointer refers to a row inside tree.
const data::Row* FindStoredExperiment(const data::Tree& tree, std::int32_t caseId, std::string_view name) {
  const data::Row* found = nullptr;
  auto each = [](const data::RowList* list, auto fn) {
    if (list == nullptr) return;
    for (int i = 0; i < list->Count(); ++i) fn(*list->At(i));
  };
  auto nested = [](const data::Row& row, std::string_view column) -> const data::RowList* {
    const int i = row.Def().IndexOf(column);
    return i >= 0 ? row.Cell(i).Nested() : nullptr;
  };
  each(&tree.Root(), [&](const data::Row& root) {
    each(nested(root, "Projekten"), [&](const data::Row& project) {
      each(nested(project, "SimulationsFall"), [&](const data::Row& simCase) {
        // Once a match is found, the remaining cases are skipped without reading their results.
        if (found != nullptr || Cells(simCase).Int("ID_Simulationsfall") != caseId) return;
        each(nested(simCase, "SimFallResult"), [&](const data::Row& result) {
          if (found == nullptr && Cells(result).Text("SimExpName") == name) found = &result;
        });
      });
    });
  });
  return found;
}

}  // namespace vel::report
