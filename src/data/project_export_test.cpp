/*
 * Tests of TProjektExport against a small database from FillDatabase: each test exports project P
 * through the fixture's views, dialogs and progress box, then reads the written file back and
 * compares it with the open database. The Export helper follows the order the export dialog uses:
 * the read view is cloned from the main data first, then a fresh exporter is built, so its id
 * lists start empty on every call. Refused and failed cases check that one box appears, no file is
 * written, the progress box is closed and the open database, its file and its counter stay
 * unchanged.
 */
#include "data/project_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <set>

#include "data/project_builder.h"
#include "data/transfer_test_support.h"

namespace vel::data {
namespace {

using namespace cells;
using namespace testing_support;

// Project "P": two simulation cases of run L1, a stored experiment whose
// second group is L2, a retarder section of "3Haupt". Unused by it: the run
// L3, the wagon type "Shimmns", the retarder type "1Tal" and the project "Q"
// with its run L4.
void FillDatabase(ProjectBuilder& b, Row& root) {
  // Eaos is reached only through run L1 and Habbins only through L2; Shimmns is used only by L3
  // and L4, which P does not use.
  Row& eaos = b.Add(root, "WagenKatalog", {{"Name", T("Eaos")}, {"G", F(85)}});
  Row& habbins = b.Add(root, "WagenKatalog", {{"Name", T("Habbins")}, {"G", F(22)}});
  Row& shimmns = b.Add(root, "WagenKatalog", {{"Name", T("Shimmns")}, {"G", F(30)}});
  // 3Haupt is named by P's BremsAbsch row; its nested BremsKrafte and LeerLaufKraft rows show
  // whether catalog rows are copied deep.
  Row& haupt = b.Add(root, "BremsKatalog", {{"Name", T("3Haupt")}, {"A0", F(1)}});
  b.Add(haupt, "BremsKrafte", {{"Gu", F(0)}, {"Go", F(30)}, {"Bb1", F(100)}});
  b.Add(haupt, "LeerLaufKraft", {{"Gu", F(0)}, {"Go", F(30)}, {"Cc1", F(5)}});
  Row& tal = b.Add(root, "BremsKatalog", {{"Name", T("1Tal")}});
  b.Add(tal, "BremsKrafte", {{"Gu", F(0)}, {"Go", F(30)}});
  // Each run gets one Wagen row naming a wagon type, so a written run is what carries its wagon
  // type into the export.
  auto run = [&](const char* name, Row& type) -> Row& {
    Row& r = b.Add(root, "Ablaeufe", {{"Name", T(name)}, {"Cct", F(1)}});
    b.Add(r, "Wagen",
          {{"ID_WagenTyp", I(ProjectBuilder::Id(type, "ID_WagenTyp"))}, {"Ord", I(1)}, {"G", F(40)}});
    return r;
  };
  Row& l1 = run("L1", eaos);
  Row& l2 = run("L2", habbins);
  run("L3", shimmns);
  Row& l4 = run("L4", shimmns);

  Row& p = b.Add(root, "Projekten", {{"ProjektName", T("P")}});
  Row& bremsen = b.Add(p, "Bremsen", {{"Name", T("B1")}});
  b.Add(bremsen, "BremsAbsch",
        {{"ID_BauartKod", I(ProjectBuilder::Id(haupt, "ID_BauartKod"))}, {"Xu", F(20)}});
  Row& gleis =
      b.Add(p, "Gleis", {{"Name", T("G1")}, {"ID_Brems", I(ProjectBuilder::Id(bremsen, "ID_Brems"))}});
  const std::int64_t gleisId = ProjectBuilder::Id(gleis, "ID_Gleis"),
                     l1Id = ProjectBuilder::Id(l1, "ID_Zirivo");
  Row& f1 =
      b.Add(p, "SimulationsFall", {{"Name", T("F1")}, {"ID_Gleis", I(gleisId)}, {"ID_Zirivo", I(l1Id)}});
  b.Add(p, "SimulationsFall", {{"Name", T("F2")}, {"ID_Gleis", I(gleisId)}, {"ID_Zirivo", I(l1Id)}});
  // ID_Wg2 is the only place in P that names L2, so L2 and Habbins reach the file only while
  // stored experiments are written.
  Row& result = b.Add(f1, "SimFallResult",
                      {{"SimExpName", T("V1")},
                       {"ID_Zirivo", I(l1Id)},
                       {"ID_Gleis", I(gleisId)},
                       {"ID_Wg2", I(ProjectBuilder::Id(l2, "ID_Zirivo"))},
                       {"ID_WgZug", I(-1)}});
  b.Add(result, "ResVstup", {{"resAlg", T("Protokoll")}});
  b.Add(result, "ResBremsTyp", {{"BremsName1", T("3HB")}});
  b.Add(result, "ResBKINA", {{"Schritt", I(1)}});
  // Three tracing rows, checked later by count to prove nested result tables are copied whole.
  for (int step = 1; step <= 3; ++step) b.Add(result, "ResTracing", {{"Schritt", I(step)}});

  // Q uses L4, so L4 appears only when every run is requested.
  AddProjectWithCase(b, "Q", "GQ", "FQ", l4);
  // The counter has handed out more ids than the rows keep.
  b.Set(root, {{"MaxAutoInc", I(ProjectBuilder::Id(root, "MaxAutoInc") + 50)}});
}

class ProjectExportTest : public TransferTest {
 protected:
  void SetUp() override { Open(*BuildTree(FillDatabase), "P"); }
  std::string ExportFile() const { return dir_.File("export.vlr"); }

