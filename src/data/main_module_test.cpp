/*
 * Exercises the main data module against real files in a temporary directory: opening, saving with
 * a backup, the id counter, upgrading old structures through a template, deleting nested rows, and
 * guarding files that another program holds or changes. Each test gets a fresh fixture with its
 * own directory, recording dialogs and a set of data modules built on them, so the module's
 * messages can be compared word for word. Helpers write small current databases or old-structure
 * packets. The later tests use a forked child process, symbolic and hard links, a fifo and a
 * file-size limit to reach the lock, the change check and the failure paths.
 */
#include "data/main_module.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "data/packet.h"
#include "data/project_builder.h"
#include "data/project_schema.h"
#include "data/views.h"
#include "platform/errors.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "testing/test_support.h"

namespace vel::data {
namespace {

using testing::RecordingDialogs;
using testing::TempDir;

// Writes a database with MaxAutoInc `counter` and one project (id 57).
std::string WriteDatabase(const std::string& path, Value counter) {
  // Starting from the empty project tree gives the file the current structure, so it opens without
  // an upgrade; a null `counter` leaves MaxAutoInc null in the root row.
  auto tree = MakeEmptyProjectTree();
  ProjectBuilder b(*tree);
  b.Add(b.Root(), "Projekten", {{"ProjektName", Value::Text("Bahnhof")}, {"ID_Projekt", Value::Int(57)}});
  b.Set(b.Root(), {{"MaxAutoInc", counter}});
  // The path is returned unchanged so a caller can pass the result straight to Open.
  WritePacketFile(*tree, path, PacketMode::Utf8);
  return path;
}

// Members are built in declaration order: the directory and the recording dialogs exist before
// DataModules, which takes the dialogs by reference, and they outlive it.
class MainModuleTest : public ::testing::Test {
 protected:
  TVelmarotDataModule& Module() { return modules_.VelmarotDataModule; }
  // Always the root component with conversion allowed, so a file of an older or unreadable
  // structure goes down the upgrade path and fails with the conversion message.
  int Open(const std::string& file) { return Module().OpenCDS(Module().InfoDBCDS, file, true); }
  void WriteTemplate() {
    EnsureDirectory(dir_.Path() + "Dat");
    // An empty current-structure tree where the upgrade looks for it: folder + "ZirivoNew" + "17"
    // + ".dat" gives Dat/ZirivoNew17.dat.
    WritePacketFile(*MakeEmptyProjectTree(), dir_.Path() + "Dat/ZirivoNew17.dat", PacketMode::Utf8);
    Module().SetTemplateSource(dir_.Path() + "Dat/", "17");
  }
  // Opening `file` (holding `contents`) fails with the conversion message and
  // leaves the file as it was, with no ".datNN" copy made.
  void ExpectConversionRefused(const std::string& file, const std::string& contents, const std::string& copy) {
    EXPECT_EQ(Open(file), -1);
    // Exactly one box: the refusal must not be followed by a second message.
    ASSERT_EQ(dialogs_.Boxes().size(), 1u);
    // rfind with position 0 can only match at the start, so a result of 0 means the text begins
    // with the conversion message.
    EXPECT_EQ(
        dialogs_.Boxes()[0].text.rfind(
            "Konvertierung von Datei \"" + file + "\" auf die neue Fileversion war nicht erfolgreich!\n\r", 0),
        0u);
    // The refused file must still hold its exact bytes.
    EXPECT_EQ(ReadWholeFile(file), contents);
    EXPECT_FALSE(FileExists(copy));
  }

