/*
 * Tests for the edit, load, simulation and main data modules opened on one small packet file: how
 * new rows get their IDs and zero defaults, how catalogue values and rules are filled in, and
 * which deletes are refused with which error text. They also cover what marks the edit view as
 * modified, and which formats and sort orders each view has. Each test starts from the fixture's
 * file, opened in the main module with "Nord" current and cloned into the edit view. Errors and
 * refusals are caught from the recording dialogs, so no dialog blocks.
 */
#include "data/views.h"

#include <gtest/gtest.h>

#include "data/packet.h"
#include "data/project_builder.h"
#include "data/project_schema.h"
#include "platform/errors.h"
#include "platform/file_ops.h"
#include "testing/test_support.h"

namespace vel::data {
namespace {

using testing::RecordingDialogs;

// A database with two projects; project "Nord" has a gradient variant used by
// a track, a second unused variant, a run with a wagon and a simulation case.
class ViewsTest : public ::testing::Test {
 protected:
  // Builds the tree in memory, writes it as a UTF-8 packet and opens that file in the main module;
  // the edit view is cloned only after "Nord" is located, so it opens on that project.
  void SetUp() override {
    auto tree = MakeEmptyProjectTree();
    ProjectBuilder b(*tree);
    Row& root = b.Root();
    Row& eaos =
        b.Add(root, "WagenKatalog",
              {{"Name", Value::Text("Eaos")}, {"G", Value::Float(85)}, {"W0grund", Value::Float(1.2)}});
    Row& habbins =
        b.Add(root, "WagenKatalog",
              {{"Name", Value::Text("Habbins")}, {"G", Value::Float(22)}, {"W0grund", Value::Float(4)}});
    // The IDs are read back from the rows just added and used below as foreign keys, so these rows
    // must be added before the rows that refer to them.
    eaosId_ = ProjectBuilder::Id(eaos, "ID_WagenTyp");
    habbinsId_ = ProjectBuilder::Id(habbins, "ID_WagenTyp");
    // "A1" begins with "A", the case that the skid rule in BremsAbsch treats specially.
    Row& skid = b.Add(root, "BremsKatalog", {{"Name", Value::Text("A1")}});
    Row& main = b.Add(root, "BremsKatalog", {{"Name", Value::Text("3Haupt")}});
    skidId_ = ProjectBuilder::Id(skid, "ID_BauartKod");
    mainBrakeId_ = ProjectBuilder::Id(main, "ID_BauartKod");
    Row& run = b.Add(root, "Ablaeufe", {{"Name", Value::Text("Lauf 1")}});
    Row& unusedRun = b.Add(root, "Ablaeufe", {{"Name", Value::Text("Lauf 2")}});
    // Only "Lauf 1" gets a wagon, of type Eaos: Eaos is referenced by a run and Habbins by none,
    // which the catalogue delete checks rely on.
    b.Add(run, "Wagen", {{"ID_WagenTyp", Value::Int(eaosId_)}, {"Ord", Value::Int(1)}});
    Row& nord = b.Add(root, "Projekten", {{"ProjektName", Value::Text("Nord")}});
    Row& sued = b.Add(root, "Projekten", {{"ProjektName", Value::Text("Alt")}});  // sorts first by name
    Row& used = b.Add(nord, "Neigung", {{"Name", Value::Text("N-Haupt")}});
    Row& spare = b.Add(nord, "Neigung", {{"Name", Value::Text("N-Reserve")}});
    // Each variant gets one section, so that once N-Haupt and its sections are deleted, one
    // section row is left.
    b.Add(spare, "NeigAbsch", {{"Xu", Value::Float(0)}, {"Xo", Value::Float(10)}});
    b.Add(used, "NeigAbsch", {{"Xu", Value::Float(-50)}, {"Xo", Value::Float(0)}});
    Row& bremsen = b.Add(nord, "Bremsen", {{"Name", Value::Text("B1")}});
    // This section names "3Haupt", so deleting that catalogue brake is refused.
    b.Add(bremsen, "BremsAbsch",
          {{"ID_BauartKod", Value::Int(mainBrakeId_)}, {"Xu", Value::Float(10)}, {"Xo", Value::Float(40)}});
    // G1 names N-Haupt, which is what makes deleting that variant refused.
    Row& gleis =
        b.Add(nord, "Gleis",
              {{"Name", Value::Text("G1")}, {"ID_Neig", Value::Int(ProjectBuilder::Id(used, "ID_Neig"))}});
    // "Fall 1" names both G1 and "Lauf 1", so neither can be deleted while this case exists.
    b.Add(nord, "SimulationsFall",
          {{"Name", Value::Text("Fall 1")},
           {"ID_Gleis", Value::Int(ProjectBuilder::Id(gleis, "ID_Gleis"))},
           {"ID_Zirivo", Value::Int(ProjectBuilder::Id(run, "ID_Zirivo"))}});
    // Only a case of the other project uses the second run.
    Row& otherGleis = b.Add(sued, "Gleis", {{"Name", Value::Text("G9")}});
    b.Add(sued, "SimulationsFall",
          {{"Name", Value::Text("Fall S")},
           {"ID_Gleis", Value::Int(ProjectBuilder::Id(otherGleis, "ID_Gleis"))},
           {"ID_Zirivo", Value::Int(ProjectBuilder::Id(unusedRun, "ID_Zirivo"))}});
    // The root row's MaxAutoInc after building; tests expect the next new row of any table to get
    // this value + 1.
    counterAfterBuild_ = static_cast<int>(b.Root().Cell(b.Root().Def().IndexOf("MaxAutoInc")).AsInt());
    file_ = dir_.File("views.vlr");
    WritePacketFile(*tree, file_, PacketMode::Utf8);
    // OpenCDS returns 0 when the file opened.
    ASSERT_EQ(modules_.VelmarotDataModule.OpenCDS(modules_.VelmarotDataModule.InfoDBCDS, file_, true), 0);
    ASSERT_TRUE(modules_.VelmarotDataModule.ProjektCDS.Locate("ProjektName", Value::Text("Nord")));
    edit().CloneFromMainCDS();
  }