  // Exports project P as the export dialog does (the read view positioned first).
  bool Export(const ProjectExportOptions& options = {}, const std::string& file = "") {
    // ExportProjekt reads the project through this view, so it is positioned before each export.
    modules_.DataLoadDM.CloneFromMainCDS();
    TProjektExport exporter(modules_, dialogs_, progress_);
    return exporter.ExportProjekt(file.empty() ? ExportFile() : file, ProjectId(), options);
  }
  std::int32_t ProjectId() {
    // Finds P by name, because its id is given out by the builder.
    return static_cast<std::int32_t>(Id(Only(Table(root(), "Projekten"), "P", "ProjektName"), "ID_Projekt"));
  }
  // Sorted, so the order rows are copied in does not matter.
  std::vector<std::string> NamesIn(const Tree& t, const char* table) {
    std::vector<std::string> names;
    RowList& list = Table(*t.Root().At(0), table);
    for (int i = 0; i < list.Count(); ++i) names.push_back(Cell(*list.At(i), "Name").AsText());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The same row in the open database (by table and id): every column equal.
  void ExpectSameRow(const Row& exported, const RowList& source, const char* idColumn) {
    // Looking the row up by its id in the open database and requiring exactly one match shows the
    // id was kept.
    std::vector<Row*> rows = Named(source, Cell(exported, idColumn).AsText(), idColumn);
    ASSERT_EQ(rows.size(), 1u) << idColumn << " " << Cell(exported, idColumn).AsText();
    const TableDef& def = exported.Def();
    for (int c = 0; c < def.ColumnCount(); ++c) {
      // Nested tables are compared separately through their own rows.
      if (def.Column(c).type == FieldType::Nested) continue;
      const Value& a = exported.Cell(c);
      const Value& b = Cell(*rows[0], def.Column(c).name.c_str());
      // A null cell must stay null; any other cell must match its source.
      EXPECT_TRUE(a.IsNull() ? b.IsNull() : a.Matches(b)) << def.Column(c).name;
    }
  }
};

TEST_F(ProjectExportTest, WritesTheProjectWithWhatItUsesOnceEachAndTheSourceIds) {
  // Byte and tree snapshots prove later that the export left the open database alone.
  const std::string before = ReadWholeFile(DatabaseFile()), tree = Serialized();
  const std::int32_t counter = main().AutoIncValue();
  ASSERT_TRUE(Export()) << LastBox();
  EXPECT_EQ(LastBox(), "Export beendet.");
  EXPECT_EQ(dialogs_.Boxes().back().kind, DialogKind::Information);

  auto file = ReadPacketFile(ExportFile());
  EXPECT_EQ(Problems(*file), "");
  Row& newRoot = *file->Root().At(0);
  // Write stores the open database's counter in the new file, not the highest id it holds.
  EXPECT_EQ(Cell(newRoot, "MaxAutoInc").AsInt(), counter);
  EXPECT_EQ(Cell(newRoot, "Version").AsText(), "17");
  EXPECT_EQ(NamesIn(*file, "Ablaeufe"), (std::vector<std::string>{"L1", "L2"}));  // L2: the second group
  EXPECT_EQ(NamesIn(*file, "WagenKatalog"), (std::vector<std::string>{"Eaos", "Habbins"}));
  EXPECT_EQ(NamesIn(*file, "BremsKatalog"), (std::vector<std::string>{"3Haupt"}));
  RowList& projects = Table(newRoot, "Projekten");
  ASSERT_EQ(projects.Count(), 1);
  ExpectSameRow(*projects.At(0), Table(root(), "Projekten"), "ID_Projekt");
  for (const char* table : {"Ablaeufe", "WagenKatalog", "BremsKatalog"}) {
    RowList& list = Table(newRoot, table);
    for (int i = 0; i < list.Count(); ++i)
      ExpectSameRow(*list.At(i), Table(root(), table), list.Def().Column(0).name.c_str());
  }
  ExpectSameRow(*Table(Only(Table(newRoot, "Ablaeufe"), "L1"), "Wagen").At(0),
                Table(Only(Table(root(), "Ablaeufe"), "L1"), "Wagen"), "ID_Wagen");
  Row& f1 = Only(Table(*projects.At(0), "SimulationsFall"), "F1");
  Row& result = *Table(f1, "SimFallResult").At(0);
  ExpectSameRow(
      result,
      Table(Only(Table(Only(Table(root(), "Projekten"), "P", "ProjektName"), "SimulationsFall"), "F1"),
            "SimFallResult"),
      "ID_Result");
  // Deep copying reaches the stored experiment's nested rows.
  EXPECT_EQ(Table(result, "ResTracing").Count(), 3);
  EXPECT_EQ(Table(result, "ResVstup").Count(), 1);
  EXPECT_EQ(Table(Only(Table(newRoot, "BremsKatalog"), "3Haupt"), "BremsKrafte").Count(), 1);

  // The open database and its file did not change, nor did its counter.
  EXPECT_EQ(ReadWholeFile(DatabaseFile()), before);
  EXPECT_EQ(Serialized(), tree);
  EXPECT_EQ(main().AutoIncValue(), counter);
  // The Session destructor has put the simulation view back on the open tree.
  EXPECT_EQ(modules_.SimDM.InfoDBCDS.GetTree(), &this->tree());
  EXPECT_EQ(modules_.DataLoadDM.ProjektCDS.RecordCount(), 2);  // the filter is gone
}

// Worked cases: "Alle Wagen" adds Shimmns to the catalog but not its runs, because the catalog
// copy stops checking its list; "Alle Abläufe" adds L3 and L4, and through their Wagen rows
// Shimmns; "Ohne Resultaten" drops the result and with it L2 and Habbins.
TEST_F(ProjectExportTest, EachOptionBoxWidensOrNarrowsWhatIsWritten) {
  struct Case {
    const char* name;
    ProjectExportOptions options;
    std::vector<std::string> runs, types, brakes;
    int results;
  };
  const Case cases[] = {
      {"none", {}, {"L1", "L2"}, {"Eaos", "Habbins"}, {"3Haupt"}, 1},
      {"Alle Abläufe",
       {true, false, false, false},
       {"L1", "L2", "L3", "L4"},
       {"Eaos", "Habbins", "Shimmns"},
       {"3Haupt"},
       1},
      {"Alle Bremsen", {false, true, false, false}, {"L1", "L2"}, {"Eaos", "Habbins"}, {"1Tal", "3Haupt"}, 1},
      {"Alle Wagen",
       {false, false, true, false},
       {"L1", "L2"},
       {"Eaos", "Habbins", "Shimmns"},
       {"3Haupt"},
       1},
      // Without the stored experiments L2 is used by nothing that is written.
      {"Ohne Resultaten", {false, false, false, true}, {"L1"}, {"Eaos"}, {"3Haupt"}, 0},
  };
  // Every case writes the same file, replacing the previous case's export.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Export(c.options)) << LastBox();
    auto file = ReadPacketFile(ExportFile());
    EXPECT_EQ(Problems(*file), "");
    EXPECT_EQ(NamesIn(*file, "Ablaeufe"), c.runs);
    EXPECT_EQ(NamesIn(*file, "WagenKatalog"), c.types);
    EXPECT_EQ(NamesIn(*file, "BremsKatalog"), c.brakes);
    Row& project = *Table(*file->Root().At(0), "Projekten").At(0);
    EXPECT_EQ(Table(Only(Table(project, "SimulationsFall"), "F1"), "SimFallResult").Count(), c.results);
    // Both simulation cases are written under every option.
    EXPECT_EQ(Table(project, "SimulationsFall").Count(), 2);
  }
}

// Show comes from ExportProjekt and Close from the Session destructor; nothing in between steps
// the box.
TEST_F(ProjectExportTest, TheProgressBoxShowsTenStepsAndIsNeverStepped) {
  ASSERT_TRUE(Export()) << LastBox();
  EXPECT_EQ(ProgressCalls(progress_), (std::vector<std::string>{"Show 10 Exportieren", "Close"}));
  EXPECT_EQ(progress_.Caption(), "Projekt Export");
}

// Answers every box, noting what the user sees around it when it appears.
class ProbingDialogs : public UserDialogs {
 public:
  explicit ProbingDialogs(std::function<void()> probe) : probe_(std::move(probe)) {}
  // The probe runs while the outcome box is shown, after the session has already ended.
  DialogButton Show(DialogKind, const std::string&, const std::string& text, unsigned) override {
    texts.push_back(text);
    probe_();
    return kButtonOk;
  }
  std::vector<std::string> texts;

