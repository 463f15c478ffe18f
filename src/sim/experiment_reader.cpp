/*
 * Reads a stored experiment row, found by name on a cursor, into a TSimExperiment. It switches the
 * experiment's track through SetIDGleis when the stored track id differs, and copies each non-null
 * parameter column.
 */
#include "sim/experiment_reader.h"

#include <type_traits>
#include <utility>

#include "sim/track_reader.h"

namespace vel::sim {

void GleisDatenEinlesen(TSimExperiment& exp, data::TDataLoadDM& view, UserDialogs& dialogs) {
  GleisDatenEinlesen(exp.Gleis(), exp.IDGleis(), view, dialogs);
}

// Id -1 only marks the owned track not ready; any other id re-reads the track from the database.
void SetIDGleis(TSimExperiment& exp, std::int32_t id, data::TDataLoadDM& view, UserDialogs& dialogs) {
  exp.StoreIDGleis(id);
  if (id == -1) {
    exp.Gleis().SetDatenBereit(false);
    return;
  }
  GleisDatenEinlesen(exp, view, dialogs);
}

void ReadFromDBData(TSimExperiment& exp, data::Cursor& cds, const std::string& name, data::TDataLoadDM& view,
                    UserDialogs& dialogs) {
  // An inactive cursor or no row with this name leaves the experiment unchanged.
  if (!cds.Active() || !cds.Locate("SimExpName", data::Value::Text(name))) return;
  exp._IDSimExp = cds.FieldByName("ID_Result").AsInteger();
  exp._NSimExperiment = cds.FieldByName("SimExpName").AsString();
  exp._IDSimFall = cds.FieldByName("ID_Simfall").AsInteger();
  data::Field gleis = cds.FieldByName("ID_Gleis");
  // A null track id, or the id already held, keeps the current track without a re-read.
  if (!gleis.IsNull() && gleis.AsInteger() != exp.IDGleis())
    SetIDGleis(exp, gleis.AsInteger(), view, dialogs);

  // A null column keeps the field's current value, so defaults from CleanUp survive; double fields
  // take AsFloat, the integer ids and Flags AsInteger.
  auto take = [&cds](const char* column, auto& field) {
    data::Field f = cds.FieldByName(column);
    if (f.IsNull()) return;
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, double>) {
      field = f.AsFloat();
    } else {
      field = f.AsInteger();
    }
  };
  take("Xtot", exp._Xtot);
  take("Vab", exp._Vab);
  take("Ddx", exp._Ddx0);
  take("Q", exp._Q);
  take("XStart", exp._Xstart);
  take("ID_Zirivo", exp._IDWG1);
  take("ID_Wg2", exp._IDWG2);
  take("ID_WgZug", exp._IDWGZug);
  take("ID_WGo1", exp._IDWGo1);
  take("ID_WGo2", exp._IDWGo2);
  take("ID_WGo3", exp._IDWGo3);
  take("ID_WGo4", exp._IDWGo4);
  take("Zeitversatz2WG", exp._Zeitversatz2WG);
  take("XZielbrems", exp._XZielbrems);
  take("VZielbrems", exp._VZielbrems);
  take("XZulaufStart", exp._XZulaufStart);
  take("VZulaufStart", exp._VZulaufStart);
  take("XZulaufEnde", exp._XZulaufEnde);
  take("VZulaufEnde", exp._VZulaufEnde);
  take("XEinschalt", exp._XEinschalt);
  take("Flags", exp._Flags);
  // The date and time of the stored experiment's last computation.
  for (auto [column, field] : {std::pair{"Datum", &exp._TxtDatum}, std::pair{"Zeit", &exp._TxtTime}}) {
    // Datum and Zeit are copied as text when not null.
    data::Field f = cds.FieldByName(column);
    if (!f.IsNull()) *field = f.AsString();
  }
}

}  // namespace vel::sim
