/*
 * Reads one run and its wagons from the read view into plain rows, then hands them to the group
 * builder. AblaufLesen locates the run by its id and reads its own columns. It then walks every
 * wagon row and, where the catalogue locates that wagon's type, copies the type's columns.
 * WagenGruppeEinlesen passes that result to the builder overload, or null when no run was found.
 */
#include "sim/wagon_reader.h"

#include <string>

#include "data/cursor.h"

namespace vel::sim {

namespace {

// Shorthand for reading a named column of the cursor's current row as a float.
double F(data::Cursor& c, const char* column) { return c.FieldByName(column).AsFloat(); }

// The catalogue gives the wheel diameter only in its 15th column "Mdw";
// older catalogues have no such column.
bool CatalogueHasMdw(const data::Cursor& kat) {
  // A null definition or fewer than 15 columns counts as no Mdw, so column 14 is only read when it
  // exists.
  const data::TableDef* def = kat.Def();
  return def != nullptr && def->ColumnCount() >= 15 && def->Column(14).name == "Mdw";
}

}  // namespace

std::optional<AblaufDaten> AblaufLesen(data::TDataLoadDM& view, std::int32_t idZirivo) {
  data::Cursor& runs = view.AblaeufeCDS;
  // An inactive run cursor is treated like a missing run; both give an empty result.
  if (!runs.Active() || !runs.Locate("ID_Zirivo", data::Value::Int(idZirivo))) return std::nullopt;
  AblaufDaten run;
  run.Name = runs.FieldByName("Name").AsString();
  run.Cct = F(runs, "Cct");
  run.Fl = F(runs, "Fl");
  // Columns ct1 to ct10 fill ct[0] to ct[9].
  for (int i = 0; i < 10; ++i)
    run.ct[static_cast<std::size_t>(i)] = F(runs, ("ct" + std::to_string(i + 1)).c_str());

  data::Cursor& wagons = view.WagenCDS;
  data::Cursor& kat = view.WagKatCDS;
  // Checked once, since every wagon reads from the same catalogue.
  const bool hasMdw = CatalogueHasMdw(kat);
  for (wagons.First(); !wagons.Eof(); wagons.Next()) {
    WagenZeile row;
    row.G = F(wagons, "G");
    row.W0grund = F(wagons, "W0grund");
    row.IDWagenTyp = wagons.FieldByName("ID_WagenTyp").AsInteger();
    // A null or unknown type id leaves row.Typ empty.
    data::Field typeId = wagons.FieldByName("ID_WagenTyp");
    if (!typeId.IsNull() && kat.Active() && kat.Locate("ID_WagenTyp", typeId.AsValue())) {
      WagenTypDaten typ;
      typ.Name = kat.FieldByName("Name").AsString();
      typ.Naw = kat.FieldByName("Naw").AsInteger();
      typ.Vu = F(kat, "Vu");
      for (int i = 0; i < 5; ++i)
        typ.Dx[static_cast<std::size_t>(i)] = F(kat, ("Dx" + std::to_string(i + 1)).c_str());
      typ.Hu = F(kat, "Hu");
      typ.Achs = F(kat, "Achs");
      typ.Rho = F(kat, "Rho");
      typ.HatMdw = hasMdw;
      // Read by position 14, the column just checked to be named Mdw; without that column Mdw is 0
      // and HatMdw is false.
      typ.Mdw = hasMdw ? kat.Fields(14).AsFloat() : 0.0;
      row.Typ = typ;
    }
    run.Wagen.push_back(std::move(row));
  }
  return run;
}

bool WagenGruppeEinlesen(SimulationStore& store, data::TDataLoadDM& view, TWagenGruppeN& group,
                         std::int32_t idZirivo, bool neueGruppe, double gVorgabe, TColor farbe) {
  const std::optional<AblaufDaten> run = AblaufLesen(view, idZirivo);
  // Passes a pointer into the local optional, valid only during this call; null signals the
  // missing run.
  return WagenGruppeEinlesen(store, group, run ? &*run : nullptr, neueGruppe, gVorgabe, farbe);
}

}  // namespace vel::sim