 private:
  std::function<void()> probe_;
};

TEST_F(ProjectExportTest, TheBoxAndTheViewsAreBackBeforeTheOutcomeIsShown) {
  for (bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "failed" : "done");
    // Without the template Write returns its information notice, so the export still shows exactly
    // one box and returns false.
    if (fails) std::filesystem::remove(TemplateFile());
    bool boxShown = true;
    int projects = 0;
    ProbingDialogs probing([&] {
      boxShown = progress_.Shown();
      // Two rows, P and Q, mean the project filter was removed.
      projects = modules_.DataLoadDM.ProjektCDS.RecordCount();
    });
    modules_.DataLoadDM.CloneFromMainCDS();
    TProjektExport exporter(modules_, probing, progress_);
    EXPECT_EQ(exporter.ExportProjekt(ExportFile(), ProjectId(), {}), !fails);
    ASSERT_EQ(probing.texts.size(), 1u);
    EXPECT_FALSE(boxShown);
    EXPECT_EQ(projects, 2);  // the grid's rows are all there again
  }
}

TEST_F(ProjectExportTest, RefusedExportsWriteNothingAndChangeNothing) {
  // A hard link to the database and a symbolic link to the template give both files a second name,
  // which the identity check must still recognise.
  std::filesystem::create_hard_link(DatabaseFile(), dir_.File("link.vlr"));
  std::filesystem::create_symlink(TemplateFile(), dir_.File("vorlage.vlr"));
  struct Case {
    const char* name;
    std::string target;
    std::function<void()> prepare;
    std::string message;
    DialogKind kind;
  };
  const Case cases[] = {
      {"no file name", "", {}, "Nichts zu exportieren!", DialogKind::Error},
      {"the open database",
       DatabaseFile(),
       {},
       "Die geöffnete Datenbank kann nicht Ziel des Exports sein.\n\rExport unterbrochen.",
       DialogKind::Error},
      {"the open database under another name",
       dir_.File("db/../link.vlr"),
       {},
       "Die geöffnete Datenbank kann nicht Ziel des Exports sein.\n\rExport unterbrochen.",
       DialogKind::Error},
      {"the template through a link",
       dir_.File("vorlage.vlr"),
       {},
       "Die Musterdatei kann nicht Ziel des Exports sein.\n\rExport unterbrochen.",
       DialogKind::Error},
      {"a folder that does not exist",
       dir_.File("fehlt/export.vlr"),
       {},
       "Die Datenbank konnte nicht gespeichert werden. Musterdatei nicht vorhanden oder Disk voll?",
       DialogKind::Information},
      {"no template", ExportFile(),
       [this] { std::filesystem::rename(TemplateFile(), TemplateFile() + ".weg"); },
       "Die Datenbank konnte nicht gespeichert werden. Musterdatei nicht vorhanden oder Disk voll?",
       DialogKind::Information},
      {"a template that is no database", ExportFile(),
       [this] { WriteFileAtomically(TemplateFile(), "<kaputt"); },
       "Export Datenbank konnte nicht geöffnet werden.\n\rExport unterbrochen.", DialogKind::Error},
      {"a template without a column the project has", ExportFile(),
       [this] {
         // Builds a template whose Gleis table lacks a column the project's Gleis rows have; the
         // export must stop with the open-error message and write nothing.
         auto tree = MakeEmptyProjectTree();
         auto& cols = tree->MutableRootDef().NestedTable("Projekten")->NestedTable("Gleis")->columns;
         cols.erase(cols.begin() +
                    tree->RootDef().NestedTable("Projekten")->NestedTable("Gleis")->IndexOf("Bemerkung"));
         WritePacketFile(*tree, TemplateFile(), PacketMode::Utf8);
       },
       "Export Datenbank konnte nicht geöffnet werden.\n\rExport unterbrochen.", DialogKind::Error},
  };
  const std::string before = ReadWholeFile(DatabaseFile()), templ = ReadWholeFile(TemplateFile()),
                    tree = Serialized();
  const std::int32_t counter = main().AutoIncValue();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs_.Clear();
    // A fresh template each round, so what one case's prepare step did does not carry over to the
    // next.
    WritePacketFile(*MakeEmptyProjectTree(), TemplateFile(), PacketMode::Utf8);
    if (c.prepare) c.prepare();
    modules_.DataLoadDM.CloneFromMainCDS();
    TProjektExport exporter(modules_, dialogs_, progress_);
    // Every refused case returns false with one box and no file.
    EXPECT_FALSE(exporter.ExportProjekt(c.target, ProjectId(), {}));
    ASSERT_EQ(dialogs_.Boxes().size(), 1u);
    EXPECT_EQ(dialogs_.Boxes()[0].text, c.message);
    EXPECT_EQ(dialogs_.Boxes()[0].kind, c.kind);
    EXPECT_FALSE(std::filesystem::exists(ExportFile()));
    // Holds both for checks before the box opens and for failures after it, where the session
    // closed it.
    EXPECT_FALSE(progress_.Shown());
    EXPECT_EQ(ReadWholeFile(DatabaseFile()), before);
    EXPECT_EQ(Serialized(), tree);
    EXPECT_EQ(main().AutoIncValue(), counter);
    Tree* simTree = modules_.SimDM.InfoDBCDS.GetTree();
    // The simulation view is either still unopened or back on the open tree.
    EXPECT_TRUE(simTree == nullptr || simTree == &this->tree());
    // Restores the template the "no template" case renamed away.
    if (std::filesystem::exists(TemplateFile() + ".weg"))
      std::filesystem::rename(TemplateFile() + ".weg", TemplateFile());
  }
  WritePacketFile(*MakeEmptyProjectTree(), TemplateFile(), PacketMode::Utf8);
  // Rewriting the template one last time reproduces its original bytes, so the fixture ends as it
  // began.
  EXPECT_EQ(ReadWholeFile(TemplateFile()), templ);
}

