/*
 * Builds a view of the project database by binding each cursor member to a table name; Configure
 * then uses those bindings to link each cursor to its parent table's cursor, set its index order
 * and display formats for the view kind, and add lookup and calculated virtual fields. ForTable
 * and FindComponent resolve cursors by table or component name through the same bindings. Only the
 * root cursor is opened on a tree. SetDisplayFormatter reaches every cursor through all_.
 */
#include "data/data_view.h"

#include <stdexcept>

#include "data/project_schema.h"
#include "platform/errors.h"
#include "platform/number_text.h"
#include "platform/translation.h"

namespace vel::data {

namespace {

// Linear scan; true when name equals any listed entry.
bool In(std::string_view name, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names)
    if (n == name) return true;
  return false;
}

// The index column by which a view presents a table ("" = stored order).
std::string OrderFor(ViewKind kind, const TableSpec& spec) {
  const std::string& name = spec.name;
  // Main always keeps the schema's order. Edit view on "Bremsen" gives "Name". Read or Sim view on
  // "Wagen" gives "Ord", and on an unlisted table gives "" (stored order).
  switch (kind) {
    case ViewKind::Main:
      return spec.order;
    case ViewKind::Edit:
      if (name == "Bogen" || name == "Bremsen") return "Name";
      if (name == "ResBKINA" || name == "ResTracing") return "";
      return spec.order;
    case ViewKind::Read:
    case ViewKind::Sim:
      if (In(name, {"Ablaeufe", "BremsKatalog", "WagenKatalog", "SimulationsFall"})) return "Name";
      if (name == "Wagen") return "Ord";
      if (In(name,
             {"WirkAbsch", "BremsAbsch", "RollAbsch", "LuftAbsch", "WeichAbsch", "NeigAbsch", "BogenAbsch"}))
        return "Xu";
      if (name == "BremsKrafte" || name == "LeerLaufKraft") return "Gu";
      return "";
  }
  return "";
}

// The display format of a column in a view.
std::string FormatFor(ViewKind kind, const TableSpec& spec, const ColumnSpec& col) {
  if (kind == ViewKind::Main) return col.displayFormat;
  const std::string& t = spec.name;
  const std::string& c = col.name;
  // An empty result makes Configure skip the column, so these result columns get no format from
  // the view and the schema's format is not applied either.
  if (t == "ResBKINA" && In(c, {"BeschlOhneBKINA", "ZulasVerBschl", "VerwBeschl"})) return "";
  if (t == "ResTracing" && In(c, {"BeschlGesamt", "BeschlBO", "BeschlBrems", "BeschlLuft"})) return "";
  if (t == "ResTracing" && c == "Zeit") return "0.0000";
  if (kind == ViewKind::Sim) {
    if (t == "BremsAbsch" && In(c, {"Wbr", "Wir"})) return "0.00";
    if (t == "BremsKatalog" && In(c, {"A0", "A1", "A2"})) return "0.0000";
    if (t == "WagenKatalog" &&
        In(c, {"Vu", "Dx1", "Dx2", "Dx3", "Dx4", "Dx5", "Hu", "Achs", "Rho", "G", "W0grund"}))
      return "0.00";
    if (t == "Wagen" && c == "W0grund") return "0.00";
  }
  return col.displayFormat;
}

}  // namespace

Value LookupValue(const Cursor& lookup, std::string_view keyColumn, const Value& key,
                  std::string_view resultColumn) {
  // A null key returns null at once, so a record whose key is null never matches.
  if (key.IsNull()) return Value();
  RowList* list = lookup.List();
  if (!list) return Value();
  int k = list->Def().IndexOf(keyColumn), r = list->Def().IndexOf(resultColumn);
  if (k < 0 || r < 0) return Value();
  // Scans the presented rows by index rather than moving the cursor, so its current row is
  // unchanged; with duplicate keys the first row in presented order wins.
  for (int i = 0; i < list->Count(); ++i)
    if (list->At(i)->Cell(k).Matches(key)) return list->At(i)->Cell(r);
  return Value();
}

DataView::DataView(ViewKind kind) : kind_(kind) {
  bindings_ = {
      {&InfoDBCDS, ""},
      {&WagKatCDS, "WagenKatalog"},
      {&BremsenKatCDS, "BremsKatalog"},
      {&BremsKrafteCDS, "BremsKrafte"},
      {&LeerLaufKraftCDS, "LeerLaufKraft"},
      {&AblaeufeCDS, "Ablaeufe"},
      {&WagenCDS, "Wagen"},
      {&ProjektCDS, "Projekten"},
      {&WirkZonenCDS, "WirkZonen"},
      {&WirkAbschCDS, "WirkAbsch"},
      {&BremsenCDS, "Bremsen"},
      {&BremsAbschCDS, "BremsAbsch"},
      {&RollWiderCDS, "RollWider"},
      {&RollAbschCDS, "RollAbsch"},
      {&LuftWidCDS, "LuftWid"},
      {&LuftAbschCDS, "LuftAbsch"},
      {&WeichenCDS, "Weichen"},
      {&WeichAbschCDS, "WeichAbsch"},
      {&NeigungCDS, "Neigung"},
      {&NeigAbschCDS, "NeigAbsch"},
      {&GleisCDS, "Gleis"},
      {&SimulationsFallCDS, "SimulationsFall"},
      {&SimFallResultCDS, "SimFallResult"},
      {&ResVstupCDS, "ResVstup"},
      {&ResBremsTypCDS, "ResBremsTyp"},
      {&ResBKINACDS, "ResBKINA"},
      {&ResTracingCDS, "ResTracing"},
      {&BogenCDS, "Bogen"},
      {&BogenAbschCDS, "BogenAbsch"},
  };
  // all_ keeps the order of bindings_, so InfoDBCDS comes first.
  for (const Binding& b : bindings_) all_.push_back(b.cursor);
  Configure();
  // Numbers are shown with the user's separators (the process-wide settings).
  SetDisplayFormatter([](double value, const std::string& format) {
    // An empty format falls back to the general FloatToStr form.
    return format.empty() ? FloatToStr(value) : FormatFloat(format, value);
  });
}

