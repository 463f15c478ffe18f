/*
 * Describes the fixed structure of a project database. BuildTables lists each table as a
 * TableSpec, root first, and ProjectTables keeps that list in a function-local static built on
 * first call. BuildDef turns a spec into a TableDef tree, recursing through nested columns and
 * finding each child spec by the nested column's name with FindTableSpec. MissingIn walks the same
 * specs against a loaded TableDef and reports the first absent column. MakeProjectSchema,
 * MakeEmptyProjectTree and FindMissingColumn all start from the root spec at the front of the
 * list.
 */
#include "data/project_schema.h"

#include <algorithm>
#include <functional>

#include "data/packet.h"
#include "data/tree.h"

namespace vel::data {

// Name and attrName are both the spec's name. The autoinc flag follows the id flag, and the width
// in characters is kept as given.
ColumnDef MakeColumnDef(const ColumnSpec& c) {
  ColumnDef col;
  col.name = c.name;
  col.attrName = c.name;
  col.type = c.type;
  col.fieldTypeName = FieldTypeName(c.type);
  col.autoinc = c.id;
  col.width = c.width;
  // The WIDTH property holds twice the character count: Txt("Name", 10) is stored with WIDTH "20".
  if (c.id) col.properties.push_back({"SUBTYPE", "Autoinc", "", false, false});
  if (c.type == FieldType::Text) col.properties.push_back({"WIDTH", std::to_string(2 * c.width), "", false, false});
  if (c.type == FieldType::Memo) col.properties.push_back({"SUBTYPE", "WideText", "", false, false});
  return col;
}

namespace {

// Shorthands for column specs. Only Id sets the id flag, only Txt sets a width, and only F64 takes
// a display format; every other format stays empty.
ColumnSpec Id(const char* n) { return {n, FieldType::Int32, true, 0, ""}; }
ColumnSpec I32(const char* n) { return {n, FieldType::Int32, false, 0, ""}; }
ColumnSpec I16(const char* n) { return {n, FieldType::Int16, false, 0, ""}; }
ColumnSpec F64(const char* n, const char* fmt = "") { return {n, FieldType::Float64, false, 0, fmt}; }
ColumnSpec Txt(const char* n, int w) { return {n, FieldType::Text, false, w, ""}; }
ColumnSpec Memo(const char* n) { return {n, FieldType::Memo, false, 0, ""}; }
ColumnSpec Nest(const char* n) { return {n, FieldType::Nested, false, 0, ""}; }

// Appends one F64 column per number from `from` to `to` inclusive, all with format `fmt`: ("Bb",
// 1, 9) gives Bb1 to Bb9, nine columns.
void AddSeries(std::vector<ColumnSpec>& cols, const char* prefix, int from, int to, const char* fmt) {
  for (int i = from; i <= to; ++i) cols.push_back(F64((std::string(prefix) + std::to_string(i)).c_str(), fmt));
}

// Each nested column's name must match a table spec here exactly, because BuildDef and MissingIn
// use the FindTableSpec result without checking it.
std::vector<TableSpec> BuildTables() {
  std::vector<TableSpec> t;
  // The root spec has an empty name, parent, keys and order. It must stay first, because front()
  // is taken as the root elsewhere in this file.
  t.push_back({"", "", "", "", "",
               {Id("Info_Code"), Txt("Version", 10), Memo("Info"), I32("MaxAutoInc"), Nest("WagenKatalog"),
                Nest("BremsKatalog"), Nest("Projekten"), Nest("Ablaeufe")}});
  // The five strings are, in order, name, parent, parentKey, ownerKey and order. "root" as parent
  // marks a table nested in the info row.
  t.push_back({"WagenKatalog", "root", "Info_Code", "Info_Code", "Name",
               {Id("ID_WagenTyp"), Txt("Name", 10), I16("Naw"), F64("Vu"), F64("Dx1"), F64("Dx2"), F64("Dx3"),
                F64("Dx4"), F64("Dx5"), F64("Hu"), F64("Achs"), F64("Rho"), F64("G"), F64("W0grund"), I32("Mdw"),
                I32("Info_Code")}});
  t.push_back({"BremsKatalog", "root", "Info_Code", "Info_Code", "Name",
               {Id("ID_BauartKod"), Txt("Name", 10), F64("A0"), F64("A1"), F64("A2"), F64("VausPlus"),
                F64("VausMinus"), Txt("Kommentar", 30), F64("B0"), F64("B1"), F64("B2"), F64("B3"), F64("C0"),
                F64("C1"), I32("Info_Code"), Nest("LeerLaufKraft"), Nest("BremsKrafte")}});
  {
    // BremsKrafte and LeerLaufKraft share their leading four columns and differ only in the prefix
    // of their nine series columns, Bb or Cc.
    TableSpec s{"BremsKrafte", "BremsKatalog", "ID_BauartKod", "ID_BauartKod", "Gu",
                {Id("ID"), I32("ID_BauartKod"), F64("Gu", "0.00"), F64("Go", "0.00")}};
    AddSeries(s.columns, "Bb", 1, 9, "0.0");
    t.push_back(s);
    TableSpec l{"LeerLaufKraft", "BremsKatalog", "ID_BauartKod", "ID_BauartKod", "Gu",
                {Id("ID"), I32("ID_BauartKod"), F64("Gu", "0.00"), F64("Go", "0.00")}};
    AddSeries(l.columns, "Cc", 1, 9, "0.0");
    t.push_back(l);
  }
  {
    // The series goes between Fl and Info_Code, so the stored order is ID_Zirivo, Name, Cct, Fl,
    // ct1 to ct10, Info_Code, Wagen.
    TableSpec a{"Ablaeufe", "root", "Info_Code", "Info_Code", "Name",
                {Id("ID_Zirivo"), Txt("Name", 10), F64("Cct", "0.00"), F64("Fl", "0.00")}};
    AddSeries(a.columns, "ct", 1, 10, "0.00");
    a.columns.push_back(I32("Info_Code"));
    a.columns.push_back(Nest("Wagen"));
    t.push_back(a);
  }
  t.push_back({"Wagen", "Ablaeufe", "ID_Zirivo", "ID_Zirivo", "Ord",
               {I32("ID_Zirivo"), Id("ID_Wagen"), I32("ID_WagenTyp"), I32("Ord"), F64("G", "0.00"),
                F64("W0grund", "0.0000")}});
  t.push_back({"Projekten", "root", "Info_Code", "Info_Code", "ProjektName",
               {Txt("ProjektName", 12), Id("ID_Projekt"), I32("Info_Code"), Nest("WirkZonen"), Nest("Bremsen"),
                Nest("RollWider"), Nest("LuftWid"), Nest("Weichen"), Nest("Neigung"), Nest("Gleis"),
                Nest("SimulationsFall"), Nest("Bogen")}});
  t.push_back({"WirkZonen", "Projekten", "ID_Projekt", "ID_Projekt", "Name",
               {Id("ID_WirkZon"), I32("ID_Projekt"), Txt("Name", 10), Txt("Kommentar", 30), Nest("WirkAbsch")}});
  t.push_back({"WirkAbsch", "WirkZonen", "ID_WirkZon", "ID_WirkZon", "Xu",
               {Id("ID"), I32("ID_WirkZon"), F64("Xu", "0.00"), F64("Xo", "0.00"), Txt("Kommentar", 30)}});
  // An empty order means the main view keeps the stored order.
  t.push_back({"Bremsen", "Projekten", "ID_Projekt", "ID_Projekt", "",
               {Id("ID_Brems"), I32("ID_Projekt"), Txt("Name", 10), Txt("Kommentar", 30), Nest("BremsAbsch")}});
  t.push_back({"BremsAbsch", "Bremsen", "ID_Brems", "ID_Brems", "Xu",
               {Id("ID"), I32("ID_Brems"), I32("ID_BauartKod"), F64("Xu", "0.00"), F64("Xo", "0.00"),
                F64("Vaus", "0.000"), F64("Xein", "0.00"), F64("Wbr", "0.0"), F64("Wir", "0.0")}});
  t.push_back({"RollWider", "Projekten", "ID_Projekt", "ID_Projekt", "Name",
               {Id("ID_RollW"), I32("ID_Projekt"), Txt("Name", 10), Txt("Kommentar", 30), Nest("RollAbsch")}});
  // The child's key column, ID_Roll, and the owner's key column, ID_RollW, have different names
  // here.
  t.push_back({"RollAbsch", "RollWider", "ID_Roll", "ID_RollW", "Xu",
               {Id("ID"), I32("ID_Roll"), F64("Xu", "0.00"), F64("Xo", "0.00"), F64("Wru", "0.00"),
                F64("Wro", "0.00")}});
  t.push_back({"LuftWid", "Projekten", "ID_Projekt", "ID_Projekt", "Name",
               {Id("ID_Luft"), I32("ID_Projekt"), Txt("Name", 10), F64("Beta0", "0.00"), F64("Vl", "0.00"),
                Nest("LuftAbsch")}});
  t.push_back({"LuftAbsch", "LuftWid", "ID_Luft", "ID_Luft", "Xu",
               {Id("ID"), I32("ID_Luft"), F64("Xu", "0.00"), F64("Xo", "0.00"), F64("Vlu", "0.00"),
                F64("Vlo", "0.00")}});
  t.push_back({"Weichen", "Projekten", "ID_Projekt", "ID_Projekt", "Name",
               {Id("ID_Weich"), I32("ID_Projekt"), Txt("Name", 10), Txt("Kommentar", 30), Nest("WeichAbsch")}});
  t.push_back({"WeichAbsch", "Weichen", "ID_Weich", "ID_Weich", "Xu",
               {Id("ID"), I32("ID_Weich"), F64("Xu", "0.00"), F64("Xo", "0.00"), F64("Ww", "0.00"),
                F64("XGrenz")}});
  t.push_back({"Neigung", "Projekten", "ID_Projekt", "ID_Projekt", "Name",
               {Id("ID_Neig"), I32("ID_Projekt"), Txt("Name", 10), F64("Xtot", "0.00"), F64("Xgipf", "0.00"),
                Nest("NeigAbsch")}});
  t.push_back({"NeigAbsch", "Neigung", "ID_Neig", "ID_Neig", "Xu",
               {Id("ID"), I32("ID_Neig"), F64("Xu", "0.00"), F64("Xo", "0.00"), F64("Su", "0.00"),
                F64("So", "0.00")}});
  t.push_back({"Gleis", "Projekten", "ID_Projekt", "ID_Projekt", "Name",
               {Id("ID_Gleis"), I32("ID_Projekt"), Txt("Name", 10), Txt("Bahnhof", 30), Txt("Berggleis", 30),
                Txt("Richtungsgleis", 30), Txt("Variante", 30), Txt("Bemerkung", 30), I32("ID_Neig"),
                I32("ID_Bogen"), I32("ID_Brems"), I32("ID_Weich"), I32("ID_RollW"), I32("ID_Luft"),
                I32("ID_WirkZon")}});
  // Columns keep their stored order, so the id column ID_Simulationsfall stands ninth. Name is
  // declared 10 characters wide, which AcceptedTextWidth raises for the views.
  t.push_back({"SimulationsFall", "Projekten", "ID_Projekt", "ID_Projekt", "Name",
               {I32("ID_Projekt"), Txt("Name", 10), I32("ID_Gleis"), I32("ID_Zirivo"), F64("Lfwg", "0.00"),
                F64("Vab", "0.00"), F64("Ddx", "0.00"), F64("Q", "0.00000"), Id("ID_Simulationsfall"),
                F64("ZielGeschw0"), Nest("SimFallResult")}});
  // The result's parent key is ID_Simfall, while its owner's key is ID_Simulationsfall.
  t.push_back({"SimFallResult", "SimulationsFall", "ID_Simfall", "ID_Simulationsfall", "",
               {I32("ID_Simfall"), Id("ID_Result"), I32("ID_Zirivo"), I32("ID_Gleis"), Txt("SimExpName", 25),
                Txt("Datum", 15), Txt("Zeit", 15), F64("Xtot"), F64("Vab"), F64("Ddx"), F64("Q"), F64("XStart"),
                I32("ID_Wg2"), I32("ID_WgZug"), I32("ID_WGo1"), I32("ID_WGo2"), I32("ID_WGo3"), I32("ID_WGo4"),
                F64("XZielbrems"), F64("VZielbrems"), F64("XZulaufStart"), F64("VZulaufStart"),
                F64("XZulaufEnde"), F64("VZulaufEnde"), F64("XEinschalt"), F64("Zeitversatz2WG"),
                I32("XStartEdited"), I32("Flags"), Nest("ResVstup"), Nest("ResBremsTyp"), Nest("ResBKINA"),
                Nest("ResTracing")}});
  t.push_back({"ResVstup", "SimFallResult", "ID_Result", "ID_Result", "",
               {I32("ID_Result"), Memo("resAlg"), Memo("resWagGr"), Memo("resNeig"), Memo("resBogen"),
                Memo("resWeich"), Memo("resRoll"), Memo("resLuft"), Memo("resBrems"), Memo("resBremBau"),
                Memo("resWirk")}});
  t.push_back({"ResBremsTyp", "SimFallResult", "ID_Result", "ID_Result", "",
               {I32("ID_Result"), Txt("BremsName1", 5), Txt("BremsName2", 5), Txt("BremsName3", 5),
                Txt("BremsName4", 5)}});
  t.push_back({"ResBKINA", "SimFallResult", "ID_Result", "ID_Result", "Schritt",
               {I32("ID_Result"), I16("Schritt"), F64("DistanzSpitze", "0.00"), F64("Bremse1"), F64("Bremse2"),
                F64("Bremse3"), F64("Bremse4"), F64("AnzahlAchs1"), F64("AnzahlAchs2"), F64("AnzahlAchs3"),
                F64("AnzahlAchs4"), F64("BeschlOhneBKINA", "0.00"), F64("ZulasVerBschl", "0.00"),
                F64("VerwBeschl", "0.00")}});
  t.push_back({"ResTracing", "SimFallResult", "ID_Result", "ID_Result", "Schritt",
               {I32("ID_Result"), I16("Schritt"), F64("DistanzSpitze", "0.00"), F64("BeschlGesamt", "0.0000000"),
                F64("BeschlBO", "0.0000000"), F64("BeschlBrems", "0.0000000"), F64("Geschwind", "0.0000"),
                F64("Zeit", "0.00"), F64("BeschlLuft", "0.0000000"), F64("GeschwLuft", "0.0000"),
                F64("GeschwRelLuft", "0.0000"), Txt("Udalost", 30)}});
  t.push_back({"Bogen", "Projekten", "ID_Projekt", "ID_Projekt", "",
               {Id("ID_Bogen"), I32("ID_Projekt"), Txt("Name", 10), F64("Eps0", "0.00"), F64("Eps1", "0.00"),
                Nest("BogenAbsch")}});
  t.push_back({"BogenAbsch", "Bogen", "ID_Bogen", "ID_Bogen", "Xu",
               {Id("ID"), I32("ID_Bogen"), F64("Xu", "0.00"), F64("Xo", "0.00"), F64("R", "0.00")}});
  return t;
}

// Builds a table description and all its nested tables, with `parent` and `parentColumn` locating
// it in its owner (nullptr and -1 for the root).
std::unique_ptr<TableDef> BuildDef(const TableSpec& spec, TableDef* parent, int parentColumn) {
  auto def = std::make_unique<TableDef>();
  def->name = spec.name;
  def->parent = parent;
  def->parentColumn = parentColumn;
  bool hasId = false;
  // All columns are added before any nested table is built, so spec index i is also column index i
  // in def, and the child records i as its parentColumn.
  for (const ColumnSpec& c : spec.columns) {
    hasId = hasId || c.id;
    def->columns.push_back(MakeColumnDef(c));
  }
  for (std::size_t i = 0; i < spec.columns.size(); ++i) {
    if (spec.columns[i].type != FieldType::Nested) continue;
    const TableSpec* child = FindTableSpec(spec.columns[i].name);
    // Recursion follows the nesting, for example root, Projekten, SimulationsFall, SimFallResult,
    // ResTracing. The child's parent pointer is the heap object owned by def.
    def->columns[i].nested = BuildDef(*child, def.get(), static_cast<int>(i));
  }
  // AUTOINCVALUE "1" is added only to tables that have at least one id column.
  if (hasId) def->properties.push_back({"AUTOINCVALUE", "1", "", false, false});
  return def;
}

// Returns the first column of `spec`, in stored order, that the loaded table lacks, as
// "Table.Column". Columns the loaded table has beyond the spec are not reported, and types of
// non-nested columns are not compared.
std::string MissingIn(const TableSpec& spec, const TableDef& loaded) {
  for (const ColumnSpec& c : spec.columns) {
    int i = loaded.IndexOf(c.name);
    // The root has an empty name and is reported as "root", for example "root.Version".
    std::string tableName = spec.name.empty() ? std::string("root") : spec.name;
    if (i < 0) return tableName + "." + c.name;
    if (c.type == FieldType::Nested) {
      const TableDef* nested = loaded.Column(i).nested.get();
      // A nested column that is present but carries no table description counts as missing.
      // Otherwise the search goes into the nested table, and a missing column there is reported
      // with that table's name.
      if (!nested) return tableName + "." + c.name;
      std::string m = MissingIn(*FindTableSpec(c.name), *nested);
      if (!m.empty()) return m;
    }
  }
  return {};
}

}  // namespace

const std::vector<TableSpec>& ProjectTables() {
  // Built once, on the first call; the reference, and the pointers FindTableSpec returns into it,
  // stay valid for the rest of the program.
  static const std::vector<TableSpec> tables = BuildTables();
  return tables;
}

int AcceptedTextWidth(std::string_view table, std::string_view column, int declared) {
  // A declared width of 0 or below means no limit and stays 0.
  if (declared <= 0) return 0;
  // Table names compare without regard to case, column names exactly.
  const bool longName =
      (EqualsIgnoreCase(table, "SimulationsFall") && column == "Name") ||
      (EqualsIgnoreCase(table, "SimFallResult") && (column == "SimExpName" || column == "SimFallName"));
  // SimulationsFall.Name declared 10 gives 50, declared 60 gives 60, and any other column gets its
  // declared width.
  return longName ? std::max(declared, kLongNameWidth) : declared;
}

const TableSpec* FindTableSpec(std::string_view name) {
  // A linear search with an exact, case-sensitive name match; an empty name finds the root spec.
  for (const TableSpec& t : ProjectTables())
    if (t.name == name) return &t;
  return nullptr;
}

// The root has no owner, hence nullptr and column -1.
std::unique_ptr<TableDef> MakeProjectSchema() { return BuildDef(ProjectTables().front(), nullptr, -1); }

std::unique_ptr<Tree> MakeEmptyProjectTree() {
  auto tree = std::make_unique<Tree>(MakeProjectSchema());
  // The single info row. Only the four cells set below are filled; the others stay as AppendNew
  // leaves them.
  Row* root = tree->Root().AppendNew();
  const TableDef& def = tree->RootDef();
  root->MutableCell(def.IndexOf("Info_Code")) = Value::Int(1);
  // The version is stored as text, made from kProjectStructureVersion.
  root->MutableCell(def.IndexOf("Version")) = Value::Text(std::to_string(kProjectStructureVersion));
  root->MutableCell(def.IndexOf("Info")) = Value::Text("");
  root->MutableCell(def.IndexOf("MaxAutoInc")) = Value::Int(1);
  return tree;
}

// Compares the whole structure, starting from the root spec.
std::string FindMissingColumn(const TableDef& loadedRoot) { return MissingIn(ProjectTables().front(), loadedRoot); }

}  // namespace vel::data