TEST_F(ProjectExportTest, ADatabaseThatAnotherProgramHasOpenIsNotReplaced) {
  // An existing file, so ExportProjekt's stat succeeds and it tries the lock, which this other
  // lock already holds.
  WriteFileAtomically(ExportFile(), "the other program's database");
  {
    FileLock otherProgram;
    ASSERT_EQ(otherProgram.Acquire(ExportFile()), FileLock::Result::Locked);
    EXPECT_FALSE(Export());
    EXPECT_EQ(LastBox(), DatabaseInUseMessage(ExportFile()));
    EXPECT_FALSE(progress_.Shown());
    EXPECT_EQ(ReadWholeFile(ExportFile()), "the other program's database");
  }
  // Closed there, it is replaced.
  EXPECT_TRUE(Export());
  EXPECT_EQ(LastBox(), "Export beendet.");
  EXPECT_EQ(Table(*ReadPacketFile(ExportFile())->Root().At(0), "Projekten").Count(), 1);
}

TEST_F(ProjectExportTest, ASuccessfulExportRemovesWhatKilledExportsToTheFileLeftBehind) {
  const std::string folder = ExtractFileDir(ExportFile()) + "/";
  const std::set<std::string> before = testing::TempDir::EntriesOf(folder);
  // Leftovers have the form dot, export file name, sixteen hex digits, ".tmp"; the others differ
  // in base name or lack the leading dot and must survive.
  const char* leftovers[] = {".export.vlr.0123456789abcdef.tmp", ".export.vlr.00000000000000ff.tmp"};
  const char* others[] = {".andere.vlr.0123456789abcdef.tmp", "export.vlr.0123456789abcdef.tmp"};
  for (const char* n : leftovers) WriteFileAtomically(folder + n, "halb");
  for (const char* n : others) WriteFileAtomically(folder + n, "fremd");
  ASSERT_TRUE(Export()) << LastBox();
  std::set<std::string> expected = before;
  expected.insert("export.vlr");
  expected.insert(std::begin(others), std::end(others));
  EXPECT_EQ(testing::TempDir::EntriesOf(folder), expected);
}