void DataView::Configure() {
  for (const Binding& b : bindings_) {
    const TableSpec* spec = FindTableSpec(b.table);
    // A binding whose table has no spec stops construction with a logic_error.
    if (!spec) throw std::logic_error(std::string("unknown table ") + b.table);
    Cursor& c = *b.cursor;
    if (!spec->name.empty()) {
      // A parent of "root" maps to the root binding, whose table name is "".
      Cursor* owner = ForTable(spec->parent == "root" ? "" : spec->parent);
      c.SetMaster(owner, spec->name);
      c.SetMasterLink(spec->parentKey, spec->ownerKey);
    }
    c.SetIndexFieldNames(OrderFor(kind_, *spec));
    for (const ColumnSpec& col : spec->columns) {
      std::string fmt = FormatFor(kind_, *spec, col);
      // Setup is called only for columns with a non-empty format.
      if (!fmt.empty()) c.Setup(col.name).displayFormat = fmt;
    }
  }
  // The views accept longer names than the stored structure declares.
  SimulationsFallCDS.Setup("Name").editWidth = kLongNameWidth;
  SimFallResultCDS.Setup("SimExpName").editWidth = kLongNameWidth;

  // Adds a text field that shows the Name of the source row whose key matches this record's key.
  // For example, a WagenCDS row with ID_WagenTyp 7 shows the Name of the WagKatCDS row with
  // ID_WagenTyp 7, or null if there is none.
  auto lookup = [](Cursor& target, const char* name, const char* key, Cursor* source, const char* sourceKey) {
    VirtualField f;
    f.name = name;
    f.type = FieldType::Text;
    f.keyField = key;
    f.lookupCursor = source;
    f.lookupKeyField = sourceKey;
    f.lookupResultField = "Name";
    std::string keyName = key, sourceKeyName = sourceKey;
    f.compute = [source, keyName, sourceKeyName](const RecordRef& rec) {
      return LookupValue(*source, sourceKeyName, rec.Get(keyName), "Name");
    };
    target.AddVirtualField(std::move(f));
  };
  lookup(WagenCDS, "WagenTypName", "ID_WagenTyp", &WagKatCDS, "ID_WagenTyp");
  lookup(BremsAbschCDS, "BauartName", "ID_BauartKod", &BremsenKatCDS, "ID_BauartKod");
  lookup(SimulationsFallCDS, "GleisName", "ID_Gleis", &GleisCDS, "ID_Gleis");
  lookup(SimulationsFallCDS, "ZirivoName", "ID_Zirivo", &AblaeufeCDS, "ID_Zirivo");

  if (kind_ == ViewKind::Main) {
    VirtualField calc;
    calc.name = "GeswLuftPom";
    calc.type = FieldType::Float64;
    // Yields GeschwLuft when Udalost is empty or only spaces, and 0 otherwise. For example, "  "
    // gives GeschwLuft and "X" gives 0.
    calc.compute = [](const RecordRef& rec) {
      std::string event = rec.Get("Udalost").AsText();
      bool blank = event.find_first_not_of(' ') == std::string::npos;
      return blank ? Value::Float(rec.Get("GeschwLuft").AsFloat()) : Value::Float(0);
    };
    ResTracingCDS.AddVirtualField(std::move(calc));
    ResTracingCDS.Setup("GeswLuftPom").displayFormat = "0.0000";
  }
}

// Component names are tried before table names, so both "WagKatCDS" and "WagenKatalog" resolve to
// the same cursor.
Cursor* DataView::FindComponent(std::string_view name) {
  for (const Binding& b : bindings_)
    if (b.cursor->Name() == name) return b.cursor;
  return ForTable(name);
}

Cursor& DataView::Component(std::string_view name) {
  Cursor* c = FindComponent(name);
  // The error message is translated and carries the requested name.
  if (!c)
    throw DatabaseError(FormatText(Translate("DataView", "Unbekannte Tabelle %1"), {std::string(name)}));
  return *c;
}

Cursor* DataView::ForTable(std::string_view tableName) {
  // "root" is an alias for the root binding's empty table name.
  if (tableName == "root") tableName = "";
  for (const Binding& b : bindings_)
    if (b.table == tableName) return b.cursor;
  return nullptr;
}

// Only the root is opened; the detail cursors follow it through the master links set in Configure.
void DataView::OpenOn(Tree& tree) { InfoDBCDS.Open(tree); }

void DataView::SetDisplayFormatter(const DisplayFormatter& formatter) {
  // Replaces the formatter on every cursor, including the default one set in the constructor.
  for (Cursor* c : all_) c->SetDisplayFormatter(formatter);
}

}  // namespace vel::data