  TEditDataModule& edit() { return modules_.EditDataModule; }

  testing::TempDir dir_;
  RecordingDialogs dialogs_;
  // Declared after dialogs_ because members are built in declaration order and the modules keep a
  // reference to the dialogs.
  DataModules modules_{dialogs_};
  std::string file_;
  int eaosId_ = 0, habbinsId_ = 0, skidId_ = 0, mainBrakeId_ = 0, counterAfterBuild_ = 0;
};

// The main module sorts projects by name, so "Nord" is record 2 there but record 1 in the load
// view; both cloned views still stand on "Nord", so cloning follows the project, not the record
// number.
TEST_F(ViewsTest, CloneFromMainPositionsOnTheSameProjectWhateverTheOrder) {
  // The main module orders projects by name ("Alt" first), the read view keeps stored order ("Nord" first).
  EXPECT_EQ(modules_.VelmarotDataModule.ProjektCDS.RecNo(), 2);
  modules_.DataLoadDM.CloneFromMainCDS();
  EXPECT_EQ(modules_.DataLoadDM.ProjektCDS.RecNo(), 1);
  EXPECT_EQ(modules_.DataLoadDM.ProjektCDS.FieldByName("ProjektName").AsString(), "Nord");
  EXPECT_EQ(edit().ProjektCDS.FieldByName("ProjektName").AsString(), "Nord");
}

// A new section row takes its ID from the root counter and its ID_Neig from the current variant;
// its number columns that were left null are stored as 0.
TEST_F(ViewsTest, NewSectionRowGetsIdsFromTheOneCounterAndZerosForNulls) {
  Cursor& n = edit().NeigungCDS;
  ASSERT_TRUE(n.Locate("Name", Value::Text("N-Haupt")));
  Cursor& a = edit().NeigAbschCDS;
  a.Append();
  a.FieldByName("Xu").SetFloat(100);
  a.Post();
  EXPECT_EQ(a.FieldByName("ID").AsInteger(), counterAfterBuild_ + 1);
  EXPECT_EQ(a.FieldByName("ID_Neig").AsInteger(), n.FieldByName("ID_Neig").AsInteger());
  for (const char* col : {"Xo", "Su", "So"}) {
    EXPECT_FALSE(a.FieldByName(col).IsNull()) << col;
    EXPECT_EQ(a.FieldByName(col).AsFloat(), 0) << col;
  }
  // Posting a new row is enough to mark the edit view modified.
  EXPECT_TRUE(edit().Modified());
  // A rolling-resistance section repeats its variant's ID_RollW in ID_Roll.
  Cursor& roll = edit().RollWiderCDS;
  roll.Append();
  roll.FieldByName("Name").SetString("R");
  roll.Post();
  // The section is posted right after its variant, so the two IDs come one after the other from
  // the same counter: a variant with ID k gives the section ID k + 1 and ID_Roll k.
  edit().RollAbschCDS.Append();
  edit().RollAbschCDS.Post();
  EXPECT_EQ(edit().RollAbschCDS.FieldByName("ID_Roll").AsInteger(), roll.FieldByName("ID_RollW").AsInteger());
  EXPECT_EQ(edit().RollAbschCDS.FieldByName("ID").AsInteger(), roll.FieldByName("ID_RollW").AsInteger() + 1);
  // Texts stay null; a simulation case keeps its nulls (no before-post rule there).
  edit().SimulationsFallCDS.Edit();
  edit().SimulationsFallCDS.FieldByName("Lfwg").Clear();
  edit().SimulationsFallCDS.Post();
  EXPECT_TRUE(edit().SimulationsFallCDS.FieldByName("Lfwg").IsNull());
}

// Each table gets an empty row: where the rule applies, the number column is posted as a real 0;
// in cases and result tables it stays null, yet still reads as 0.
TEST_F(ViewsTest, NullNumbersBecomeZeroBeforePostExceptInCasesAndStoredResults) {
  TEditDataModule& e = edit();
  // Variants without a number column of their own, as owners of the section rows below.
  for (Cursor* variant : {&e.WirkZonenCDS, &e.RollWiderCDS, &e.WeichenCDS}) {
    variant->Append();
    variant->Post();
  }
  struct Case {
    Cursor* table;
    const char* column;  // a number column left empty
    bool becomesZero;
  };
  // In this order each row's owner is current when the row is added.
  const Case cases[] = {
      {&e.WagKatCDS, "Vu", true},        {&e.WagKatCDS, "Naw", true},
      {&e.BremsKrafteCDS, "Bb1", true},  {&e.LeerLaufKraftCDS, "Cc1", true},
      {&e.AblaeufeCDS, "Cct", true},     {&e.WagenCDS, "G", true},
      {&e.WirkAbschCDS, "Xu", true},     {&e.BremsAbschCDS, "Vaus", true},
      {&e.RollAbschCDS, "Wru", true},    {&e.LuftWidCDS, "Beta0", true},
      {&e.LuftAbschCDS, "Vlu", true},    {&e.WeichAbschCDS, "XGrenz", true},
      {&e.NeigungCDS, "Xtot", true},     {&e.NeigAbschCDS, "Su", true},
      {&e.BogenCDS, "Eps0", true},       {&e.BogenAbschCDS, "R", true},
      {&e.GleisCDS, "ID_Luft", true},    {&e.SimFallResultCDS, "Xtot", false},
      {&e.ResTracingCDS, "Zeit", false}, {&e.ResBKINACDS, "Bremse1", false},
  };
  // Nothing is set between Append and Post, so any value seen afterwards comes from the view's own
  // rules.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table->Name() + "." + c.column);
    Cursor& t = *c.table;
    t.Append();
    t.Post();
    EXPECT_EQ(t.FieldByName(c.column).IsNull(), !c.becomesZero);
    EXPECT_EQ(t.FieldByName(c.column).AsFloat(), 0);
    // Not every table has a Name column, so the text check runs only where one is found.
    if (t.FindFieldIndex("Name") >= 0) {
      EXPECT_TRUE(t.FieldByName("Name").IsNull());  // texts stay empty
    }
  }
}

// Append on the brake catalogue fills in the catalogue coefficients before anything is posted;
// with the import flag set, Append still gives an ID but leaves the coefficients null.
TEST_F(ViewsTest, NewRetarderTypeShowsCatalogueDefaultsExceptDuringImport) {
  Cursor& k = edit().BremsenKatCDS;
  k.Append();
  EXPECT_EQ(k.FieldByName("B0").AsFloat(), 3.6467);
  EXPECT_EQ(k.FieldByName("B1").AsFloat(), 0.05409);
  EXPECT_EQ(k.FieldByName("B2").AsFloat(), -0.0008172);
  EXPECT_EQ(k.FieldByName("C0").AsFloat(), -0.06469);
  EXPECT_EQ(k.FieldByName("C1").AsFloat(), -3.6208e-5);
  EXPECT_EQ(k.FieldByName("A0").AsFloat(), 0);
  EXPECT_FALSE(k.FieldByName("A0").IsNull());
  // Cancel drops the row, so the second Append starts fresh.
  k.Cancel();
  edit().SetBresenKatNewRecordForImport(true);
  k.Append();
  EXPECT_FALSE(k.FieldByName("ID_BauartKod").IsNull());
  EXPECT_TRUE(k.FieldByName("B0").IsNull());
  k.Cancel();
}

// With MaxAutoInc at 2147483647, the largest 32-bit value, no next ID exists: Append itself throws
// RangeError and leaves the table browsing and empty.
TEST_F(ViewsTest, AnIdCounterAtItsLimitFailsTheInsertAndAddsNoRow) {
  auto tree = MakeEmptyProjectTree();
  Row& root = *tree->Root().At(0);
  root.MutableCell(root.Def().IndexOf("MaxAutoInc")) = Value::Int(2147483647);
  const std::string full = dir_.File("full.vlr");
  WritePacketFile(*tree, full, PacketMode::Utf8);
  // A separate set of modules on its own file, so the fixture's database stays as it was.
  DataModules other(dialogs_);
  ASSERT_EQ(other.VelmarotDataModule.OpenCDS(other.VelmarotDataModule.InfoDBCDS, full, true), 0);
  other.EditDataModule.CloneFromMainCDS();
  // Both catalogues take their ID on Append, which is why the failure shows up there and not at
  // Post.
  for (Cursor* table : {&other.EditDataModule.WagKatCDS, &other.EditDataModule.BremsenKatCDS}) {
    SCOPED_TRACE(table->Name());
    EXPECT_THROW(table->Append(), RangeError);
    EXPECT_EQ(table->State(), DataSetState::Browse);
    EXPECT_EQ(table->RecordCount(), 0);
  }
}

// When a section's type name begins with "A" or "a", Post raises Xo to Xu if Xo < Xu: "A1" with
// 120/100 posts Xo = 120; "A" with 100/120 keeps 120; "6D" and "3Haupt" keep their lower Xo.
TEST_F(ViewsTest, SkidRuleRaisesTheUpperBoundOnlyForTypesBeginningWithA) {
  struct Case {
    const char* type;
    double xu, xo, expectedXo;
  };
  const Case cases[] = {
      {"A1", 120, 100, 120}, {"a", 120, 100, 120},   {"6D", 120, 100, 100},
      {"A", 100, 120, 120},  {"3Haupt", 50, 10, 10},
  };
  Cursor& kat = edit().BremsenKatCDS;
  Cursor& abs = edit().BremsAbschCDS;
  for (const Case& c : cases) {
    // Each case posts a new catalogue type first, so the section refers to an ID that exists.
    kat.Append();
    kat.FieldByName("Name").SetString(c.type);
    kat.Post();
    int typeId = kat.FieldByName("ID_BauartKod").AsInteger();
    abs.Append();
    abs.FieldByName("ID_BauartKod").SetInteger(typeId);
    abs.FieldByName("Xu").SetFloat(c.xu);
    abs.FieldByName("Xo").SetFloat(c.xo);
    abs.Post();
    EXPECT_EQ(abs.FieldByName("Xo").AsFloat(), c.expectedXo) << c.type;
  }
}

// Setting ID_WagenTyp or Ord copies G and W0grund from the catalogue type, even over a value the
// user typed; an ID with no catalogue row changes nothing, and the posted row then shows an empty
// type name.
TEST_F(ViewsTest, ChoosingOrReorderingAWagonCopiesTheCatalogueValues) {
  Cursor& w = edit().WagenCDS;
  ASSERT_TRUE(edit().AblaeufeCDS.Locate("Name", Value::Text("Lauf 1")));
  ASSERT_EQ(w.RecordCount(), 1);
  w.Edit();
  w.FieldByName("ID_WagenTyp").SetInteger(habbinsId_);
  EXPECT_EQ(w.FieldByName("G").AsFloat(), 22);
  EXPECT_EQ(w.FieldByName("W0grund").AsFloat(), 4);
  w.FieldByName("G").SetFloat(30);  // typed by the user
  w.FieldByName("Ord").SetInteger(2);
  EXPECT_EQ(w.FieldByName("G").AsFloat(), 22);      // overwritten again
  w.FieldByName("ID_WagenTyp").SetInteger(999999);  // unknown type changes nothing
  EXPECT_EQ(w.FieldByName("G").AsFloat(), 22);
  w.Post();
  EXPECT_EQ(w.FieldByName("WagenTypName").AsString(), "");
}

// A refused delete shows one error box with the variant's name and throws AbortError; the variant
// and track cursors keep their records and no row goes.
TEST_F(ViewsTest, ReferenceChecksRefuseWithTheirMessageAndMoveNothing) {
  Cursor& n = edit().NeigungCDS;
  ASSERT_TRUE(n.Locate("Name", Value::Text("N-Haupt")));
  int recNo = n.RecNo();
  int gleisRecNo = edit().GleisCDS.RecNo();
  EXPECT_THROW(n.Delete(), AbortError);
  ASSERT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_EQ(dialogs_.Boxes()[0].kind, DialogKind::Error);
  EXPECT_EQ(dialogs_.Boxes()[0].text,
            "Neigungvariante \"N-Haupt\" kann nicht gelöscht werden.\n\rAndere Gleise verwenden diese "
            "Neigungvariante.");
  EXPECT_EQ(n.RecNo(), recNo);
  EXPECT_EQ(edit().GleisCDS.RecNo(), gleisRecNo);
  EXPECT_EQ(n.RecordCount(), 2);

  // Track used by a case: refused; delete the case, then the track, then the variant goes with its sections.
  EXPECT_THROW(edit().GleisCDS.Delete(), AbortError);
  EXPECT_EQ(dialogs_.Boxes().back().text,
            "Gleisvariante \"G1\" kann nicht gelöscht werden.\n\rAndere Simulationsfälle verwenden diese "
            "Gleisvariante.");
  edit().SimulationsFallCDS.Delete();  // no check for simulation cases
  // With the case gone the track can go, and then N-Haupt, whose own section goes with it.
  edit().GleisCDS.Delete();
  ASSERT_TRUE(n.Locate("Name", Value::Text("N-Haupt")));
  n.Delete();
  EXPECT_EQ(n.RecordCount(), 1);
  EXPECT_EQ(n.FieldByName("Name").AsString(), "N-Reserve");
  EXPECT_EQ(edit().NeigAbschCDS.RecordCount(), 1);
}

// For each variant kind a new variant "V" is named by track G1: deleting it is refused with its
// own text, and once the column is cleared the delete succeeds.
TEST_F(ViewsTest, EveryVariantKindUsedByATrackIsRefusedWithItsOwnText) {
  struct Case {
    Cursor* variants;
    const char* key;  // the track's column naming the variant
    const char* message;
  };
  TEditDataModule& e = edit();
  const Case cases[] = {
      {&e.BogenCDS, "ID_Bogen",
       "Bogenvariante \"V\" kann nicht gelöscht werden.\n\rAndere Gleise verwenden diese Bogenvariante."},
      {&e.BremsenCDS, "ID_Brems",
       "Bremsenvariante \"V\" kann nicht gelöscht werden.\n\rAndere Gleise verwenden diese Bremsenvariante."},
      {&e.LuftWidCDS, "ID_Luft",
       "Luftwiderstandvariante \"V\" kann nicht gelöscht werden.\n\rAndere Gleise verwenden diese "
       "Luftwiderstandvariante."},
      {&e.RollWiderCDS, "ID_RollW",
       "Rollwiderstandvariante \"V\" kann nicht gelöscht werden.\n\rAndere Gleise verwenden diese "
       "Rollwiderstandvariante."},
      {&e.WeichenCDS, "ID_Weich",
       "Weichenvariante \"V\" kann nicht gelöscht werden.\n\rAndere Gleise verwenden diese Weichenvariante."},
      // This one ends without a full stop.
      {&e.WirkZonenCDS, "ID_WirkZon",
       "Wirkzonenvariante \"V\" kann nicht gelöscht werden.\n\rAndere Gleise verwenden diese "
       "WirkZonenvariante"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Cursor& v = *c.variants;
    v.Append();
    v.FieldByName("Name").SetString("V");
    v.Post();
    // The variant's key column has the same name as the track column that refers to it.
    const std::int32_t id = v.FieldByName(c.key).AsInteger();
    ASSERT_TRUE(e.GleisCDS.Locate("Name", Value::Text("G1")));
    e.GleisCDS.Edit();
    e.GleisCDS.FieldByName(c.key).SetInteger(id);
    e.GleisCDS.Post();
    const int rows = v.RecordCount();
    ASSERT_TRUE(v.Locate("Name", Value::Text("V")));
    // Cleared so that the single box checked below belongs to this case.
    dialogs_.Clear();
    EXPECT_THROW(v.Delete(), AbortError);
    ASSERT_EQ(dialogs_.Boxes().size(), 1u);
    EXPECT_EQ(dialogs_.Boxes()[0].kind, DialogKind::Error);
    EXPECT_EQ(dialogs_.Boxes()[0].text, c.message);
    EXPECT_EQ(v.RecordCount(), rows);
    // Once no track names it, the variant goes.
    e.GleisCDS.Edit();
    e.GleisCDS.FieldByName(c.key).Clear();
    e.GleisCDS.Post();
    ASSERT_TRUE(v.Locate("Name", Value::Text("V")));
    v.Delete();
    EXPECT_EQ(v.RecordCount(), rows - 1);
  }
}

// Deleting a wagon type used in a run, a catalogue brake used in a section, or a run used in a
// case is refused with these texts; uses found only in another project do not count.
TEST_F(ViewsTest, CatalogueAndRunChecksWithTheirExactTexts) {
  ASSERT_TRUE(edit().WagKatCDS.Locate("Name", Value::Text("Eaos")));
  EXPECT_THROW(edit().WagKatCDS.Delete(), AbortError);
  EXPECT_EQ(dialogs_.Boxes().back().text,
            "Wagentyp \"Eaos\" kann nicht gelöscht werden.\n\rAndere Abläufe verwenden diesen Wagentyp.");
  ASSERT_TRUE(edit().BremsenKatCDS.Locate("Name", Value::Text("3Haupt")));
  EXPECT_THROW(edit().BremsenKatCDS.Delete(), AbortError);
  EXPECT_EQ(dialogs_.Boxes().back().text,
            "Katalogbremse \"3Haupt\" kann nicht gelöscht werden.\n\rAndere Bremsenabschnitte verwenden "
            "diese Bremse.");
  ASSERT_TRUE(edit().AblaeufeCDS.Locate("Name", Value::Text("Lauf 1")));
  EXPECT_THROW(edit().AblaeufeCDS.Delete(), AbortError);
  EXPECT_EQ(
      dialogs_.Boxes().back().text,
      "Zirivo \"Lauf 1\" kann nicht gelöscht werden.\n\rAndere Simulationsfälle verwenden dieser Zirivo.");
  // A run that only a case of another project uses can be deleted (the check looks at the current project).
  ASSERT_TRUE(edit().AblaeufeCDS.Locate("Name", Value::Text("Lauf 2")));
  edit().AblaeufeCDS.Delete();
  EXPECT_FALSE(edit().AblaeufeCDS.Locate("Name", Value::Text("Lauf 2")));
  // So can a retarder type that only a section of the other project uses.
  Cursor& kat = edit().BremsenKatCDS;
  kat.Append();
  kat.FieldByName("Name").SetString("9Band");
  kat.Post();
  const std::int32_t band = kat.FieldByName("ID_BauartKod").AsInteger();
  // Making "Alt" current switches the brake variant and section views to that project, so the
  // section added below belongs to "Alt".
  ASSERT_TRUE(edit().ProjektCDS.Locate("ProjektName", Value::Text("Alt")));
  edit().BremsenCDS.Append();
  edit().BremsenCDS.FieldByName("Name").SetString("B9");
  edit().BremsenCDS.Post();
  edit().BremsAbschCDS.Append();
  edit().BremsAbschCDS.FieldByName("ID_BauartKod").SetInteger(band);
  edit().BremsAbschCDS.Post();
  // Back on "Nord", where no section names "9Band".
  ASSERT_TRUE(edit().ProjektCDS.Locate("ProjektName", Value::Text("Nord")));
  ASSERT_TRUE(kat.Locate("Name", Value::Text("9Band")));
  kat.Delete();
  EXPECT_FALSE(kat.Locate("Name", Value::Text("9Band")));
  // An unused wagon type goes.
  ASSERT_TRUE(edit().WagKatCDS.Locate("Name", Value::Text("Habbins")));
  edit().WagKatCDS.Delete();
  EXPECT_EQ(edit().WagKatCDS.RecordCount(), 1);
}

// Post without ID_Gleis throws a DatabaseError whose text names that column; the row stays in
// Insert state, so it must be cancelled.
TEST_F(ViewsTest, SimulationCaseNeedsTrackAndRunInTheEditView) {
  Cursor& f = edit().SimulationsFallCDS;
  f.Append();
  f.FieldByName("Name").SetString("Ein sehr langer Name eines Simulationsfalls");  // up to 50 in the views
  try {
    f.Post();
    FAIL() << "posted without track";
  } catch (const DatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("ID_Gleis"), std::string::npos);
  }
  EXPECT_EQ(f.State(), DataSetState::Insert);
  f.Cancel();
}

// DeleteNestedRecords on a track, which has no nested rows, changes nothing; on N-Haupt it removes
// its sections but keeps the variant row, and that marks the view modified.
TEST_F(ViewsTest, ModifiedAfterAChangeOfTheRootRowOrOfNestedRows) {
  EXPECT_FALSE(edit().Modified());
  // A track holds no nested rows: nothing deleted, nothing changed.
  ASSERT_TRUE(edit().NeigungCDS.Locate("Name", Value::Text("N-Haupt")));
  edit().DeleteNestedRecords(edit().GleisCDS);
  EXPECT_FALSE(edit().Modified());
  edit().DeleteNestedRecords(edit().NeigungCDS);
  EXPECT_TRUE(edit().Modified());
  EXPECT_EQ(edit().NeigAbschCDS.RecordCount(), 0);
  EXPECT_EQ(edit().NeigungCDS.FieldByName("Name").AsString(), "N-Haupt");

  // A second set of modules on a copy: the open file itself is locked by the first.
  DataModules other(dialogs_);
  const std::string copy = dir_.File("views2.vlr");
  ASSERT_TRUE(CopyFileShell(file_, copy));
  ASSERT_EQ(other.VelmarotDataModule.OpenCDS(other.VelmarotDataModule.InfoDBCDS, copy, true), 0);
  other.EditDataModule.CloneFromMainCDS();
  // A change to the root row alone is enough to mark the view modified.
  Cursor& root = other.EditDataModule.InfoDBCDS;
  root.Edit();
  root.FieldByName("Info").SetString("Bahnhof Nord");
  root.Post();
  EXPECT_TRUE(other.EditDataModule.Modified());
}

// The simulation view gives a new result row its ID from the shared counter on Append and links it
// to the current case.
TEST_F(ViewsTest, SimulationViewGivesNewResultRowsIdsAndHasItsOwnFormats) {
  TSimDM& sim = modules_.SimDM;
  sim.CloneFromMainCDS();
  ASSERT_EQ(sim.SimulationsFallCDS.RecordCount(), 1);
  sim.SimFallResultCDS.Append();
  int id = sim.SimFallResultCDS.FieldByName("ID_Result").AsInteger();
  sim.SimFallResultCDS.Post();
  EXPECT_EQ(id, counterAfterBuild_ + 1);
  EXPECT_EQ(sim.SimFallResultCDS.FieldByName("ID_Simfall").AsInteger(),
            sim.SimulationsFallCDS.FieldByName("ID_Simulationsfall").AsInteger());
  // Display formats belong to each view: the simulation and main views set some, and the edit view
  // sets none for these fields and has no GeswLuftPom column at all.
  EXPECT_EQ(sim.WagKatCDS.FieldByName("Vu").DisplayFormat(), "0.00");
  EXPECT_EQ(edit().WagKatCDS.FieldByName("Vu").DisplayFormat(), "");
  EXPECT_EQ(edit().ResTracingCDS.FieldByName("Zeit").DisplayFormat(), "0.0000");
  EXPECT_EQ(modules_.VelmarotDataModule.ResTracingCDS.FieldByName("BeschlGesamt").DisplayFormat(),
            "0.0000000");
  EXPECT_EQ(edit().ResTracingCDS.FieldByName("BeschlGesamt").DisplayFormat(), "");
  EXPECT_EQ(edit().ResTracingCDS.FindFieldIndex("GeswLuftPom"), -1);
}

// Sort orders also belong to each view: the same table is sorted by a field in one module and kept
// in stored order in another.
TEST_F(ViewsTest, ViewOrdersDiffer) {
  modules_.DataLoadDM.CloneFromMainCDS();
  EXPECT_EQ(modules_.DataLoadDM.NeigAbschCDS.IndexFieldNames(), "Xu");
  EXPECT_EQ(modules_.DataLoadDM.NeigungCDS.IndexFieldNames(), "");
  EXPECT_EQ(edit().NeigungCDS.IndexFieldNames(), "Name");
  EXPECT_EQ(edit().BogenCDS.IndexFieldNames(), "Name");
  EXPECT_EQ(modules_.VelmarotDataModule.BogenCDS.IndexFieldNames(), "");
  EXPECT_EQ(edit().ResTracingCDS.IndexFieldNames(), "");
  EXPECT_EQ(modules_.VelmarotDataModule.ResTracingCDS.IndexFieldNames(), "Schritt");
}

}  // namespace
}  // namespace vel::data
