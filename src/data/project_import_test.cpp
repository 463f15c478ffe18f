/*
 * Tests of TProjektImport. Each test builds an open database and an import file with
 * ProjectBuilder, runs the import (mostly through ImportAsNew), then reads the tree, the ids, the
 * dialog boxes, the progress calls and the saved file. The open database holds catalogue rows and
 * runs whose numbers carry zeros, as the editor posts them. The import file holds rows of the same
 * names that are equal, differ by one value, or differ by a nested row, which drives which rows
 * merge. Failure cases check that the tree, the database file, the counter and the views come back
 * unchanged, and a round trip exports a demo project and imports it twice.
 */
#include "data/project_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "data/project_builder.h"
#include "data/project_export.h"
#include "data/transfer_test_support.h"
#include "tools/demo_project.h"

namespace vel::data {
namespace {

using namespace cells;
using namespace testing_support;

// The open database: catalogue rows and a run as the edit view stores them
// (numbers never null), and one project "Bestand".
void FillOpenDatabase(ProjectBuilder& b, Row& root) {
  // Eaos equals the file's Eaos once both carry the editor's zeros, so the import merges them and
  // every copied reference to the file's Eaos ends on this row's id.
  Row& eaos = b.Add(root, "WagenKatalog",
                    {{"Name", T("Eaos")}, {"Naw", I(4)}, {"Vu", F(1.5)}, {"G", F(85)}, {"W0grund", F(1.2)}});
  // Shimmns has G 30 here and 31 in the file, so the two stay separate rows after the import.
  b.Add(root, "WagenKatalog", {{"Name", T("Shimmns")}, {"Naw", I(4)}, {"G", F(30)}, {"W0grund", F(1.6)}});
  // The force rows are added in ascending Gu; the file stores the same rows the other way round,
  // and the merge test still expects a single 3Haupt.
  Row& haupt = b.Add(root, "BremsKatalog", {{"Name", T("3Haupt")}, {"A0", F(1)}, {"Kommentar", T("Haupt")}});
  b.Add(haupt, "BremsKrafte", {{"Gu", F(0)}, {"Go", F(10)}, {"Bb1", F(100)}});
  b.Add(haupt, "BremsKrafte", {{"Gu", F(10)}, {"Go", F(30)}, {"Bb1", F(300)}});
  b.Add(haupt, "LeerLaufKraft", {{"Gu", F(0)}, {"Go", F(30)}, {"Cc1", F(5)}});
  // One braking-force row here against two in the file: CompareDataSetColumns returns false on the
  // differing row counts, so the file's 1Tal is kept as a second row.
  Row& tal = b.Add(root, "BremsKatalog", {{"Name", T("1Tal")}, {"A0", F(2)}});
  b.Add(tal, "BremsKrafte", {{"Gu", F(0)}, {"Go", F(30)}, {"Bb1", F(50)}});
  // The same run as the file's "Lauf 'A'". Its wagon names this database's Eaos, which the copied
  // run's wagon also names once Eaos has merged, so the runs compare equal.
  Row& lauf = b.Add(root, "Ablaeufe", {{"Name", T("Lauf 'A'")}, {"Cct", F(1)}, {"Fl", F(9)}});
  b.Add(lauf, "Wagen",
        {{"ID_WagenTyp", I(ProjectBuilder::Id(eaos, "ID_WagenTyp"))},
         {"Ord", I(1)},
         {"G", F(80)},
         {"W0grund", F(1.3)}});
  // Numbers are posted as 0 instead of null, so a file row that leaves them null matches none of
  // these rows; a null never equals 0.
  for (const char* table : {"WagenKatalog", "BremsKatalog", "Ablaeufe"}) {
    RowList& list = Table(root, table);
    for (int i = 0; i < list.Count(); ++i) AsPostedByEditor(*list.At(i));
  }
  // The project current at the start; a refused or failed import must leave it current, and an
  // import into it adds N1 beside N0.
  Row& bestand = b.Add(root, "Projekten", {{"ProjektName", T("Bestand")}});
  b.Add(bestand, "Neigung", {{"Name", T("N0")}});
}

// The file to import. Most of its rows carry nulls where the open database
// holds 0, and its ids differ from those of the equal rows there. "P1" is its first
// project in stored order; "A-Zweit" (first by name) uses only "Lauf C".
void FillImportFile(ProjectBuilder& b, Row& root) {
  // Differs from the open database's Shimmns only in G.
  b.Add(root, "WagenKatalog", {{"Name", T("Shimmns")}, {"Naw", I(4)}, {"G", F(31)}, {"W0grund", F(1.6)}});
  Row& eaos = b.Add(root, "WagenKatalog",
                    {{"Name", T("Eaos")}, {"Naw", I(4)}, {"Vu", F(1.5)}, {"G", F(85)}, {"W0grund", F(1.2)}});
  // Only in the file: copied as a new type, and "Lauf C" refers to it.
  Row& habbins = b.Add(root, "WagenKatalog", {{"Name", T("Habbins")}, {"G", F(22)}});
  // The same name and values as the open database's, one more braking-force row.
  Row& tal = b.Add(root, "BremsKatalog", {{"Name", T("1Tal")}, {"A0", F(2)}});
  b.Add(tal, "BremsKrafte", {{"Gu", F(0)}, {"Go", F(30)}, {"Bb1", F(50)}});
  // The extra row that keeps this 1Tal apart from the open database's.
  b.Add(tal, "BremsKrafte", {{"Gu", F(30)}, {"Go", F(60)}, {"Bb1", F(70)}});
  Row& haupt = b.Add(root, "BremsKatalog", {{"Name", T("3Haupt")}, {"A0", F(1)}, {"Kommentar", T("Haupt")}});
  b.Add(haupt, "BremsKrafte", {{"Gu", F(10)}, {"Go", F(30)}, {"Bb1", F(300)}});  // stored out of order
  b.Add(haupt, "BremsKrafte", {{"Gu", F(0)}, {"Go", F(10)}, {"Bb1", F(100)}});
  b.Add(haupt, "LeerLaufKraft", {{"Gu", F(0)}, {"Go", F(30)}, {"Cc1", F(5)}});
  // These two equal the open database's rows, their zeros included.
  AsPostedByEditor(eaos);
  AsPostedByEditor(haupt);
  // The wagon names its type by the file's id; because the deep copy hands the Ablaeufe rules to
  // the nested Wagen rows, the kWagenTypen list replaces that id with the type's id in the open
  // database.
  auto wagon = [&](Row& run, Row& type, int ord, double g, double w0) {
    b.Add(run, "Wagen",
          {{"ID_WagenTyp", I(ProjectBuilder::Id(type, "ID_WagenTyp"))},
           {"Ord", I(ord)},
           {"G", F(g)},
           {"W0grund", F(w0)}});
  };
  // No run of this name exists, so it is copied. Its wagon's G of 70 survives the copy because the
  // wagon-type rule is suspended while copying; with the rule on, G would take Eaos's 85.
  Row& laufB = b.Add(root, "Ablaeufe", {{"Name", T("Lauf B")}, {"Cct", F(1)}});
  wagon(laufB, eaos, 1, 70, 1.1);  // lighter than its type
  Row& laufA = b.Add(root, "Ablaeufe", {{"Name", T("Lauf 'A'")}, {"Cct", F(1)}, {"Fl", F(9)}});
  wagon(laufA, eaos, 1, 80, 1.3);
  // Used only by the second project, yet copied anyway: the whole Ablaeufe table of the file is
  // imported.
  Row& laufC = b.Add(root, "Ablaeufe", {{"Name", T("Lauf C")}, {"Cct", F(2)}});
  wagon(laufC, habbins, 1, 22, 4);

  // The first project in stored order and the only one imported.
  Row& p1 = b.Add(root, "Projekten", {{"ProjektName", T("P1")}});
  Row& neig = b.Add(p1, "Neigung", {{"Name", T("N1")}, {"Xtot", F(300)}});
  b.Add(neig, "NeigAbsch", {{"Xu", F(0)}, {"Xo", F(10)}, {"Su", F(1)}});
  Row& roll = b.Add(p1, "RollWider", {{"Name", T("R1")}});
  b.Add(roll, "RollAbsch", {{"Xu", F(0)}, {"Xo", F(100)}, {"Wru", F(1)}});
  Row& bremsen = b.Add(p1, "Bremsen", {{"Name", T("B1")}});
  b.Add(bremsen, "BremsAbsch",
        {{"ID_BauartKod", I(ProjectBuilder::Id(tal, "ID_BauartKod"))}, {"Xu", F(20)}, {"Xo", F(40)}});
  // ID_Bogen 999 matches no curve variant of the file, so the list has no record for it and the
  // copy stores -1. ID_Weich, ID_Luft and ID_WirkZon are left unset.
  Row& gleis = b.Add(p1, "Gleis",
                     {{"Name", T("G1")},
                      {"ID_Neig", I(ProjectBuilder::Id(neig, "ID_Neig"))},
                      {"ID_Bogen", I(999)},  // a curve variant the file lacks
                      {"ID_Brems", I(ProjectBuilder::Id(bremsen, "ID_Brems"))},
                      {"ID_RollW", I(ProjectBuilder::Id(roll, "ID_RollW"))}});
  Row& fall = b.Add(p1, "SimulationsFall",
                    {{"Name", T("Fall")},
                     {"ID_Gleis", I(ProjectBuilder::Id(gleis, "ID_Gleis"))},
                     {"ID_Zirivo", I(ProjectBuilder::Id(laufB, "ID_Zirivo"))}});
  // ID_Zirivo names the new run "Lauf B", ID_Wg2 the run that merges into the existing "Lauf 'A'",
  // and ID_WgZug is -1, which the test expects to stay -1.
  Row& result = b.Add(fall, "SimFallResult",
                      {{"SimExpName", T("V1")},
                       {"ID_Zirivo", I(ProjectBuilder::Id(laufB, "ID_Zirivo"))},
                       {"ID_Gleis", I(ProjectBuilder::Id(gleis, "ID_Gleis"))},
                       {"ID_Wg2", I(ProjectBuilder::Id(laufA, "ID_Zirivo"))},
                       {"ID_WgZug", I(-1)}});
  // A text with a carriage return and line feed, expected back byte for byte.
  b.Add(result, "ResVstup", {{"resAlg", T("Protokoll\r\nZeile 2")}});
  // Added in the order 3, 1, 2; the test expects the copy to keep that stored order and not sort
  // it.
  for (int step : {3, 1, 2})
    b.Add(result, "ResTracing", {{"Schritt", I(step)}, {"Geschwind", F(step * 0.5)}});

  // Comes first by name but second in stored order, so it is not imported.
  AddProjectWithCase(b, "A-Zweit", "G2", "Fall 2", laufC);
}

// SetUp opens the built database with "Bestand" current and writes the import file as a UTF-8
// packet, so every test starts from the same pair.
class ProjectImportTest : public TransferTest {
 protected:
  void SetUp() override {
    Open(*BuildTree(FillOpenDatabase), "Bestand");
    WritePacketFile(*BuildTree(FillImportFile), ImportFile(), PacketMode::Utf8);
  }
  std::string ImportFile() const { return dir_.File("other.vlr"); }