TEST_F(ProjectExportTest, TheExportedFileIsAsPrivateAsTheOpenDatabase) {
  // The process umask is saved and restored after all cases.
  const mode_t previous = ::umask(022);
  const struct {
    unsigned database, umask, existing, expected;
  } cases[] = {
      {0600, 022, 0, 0600},    {0640, 022, 0, 0640},
      {0666, 022, 0, 0644},     // never wider than the umask allows
      {0600, 022, 0644, 0600},  // a replaced file does not widen it
      {0644, 077, 0, 0600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.database) + " " + std::to_string(c.umask));
    std::filesystem::remove(ExportFile());
    if (c.existing) {
      WriteFileAtomically(ExportFile(), "older export");
      ASSERT_EQ(::chmod(ExportFile().c_str(), static_cast<mode_t>(c.existing)), 0);
    }
    ASSERT_EQ(::chmod(DatabaseFile().c_str(), static_cast<mode_t>(c.database)), 0);
    ::umask(static_cast<mode_t>(c.umask));
    ASSERT_TRUE(Export()) << LastBox();
    struct stat st {};
    ASSERT_EQ(::stat(ExportFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.expected);
  }
  ::umask(previous);
}

TEST_F(ProjectExportTest, AProjectThatIsNotThereIsNothingToExport) {
  modules_.DataLoadDM.CloneFromMainCDS();
  TProjektExport exporter(modules_, dialogs_, progress_);
  // No project has this id, so the filtered read view is empty and Write returns the
  // nothing-to-export notice after the box was already shown; the session closes it again.
  EXPECT_FALSE(exporter.ExportProjekt(ExportFile(), 424242, {}));
  EXPECT_EQ(LastBox(), "Nichts zu exportieren!");
  EXPECT_FALSE(std::filesystem::exists(ExportFile()));
  EXPECT_FALSE(progress_.Shown());
}

TEST_F(ProjectExportTest, TheNewFileHandsOutIdsAboveEveryIdOfTheOpenDatabase) {
  ASSERT_TRUE(Export()) << LastBox();
  // The new file is opened in separate modules; because FillDatabase raised the counter 50 past
  // the ids in use, the first id it hands out must lie above every id of the open database.
  const std::int64_t highest = tree().MaxIdValue();
  DataModules other(dialogs_);
  ASSERT_EQ(other.VelmarotDataModule.OpenCDS(other.VelmarotDataModule.InfoDBCDS, ExportFile(), false), 0);
  EXPECT_GT(other.VelmarotDataModule.GetNextAutoIncValue(), highest);
}

}  // namespace
}  // namespace vel::data
