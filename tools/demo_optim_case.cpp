#include "tools/demo_optim_case.h"

#include <stdexcept>
#include <string>

namespace vel::demo {

namespace {

using vel::data::ProjectBuilder;
using vel::data::Row;
using vel::data::Value;
using namespace vel::data::cells;

data::RowList& Rows(Row& owner, const char* table) {
  const int column = owner.Def().IndexOf(table);
  if (column < 0) throw std::logic_error(std::string("demo: no table ") + table);
  return owner.NestedRows(column);
}

// The row of owner's nested `table` whose Name is `name`.
Row& Named(Row& owner, const char* table, const char* name) {
  data::RowList& rows = Rows(owner, table);
  for (int i = 0; i < rows.Count(); ++i) {
    Row& r = *rows.At(i);
    if (r.Cell(r.Def().IndexOf("Name")).AsText() == name) return r;
  }
  throw std::logic_error(std::string("demo: no ") + table + " named " + name);
}

// Copies every cell of `from` that `to` does not hold yet (ids and keys
// excluded: the builder gave `to` its own).
void CopyCells(const Row& from, Row& to) {
  for (int c = 0; c < from.Def().ColumnCount(); ++c) {
    const data::ColumnDef& col = from.Def().Column(c);
    if (col.type == data::FieldType::Nested || col.autoinc || !to.Cell(c).IsNull()) continue;
    to.MutableCell(c) = from.Cell(c);
  }
}

}  // namespace

void AddOptimisationCase(ProjectBuilder& b, Row& project) {
  Row& root = b.Root();
  Row& gleis21 = Named(project, "Gleis", "Gleis 21");

  // Effect zones of the retarders behind the summit only: up to the summit
  // the groups are pushed buffer to buffer, so a zone there never leaves
  // room between them.
  Row& wirk =
      b.Add(project, "WirkZonen", {{"Name", T("WZ-Tal")}, {"Kommentar", T("Wirkzonen hinter dem Gipfel")}});
  const std::pair<double, double> zones[] = {{62, 82}, {120, 154}, {232, 250}};
  const char* zoneNames[] = {"Hauptbremse", "Talbremse", "Richtungsbremse"};
  for (int i = 0; i < 3; ++i)
    b.Add(wirk, "WirkAbsch",
          {{"Xu", F(zones[i].first)}, {"Xo", F(zones[i].second)}, {"Kommentar", T(zoneNames[i])}});
  // "Gleis 21" with these effect zones.
  Row& track = b.Add(project, "Gleis",
                     {{"Name", T("Gleis 23")},
                      {"Richtungsgleis", T("23")},
                      {"Variante", T("Einfädeln")},
                      {"Bemerkung", T("Demo: Optimierung")},
                      {"ID_WirkZon", I(ProjectBuilder::Id(wirk, "ID_WirkZon"))}});
  CopyCells(gleis21, track);
  const std::int32_t gleis = ProjectBuilder::Id(track, "ID_Gleis");

  // The reference, a limit bad roller: the empty covered wagon with a basic
  // resistance of 7 kg/t, slow enough for the direction retarder to bring
  // it to its exit speed.
  Row& habbType = Named(root, "WagenKatalog", "Habb leer");
  Row& gsl = b.Add(root, "Ablaeufe", {{"Name", T("Habb GSL")}, {"Cct", F(1.0)}, {"Fl", F(11.5)}});
  CopyCells(Named(root, "Ablaeufe", "Habbins 1"), gsl);
  b.Add(gsl, "Wagen",
        {{"ID_WagenTyp", I(ProjectBuilder::Id(habbType, "ID_WagenTyp"))},
         {"Ord", I(1)},
         {"G", F(5.5)},
         {"W0grund", F(7.0)}});

  Row& sf = b.Add(project, "SimulationsFall",
                  {{"Name", T("Optimierung")},
                   {"ID_Gleis", I(gleis)},
                   {"ID_Zirivo", I(ProjectBuilder::Id(gsl, "ID_Zirivo"))},
                   {"Lfwg", F(350)},
                   {"Vab", F(1.2)},
                   {"Ddx", F(0.5)},
                   {"Q", F(0.001)},
                   {"ZielGeschw0", F(1.5)}});
  // Complete experiments: the optimisation takes every value from the
  // stored row. All groups start with their head 10 m before the summit
  // (track position 90 m), clear of the run-in retarder.
  // The reference comes to a stop before the end of the track: its run
  // ends at 320 m.
  struct Experiment {
    const char* name;
    Row* run;
    double xtot;
  };
  const Experiment experiments[] = {{"GS Habb GSL (Referenz)", &gsl, 320},
                                    {"NS Gemischt 3", &Named(root, "Ablaeufe", "Gemischt 3"), 350},
                                    {"NG Eanos 3", &Named(root, "Ablaeufe", "Eanos 3"), 350},
                                    {"GG Eanos 1 (Test)", &Named(root, "Ablaeufe", "Eanos 1"), 350}};
  for (const Experiment& e : experiments) {
    b.Add(sf, "SimFallResult",
          {{"SimExpName", Value::Text(e.name)},
           {"Datum", T("01.03.2026")},
           {"Zeit", T("09:00")},
           {"ID_Zirivo", I(ProjectBuilder::Id(*e.run, "ID_Zirivo"))},
           {"ID_Gleis", I(gleis)},
           {"Xtot", F(e.xtot)},
           {"Vab", F(1.2)},
           {"Ddx", F(0.5)},
           {"Q", F(0.001)},
           {"XStart", F(90)},
           {"XZielbrems", F(300)},
           {"VZielbrems", F(1.5)},
           {"Flags", I(0)}});
  }
}

}  // namespace vel::demo