  // Relies on the choice's default newProject = true; an empty name would be refused with "Kein
  // Projekt ausgewählt!".
  ProjectImportOutcome ImportAsNew(const std::string& file, const std::string& name = "Neu") {
    TProjektImport import(modules_, dialogs_, progress_);
    ProjectImportChoice choice;
    choice.fileName = file;
    choice.newProjectName = name;
    return import.Import(choice);
  }
  Row& Project(const std::string& name) { return Only(Table(root(), "Projekten"), name, "ProjektName"); }
  // After a refused import: the tree, the file, the counter and the project
  // table as before, the views on the open database, the box closed.
  void ExpectUnchanged(const std::string& tree, const std::string& file, std::int32_t counter) {
    EXPECT_EQ(Serialized(), tree);
    EXPECT_EQ(ReadWholeFile(DatabaseFile()), file);
    EXPECT_EQ(main().AutoIncValue(), counter);
    EXPECT_EQ(main().ProjektCDS.FieldByName("ProjektName").AsString(), "Bestand");
    // Both views must stand on the open tree again, as Undo::Restore leaves them by cloning from
    // the main module.
    EXPECT_EQ(modules_.DataLoadDM.InfoDBCDS.GetTree(), &tree_());
    EXPECT_EQ(modules_.EditDataModule.InfoDBCDS.GetTree(), &tree_());
    EXPECT_FALSE(progress_.Shown());
    // No success box may appear among the boxes shown, even before the error.
    for (const std::string& text : dialogs_.Texts()) EXPECT_NE(text, "Import beendet.");
  }
  Tree& tree_() { return tree(); }
};

TEST_F(ProjectImportTest, CopiesTheFirstProjectWithEveryReferenceTranslated) {
  ProjectImportOutcome outcome = ImportAsNew(ImportFile());
  ASSERT_TRUE(outcome.imported) << LastBox();
  EXPECT_EQ(LastBox(), "Import beendet.");
  EXPECT_EQ(outcome.projektName, "Neu");
  EXPECT_EQ(Problems(tree()), "");
  // Only the first project of the file is imported; "A-Zweit" must not appear.
  EXPECT_TRUE(Named(Table(root(), "Projekten"), "A-Zweit", "ProjektName").empty());

  Row& neu = Project("Neu");
  EXPECT_EQ(Id(neu, "ID_Projekt"), outcome.projektId);
  Row& neig = Only(Table(neu, "Neigung"), "N1");
  Row& roll = Only(Table(neu, "RollWider"), "R1");
  Row& bremsen = Only(Table(neu, "Bremsen"), "B1");
  Row& gleis = Only(Table(neu, "Gleis"), "G1");
  EXPECT_EQ(Id(gleis, "ID_Neig"), Id(neig, "ID_Neig"));
  EXPECT_EQ(Id(gleis, "ID_Bogen"), -1);  // the file has no such variant
  EXPECT_EQ(Id(gleis, "ID_Brems"), Id(bremsen, "ID_Brems"));
  EXPECT_EQ(Id(gleis, "ID_RollW"), Id(roll, "ID_RollW"));
  // The nested row's parent key is set by the new-row rules on Append and kept by the copy, so it
  // holds the new variant's id, not the file's.
  EXPECT_EQ(Id(*Table(roll, "RollAbsch").At(0), "ID_Roll"), Id(roll, "ID_RollW"));
  EXPECT_EQ(Cell(*Table(neig, "NeigAbsch").At(0), "Su").AsFloat(), 1);

  Row& laufB = Only(Table(root(), "Ablaeufe"), "Lauf B");
  Row& laufA = Only(Table(root(), "Ablaeufe"), "Lauf 'A'");
  Row& fall = Only(Table(neu, "SimulationsFall"), "Fall");
  EXPECT_EQ(Id(fall, "ID_Gleis"), Id(gleis, "ID_Gleis"));
  EXPECT_EQ(Id(fall, "ID_Zirivo"), Id(laufB, "ID_Zirivo"));
  Row& result = *Table(fall, "SimFallResult").At(0);
  // The result's parent key points at the new case, set on Append rather than copied from the
  // file.
  EXPECT_EQ(Id(result, "ID_Simfall"), Id(fall, "ID_Simulationsfall"));
  EXPECT_EQ(Id(result, "ID_Zirivo"), Id(laufB, "ID_Zirivo"));
  EXPECT_EQ(Id(result, "ID_Gleis"), Id(gleis, "ID_Gleis"));
  // "Lauf 'A'" merged, so the reference is redirected from the dropped copy to the run that was
  // already there.
  EXPECT_EQ(Id(result, "ID_Wg2"), Id(laufA, "ID_Zirivo"));  // the existing run it equals
  EXPECT_EQ(Id(result, "ID_WgZug"), -1);
  EXPECT_EQ(Cell(*Table(result, "ResVstup").At(0), "resAlg").AsText(), "Protokoll\r\nZeile 2");
  RowList& steps = Table(result, "ResTracing");
  ASSERT_EQ(steps.Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Id(*steps.At(i), "Schritt"), std::vector<int>({3, 1, 2})[i]);
  EXPECT_EQ(Id(*steps.At(0), "ID_Result"), Id(result, "ID_Result"));
}

TEST_F(ProjectImportTest, EqualCatalogueRowsAndRunsMergeAndDifferentOnesOfTheSameNameDoNot) {
  // Ids taken before the import, to tell the kept rows from the new copies afterwards.
  const std::int64_t eaos = Id(Only(Table(root(), "WagenKatalog"), "Eaos"), "ID_WagenTyp");
  const std::int64_t talBefore = Id(Only(Table(root(), "BremsKatalog"), "1Tal"), "ID_BauartKod");
  const std::int64_t laufA = Id(Only(Table(root(), "Ablaeufe"), "Lauf 'A'"), "ID_Zirivo");
  ASSERT_TRUE(ImportAsNew(ImportFile()).imported) << LastBox();

  RowList& types = Table(root(), "WagenKatalog");
  // Four types: merged Eaos, two Shimmns, and the new Habbins.
  EXPECT_EQ(types.Count(), 4);
  EXPECT_EQ(Id(Only(types, "Eaos"), "ID_WagenTyp"), eaos);  // equal: merged
  EXPECT_EQ(Named(types, "Shimmns").size(), 2u);            // another G
  Only(types, "Habbins");
  RowList& brakes = Table(root(), "BremsKatalog");
  // Three brake types: 3Haupt merges, 1Tal exists twice.
  EXPECT_EQ(brakes.Count(), 3);
  Only(brakes, "3Haupt");  // its force rows compared in the order of Gu
  std::vector<Row*> tal = Named(brakes, "1Tal");
  ASSERT_EQ(tal.size(), 2u);  // one more braking-force row
  // The 1Tal whose id differs from the id before the import is the copy.
  Row& newTal = Id(*tal[0], "ID_BauartKod") == talBefore ? *tal[1] : *tal[0];
  EXPECT_EQ(Table(newTal, "BremsKrafte").Count(), 2);
  EXPECT_EQ(Cell(newTal, "B0").AsFloat(), 0);  // no catalogue defaults for an imported type
  Row& section = *Table(Only(Table(Project("Neu"), "Bremsen"), "B1"), "BremsAbsch").At(0);
  // The section's reference follows the new 1Tal, since that copy was not merged away.
  EXPECT_EQ(Id(section, "ID_BauartKod"), Id(newTal, "ID_BauartKod"));

  RowList& runs = Table(root(), "Ablaeufe");
  // Three runs: "Lauf 'A'" merges, "Lauf B" and "Lauf C" are new.
  EXPECT_EQ(runs.Count(), 3);  // "Lauf C" too, though only the project not imported uses it
  EXPECT_EQ(Id(Only(runs, "Lauf 'A'"), "ID_Zirivo"), laufA);
  Row& wagon = *Table(Only(runs, "Lauf B"), "Wagen").At(0);
  // MergeWagenKatalog runs before the runs are copied, so the wagon's type reference is already
  // the existing Eaos.
  EXPECT_EQ(Id(wagon, "ID_WagenTyp"), eaos);
  EXPECT_EQ(Cell(wagon, "G").AsFloat(), 70);  // its own weight, not its type's 85
  EXPECT_EQ(Cell(wagon, "W0grund").AsFloat(), 1.1);
  EXPECT_EQ(Problems(tree()), "");
}

// A brake type of the same name in the open database and in the file, equal
// but for one value: merged exactly when that value is equal, two nulls
// counting as equal and a null never as 0 or the empty text. The open
// database's row holds nulls as a converted file does.
TEST(ProjectImportMerge, NullsAndValuesOfABrakeTypeAsAPairTable) {
  // Each row names the column that differs, whether it lies in the nested force row, the values on
  // the open and on the file side, and whether the two brake types must merge.
  const struct {
    const char* column;
    bool nestedForce;  // the value lies in the first braking-force row (Bb2)
    Value open, file;
    bool merged;
  } cases[] = {
      {"B3", false, Value(), Value(), true},
      {"B3", false, Value(), Value::Float(0), false},
      {"B3", false, Value::Float(0), Value(), false},
      {"B3", false, Value::Float(0), Value::Float(0), true},
      {"B3", false, Value::Float(1.5), Value::Float(1.5), true},
      {"B3", false, Value::Float(1.5), Value::Float(2), false},
      {"Kommentar", false, Value(), Value::Text(""), false},
      {"Kommentar", false, Value::Text("x"), Value::Text("x"), true},
      {"Bb2", true, Value(), Value(), true},
      {"Bb2", true, Value(), Value::Float(0), false},
      {"Bb2", true, Value::Float(0), Value(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + (c.open.IsNull() ? "null" : c.open.AsText()) + " / " +
                 (c.file.IsNull() ? "null" : c.file.AsText()));
    // Returns a builder that writes `value` into the chosen cell; `value` is captured by copy so
    // each built tree keeps its own value after fill returns.
    auto fill = [&](const Value& value) {
      return [&c, value](ProjectBuilder& b, Row& root) {
        Row& type = b.Add(root, "BremsKatalog", {{"Name", T("3Test")}, {"A0", F(1)}});
        Row& force = b.Add(type, "BremsKrafte", {{"Gu", F(0)}, {"Go", F(30)}, {"Bb1", F(100)}});
        (c.nestedForce ? force : type).MutableCell((c.nestedForce ? force : type).Def().IndexOf(c.column)) =
            value;
        b.Add(root, "Projekten", {{"ProjektName", T("P")}});
      };
    };
    // A local fixture gives each case a fresh database and folder; the using-declarations make the
    // fixture's protected members reachable from this test.
    struct Run : TransferTest {
      void TestBody() override {}
      using TransferTest::dialogs_, TransferTest::dir_, TransferTest::LastBox, TransferTest::modules_,
          TransferTest::Open, TransferTest::progress_, TransferTest::root;
    } run;
    // The open database gets the case's "open" value directly, nulls included, as a converted file
    // would hold them.
    run.Open(*BuildTree(fill(c.open)), "P");
    const std::string file = run.dir_.File("other.vlr");
    WritePacketFile(*BuildTree(fill(c.file)), file, PacketMode::Utf8);
    TProjektImport import(run.modules_, run.dialogs_, run.progress_);
    ProjectImportChoice choice;
    choice.fileName = file;
    choice.newProjectName = "Neu";
    ASSERT_TRUE(import.Import(choice).imported) << run.LastBox();
    RowList& types = Table(run.root(), "BremsKatalog");
    // A merge drops the copy and leaves one "3Test"; otherwise both stay.
    EXPECT_EQ(Named(types, "3Test").size(), c.merged ? 1u : 2u);
    // The open database's row is never changed by a merge.
    Row& kept = *Named(types, "3Test").front();
    Row& holder = c.nestedForce ? *Table(kept, "BremsKrafte").At(0) : kept;
    const Value& v = Cell(holder, c.column);
    // The first row is the open database's: it must still be null exactly when the open value was
    // null, and otherwise hold that value.
    EXPECT_TRUE(v.IsNull() ? c.open.IsNull() : (!c.open.IsNull() && v.Matches(c.open)));
  }
}

TEST_F(ProjectImportTest, NewIdsLieAboveTheOldCounterAndAreUnique) {
  // The counter before the import is the lowest bound for every new id.
  const std::int32_t counter = main().AutoIncValue();
  const std::multiset<std::int64_t> before = IdsOf(tree());
  ASSERT_TRUE(ImportAsNew(ImportFile()).imported) << LastBox();
  std::multiset<std::int64_t> after = IdsOf(tree());
  EXPECT_GT(after.size(), before.size());
  for (std::int64_t id : after) {
    EXPECT_EQ(after.count(id), 1u) << id;
    if (!before.count(id)) {
      // Every id the import added lies above the old counter, the same bound the rollback relies
      // on to remove them.
      EXPECT_GT(id, counter);
    }
  }
  // The counter must stand at or above the highest id, or the next new row would reuse one.
  EXPECT_GE(main().AutoIncValue(), *after.rbegin());
  // The saved file holds what the tree holds, with the counter.
  auto saved = ReadPacketFile(DatabaseFile());
  // The import saved the database: the file read back serializes exactly as the tree in memory.
  EXPECT_EQ(WritePacketToString(*saved, PacketMode::Utf8), Serialized());
  EXPECT_EQ(Problems(*saved), "");
}

TEST_F(ProjectImportTest, TheProgressBoxShowsTheThreeStepsAndCloses) {
  ASSERT_TRUE(ImportAsNew(ImportFile()).imported) << LastBox();
  // Show comes once, the three steps follow in order, and Close comes once, from Import after
  // ImportProjekt returns.
  EXPECT_EQ(ProgressCalls(progress_),
            (std::vector<std::string>{"Show 3 Importieren", "Step 1 Opening Velmarot XML Datenbank",
                                      "Step 2 Daten Import", "Step 3 Datenbank speichern", "Close"}));
  EXPECT_EQ(progress_.Caption(), "Projekt Import");
}

TEST_F(ProjectImportTest, ImportingTheSameFileAgainAddsNoCatalogueRowsOrRuns) {
  // A file as this program writes it: no nulls in the number columns, as in
  // the copies that the first import posts (a null in the file would equal
  // none of them).
  WritePacketFile(*BuildTree([](ProjectBuilder& b, Row& root) {
    FillImportFile(b, root);
    for (const char* table : {"WagenKatalog", "BremsKatalog", "Ablaeufe"}) {
      RowList& list = Table(root, table);
      for (int i = 0; i < list.Count(); ++i) AsPostedByEditor(*list.At(i));
    }
  }),
                  ImportFile(), PacketMode::Utf8);
  ASSERT_TRUE(ImportAsNew(ImportFile()).imported) << LastBox();
  // Counts after the first import, against which the second must add nothing.
  const int types = Table(root(), "WagenKatalog").Count(), brakes = Table(root(), "BremsKatalog").Count(),
            runs = Table(root(), "Ablaeufe").Count();
  // The second import's file rows equal the copies the first import posted, so each catalogue row
  // and run merges into them.
  ASSERT_TRUE(ImportAsNew(ImportFile(), "Neu 2").imported) << LastBox();
  EXPECT_EQ(Table(root(), "WagenKatalog").Count(), types);
  EXPECT_EQ(Table(root(), "BremsKatalog").Count(), brakes);
  EXPECT_EQ(Table(root(), "Ablaeufe").Count(), runs);
  Row& fall = Only(Table(Project("Neu 2"), "SimulationsFall"), "Fall");
  // The new case's run reference ends on the "Lauf B" copied by the first import.
  EXPECT_EQ(Id(fall, "ID_Zirivo"), Id(Only(Table(root(), "Ablaeufe"), "Lauf B"), "ID_Zirivo"));
  EXPECT_EQ(Problems(tree()), "");
}

TEST_F(ProjectImportTest, ImportingIntoAnExistingProjectMakesItCurrent) {
  const std::int64_t bestand = Id(Project("Bestand"), "ID_Projekt");
  // The project table stands on "Bestand" before the import, which locates it again by id.
  main().ProjektCDS.Locate("ProjektName", Value::Text("Bestand"));
  TProjektImport import(modules_, dialogs_, progress_);
  ProjectImportChoice choice;
  choice.fileName = ImportFile();
  choice.newProject = false;
  choice.existingProjectId = static_cast<std::int32_t>(bestand);
  ProjectImportOutcome outcome = import.Import(choice);
  ASSERT_TRUE(outcome.imported) << LastBox();
  EXPECT_EQ(outcome.projektId, bestand);
  EXPECT_EQ(outcome.projektName, "Bestand");
  // The file's N1 is added to the existing project beside N0.
  EXPECT_EQ(Table(Project("Bestand"), "Neigung").Count(), 2);  // N0 and N1
  // No new project is created for an existing choice.
  EXPECT_EQ(Table(root(), "Projekten").Count(), 1);
}

TEST_F(ProjectImportTest, ChoicesWithoutFileOrProjectAreRefused) {
  struct Case {
    ProjectImportChoice choice;
    const char* message;
  };
  const Case cases[] = {
      {{"", true, "Neu", -1}, "Nichts zu importieren!"},
      {{ImportFile(), true, "", -1}, "Kein Projekt ausgewählt!"},
      {{ImportFile(), false, "", -1}, "Kein Projekt ausgewählt!"},
      {{ImportFile(), false, "", 424242}, "Kein Projekt ausgewählt!"},
  };
  const std::string tree = Serialized();
  const std::int32_t counter = main().AutoIncValue();
  for (const Case& c : cases) {
    dialogs_.Clear();
    TProjektImport import(modules_, dialogs_, progress_);
    ProjectImportOutcome outcome = import.Import(c.choice);
    EXPECT_FALSE(outcome.imported);
    EXPECT_EQ(outcome.projektId, -1);
    ASSERT_EQ(dialogs_.Boxes().size(), 1u);
    EXPECT_EQ(dialogs_.Boxes()[0].kind, DialogKind::Error);
    EXPECT_EQ(dialogs_.Boxes()[0].text, c.message);
    // Each refusal returns before ShowProgress, so the progress box records no call.
    EXPECT_TRUE(progress_.Calls().empty());
    EXPECT_EQ(Serialized(), tree);
    // GetNextAutoIncValue is never reached, or its counter is put back, so the counter stays.
    EXPECT_EQ(main().AutoIncValue(), counter);
  }
}

TEST_F(ProjectImportTest, FailuresLeaveTheOpenTreeFileAndCounterAsTheyWere) {
  struct Case {
    const char* name;
    std::function<void(const std::string& file)> prepare;  // writes the import file
    std::string message;
  };
  const Case cases[] = {
      {"not a database", [](const std::string& file) { WriteFileAtomically(file, "kein Datenpaket"); },
       "Import Datenbank konnte nicht geöffnet werden.\n\rImport unterbrochen."},
      {"missing file", [](const std::string& file) { std::filesystem::remove(file); },
       "Import Datenbank konnte nicht geöffnet werden.\n\rImport unterbrochen."},
      {"a column the open database lacks",
       [](const std::string& path) {
         // An extra column in the nested Wagen table: the column check before any copy rejects the
         // file, naming table and column.
         auto file = BuildTree(FillImportFile, [](TableDef& root) {
           ColumnDef extra;
           extra.name = extra.attrName = "Extra";
           extra.fieldTypeName = "i4";
           extra.type = FieldType::Int32;
           root.NestedTable("Ablaeufe")->NestedTable("Wagen")->columns.push_back(std::move(extra));
         });
         WritePacketFile(*file, path, PacketMode::Utf8);
       },
       "Fehler beim import.\n\rFeld 'Wagen.Extra' nicht gefunden\n\r"},
      {"a value that fits no column, after the retarder types are copied",
       [](const std::string& path) {
         auto file = BuildTree(FillImportFile);
         // The Naw column is turned into text so the file can hold "vier" where the open database
         // takes an integer.
         TableDef& types = *file->MutableRootDef().NestedTable("WagenKatalog");
         ColumnDef& naw = types.columns[static_cast<std::size_t>(types.IndexOf("Naw"))];
         naw.type = FieldType::Text;
         naw.fieldTypeName = "string.uni";
         // The second stored wagon type is Eaos; the copy fails on it after BremsKatalog rows were
         // already added, so the rollback must remove them.
         Table(*file->Root().At(0), "WagenKatalog").At(1)->MutableCell(types.IndexOf("Naw")) =
             Value::Text("vier");
         WritePacketFile(*file, path, PacketMode::Utf8);
       },
       "Fehler beim import.\n\r'vier' ist kein gültiger Integerwert\n\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs_.Clear();
    // Each case starts from a fresh file, since an earlier case may have replaced or removed it.
    WritePacketFile(*BuildTree(FillImportFile), ImportFile(), PacketMode::Utf8);
    c.prepare(ImportFile());
    const std::string tree = Serialized(), file = ReadWholeFile(DatabaseFile());
    const std::int32_t counter = main().AutoIncValue();
    // The new project is created before the failure and must be gone afterwards.
    ProjectImportOutcome outcome = ImportAsNew(ImportFile());
    EXPECT_FALSE(outcome.imported);
    EXPECT_EQ(outcome.projektId, -1);
    EXPECT_EQ(LastBox(), c.message);
    EXPECT_EQ(dialogs_.Boxes().back().kind, DialogKind::Error);
    ExpectUnchanged(tree, file, counter);
  }
  // The rules switched off for the copy are on again: a new retarder type
  // gets the catalogue's defaults, a chosen wagon type its weight.
  TEditDataModule& edit = modules_.EditDataModule;
  edit.CloneFromMainCDS();
  edit.BremsenKatCDS.Append();
  // The catalogue's default is back for a new retarder type, so SetBresenKatNewRecordForImport was
  // switched off again.
  EXPECT_EQ(edit.BremsenKatCDS.FieldByName("B0").AsFloat(), 3.6467);
  edit.BremsenKatCDS.Cancel();
  ASSERT_TRUE(edit.AblaeufeCDS.Locate("Name", Value::Text("Lauf 'A'")));
  edit.WagenCDS.Edit();
  edit.WagenCDS.FieldByName("Ord").SetInteger(2);
  // Editing the wagon lets the wagon-type rule set G to Eaos's 85 in place of 80, so the rule is
  // on again.
  EXPECT_EQ(edit.WagenCDS.FieldByName("G").AsFloat(), 85);
  edit.WagenCDS.Cancel();
}

TEST_F(ProjectImportTest, AFailingSaveLeavesTheOpenTreeAndFileAsTheyWere) {
  const std::string tree = Serialized(), file = ReadWholeFile(DatabaseFile());
  const std::int32_t counter = main().AutoIncValue();
  // The database's folder is replaced by a plain file: nothing can be written there.
  std::filesystem::rename(dir_.File("db"), dir_.File("db-away"));
  // The plain file in place of the folder makes the save at the end of the import fail after every
  // row has been copied.
  WriteFileAtomically(dir_.File("db"), "");
  ProjectImportOutcome outcome = ImportAsNew(ImportFile());
  std::filesystem::remove(dir_.File("db"));
  // The folder is restored before the checks, because ExpectUnchanged reads the database file
  // there.
  std::filesystem::rename(dir_.File("db-away"), dir_.File("db"));
  EXPECT_FALSE(outcome.imported);
  // Only the prefix is checked; the rest of the message is the error text of the failed save.
  EXPECT_EQ(LastBox().rfind("Fehler beim import.\n\r", 0), 0u) << LastBox();
  ExpectUnchanged(tree, file, counter);
}

// ---- round trip with the demo database ----------------------------------------------

class DemoRoundTripTest : public ProjectImportTest {
 protected:
  // Leaves the fixture's setup out: this test opens the demo tree and writes its own files.
  void SetUp() override {}
};

TEST_F(DemoRoundTripTest, AnExportedProjectImportsIntoANewDatabaseAndBackIntoTheDemo) {
  auto demo = demo::MakeDemoTree();
  Open(*demo, "Velmarot");
  const std::string exported = dir_.File("Velmarot.vlr");
  modules_.DataLoadDM.CloneFromMainCDS();
  TProjektExport exporter(modules_, dialogs_, progress_);
  // Exports the demo's current project, which the imports then bring back twice.
  ASSERT_TRUE(exporter.ExportProjekt(
      exported, static_cast<std::int32_t>(Id(*main().ProjektCDS.CurrentRow(), "ID_Projekt")), {}))
      << LastBox();
  auto file = ReadPacketFile(exported);
  EXPECT_EQ(Problems(*file), "");
  // Counts before any import; importing into the demo itself must leave them unchanged.
  const int runs = Table(root(), "Ablaeufe").Count(), types = Table(root(), "WagenKatalog").Count(),
            brakes = Table(root(), "BremsKatalog").Count();

  // Into the demo itself: every catalogue row and run is there already.
  ASSERT_TRUE(ImportAsNew(exported, "Kopie").imported) << LastBox();
  EXPECT_EQ(Problems(tree()), "");
  EXPECT_EQ(Table(root(), "Ablaeufe").Count(), runs);
  EXPECT_EQ(Table(root(), "WagenKatalog").Count(), types);
  EXPECT_EQ(Table(root(), "BremsKatalog").Count(), brakes);
  Row& original = Only(Table(root(), "Projekten"), "Velmarot", "ProjektName");
  Row& copy = Only(Table(root(), "Projekten"), "Kopie", "ProjektName");
  for (const char* table : {"Neigung", "Bogen", "Bremsen", "RollWider", "LuftWid", "Weichen", "WirkZonen",
                            "Gleis", "SimulationsFall"})
    EXPECT_EQ(Table(copy, table).Count(), Table(original, table).Count()) << table;
  Row& gruppe = Only(Table(original, "SimulationsFall"), "Gruppe");
  Row& gruppeCopy = Only(Table(copy, "SimulationsFall"), "Gruppe");
  // The copied case names the demo's own run, since that run merged.
  EXPECT_EQ(Id(gruppeCopy, "ID_Zirivo"), Id(gruppe, "ID_Zirivo"));
  RowList& results = Table(gruppe, "SimFallResult");
  RowList& resultsCopy = Table(gruppeCopy, "SimFallResult");
  ASSERT_EQ(resultsCopy.Count(), results.Count());
  // A run named by id is the demo's own run again; "none" (null) becomes -1.
  auto runId = [](const Row& r, const char* column) { return Cell(r, column).IsNull() ? -1 : Id(r, column); };
  for (int i = 0; i < results.Count(); ++i) {
    for (const char* column : {"ID_Wg2", "ID_WgZug"})
      EXPECT_EQ(runId(*resultsCopy.At(i), column), runId(*results.At(i), column)) << column;
    EXPECT_EQ(Cell(*resultsCopy.At(i), "SimExpName").AsText(), Cell(*results.At(i), "SimExpName").AsText());
    EXPECT_EQ(Table(*resultsCopy.At(i), "ResTracing").Count(), Table(*results.At(i), "ResTracing").Count());
  }
  // The first result's second run is the demo's run "Habbins 1", per the expectation.
  EXPECT_EQ(Id(*results.At(0), "ID_Wg2"), Id(Only(Table(root(), "Ablaeufe"), "Habbins 1"), "ID_Zirivo"));

  // Into a new database: the runs, types and retarders the project uses.
  WritePacketFile(*MakeEmptyProjectTree(), dir_.File("db/new.vlr"), PacketMode::Utf8);
  // Switches the main module onto a new empty database before the second import.
  ASSERT_EQ(main().OpenCDS(main().InfoDBCDS, dir_.File("db/new.vlr"), true), 0);
  ASSERT_TRUE(ImportAsNew(exported, "Velmarot").imported) << LastBox();
  EXPECT_EQ(Problems(tree()), "");
  // An empty database has nothing to merge with, so the counts equal those of the exported file.
  EXPECT_EQ(Table(root(), "Ablaeufe").Count(), Table(*file->Root().At(0), "Ablaeufe").Count());
  EXPECT_EQ(Table(root(), "WagenKatalog").Count(), Table(*file->Root().At(0), "WagenKatalog").Count());
  EXPECT_EQ(Table(root(), "BremsKatalog").Count(), Table(*file->Root().At(0), "BremsKatalog").Count());
  Row& fall =
      Only(Table(Only(Table(root(), "Projekten"), "Velmarot", "ProjektName"), "SimulationsFall"), "Gruppe");
  // The reference of the imported case is translated to the new id of run "Eanos 3".
  EXPECT_EQ(Cell(Only(Table(root(), "Ablaeufe"), "Eanos 3"), "ID_Zirivo").AsInt(), Id(fall, "ID_Zirivo"));
}

}  // namespace
}  // namespace vel::data