  TempDir dir_;
  RecordingDialogs dialogs_;
  // modules_ holds VelmarotDataModule and the views (EditDataModule, SimDM) that the tests clone
  // from it.
  DataModules modules_{dialogs_};
};

TEST_F(MainModuleTest, CounterRulesAcrossOpenNewRowsAndSave) {
  struct Case {
    Value stored;
    int expectedCounter;
  };
  // A null counter opens at 0 but never below the ids already held (57).
  for (const Case& c : {Case{Value::Int(100), 100}, Case{Value(), 57}, Case{Value::Int(3), 57}}) {
    // Each case writes c.vlr anew and reopens it. In the third case the stored 3 is below the held
    // id 57, so the counter opens at 57, hands out 58, 59 and 60, and the save writes 60.
    std::string file = WriteDatabase(dir_.File("c.vlr"), c.stored);
    ASSERT_EQ(Open(file), 0);
    EXPECT_EQ(Module().AutoIncValue(), c.expectedCounter);
    // Each call returns the counter after raising it by one: from 100 it gives 101, 102, 103.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(Module().GetNextAutoIncValue(), c.expectedCounter + i);
    Module().SaveInfoCDS();
    auto saved = ReadPacketFile(file);
    const Row* root = saved->Root().At(0);
    // The save writes the counter back into the root row, so the file holds the opened value plus
    // the 3 ids handed out.
    EXPECT_EQ(root->Cell(saved->RootDef().IndexOf("MaxAutoInc")).AsInt(), c.expectedCounter + 3);
  }
}

TEST_F(MainModuleTest, CounterOverflowRaisesAndKeepsTheCounter) {
  // 2147483646 is one below the int32 maximum: the first call reaches the maximum, the second
  // would pass it.
  std::string file = WriteDatabase(dir_.File("o.vlr"), Value::Int(2147483646));
  ASSERT_EQ(Open(file), 0);
  EXPECT_EQ(Module().GetNextAutoIncValue(), 2147483647);
  EXPECT_THROW(Module().GetNextAutoIncValue(), RangeError);
  // The failed call must leave the counter where the first call put it.
  EXPECT_EQ(Module().AutoIncValue(), 2147483647);
}

TEST_F(MainModuleTest, SaveKeepsABackupAndRoundTripsByteForByte) {
  std::string file = WriteDatabase(dir_.File("b.vlr"), Value::Int(60));
  // A save of an unchanged tree must reproduce the file byte for byte, so reading and writing lose
  // nothing.
  std::string original = ReadWholeFile(file);
  ASSERT_EQ(Open(file), 0);
  Module().SaveInfoCDS();
  EXPECT_EQ(ReadWholeFile(file), original);
  // The backup's name is the file's with ".bak" in place of ".vlr".
  EXPECT_EQ(ReadWholeFile(dir_.File("b.bak")), original);
  // A row added through a view is in the next save; the backup holds the previous file.
  modules_.EditDataModule.CloneFromMainCDS();
  modules_.EditDataModule.WagKatCDS.Append();
  modules_.EditDataModule.WagKatCDS.FieldByName("Name").SetString("Eaos");
  modules_.EditDataModule.WagKatCDS.Post();
  modules_.EditDataModule.SaveInfoCDS();
  // The second save's backup is the file as the first save left it, which was still the original
  // bytes.
  EXPECT_EQ(ReadWholeFile(dir_.File("b.bak")), original);
  EXPECT_NE(ReadWholeFile(file).find("Name=\"Eaos\""), std::string::npos);
}

TEST_F(MainModuleTest, NothingIsWrittenWhileNoDatabaseIsOpen) {
  std::string good = WriteDatabase(dir_.File("g.vlr"), Value::Int(60));
  ASSERT_EQ(Open(good), 0);
  Module().SaveInfoCDS();
  std::string backup = ReadWholeFile(dir_.File("g.bak"));
  // A failed open leaves no database open: a later save must not copy the
  // damaged file over the good backup, nor write anything.
  WriteTemplate();
  // The good file's name now holds bytes that are no database, so the reopen goes through the
  // upgrade path and fails.
  WriteFileAtomically(dir_.File("g.vlr"), "kaputt");
  EXPECT_EQ(Open(good), -1);
  // The failed open also closes the database that was open before it.
  EXPECT_FALSE(Module().IsOpen());
  Module().SaveInfoCDS();
  // With nothing open the save returns before writing the backup, so the backup still holds the
  // good file.
  EXPECT_EQ(ReadWholeFile(dir_.File("g.bak")), backup);
  EXPECT_EQ(ReadWholeFile(good), "kaputt");
}

TEST_F(MainModuleTest, AFileThatIsNoDatabaseShowsTheConversionMessage) {
  WriteTemplate();
  std::string file = dir_.File("x.vlr");
  // Text that is no packet: GetFileVersion yields 0 for it, hence the copy name x.dat0.
  WriteFileAtomically(file, "Das ist keine Datenbank");
  ExpectConversionRefused(file, "Das ist keine Datenbank", dir_.File("x.dat0"));
}

TEST_F(MainModuleTest, OpenWithoutConversionShowsTheOpenMessage) {
  std::string file = dir_.File("missing.vlr");
  // With tryToConvert false a missing file gets the open message, not the conversion message.
  EXPECT_EQ(Module().OpenCDS(Module().InfoDBCDS, file, false), -1);
  ASSERT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_EQ(dialogs_.Boxes()[0].text.rfind("Datenbank \"" + file + "\" konnte nicht geöffnet werden.\n\r", 0),
            0u);
}

TEST_F(MainModuleTest, UpgradesAVersion15FileThroughTheTemplate) {
  WriteTemplate();
  std::string file = dir_.File("Bahnhof.vlr");
  // A stored version-15 file from the test data, copied so the original stays untouched.
  ASSERT_TRUE(CopyFileShell(testing::TestDataDir() + "Bahnhof15.vlr", file));
  std::string old = ReadWholeFile(file);
  // Read from the file without loading it.
  EXPECT_EQ(TVelmarotDataModule::GetFileVersion(file), 15);
  // On failure the streamed text shows the message the user would have seen.
  ASSERT_EQ(Open(file), 0) << (dialogs_.Boxes().empty() ? "" : dialogs_.Boxes()[0].text);
  EXPECT_TRUE(dialogs_.Boxes().empty());
  // The old bytes are kept beside the file as name + ".dat" + old version.
  EXPECT_EQ(ReadWholeFile(dir_.File("Bahnhof.dat15")), old);
  // After the upgrade the file carries the template's version.
  EXPECT_EQ(TVelmarotDataModule::GetFileVersion(file), 17);
  // Ids and the counter are the old file's; the experiment name moved to SimExpName.
  EXPECT_EQ(Module().AutoIncValue(), 5000);
  Cursor& res = Module().SimFallResultCDS;
  // Locating the project and then the case moves the detail components to that case's experiments.
  ASSERT_TRUE(Module().ProjektCDS.Locate("ID_Projekt", Value::Int(10)));
  ASSERT_TRUE(Module().SimulationsFallCDS.Locate("ID_Simulationsfall", Value::Int(30)));
  ASSERT_EQ(res.RecordCount(), 1);
  EXPECT_EQ(res.FieldByName("ID_Result").AsInteger(), 5000);
  EXPECT_EQ(res.FieldByName("SimExpName").AsString(), "Exp 1");
  // A column the old file leaves empty stays null after the upgrade.
  EXPECT_TRUE(res.FieldByName("XStartEdited").IsNull());
  EXPECT_EQ(Module().ResTracingCDS.RecordCount(), 2);
  EXPECT_EQ(Module().ProjektCDS.FieldByName("ProjektName").AsString(), "Bahnhof Süd");
}

TEST_F(MainModuleTest, TheUpgradesCopyIsAsPrivateAsTheFileAndNeverWrittenThroughALink) {
  WriteTemplate();
  const std::string file = dir_.File("Bahnhof.vlr"), other = dir_.File("Brief.txt");
  ASSERT_TRUE(CopyFileShell(testing::TestDataDir() + "Bahnhof15.vlr", file));
  // Owner-only permissions, so the test can check that the copy and the new file keep them.
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  const std::string old = ReadWholeFile(file);
  WriteFileAtomically(other, "Lieber Kollege");
  // A symbolic link sits at the copy's name and points at an unrelated file; the upgrade must
  // replace the link itself, not write through it.
  ASSERT_EQ(::symlink("Brief.txt", dir_.File("Bahnhof.dat15").c_str()), 0);
  // What an upgrade killed while it copied the old file leaves behind.
  WriteFileAtomically(dir_.File(".Bahnhof.dat15.0123456789abcdef.tmp"), "halb");
  ASSERT_EQ(Open(file), 0) << (dialogs_.Boxes().empty() ? "" : dialogs_.Boxes()[0].text);
  // The link's target is unchanged, so nothing was written through the link.
  EXPECT_EQ(ReadWholeFile(other), "Lieber Kollege");
  struct stat st {};
  // lstat does not follow links, so S_ISREG shows the link was replaced by a real file.
  ASSERT_EQ(::lstat(dir_.File("Bahnhof.dat15").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(ReadWholeFile(dir_.File("Bahnhof.dat15")), old);
  // The upgraded database keeps the old file's permissions too.
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The exact entry set shows the leftover temporary is gone and nothing else was added.
  EXPECT_EQ(dir_.Entries(), (std::set<std::string>{"Bahnhof.dat15", "Bahnhof.vlr", "Brief.txt", "Dat"}));
}

TEST_F(MainModuleTest, AFailedUpgradeLeavesTheOldFileUntouched) {
  // No template: the upgrade fails with its message, the file stays as it was.
  Module().SetTemplateSource(dir_.Path() + "nowhere/", "17");
  std::string file = dir_.File("Alt.vlr");
  ASSERT_TRUE(CopyFileShell(testing::TestDataDir() + "Bahnhof15.vlr", file));
  std::string old = ReadWholeFile(file);
  EXPECT_EQ(Open(file), -1);
  ASSERT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_NE(dialogs_.Boxes()[0].text.find("auf die neue Fileversion war nicht erfolgreich!"),
            std::string::npos);
  // The failed upgrade must not have changed a byte of the old file.
  EXPECT_EQ(ReadWholeFile(file), old);
}

// An old structure: a root row with an id, a version, a memo and the
// counter, and a project table, with an extra column `Alt` (none in the
// template) when asked; projects given as ROWProjekten elements.
std::unique_ptr<Tree> OldTree(const std::string& rootRow, const std::string& projects, bool withAlt) {
  // Info_Code and ID_Projekt are Autoinc and Info a wide-text memo. `rootRow` is spliced in as raw
  // attributes and `projects` as raw elements, so callers pass quoted XML.
  const std::string packet =
      "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
      "<FIELD attrname=\"Info_Code\" fieldtype=\"i4\" SUBTYPE=\"Autoinc\"/>"
      "<FIELD attrname=\"Version\" fieldtype=\"string.uni\" WIDTH=\"20\"/>"
      "<FIELD attrname=\"Info\" fieldtype=\"bin.hex\" SUBTYPE=\"WideText\"/>"
      "<FIELD attrname=\"MaxAutoInc\" fieldtype=\"i4\"/>"
      "<FIELD attrname=\"Projekten\" fieldtype=\"nested\"><FIELDS>"
      "<FIELD attrname=\"ProjektName\" fieldtype=\"string.uni\" WIDTH=\"24\"/>"
      "<FIELD attrname=\"ID_Projekt\" fieldtype=\"i4\" SUBTYPE=\"Autoinc\"/>" +
      std::string(withAlt ? "<FIELD attrname=\"Alt\" fieldtype=\"i4\"/>" : "") +
      "</FIELDS><PARAMS/></FIELD>"
      "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW " +
      rootRow + "><Projekten>" + projects + "</Projekten></ROW></ROWDATA></DATAPACKET>";
  return ReadPacket(packet);
}

TEST_F(MainModuleTest, CopyRecordsKeepsTheTemplatesVersionAndFilledValues) {
  auto target = MakeEmptyProjectTree();
  const TableDef& def = target->RootDef();
  Row& root = *target->Root().At(0);
  // An id in the template's root shows the rule "only where the target is null": the old 7 must
  // not replace it.
  root.MutableCell(def.IndexOf("Info_Code")) = Value::Int(1);
  auto old = OldTree("Info_Code=\"7\" Version=\"1.05\" Info=\"Altes Bahnhof\" MaxAutoInc=\"5000\"", "", true);
  // With append false the old root row is written over the template's only root row rather than
  // added.
  TVelmarotDataModule::CopyRecords(target->Root(), old->Root(), false);
  ASSERT_EQ(target->Root().Count(), 1);
  EXPECT_EQ(root.Cell(def.IndexOf("Version")).AsText(), "17");          // never written
  EXPECT_EQ(root.Cell(def.IndexOf("Info")).AsText(), "Altes Bahnhof");  // a memo is taken over
  EXPECT_EQ(root.Cell(def.IndexOf("MaxAutoInc")).AsInt(), 5000);        // so is the counter
  EXPECT_EQ(root.Cell(def.IndexOf("Info_Code")).AsInt(), 1);            // a value the template holds stays
  // The old project table's extra column held nothing: no reason to stop.
  EXPECT_EQ(root.NestedRows(def.IndexOf("Projekten")).Count(), 0);

  // Old rows are appended with every value, their ids included.
  const std::string project = "<ROWProjekten ProjektName=\"Nord\" ID_Projekt=\"4711\"/>";
  auto fresh = MakeEmptyProjectTree();
  TVelmarotDataModule::CopyRecords(fresh->Root(), OldTree("MaxAutoInc=\"5000\"", project, false)->Root(),
                                   false);
  const RowList& projects = fresh->Root().At(0)->NestedRows(def.IndexOf("Projekten"));
  ASSERT_EQ(projects.Count(), 1);
  EXPECT_EQ(projects.At(0)->Cell(projects.Def().IndexOf("ID_Projekt")).AsInt(), 4711);
  EXPECT_EQ(projects.At(0)->Cell(projects.Def().IndexOf("ProjektName")).AsText(), "Nord");
  // Rows of a table with a column the template lacks stop the copy.
  auto other = MakeEmptyProjectTree();
  // The one project row has no value in Alt, yet the copy throws: once the table has rows the
  // extra column alone stops it, while the empty table above passed.
  EXPECT_THROW(TVelmarotDataModule::CopyRecords(other->Root(), OldTree("", project, true)->Root(), false),
               DatabaseError);
}

// An old wagon catalogue whose column Naw has the old file's type `type`
// and holds `naw` in its one row.
std::unique_ptr<Tree> OldCatalogue(const char* type, const char* naw) {
  // One wagon row with id 8 under a root with MaxAutoInc 9; `type` becomes the fieldtype of Naw,
  // so the same text is read as an integer, a float or a string.
  const std::string packet =
      "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
      "<FIELD attrname=\"MaxAutoInc\" fieldtype=\"i4\"/>"
      "<FIELD attrname=\"WagenKatalog\" fieldtype=\"nested\"><FIELDS>"
      "<FIELD attrname=\"ID_WagenTyp\" fieldtype=\"i4\" SUBTYPE=\"Autoinc\"/>"
      "<FIELD attrname=\"Naw\" fieldtype=\"" +
      std::string(type) +
      "\"/></FIELDS><PARAMS/></FIELD></FIELDS><PARAMS/></METADATA><ROWDATA><ROW MaxAutoInc=\"9\">"
      "<WagenKatalog><ROWWagenKatalog ID_WagenTyp=\"8\" Naw=\"" +
      naw + "\"/></WagenKatalog></ROW></ROWDATA></DATAPACKET>";
  return ReadPacket(packet);
}

TEST_F(MainModuleTest, CopyRecordsRefusesValuesTheTemplatesColumnCannotHold) {
  struct Case {
    const char* type;  // of the old column; the template's Naw is an i2
    const char* naw;
    bool fits;
    std::int64_t expected;
  };
  // The i2 range is -32768 to 32767: 4 and -32768 fit, 2.5 as r8 is stored as 2, the text "12"
  // parses to 12; 40000 and 1e10 are too large and "vier" is no number.
  const Case cases[] = {
      {"i4", "4", true, 4},
      {"i4", "-32768", true, -32768},
      {"r8", "2.5", true, 2},
      {"string.uni", "12", true, 12},
      {"i4", "40000", false, 0},
      {"r8", "1e10", false, 0},
      {"string.uni", "vier", false, 0},
  };
  for (const Case& c : cases) {
    auto target = MakeEmptyProjectTree();
    auto old = OldCatalogue(c.type, c.naw);
    // A value that does not fit throws; continue skips the row check.
    if (!c.fits) {
      EXPECT_THROW(TVelmarotDataModule::CopyRecords(target->Root(), old->Root(), false), DatabaseError)
          << c.type << " " << c.naw;
      continue;
    }
    TVelmarotDataModule::CopyRecords(target->Root(), old->Root(), false);
    const RowList& wagons = target->Root().At(0)->NestedRows(target->RootDef().IndexOf("WagenKatalog"));
    ASSERT_EQ(wagons.Count(), 1);
    // The row was copied and Naw holds the converted integer.
    EXPECT_EQ(wagons.At(0)->Cell(wagons.Def().IndexOf("Naw")).AsInt(), c.expected) << c.type << " " << c.naw;
  }
}

TEST_F(MainModuleTest, AnUpgradeWhoseValuesDoNotFitLeavesTheOldFileUntouched) {
  WriteTemplate();
  std::string file = dir_.File("Gross.vlr");
  // Written as it is, Naw 40000 would give an i2 column a value no reader accepts.
  std::string old = WritePacketToString(*OldCatalogue("i4", "40000"), PacketMode::Plain);
  WriteFileAtomically(file, old);
  // No Gross.dat0 copy and unchanged bytes: the refusal came before anything was written.
  ExpectConversionRefused(file, old, dir_.File("Gross.dat0"));
  // A refused upgrade leaves no database open.
  EXPECT_FALSE(Module().IsOpen());
}

TEST_F(MainModuleTest, TheWindOfATraceRowIsZeroWhereItHasAnEvent) {
  auto tree = MakeEmptyProjectTree();
  ProjectBuilder b(*tree);
  Row& p = b.Add(b.Root(), "Projekten", {{"ProjektName", Value::Text("P")}});
  Row& fall = b.Add(p, "SimulationsFall", {{"Name", Value::Text("F")}});
  Row& r = b.Add(fall, "SimFallResult", {{"SimExpName", Value::Text("E")}});
  // A null event, blanks only, and text after a leading blank: only the last counts as an event,
  // so its computed wind is 0.0 and the other two keep theirs.
  const std::pair<Value, double> rows[] = {
      {Value(), 3.5}, {Value::Text("   "), 2.25}, {Value::Text(" Stillstand"), 1.5}};
  int step = 0;
  // Steps are numbered 1 to 3 in the order of the rows.
  for (const auto& [event, wind] : rows)
    b.Add(r, "ResTracing",
          {{"Schritt", Value::Int(++step)}, {"Udalost", event}, {"GeschwLuft", Value::Float(wind)}});
  std::string file = dir_.File("w.vlr");
  WritePacketFile(*tree, file, PacketMode::Utf8);
  ASSERT_EQ(Open(file), 0);
  Cursor& t = Module().ResTracingCDS;
  ASSERT_EQ(t.RecordCount(), 3);
  const double expected[] = {3.5, 2.25, 0.0};
  for (int i = 0; i < 3; ++i) {
    // Record numbers start at 1.
    t.SetRecNo(i + 1);
    EXPECT_EQ(t.FieldByName("GeswLuftPom").AsFloat(), expected[i]) << i;
  }
  // The computed column shows four decimals.
  EXPECT_EQ(t.FieldByName("GeswLuftPom").DisplayFormat(), "0.0000");
}

TEST_F(MainModuleTest, DeleteNestedRecordsRemovesTheExperimentsOfACase) {
  auto tree = MakeEmptyProjectTree();
  ProjectBuilder b(*tree);
  Row& p = b.Add(b.Root(), "Projekten", {{"ProjektName", Value::Text("P")}});
  Row& fall = b.Add(p, "SimulationsFall", {{"Name", Value::Text("F")}});
  // Two experiments under one case, each with rows in four nested tables, so the deletion must
  // work depth first through every level.
  for (int e = 0; e < 2; ++e) {
    Row& r = b.Add(fall, "SimFallResult", {{"SimExpName", Value::Text("E")}});
    b.Add(r, "ResVstup", {{"resAlg", Value::Text("{\\rtf1}")}});
    b.Add(r, "ResBremsTyp", {});
    for (int s = 1; s <= 3; ++s) b.Add(r, "ResTracing", {{"Schritt", Value::Int(s)}});
    b.Add(r, "ResBKINA", {{"Schritt", Value::Int(1)}});
  }
  std::string file = dir_.File("d.vlr");
  WritePacketFile(*tree, file, PacketMode::Utf8);
  ASSERT_EQ(Open(file), 0);
  // The simulation view clones from the main tree; its case component stands on the one case.
  modules_.SimDM.CloneFromMainCDS();
  ASSERT_EQ(modules_.SimDM.SimFallResultCDS.RecordCount(), 2);
  // Called with the view's component: the case itself stays, its experiments and their children
  // go.
  Module().DeleteNestedRecords(modules_.SimDM.SimulationsFallCDS);
  EXPECT_EQ(modules_.SimDM.SimulationsFallCDS.RecordCount(), 1);
  EXPECT_EQ(modules_.SimDM.SimFallResultCDS.RecordCount(), 0);
  // The main tree's components see the deletion, so it happened in the shared data, not only in
  // the clone.
  EXPECT_EQ(Module().SimFallResultCDS.RecordCount(), 0);
  EXPECT_EQ(Module().ResTracingCDS.RecordCount(), 0);
}

TEST_F(MainModuleTest, DeleteNestedRecordsMovesTheModulesComponentToTheSameRowNumber) {
  auto tree = MakeEmptyProjectTree();
  ProjectBuilder b(*tree);
  Row& p = b.Add(b.Root(), "Projekten", {{"ProjektName", Value::Text("P")}});
  for (const char* name : {"A", "B"}) {
    Row& fall = b.Add(p, "SimulationsFall", {{"Name", Value::Text(name)}});
    b.Add(fall, "SimFallResult", {{"SimExpName", Value::Text(name)}});
  }
  std::string file = dir_.File("n.vlr");
  WritePacketFile(*tree, file, PacketMode::Utf8);
  ASSERT_EQ(Open(file), 0);
  modules_.SimDM.CloneFromMainCDS();
  // The two components start on different rows: the module's own on case A, the view's on case B.
  Module().SimulationsFallCDS.SetRecNo(1);
  modules_.SimDM.SimulationsFallCDS.SetRecNo(2);
  // The deletion works under the view's row 2, and the module's component is moved to that same
  // row number.
  Module().DeleteNestedRecords(modules_.SimDM.SimulationsFallCDS);
  EXPECT_EQ(Module().SimulationsFallCDS.RecNo(), 2);
  EXPECT_EQ(Module().SimulationsFallCDS.FieldByName("Name").AsString(), "B");
  EXPECT_EQ(Module().SimFallResultCDS.RecordCount(), 0);
  Module().SimulationsFallCDS.SetRecNo(1);
  // Case A was not touched: only the rows under the view's current case were deleted.
  EXPECT_EQ(Module().SimFallResultCDS.RecordCount(), 1);  // the other case keeps its experiment
}

// ---- the file under attack -------------------------------------------------------

// Adds a wagon type named `name` through the edit view.
void AddWagonType(DataModules& modules, const std::string& name) {
  // Clones anew on each call, so the view starts from the main tree's current rows, earlier
  // additions included.
  modules.EditDataModule.CloneFromMainCDS();
  modules.EditDataModule.WagKatCDS.Append();
  modules.EditDataModule.WagKatCDS.FieldByName("Name").SetString(name);
  modules.EditDataModule.WagKatCDS.Post();
}

// The sentence that follows the open message when another program holds the file.
const char* const kInUse = "Sie ist bereits in einem anderen Programm geöffnet.";

TEST_F(MainModuleTest, ASecondModuleIsToldThatTheDatabaseIsOpen) {
  std::string file = WriteDatabase(dir_.File("l.vlr"), Value::Int(60));
  ASSERT_EQ(Open(file), 0);
  Module().SaveInfoCDS();  // the lock stays on the file that the save put in place
  RecordingDialogs otherDialogs;
  {
    DataModules other(otherDialogs);
    // A flock belongs to the open file, so a second module in this same process is refused just as
    // another program would be.
    EXPECT_EQ(other.VelmarotDataModule.OpenCDS(other.VelmarotDataModule.InfoDBCDS, file, true), -1);
    EXPECT_EQ(
        otherDialogs.Texts(),
        std::vector<std::string>{"Datenbank \"" + file + "\" konnte nicht geöffnet werden.\n\r" + kInUse});
    EXPECT_FALSE(other.VelmarotDataModule.IsOpen());
  }
  // Opening another file lets it go.
  std::string second = WriteDatabase(dir_.File("m.vlr"), Value::Int(60));
  // Opening m.vlr closes l.vlr and releases its lock.
  ASSERT_EQ(Open(second), 0);
  DataModules other(otherDialogs);
  EXPECT_EQ(other.VelmarotDataModule.OpenCDS(other.VelmarotDataModule.InfoDBCDS, file, true), 0);
}

TEST_F(MainModuleTest, AnUpgradedDatabaseStaysLocked) {
  WriteTemplate();
  std::string file = dir_.File("Bahnhof.vlr");
  ASSERT_TRUE(CopyFileShell(testing::TestDataDir() + "Bahnhof15.vlr", file));
  // The upgrade replaces the file, and the lock moves to the file put in place.
  ASSERT_EQ(Open(file), 0);
  RecordingDialogs otherDialogs;
  DataModules other(otherDialogs);
  EXPECT_EQ(other.VelmarotDataModule.OpenCDS(other.VelmarotDataModule.InfoDBCDS, file, true), -1);
  ASSERT_EQ(otherDialogs.Boxes().size(), 1u);
  EXPECT_NE(otherDialogs.Boxes()[0].text.find(kInUse), std::string::npos);
}

// Two programs: a child process opens and saves the database and keeps it
// open until the parent has tried to open it too.
TEST_F(MainModuleTest, ASecondProgramIsRefusedWhileTheFirstHoldsTheDatabase) {
  std::string file = WriteDatabase(dir_.File("p.vlr"), Value::Int(60));
  // ready carries the child's result to the parent; done holds the child, and so its lock, until
  // the parent has tried.
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    RecordingDialogs childDialogs;
    DataModules child(childDialogs);
    // 'o' for a successful open, 'x' for a refused one.
    char c =
        child.VelmarotDataModule.OpenCDS(child.VelmarotDataModule.InfoDBCDS, file, true) == 0 ? 'o' : 'x';
    try {
      AddWagonType(child, "Kind");
      child.VelmarotDataModule.SaveInfoCDS();
      // The second save must work on the file the first put in place, with the lock carried over
      // to it.
      child.VelmarotDataModule.SaveInfoCDS();
    } catch (...) {
      // 's' for any exception from the saves.
      c = 's';
    }
    // _exit ends the child without running the fixture's destructors; 2 reports a broken pipe.
    if (::write(ready[1], &c, 1) != 1 || ::read(done[0], &c, 1) != 1) ::_exit(2);
    ::_exit(0);
  }
  char c = 0;
  // Blocks until the child has opened and saved.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 'o');
  // Refused while the child's module holds the lock.
  EXPECT_EQ(Open(file), -1);
  ASSERT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_NE(dialogs_.Boxes()[0].text.find(kInUse), std::string::npos);
  // Lets the child end.
  ASSERT_EQ(::write(done[1], "q", 1), 1);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The program has ended: its lock is gone, its saves are there.
  ASSERT_EQ(Open(file), 0);
  EXPECT_TRUE(Module().WagKatCDS.Locate("Name", Value::Text("Kind")));
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

TEST_F(MainModuleTest, ASaveAfterAnotherWriterKeepsBothVersions) {
  const std::string file = WriteDatabase(dir_.File("c.vlr"), Value::Int(60));
  ASSERT_EQ(Open(file), 0);
  AddWagonType(modules_, "Unsere");
  // A writer that takes no lock (another tool, an older version) replaces the file.
  auto theirs = ReadPacketFile(file);
  // A second builder on the same tree only to reach its root row.
  ProjectBuilder(*theirs).Add(ProjectBuilder(*theirs).Root(), "WagenKatalog",
                              {{"Name", Value::Text("Andere")}});
  // Written without a lock; the file that replaces it no longer matches the identity taken at
  // open.
  WritePacketFile(*theirs, file, PacketMode::Utf8);
  const std::string theirBytes = ReadWholeFile(file);

  // The change check fails here, so the data goes beside the file.
  Module().SaveInfoCDS();
  // "(2)" is the first free number beside c.vlr.
  const std::string beside = dir_.File("c (2).vlr");
  EXPECT_EQ(dialogs_.Texts(),
            std::vector<std::string>{
                "Die Datei \"" + file +
                "\" wurde von einem anderen Programm geändert, seit sie hier geöffnet oder "
                "zuletzt gespeichert wurde.\n\rDamit keine der beiden Fassungen verloren geht, "
                "wurden Ihre Daten in der Datei \"" +
                beside + "\" gespeichert. Die Datei \"" + file + "\" wurde nicht verändert."});
  EXPECT_EQ(ReadWholeFile(file), theirBytes);
  // The backup is skipped too: the other program's file is neither replaced nor copied.
  EXPECT_FALSE(FileExists(dir_.File("c.bak")));  // their file stays as it is, its backup too
  EXPECT_EQ(Module().FileName(), beside);
  EXPECT_NE(ReadWholeFile(beside).find("Name=\"Unsere\""), std::string::npos);
  // From now on the module saves its own file, quietly, and keeps it locked.
  AddWagonType(modules_, "Weitere");
  Module().SaveInfoCDS();
  // Still one box: once FileName() names the new file, its saves pass the check without a message.
  EXPECT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_NE(ReadWholeFile(beside).find("Name=\"Weitere\""), std::string::npos);
  EXPECT_EQ(ReadWholeFile(file), theirBytes);
  RecordingDialogs otherDialogs;
  DataModules other(otherDialogs);
  // The new file is locked by this module; the old one is free, since the lock moved with the
  // data.
  EXPECT_EQ(other.VelmarotDataModule.OpenCDS(other.VelmarotDataModule.InfoDBCDS, beside, false), -1);
  EXPECT_EQ(other.VelmarotDataModule.OpenCDS(other.VelmarotDataModule.InfoDBCDS, file, false), 0);
}

TEST_F(MainModuleTest, ADatabaseGivenAsASymbolicLinkIsSavedIntoItsTarget) {
  ASSERT_TRUE(EnsureDirectory(dir_.File("echt")));
  const std::string target = WriteDatabase(dir_.File("echt/s.vlr"), Value::Int(60));
  const std::string before = ReadWholeFile(target);
  const std::string link = dir_.File("verweis.vlr");
  // A relative link, resolved from the link's folder.
  ASSERT_EQ(::symlink("echt/s.vlr", link.c_str()), 0);
  ASSERT_EQ(Open(link), 0);
  AddWagonType(modules_, "Durch");
  Module().SaveInfoCDS();
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_NE(ReadWholeFile(target).find("Name=\"Durch\""), std::string::npos);
  // The backup sits beside the target and holds the target's bytes before the save.
  EXPECT_EQ(ReadWholeFile(dir_.File("echt/s.bak")), before);
  EXPECT_FALSE(std::filesystem::is_symlink(dir_.File("echt/s.bak")));
  // The link's folder holds nothing but the link; the temporary and the backup went beside the
  // target.
  EXPECT_EQ(dir_.Entries(), (std::set<std::string>{"echt", "verweis.vlr"}));
  EXPECT_EQ(testing::TempDir::EntriesOf(dir_.File("echt")), (std::set<std::string>{"s.bak", "s.vlr"}));
}

TEST_F(MainModuleTest, LeftoversOfKilledSavesAreRemovedAtOpenAndSave) {
  const std::string file = WriteDatabase(dir_.File("k.vlr"), Value::Int(60));
  const std::string before = ReadWholeFile(file);
  // A killed save leaves its temporary file; one that failed after its backup
  // leaves the backup as a second name of the file itself.
  WriteFileAtomically(dir_.File(".k.vlr.0123456789abcdef.tmp"), "halb");
  WriteFileAtomically(dir_.File(".k.bak.00000000000000ff.tmp"), "halb");
  // A hard link: k.bak and k.vlr are one file, as a save that failed after taking its backup
  // leaves them.
  ASSERT_EQ(::link(file.c_str(), dir_.File("k.bak").c_str()), 0);
  // A temporary of another database, which the module must leave alone.
  WriteFileAtomically(dir_.File(".andere.vlr.0123456789abcdef.tmp"), "fremd");
  ASSERT_EQ(Open(file), 0);
  // Open removed both temporaries of this database and kept the other one and k.bak.
  EXPECT_EQ(dir_.Entries(), (std::set<std::string>{".andere.vlr.0123456789abcdef.tmp", "k.bak", "k.vlr"}));
  // A leftover that appears after the open is removed by the next save.
  WriteFileAtomically(dir_.File(".k.vlr.fedcba9876543210.tmp"), "halb");
  AddWagonType(modules_, "Neu");
  Module().SaveInfoCDS();
  EXPECT_EQ(dir_.Entries(), (std::set<std::string>{".andere.vlr.0123456789abcdef.tmp", "k.bak", "k.vlr"}));
  // The save replaced k.vlr with a new file, so k.bak still holds the old bytes.
  EXPECT_EQ(ReadWholeFile(dir_.File("k.bak")), before);
  EXPECT_NE(ReadWholeFile(file).find("Name=\"Neu\""), std::string::npos);
}

TEST_F(MainModuleTest, ADatabaseOfTheLongestNameSavesWithItsBackup) {
  const std::string name = std::string(242, 'b') + ".vlr";  // 246 bytes: the file system allows 255
  const std::string file = WriteDatabase(dir_.File(name), Value::Int(60));
  ASSERT_EQ(Open(file), 0);
  AddWagonType(modules_, "Neu");
  EXPECT_NO_THROW(Module().SaveInfoCDS());
  EXPECT_NE(ReadWholeFile(file).find("Name=\"Neu\""), std::string::npos);
  // Only the file and its backup remain after the save.
  EXPECT_EQ(dir_.Entries(), (std::set<std::string>{name, ChangeFileExt(name, ".bak")}));
}

TEST_F(MainModuleTest, AWriteProtectedDatabaseIsNotSavedAndKeepsItsData) {
  const std::string file = WriteDatabase(dir_.File("w.vlr"), Value::Int(60));
  const std::string before = ReadWholeFile(file);
  ASSERT_EQ(Open(file), 0);
  // Write-protected after the open, so the refusal comes from the save.
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  AddWagonType(modules_, "Bleibt");
  try {
    Module().SaveInfoCDS();
    FAIL() << "saved over a write-protected file";
  } catch (const DatabaseError& e) {
    // The exact message names the file twice: why it could not be saved, and that it was left
    // unchanged.
    EXPECT_STREQ(e.what(),
                 ("Die Datei \"" + file + "\" konnte nicht gespeichert werden: sie ist schreibgeschützt. " +
                  "Die Datei \"" + file + "\" wurde nicht verändert.")
                     .c_str());
  }
  EXPECT_EQ(ReadWholeFile(file), before);
  // Neither a backup nor a temporary was left behind.
  EXPECT_EQ(dir_.Entries(), std::set<std::string>{"w.vlr"});
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  Module().SaveInfoCDS();
  // Once writable again, the kept data reaches the file.
  EXPECT_NE(ReadWholeFile(file).find("Name=\"Bleibt\""), std::string::npos);
}

TEST_F(MainModuleTest, AFailedSaveNamesTheDatabaseInGerman) {
  const std::string file = WriteDatabase(dir_.File("d.vlr"), Value::Int(60));
  const std::string before = ReadWholeFile(file);
  ASSERT_EQ(Open(file), 0);
  Module().InfoDBCDS.Edit();
  // A 3 MiB memo, three times the size limit set below.
  Module().InfoDBCDS.FieldByName("Info").SetString(std::string(3 << 20, 'i'));
  Module().InfoDBCDS.Post();
  std::string message;
  try {
    // Lasts only for the try block, so later steps of the test are not limited.
    testing::ScopedFileSizeLimit limit(1 << 20);  // fails the write half way, as a full disk does
    Module().SaveInfoCDS();
  } catch (const DatabaseError& e) {
    message = e.what();
  }
  EXPECT_EQ(message, "Die Datei \"" + file + "\" konnte nicht gespeichert werden: die Datei wird zu groß. " +
                         "Die Datei \"" + file + "\" wurde nicht verändert.");
  EXPECT_EQ(ReadWholeFile(file), before);
  // The failed save leaves the database open with its data.
  EXPECT_TRUE(Module().IsOpen());
}

TEST_F(MainModuleTest, AFifoGivenAsDatabaseIsRefusedWithoutBlocking) {
  WriteTemplate();
  const std::string fifo = dir_.File("f.vlr");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a fifo for reading would wait for a writer; the module refuses it instead, so Open
  // returns.
  EXPECT_EQ(Open(fifo), -1);
  ASSERT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_EQ(dialogs_.Boxes()[0].text, "Konvertierung von Datei \"" + fifo +
                                          "\" auf die neue Fileversion war nicht erfolgreich!\n\r\"" + fifo +
                                          "\" ist keine Datei");
  // The fifo is left in place.
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

}  // namespace
}  // namespace vel::data
