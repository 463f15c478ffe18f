/*
 * Tests the conversion of old databases into the new packet format: each test runs ConvertDB on a
 * copy of an old file, with a data folder whose template SetUp writes, and a host that records
 * every progress line and answers overwrite questions from a script. The checks cover the exact
 * log, the bytes and parsed content of the result, and what the folder holds afterwards after
 * success, refusal, failure, a stop, a killed run or files changed while the conversion runs.
 * Helpers gather id values and check row order in the parsed output, and one runs a conversion in
 * a forked child that is killed at a chosen log line. The last tests cover file permissions and
 * groups of the result and the highest-id scan over a staging tree.
 */
#include "convert/convert_module.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>

#include "convert/convert_fixtures.h"
#include "convert/old_structure.h"
#include "convert/query_tree.h"
#include "data/main_module.h"
#include "data/packet.h"
#include "data/project_builder.h"
#include "data/project_schema.h"
#include "platform/errors.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "testing/test_support.h"

namespace vel::convert {
namespace {

using data::Value;
using fixtures::CopyFixture;
using testing::TempDir;

// One UpdateProgress call as the host saw it; the tests expect the value -1 on the closing line of
// every run.
struct LogLine {
  std::string text;
  int value;
};

// Records the log and answers the overwrite question from a script (No when
// the script is empty).
class RecordingHost : public ConvertHost {
 public:
  // The line is stored before onLine runs, so a hook that inspects or acts on the folder already
  // finds it in `lines`.
  void UpdateProgress(const std::string& text, int value) override {
    lines.push_back({text, value});
    if (onLine) onLine(text);
  }
  // Every question is recorded, even one answered by the No default; answers are taken first in,
  // first out, so a test queues them in the order the questions come.
  DialogButton Confirm(const std::string& text) override {
    questions.push_back(text);
    if (answers.empty()) return kButtonNo;
    DialogButton a = answers.front();
    answers.pop_front();
    return a;
  }
  // Only the texts, for comparing a whole log without the progress values.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const LogLine& l : lines) out.push_back(l.text);
    return out;
  }
  std::vector<LogLine> lines;
  std::vector<std::string> questions;
  std::deque<DialogButton> answers;
  std::function<void(const std::string& line)> onLine;  // called after each log line
};

// lstat examines the link itself rather than what it points to, so a dangling link counts as a
// link; a missing path gives false.
bool IsSymbolicLink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Sorted so a test can compare against a fixed list regardless of directory order; dot files and
// sub-folders are listed too, and directory_iterator throws if the folder is missing.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Every id value of every table, by "table.column".
void CollectIds(const data::RowList& rows, std::map<std::string, std::vector<std::int64_t>>& ids) {
  // Columns are the outer loop and rows the inner one, so the order of values in each vector
  // depends only on the tree's layout; two trees of equal content give equal maps, which the id
  // test relies on.
  const data::TableDef& def = rows.Def();
  for (int c = 0; c < def.ColumnCount(); ++c) {
    for (int r = 0; r < rows.Count(); ++r) {
      // A nested column is recursed for each row, adding its table's ids under that table's own
      // name; only autoinc columns are gathered, other integer columns are not.
      if (def.Column(c).type == data::FieldType::Nested)
        CollectIds(rows.At(r)->NestedRows(c), ids);
      else if (def.Column(c).autoinc)
        ids[def.name + "." + def.Column(c).name].push_back(rows.At(r)->Cell(c).AsInt());
    }
  }
}

// Checks that every nested table of `rows` whose query sorts by a column
// holds its rows in that column's order (nulls first, as the store compares),
// and counts the neighbouring rows whose order the sort decided (their
// values differ).
void ExpectSortedByTheirQueries(const data::RowList& rows, int& decided) {
  // Only nested columns matter here; plain columns are skipped before any query lookup.
  const data::TableDef& def = rows.Def();
  for (int c = 0; c < def.ColumnCount(); ++c) {
    if (def.Column(c).type != data::FieldType::Nested) continue;
    const std::string& component = def.Column(c).name;
    std::string orderBy;
    // Each query of the same component overwrites `orderBy`, so the last match wins; no match
    // leaves it empty, and the nested table is then only recursed, not checked.
    for (const QuerySpec& q : ConvertQueries())
      if (q.component == component) orderBy = q.orderBy;
    for (int r = 0; r < rows.Count(); ++r) {
      const data::RowList& nested = rows.At(r)->NestedRows(c);
      if (!orderBy.empty()) {
        const int key = nested.Def().IndexOf(orderBy);
        // ASSERT inside a void helper ends only this call, so the remaining tables of the current
        // call go unchecked after a missing sort column.
        ASSERT_GE(key, 0) << component << "." << orderBy;
        for (int i = 1; i < nested.Count(); ++i) {
          // Neighbouring rows must compare as less or equal under the store's own Compare; equal
          // keys pass but are not counted, since their order proves nothing about the sort.
          const int order = Value::Compare(nested.At(i - 1)->Cell(key), nested.At(i)->Cell(key));
          EXPECT_LE(order, 0) << component << " row " << i << " of master row " << r << " comes before its "
                              << orderBy << " says";
          if (order != 0) ++decided;
        }
      }
      ExpectSortedByTheirQueries(nested, decided);
    }
  }
}

// Each test gets its own TempDir; `dataDir_` is built from `dir_`, which works only because `dir_`
// is declared first and so is constructed first.
class ConvertModuleTest : public ::testing::Test {
 protected:
  // Every test starts with a valid template in the data folder; a test that needs none or a broken
  // one removes or rewrites it afterwards.
  void SetUp() override {
    EnsureDirectory(dataDir_);
    WritePacketFile(*MakeConvertTemplate(), dataDir_ + kConvertTemplateFile, data::PacketMode::Plain);
  }
  int Convert(const std::string& file) {
    // The conversion is run with a zero duration here, unlike the 200 ms the killed-child helper
    // passes.
    TXMLConvertDataModule module(dataDir_, host_, std::chrono::milliseconds(0));
    return module.ConvertDB(file);
  }
  // A template of the old structure changed by `change`.
  void WriteTemplate(const std::function<void(data::TableDef&)>& change) {
    std::unique_ptr<data::TableDef> def = MakeConvertTemplate()->RootDef().Clone();
    change(*def);
    data::Tree tree(std::move(def));
    data::Row* info = tree.Root().AppendNew();
    info->MutableCell(0) = Value::Int(1);
    info->MutableCell(1) = Value::Text(kConvertedVersion);
    WritePacketFile(tree, dataDir_ + kConvertTemplateFile, data::PacketMode::Plain);
  }
  // The trailing slash lets callers append file names directly; the folder is created if absent.
  std::string Folder(const std::string& name) {
    std::string folder = dir_.Path() + name + "/";
    EnsureDirectory(folder);
    return folder;
  }

  TempDir dir_;
  std::string dataDir_ = dir_.Path() + "Velmarot/Dat/";
  RecordingHost host_;
};

TEST_F(ConvertModuleTest, BothOldFilesConvertIntoTheSameSevenBitFileWithThirtyFourLogLines) {
  // Tests needing the sample databases are skipped, with the reason, when fixtures are missing.
  if (const std::string missing = fixtures::MissingFixtures(); !missing.empty()) GTEST_SKIP() << missing;
  std::string outputs[2];
  int i = 0;
  for (const char* fixture : {"old/Bahnhof.mdb", "old/Bahnhof.accdb"}) {
    SCOPED_TRACE(fixture);
    // Lines are cleared per fixture, and `i` numbers both the folder and the slot in `outputs`.
    host_.lines.clear();
    std::string folder = Folder(std::to_string(i));
    std::string file = CopyFixture(fixture, folder);
    // On failure the last log line is printed, as it carries the reason.
    ASSERT_EQ(Convert(file), kConvertOk) << host_.lines.back().text;
    const std::string target = folder + "Bahnhof.vlr";
    // 34 lines: four opening lines, one per old table (28, values 1 to 28), the save line with
    // value 30 and the closing line with value -1.
    ASSERT_EQ(host_.lines.size(), 34u);
    EXPECT_EQ(host_.lines[0].text, "Überschreibung Kontrolle: \"" + target + "\".");
    EXPECT_EQ(host_.lines[1].text, "Kopierung von Musterdatei: \"" + dataDir_ +
                                       "ZirivoConvert10.dat\" nach Tempdatei: \"" + folder +
                                       "~TempVMDB.accdb\".");
    EXPECT_EQ(host_.lines[2].text, "Öffnen von Originaldatenbank: \"" + file + "\".");
    EXPECT_EQ(host_.lines[3].text, "Öffnen von Konvertierungsdatenbank: \"" + folder + "~TempVMDB.accdb\".");
    for (int t = 0; t < 28; ++t) {
      EXPECT_EQ(host_.lines[4 + t].text, "Konvertierung von " + OldTables()[t].name + ".");
      EXPECT_EQ(host_.lines[4 + t].value, t + 1);
    }
    // This index is also checked by the loop above, so the 28th old table must be ResultVstup.
    EXPECT_EQ(host_.lines[31].text, "Konvertierung von ResultVstup.");
    EXPECT_EQ(host_.lines[32].text, "Speichern von Velmarot file: \"" + target + "\".");
    EXPECT_EQ(host_.lines[32].value, 30);
    EXPECT_EQ(host_.lines[33].text, "Konvertierung erfolgreich abgeschlossen.");
    EXPECT_EQ(host_.lines[33].value, -1);
    for (int l = 0; l < 4; ++l) EXPECT_EQ(host_.lines[l].value, 1);
    EXPECT_TRUE(host_.questions.empty());
    // Nothing else is left beside the old file, which is unchanged.
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{ExtractFileName(file), "Bahnhof.vlr"}));
    EXPECT_EQ(ReadWholeFile(file), ReadWholeFile(fixtures::FixturePath(fixture)));
    outputs[i++] = ReadWholeFile(target);
  }
  // The mdb and accdb samples must give byte-identical results.
  EXPECT_EQ(outputs[0], outputs[1]);

  const std::string& out = outputs[0];
  const std::string declaration = "<?xml version=\"1.0\" standalone=\"yes\"?>  ";
  // rfind with position 0 is a starts-with check: the declaration followed by two spaces opens the
  // file.
  EXPECT_EQ(out.rfind(declaration, 0), 0u);
  EXPECT_EQ(out.find_first_of("\r\n"), std::string::npos);  // one line
  // ASSERT stops at the first byte of 128 or above; non-ASCII letters must appear as numeric
  // character references, as the next lines check.
  for (unsigned char c : out) ASSERT_LT(c, 128u);           // 7-bit
  EXPECT_NE(out.find("ProjektName=\"Bahnhof S&#252;d\""), std::string::npos);
  EXPECT_NE(out.find("Udalost=\"Abl&#246;sepunkt  \""), std::string::npos);
  EXPECT_NE(out.find("C1=\"-3.6208e-05\""), std::string::npos);
  // A null field produces no attribute at all, so XGrenz is absent from this row.
  EXPECT_NE(out.find("<ROWWeichAbsch ID=\"432\" ID_Weich=\"431\" Xu=\"100\" Xo=\"130\" Ww=\"1\"/>"),
            std::string::npos);  // no attribute for the null XGrenz
  EXPECT_NE(out.find("SimFallName=\"Exp 1\""), std::string::npos);

  // The text is parsed back to check the structure: version "10", a counter of at least 5000, one
  // project with one gradient holding three sections.
  auto tree = data::ReadPacket(out);
  const data::TableDef& root = tree->RootDef();
  const data::Row& info = *tree->Root().At(0);
  EXPECT_EQ(info.Cell(root.IndexOf("Version")).AsText(), "10");
  EXPECT_GE(info.Cell(root.IndexOf("MaxAutoInc")).AsInt(), 5000);
  const data::RowList& projects = info.NestedRows(root.IndexOf("Projekten"));
  ASSERT_EQ(projects.Count(), 1);
  const data::Row& project = *projects.At(0);
  const data::RowList& gradients = project.NestedRows(project.Def().IndexOf("Neigung"));
  ASSERT_EQ(gradients.Count(), 1);
  EXPECT_EQ(gradients.At(0)->NestedRows(gradients.Def().IndexOf("NeigAbsch")).Count(), 3);
}

// The result must open in the main program's data module without any dialog, with every id, the
// counter and the file version as written.
TEST_F(ConvertModuleTest, TheMainProgramOpensTheResultWithEveryIdUnchanged) {
  if (const std::string missing = fixtures::MissingFixtures(); !missing.empty()) GTEST_SKIP() << missing;
  std::string folder = Folder("db");
  std::string file = CopyFixture("old/Bahnhof.accdb", folder);
  ASSERT_EQ(Convert(file), kConvertOk);
  const std::string target = folder + "Bahnhof.vlr";
  const std::string converted = ReadWholeFile(target);
  std::map<std::string, std::vector<std::int64_t>> before, after;
  auto output = data::ReadPacket(converted);
  CollectIds(output->Root(), before);
  const std::int64_t counter = output->Root().At(0)->Cell(output->RootDef().IndexOf("MaxAutoInc")).AsInt();

  std::string datDir = Folder("Dat");
  // The main module needs its own template, here written in Utf8 mode and registered under version
  // "17".
  WritePacketFile(*data::MakeEmptyProjectTree(), datDir + "ZirivoNew17.dat", data::PacketMode::Utf8);
  testing::RecordingDialogs dialogs;
  data::TVelmarotDataModule main(dialogs);
  main.SetTemplateSource(datDir, "17");
  // On failure the first dialog text, if any, explains why.
  ASSERT_EQ(main.OpenCDS(main.InfoDBCDS, target, true), 0)
      << (dialogs.Texts().empty() ? "" : dialogs.Texts()[0]);
  EXPECT_TRUE(dialogs.Boxes().empty());
  CollectIds(main.GetTree()->Root(), after);
  EXPECT_EQ(after, before);
  EXPECT_EQ(before.at("SimFallResult.ID_Result"), std::vector<std::int64_t>{5000});
  EXPECT_EQ(main.AutoIncValue(), counter);
  // Opening leaves a file with the .dat10 extension beside the target whose bytes equal the
  // converted output.
  EXPECT_EQ(ReadWholeFile(folder + "Bahnhof.dat10"), converted);
  EXPECT_EQ(data::TVelmarotDataModule::GetFileVersion(target), data::kProjectStructureVersion);
}

TEST_F(ConvertModuleTest, EveryNestedTableKeepsItsRowsInTheOrderOfItsQuery) {
  if (const std::string missing = fixtures::MissingFixtures(); !missing.empty()) GTEST_SKIP() << missing;
  for (const char* old : {"old/Bahnhof.mdb", "old/Bahnhof.accdb"}) {
    SCOPED_TRACE(old);
    // The folder is named by the extension without its dot, so the two samples do not share one.
    std::string folder = Folder(ExtractFileExt(old).substr(1));
    ASSERT_EQ(Convert(CopyFixture(old, folder)), kConvertOk);
    auto output = data::ReadPacket(ReadWholeFile(folder + "Bahnhof.vlr"));
    int decided = 0;
    // `decided` is shared over the whole tree, so a single decided neighbour pair anywhere meets
    // the check below.
    ExpectSortedByTheirQueries(output->Root(), decided);
    // The sample databases hold rows whose order the sort decides (a check
    // over tables of one row each or of equal keys would prove nothing).
    EXPECT_GT(decided, 0);
  }
}

TEST_F(ConvertModuleTest, AnExistingTargetIsReplacedOnlyAfterYes) {
  if (const std::string missing = fixtures::MissingFixtures(); !missing.empty()) GTEST_SKIP() << missing;
  std::string folder = Folder("db");
  std::string file = CopyFixture("old/Bahnhof.mdb", folder);
  const std::string target = folder + "Bahnhof.vlr";
  WriteFileAtomically(target, "older file");

  // No answer is queued, so the host answers No: the run is declined with two log lines and the
  // old target kept as it was.
  EXPECT_EQ(Convert(file), kConvertDeclined);
  ASSERT_EQ(host_.questions.size(), 1u);
  EXPECT_EQ(
      host_.questions[0],
      "Eine Datei mit selben Namen (Bahnhof.vlr) existiert schon.!\n\rWollen Sie diese überschreiben und mit "
      "Konversion weiterfahren?");
  ASSERT_EQ(host_.lines.size(), 2u);
  EXPECT_EQ(host_.lines[1].text, "Konvertierung war unterbrochen.");
  EXPECT_EQ(host_.lines[1].value, -1);
  EXPECT_EQ(ReadWholeFile(target), "older file");
  EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"Bahnhof.mdb", "Bahnhof.vlr"}));

  host_.lines.clear();
  host_.answers = {kButtonYes};
  // After Yes the log has one line more, 35, because deleting the old target is logged as the
  // second line.
  EXPECT_EQ(Convert(file), kConvertOk);
  ASSERT_EQ(host_.lines.size(), 35u);
  EXPECT_EQ(host_.lines[1].text, "Löschen von alte .vlr Datei: \"" + target + "\".");
  EXPECT_EQ(host_.lines[1].value, 1);
  EXPECT_NE(ReadWholeFile(target).find("<DATAPACKET"), std::string::npos);
}

TEST_F(ConvertModuleTest, WithoutATemplateTheLogEndsAfterThreeLines) {
  if (const std::string missing = fixtures::MissingFixtures(); !missing.empty()) GTEST_SKIP() << missing;
  // Without a template the third line reports it and closes the log with -1; no staging copy is
  // left in the folder.
  std::filesystem::remove(dataDir_ + kConvertTemplateFile);
  std::string folder = Folder("db");
  std::string file = CopyFixture("old/Bahnhof.mdb", folder);
  EXPECT_EQ(Convert(file), kConvertFailed);
  ASSERT_EQ(host_.lines.size(), 3u);
  EXPECT_EQ(host_.lines[2].text, "Die Musterdatei ist nicht vorhanden oder das Disk ist voll.");
  EXPECT_EQ(host_.lines[2].value, -1);
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"Bahnhof.mdb"});
}

// Needs no fixture: 8192 bytes of 'x' are not a database, so opening fails at the fourth line and
// the fifth gives the reason.
TEST_F(ConvertModuleTest, AnOldFileThatCannotBeOpenedFailsAfterFiveLines) {
  std::string folder = Folder("db");
  const std::string file = folder + "Kaputt.mdb";
  WriteFileAtomically(file, std::string(8192, 'x'));
  EXPECT_EQ(Convert(file), kConvertFailed);
  ASSERT_EQ(host_.lines.size(), 5u);
  EXPECT_EQ(host_.lines[3].text, "Exception by accessing file via OLEDB. \n\r" + file);
  EXPECT_EQ(host_.lines[3].value, 1);
  const std::string failure =
      "Konvertierung ist aus folgendem Grund fehlgeschlagen: \n\rUnable to connect to Velmarot Database. "
      "\n\r";
  // Only the fixed prefix is compared; the text after it varies.
  EXPECT_EQ(host_.lines[4].text.rfind(failure, 0), 0u) << host_.lines[4].text;
  EXPECT_EQ(host_.lines[4].value, -1);
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"Kaputt.mdb"});
}

TEST_F(ConvertModuleTest, ABrokenTemplateFailsWithoutTouchingAnExistingTarget) {
  if (const std::string missing = fixtures::MissingFixtures(); !missing.empty()) GTEST_SKIP() << missing;
  // Each case breaks the template in one table and names the table the failure must mention.
  struct Case {
    const char* what;
    std::function<void(data::TableDef&)> change;
    const char* failingTable;
  };
  const std::vector<Case> cases = {
      {"a missing table",
       [](data::TableDef& def) {
         // Removing the nested column removes that table from the template's root.
         std::erase_if(def.columns, [](const data::ColumnDef& c) { return c.name == "Gleis"; });
       },
       "Gleis"},
      {"a short table", [](data::TableDef& def) { def.NestedTable("Zirivo")->columns.pop_back(); }, "Zirivo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteTemplate(c.change);
    std::string folder = Folder(c.what);
    std::string file = CopyFixture("old/Bahnhof.mdb", folder);
    const std::string target = folder + "Bahnhof.vlr";
    WriteFileAtomically(target, "older file");
    host_.lines.clear();
    // Yes is queued so the run goes past the question; the failure must still leave the existing
    // target unchanged.
    host_.answers = {kButtonYes};
    EXPECT_EQ(Convert(file), kConvertFailed);
    const LogLine& last = host_.lines.back();
    EXPECT_EQ(last.value, -1);
    EXPECT_EQ(last.text.rfind("Konvertierung ist aus folgendem Grund fehlgeschlagen: \n\r", 0), 0u)
        << last.text;
    EXPECT_NE(last.text.find(c.failingTable), std::string::npos) << last.text;
    // The line before the failure is that table's conversion line, so the failure comes while
    // converting it.
    EXPECT_EQ(host_.lines[host_.lines.size() - 2].text,
              std::string("Konvertierung von ") + c.failingTable + ".");
    EXPECT_EQ(ReadWholeFile(target), "older file");
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"Bahnhof.mdb", "Bahnhof.vlr"}));
  }
}

TEST_F(ConvertModuleTest, AnOldFileWithTheTargetsNameIsNeverReplaced) {
  if (const std::string missing = fixtures::MissingFixtures(); !missing.empty()) GTEST_SKIP() << missing;
  std::string folder = Folder("db");
  // The old file itself has the target's name; the run fails after two lines without asking, and
  // the old file keeps its bytes.
  std::string file = CopyFixture("old/Bahnhof.mdb", folder, "Bahnhof.vlr");
  host_.answers = {kButtonYes};
  EXPECT_EQ(Convert(file), kConvertFailed);
  ASSERT_EQ(host_.lines.size(), 2u);
  EXPECT_EQ(host_.lines[1].text.rfind("Konvertierung ist aus folgendem Grund fehlgeschlagen: \n\r", 0), 0u);
  EXPECT_TRUE(host_.questions.empty());
  EXPECT_EQ(ReadWholeFile(file), ReadWholeFile(fixtures::FixturePath("old/Bahnhof.mdb")));
}

TEST_F(ConvertModuleTest, ATemporaryFileOfSomeoneElseIsNeitherUsedNorDeleted) {
  if (const std::string missing = fixtures::MissingFixtures(); !missing.empty()) GTEST_SKIP() << missing;
  std::string folder = Folder("db");
  std::string file = CopyFixture("old/Bahnhof.mdb", folder);
  // Files already holding staging names belong to another run, so the conversion takes the next
  // free name, ~TempVMDB2.accdb, and leaves all three files as they were.
  WriteFileAtomically(folder + "~TempVMDB.accdb", "not ours");
  WriteFileAtomically(folder + "~TempVMDB1.accdb", "not ours either");
  // This file begins with a declaration other than the one the conversion writes, and it is kept,
  // unlike the stale one in the killed-conversion case.
  WriteFileAtomically(folder + "~TempVMDB.vlr", "<?xml version=\"1.0\" encoding=\"UTF-8\"");
  ASSERT_EQ(Convert(file), kConvertOk);
  EXPECT_NE(host_.lines[1].text.find("nach Tempdatei: \"" + folder + "~TempVMDB2.accdb\"."),
            std::string::npos)
      << host_.lines[1].text;
  EXPECT_EQ(ReadWholeFile(folder + "~TempVMDB.accdb"), "not ours");
  EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"Bahnhof.mdb", "Bahnhof.vlr", "~TempVMDB.accdb",
                                                       "~TempVMDB.vlr", "~TempVMDB1.accdb"}));
}

TEST_F(ConvertModuleTest, AStopBeforeTheFirstTableEndsWithoutAFile) {
  if (const std::string missing = fixtures::MissingFixtures(); !missing.empty()) GTEST_SKIP() << missing;
  std::string folder = Folder("db");
  std::string file = CopyFixture("old/Bahnhof.mdb", folder);
  std::stop_source stop;
  // The stop is requested before the call; the log ends at the fourth line with no closing line,
  // and no staging copy remains.
  stop.request_stop();
  TXMLConvertDataModule module(dataDir_, host_, std::chrono::milliseconds(0));
  EXPECT_EQ(module.ConvertDB(file, stop.get_token()), kConvertFailed);
  EXPECT_EQ(host_.lines.back().text,
            "Öffnen von Konvertierungsdatenbank: \"" + folder + "~TempVMDB.accdb\".");
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"Bahnhof.mdb"});
}

// What an attacked conversion must leave: the old file as it was, nothing
// of the conversion's own beside it, and a log whose last line says why.
struct Attack {
  // Shown in the failure messages through SCOPED_TRACE.
  std::string name;
  // Prepares `folder` and returns the old file to convert (default Bahnhof.mdb).
  std::function<std::string(const std::string& folder)> prepare;
  // Matched as a substring; the loop also requires the value -1 on that line.
  const char* message;                  // part of the last log line
  // Empty means the folder must list what it held before the run.
  std::vector<std::string> filesAfter;  // the folder afterwards
  // The default, used by the cases that give only four fields.
  int result = kConvertFailed;
  // Done to `folder` while the conversion runs, just before it writes the new file.
  std::function<void(const std::string& folder)> meanwhile = {};
  // Two are queued, covering a question at the start and one at save time.
  DialogButton answer = kButtonYes;                           // to every overwrite question
  int questions = -1;                                         // how many are asked (-1: not counted)
  std::function<void(const std::string& folder)> check = {};  // what else must hold afterwards
};

// Runs one conversion in a child process that is killed with SIGKILL when
// its log reaches `killAt`: what a killed VMConvert leaves behind.
void ConvertAndKill(const std::string& dataDir, const std::string& file, const std::string& killAt) {
  // The child reports each log line through the pipe; the parent decides when to kill it.
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  pid_t pid = ::fork();
  // A failed fork returns -1, which stops the helper here.
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(pipeFds[0]);
    class PipeHost : public ConvertHost {
     public:
      explicit PipeHost(int fd) : fd_(fd) {}
      // One line per log call, newline-ended; a failing write ends the child with status 3.
      void UpdateProgress(const std::string& text, int) override {
        std::string line = text + "\n";
        if (::write(fd_, line.data(), line.size()) < 0) ::_exit(3);
      }
      // Every overwrite question is answered Yes, so the run is not stopped at a question.
      DialogButton Confirm(const std::string&) override { return kButtonYes; }

     private:
      int fd_;
    } host(pipeFds[1]);
    TXMLConvertDataModule module(dataDir, host, std::chrono::milliseconds(200));
    // _exit skips the exit handlers and buffers the child inherited from the test process.
    module.ConvertDB(file);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string log;
  char buf[512];
  // Reads accumulate, so a line split across two reads is still found; the loop also ends at end
  // of file if the child finishes first.
  for (ssize_t n; log.find(killAt) == std::string::npos && (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;)
    log.append(buf, static_cast<std::size_t>(n));
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(pipeFds[0]);
  // Both checks fail if the child ended before the line appeared, since then it was not killed.
  ASSERT_NE(log.find(killAt), std::string::npos) << log;
  ASSERT_TRUE(WIFSIGNALED(status)) << log;
}

TEST_F(ConvertModuleTest, AttacksOnTheOldFileAndTheTargetChangeNothingAndLeaveNothing) {
  if (const std::string missing = fixtures::MissingFixtures(); !missing.empty()) GTEST_SKIP() << missing;
  // The damaged-catalogue case is skipped if this fixture is absent.
  const std::string hostile = fixtures::FixturePath("old/hostile/range-in-catalogue.mdb");
  // The template's bytes, used to check a killed run's staging copy and to fake stale copies.
  const std::string templateBytes = ReadWholeFile(dataDir_ + kConvertTemplateFile);
  FileLock otherProgram;  // a running main program's lock on its database
  // A target name (246 bytes) too long for the temporary name beside it to hold it whole (255 bytes at most).
  const std::string longName = std::string(242, 'L');
  // The new file must be a regular file, not a link, and hold a packet.
  auto isNewPacket = [](const std::string& path) {
    EXPECT_FALSE(IsSymbolicLink(path)) << path;
    EXPECT_NE(ReadWholeFile(path).find("<DATAPACKET"), std::string::npos) << path;
  };
  // EXPECT_TRUE on equality prints only the path and the expected text, not the whole file.
  auto holds = [](const std::string& path, const std::string& content) {
    EXPECT_TRUE(ReadWholeFile(path) == content) << path << " does not hold \"" << content << "\"";
  };
  // The target a link to a file that does not exist.
  auto danglingTarget = [](const std::string& folder) {
    // Shared by two cases that differ in the answer and in what must follow.
    EXPECT_EQ(::symlink("Nirgends.vlr", (folder + "Bahnhof.vlr").c_str()), 0);
    return CopyFixture("old/Bahnhof.mdb", folder);
  };
  const std::vector<Attack> attacks = {
      {"target a link to another file of the user",
       [](const std::string& folder) {
         // The link's destination is a regular file, so the loop records its content under
         // Bahnhof.vlr and checks Anderes.vlr keeps it.
         WriteFileAtomically(folder + "Anderes.vlr", "another database");
         EXPECT_EQ(::symlink("Anderes.vlr", (folder + "Bahnhof.vlr").c_str()), 0);
         return CopyFixture("old/Bahnhof.mdb", folder);
       },
       "Konvertierung erfolgreich abgeschlossen.",
       {"Anderes.vlr", "Bahnhof.mdb", "Bahnhof.vlr"},
       kConvertOk,
       {},
       kButtonYes,
       1,
       [&](const std::string& folder) { isNewPacket(folder + "Bahnhof.vlr"); }},
      {"target a link that leads nowhere, answered No",
       danglingTarget,
       "Konvertierung war unterbrochen.",
       {"Bahnhof.mdb", "Bahnhof.vlr"},
       kConvertDeclined,
       {},
       kButtonNo,
       1,
       [](const std::string& folder) { EXPECT_TRUE(IsSymbolicLink(folder + "Bahnhof.vlr")); }},
      {"target a link that leads nowhere, answered Yes",
       danglingTarget,
       "Konvertierung erfolgreich abgeschlossen.",
       {"Bahnhof.mdb", "Bahnhof.vlr"},
       kConvertOk,
       {},
       kButtonYes,
       1,
       [&](const std::string& folder) { isNewPacket(folder + "Bahnhof.vlr"); }},
      {"target linked to the old file during the conversion",
       [](const std::string& folder) { return CopyFixture("old/Bahnhof.mdb", folder); },
       "ist dieselbe Datei wie die Zieldatei",
       {"Bahnhof.mdb", "Bahnhof.vlr"},
       kConvertFailed,
       [](const std::string& folder) {
         // No target existed when the run began, so no question is asked; the link made at save
         // time must make the run fail and stay in place.
         EXPECT_EQ(::symlink("Bahnhof.mdb", (folder + "Bahnhof.vlr").c_str()), 0);
       },
       kButtonYes,
       0,
       [](const std::string& folder) { EXPECT_TRUE(IsSymbolicLink(folder + "Bahnhof.vlr")); }},
      {"target hard-linked to the old file during the conversion",
       [](const std::string& folder) { return CopyFixture("old/Bahnhof.mdb", folder); },
       "ist dieselbe Datei wie die Zieldatei",
       {"Bahnhof.mdb", "Bahnhof.vlr"},
       kConvertFailed,
       [](const std::string& folder) {
         // A hard link makes both names one file, which must be refused like the symbolic link.
         EXPECT_EQ(::link((folder + "Bahnhof.mdb").c_str(), (folder + "Bahnhof.vlr").c_str()), 0);
       },
       kButtonYes,
       0},
      {"target replaced by a link to the old file after the question",
       [](const std::string& folder) {
         WriteFileAtomically(folder + "Bahnhof.vlr", "older file");
         return CopyFixture("old/Bahnhof.mdb", folder);
       },
       "ist dieselbe Datei wie die Zieldatei",
       {"Bahnhof.mdb", "Bahnhof.vlr"},
       kConvertFailed,
       [](const std::string& folder) {
         // The question was answered for a regular file; at save time the name has become a link
         // to the old file.
         std::filesystem::remove(folder + "Bahnhof.vlr");
         EXPECT_EQ(::symlink("Bahnhof.mdb", (folder + "Bahnhof.vlr").c_str()), 0);
       },
       kButtonYes,
       1},
      {"target made and opened in another program during the conversion",
       [](const std::string& folder) { return CopyFixture("old/Bahnhof.mdb", folder); },
       "Sie ist bereits in einem anderen Programm geöffnet.",
       {"Bahnhof.mdb", "Bahnhof.vlr"},
       kConvertFailed,
       [&](const std::string& folder) {
         WriteFileAtomically(folder + "Bahnhof.vlr", "made meanwhile");
         // The lock is taken at save time, after the question was answered.
         EXPECT_EQ(otherProgram.Acquire(folder + "Bahnhof.vlr"), FileLock::Result::Locked);
       },
       kButtonYes,
       0,
       [&](const std::string& folder) { holds(folder + "Bahnhof.vlr", "made meanwhile"); }},
      {"target made during the conversion, answered No",
       [](const std::string& folder) { return CopyFixture("old/Bahnhof.mdb", folder); },
       "Konvertierung war unterbrochen.",
       {"Bahnhof.mdb", "Bahnhof.vlr"},
       kConvertDeclined,
       [](const std::string& folder) { WriteFileAtomically(folder + "Bahnhof.vlr", "made meanwhile"); },
       kButtonNo,
       1,
       [&](const std::string& folder) { holds(folder + "Bahnhof.vlr", "made meanwhile"); }},
      {"target made during the conversion, answered Yes",
       [](const std::string& folder) { return CopyFixture("old/Bahnhof.mdb", folder); },
       "Konvertierung erfolgreich abgeschlossen.",
       {"Bahnhof.mdb", "Bahnhof.vlr"},
       kConvertOk,
       [](const std::string& folder) { WriteFileAtomically(folder + "Bahnhof.vlr", "made meanwhile"); },
       kButtonYes,
       1,
       [&](const std::string& folder) { isNewPacket(folder + "Bahnhof.vlr"); }},
      {"a name of 246 bytes",
       [&](const std::string& folder) { return CopyFixture("old/Bahnhof.mdb", folder, longName + ".mdb"); },
       "Konvertierung erfolgreich abgeschlossen.",
       {longName + ".mdb", longName + ".vlr"},
       kConvertOk,
       {},
       kButtonYes,
       0,
       [&](const std::string& folder) { isNewPacket(folder + longName + ".vlr"); }},
      {"old file linked to the target's name",
       [](const std::string& folder) {
         // Here the old file is the link and the target the real file, so both names reach the
         // same bytes.
         CopyFixture("old/Bahnhof.mdb", folder, "y.vlr");
         EXPECT_EQ(::symlink("y.vlr", (folder + "y.mdb").c_str()), 0);
         return folder + "y.mdb";
       },
       "ist dieselbe Datei wie die Zieldatei",
       {"y.mdb", "y.vlr"}},
      {"target linked to the old file",
       [](const std::string& folder) {
         const std::string file = CopyFixture("old/Bahnhof.mdb", folder);
         EXPECT_EQ(::symlink("Bahnhof.mdb", (folder + "Bahnhof.vlr").c_str()), 0);
         return file;
       },
       "ist dieselbe Datei wie die Zieldatei",
       {"Bahnhof.mdb", "Bahnhof.vlr"}},
      {"FIFO as old file",
       [](const std::string& folder) {
         // A FIFO exists but is not a regular file, so it is refused before any reading.
         EXPECT_EQ(::mkfifo((folder + "Bahnhof.mdb").c_str(), 0600), 0);
         return folder + "Bahnhof.mdb";
       },
       "\" ist keine Datei",
       {"Bahnhof.mdb"}},
      {"folder as old file",
       [](const std::string& folder) {
         EnsureDirectory(folder + "Bahnhof.mdb");
         return folder + "Bahnhof.mdb";
       },
       "\" ist keine Datei",
       {"Bahnhof.mdb"}},
      {"damaged catalogue",
       [&](const std::string& folder) {
         // An empty name tells the loop to skip the case.
         if (!std::filesystem::exists(hostile)) return std::string();
         return CopyFixture("old/hostile/range-in-catalogue.mdb", folder, "Kaputt.mdb");
       },
       "hat einen beschädigten Katalog: Zeile ",
       {"Kaputt.mdb"}},
      {"a killed conversion, then a new one",
       [&](const std::string& folder) {
         const std::string file = CopyFixture("old/Bahnhof.mdb", folder);
         // The run is killed at the WagenKatalog line, by which point the staging copy holds the
         // template's bytes.
         ConvertAndKill(dataDir_, file, "Konvertierung von WagenKatalog.");
         EXPECT_EQ(ReadWholeFile(folder + "~TempVMDB.accdb"), templateBytes);
         // What kills at other moments leave: an empty staging copy, a part of
         // one under the copier's temporary name, a part of the target.
         WriteFileAtomically(folder + "~TempVMDB1.accdb", "");
         WriteFileAtomically(folder + ".~TempVMDB2.accdb.0123456789abcdef.tmp", templateBytes.substr(0, 100));
         WriteFileAtomically(folder + ".Bahnhof.vlr.fedcba9876543210.tmp", "<?xml version=");
         // ... and the unfinished new files of earlier versions, empty or begun.
         WriteFileAtomically(folder + "~TempVMDB.vlr", "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAP");
         WriteFileAtomically(folder + "~TempVMDB3.vlr", "");
         return file;
       },
       "Konvertierung erfolgreich abgeschlossen.",
       {"Bahnhof.mdb", "Bahnhof.vlr"},
       kConvertOk},
      {"a staging copy of a conversion that still runs",
       [&](const std::string& folder) {
         // Its lock keeps the clean-up of ended conversions' copies away.
         WriteFileAtomically(folder + "~TempVMDB1.accdb", templateBytes);
         // The lock marks the copy as in use; the run takes the free ~TempVMDB.accdb and keeps
         // this one.
         EXPECT_EQ(otherProgram.Acquire(folder + "~TempVMDB1.accdb"), FileLock::Result::Locked);
         return CopyFixture("old/Bahnhof.mdb", folder);
       },
       "Konvertierung erfolgreich abgeschlossen.",
       {"Bahnhof.mdb", "Bahnhof.vlr", "~TempVMDB1.accdb"},
       kConvertOk},
      {"target open in another program",
       [&](const std::string& folder) {
         WriteFileAtomically(folder + "Bahnhof.vlr", "older file");
         // A lock held before the run makes it fail with the open-in-another-program message.
         EXPECT_EQ(otherProgram.Acquire(folder + "Bahnhof.vlr"), FileLock::Result::Locked);
         return CopyFixture("old/Bahnhof.mdb", folder);
       },
       "Sie ist bereits in einem anderen Programm geöffnet.",
       {"Bahnhof.mdb", "Bahnhof.vlr"}},
      {"no free name for the staging copy",
       [](const std::string& folder) {
         // Names ~TempVMDB.accdb through ~TempVMDB999.accdb, all taken; each temporary stream
         // writes and closes its file at once.
         for (int n = 0; n < 1000; ++n)
           std::ofstream(folder + "~TempVMDB" + (n == 0 ? "" : std::to_string(n)) + ".accdb") << "not ours";
         return CopyFixture("old/Bahnhof.mdb", folder);
       },
       "ist kein Name für die Tempdatei frei (~TempVMDB.accdb bis ~TempVMDB999.accdb sind vergeben).",
       {}},
  };
  int i = 0;
  for (const Attack& attack : attacks) {
    SCOPED_TRACE(attack.name);
    const std::string folder = Folder("attack" + std::to_string(i++));
    const std::string file = attack.prepare(folder);
    // Only the damaged-catalogue case returns an empty name, when its fixture is missing.
    if (file.empty()) continue;  // a fixture is missing
    std::vector<std::string> before = FilesIn(folder);
    std::map<std::string, std::string> contents;
    // Only the user's files are recorded: regular files (links followed) without a staging name or
    // a leading dot; conversion leftovers are judged by the listing alone.
    for (const std::string& name : before)
      if (std::filesystem::is_regular_file(folder + name) && name.find("~TempVMDB") == std::string::npos &&
          name[0] != '.')
        contents[name] = ReadWholeFile(folder + name);
    host_.lines.clear();
    host_.questions.clear();
    host_.answers = {attack.answer, attack.answer};
    // The hook captures the loop's locals by reference, so it is cleared right after the run.
    host_.onLine = [&](const std::string& line) {
      if (attack.meanwhile && line.rfind("Speichern von Velmarot file:", 0) == 0) attack.meanwhile(folder);
    };
    EXPECT_EQ(Convert(file), attack.result);
    host_.onLine = nullptr;
    if (attack.questions >= 0) {
      EXPECT_EQ(host_.questions.size(), std::size_t(attack.questions));
    }
    // Every question must name the target's file name in parentheses, the old name with .vlr,
    // including the 246-byte one.
    for (const std::string& question : host_.questions)
      EXPECT_NE(question.find("(" + ExtractFileName(ChangeFileExt(file, ".vlr")) + ")"), std::string::npos)
          << question;
    if (attack.check) attack.check(folder);
    ASSERT_FALSE(host_.lines.empty());
    EXPECT_NE(host_.lines.back().text.find(attack.message), std::string::npos) << host_.lines.back().text;
    // No message may contain "Range check" text.
    EXPECT_EQ(host_.lines.back().text.find("Range check"), std::string::npos) << host_.lines.back().text;
    EXPECT_EQ(host_.lines.back().value, -1);
    // Nothing of the conversion stays; the files that were there are unchanged.
    const std::vector<std::string> expected = attack.filesAfter.empty() ? before : attack.filesAfter;
    EXPECT_EQ(FilesIn(folder), expected);
    for (const auto& [name, content] : contents) {
      // The target's content is checked only when the run did not succeed and nothing was done to
      // the folder meanwhile; otherwise it changes on purpose and `check` covers it.
      if (name != "Bahnhof.vlr" || (attack.result != kConvertOk && !attack.meanwhile)) {
        EXPECT_TRUE(ReadWholeFile(folder + name) == content) << name << " was changed";
      }
    }
    if (attack.result == kConvertOk) {
      // The staging copy took the first name: the stale ones were gone before.
      std::string copied;
      for (const LogLine& line : host_.lines)
        if (line.text.rfind("Kopierung von Musterdatei:", 0) == 0) copied = line.text;
      EXPECT_NE(copied.find("nach Tempdatei: \"" + folder + "~TempVMDB.accdb\"."), std::string::npos)
          << copied;
    }
    // The lock is released each pass, so a later case does not meet it.
    otherProgram.Release();
  }
}

TEST_F(ConvertModuleTest, NoStagingCopyIsMadeBeforeTheOverwriteQuestionIsAnswered) {
  if (const std::string missing = fixtures::MissingFixtures(); !missing.empty()) GTEST_SKIP() << missing;
  const std::string folder = Folder("db");
  const std::string file = CopyFixture("old/Bahnhof.mdb", folder);
  WriteFileAtomically(folder + "Bahnhof.vlr", "older file");
  class LookingHost : public RecordingHost {
   public:
    DialogButton Confirm(const std::string& text) override {
      // The folder's listing is taken while the question is open, before the answer is given.
      filesWhileAsked = FilesIn(folder);
      return RecordingHost::Confirm(text);
    }
    std::string folder;
    std::vector<std::string> filesWhileAsked;
  } host;
  host.folder = folder;
  TXMLConvertDataModule module(dataDir_, host, std::chrono::milliseconds(0));
  EXPECT_EQ(module.ConvertDB(file), kConvertDeclined);
  // At question time only the old file and the target exist; after No the log has just those two
  // lines.
  EXPECT_EQ(host.filesWhileAsked, (std::vector<std::string>{"Bahnhof.mdb", "Bahnhof.vlr"}));
  EXPECT_EQ(host.Texts(),
            (std::vector<std::string>{"Überschreibung Kontrolle: \"" + folder + "Bahnhof.vlr\".",
                                      "Konvertierung war unterbrochen."}));
}

TEST_F(ConvertModuleTest, TheConvertedFileTakesTheOldFilesPermissionsWithinTheUmask) {
  if (const std::string missing = fixtures::MissingFixtures(); !missing.empty()) GTEST_SKIP() << missing;
  // The umask is set here and per case, and the previous one restored at the end.
  const mode_t previous = ::umask(022);
  struct Case {
    unsigned old, umask, existingTarget, expected;
  };
  // The expected mode is the old mode with the owner's write bit added, limited by the umask: 0444
  // gives 0644 under 022, 0664 gives 0600 under 077, and a replaced target's mode plays no part.
  const Case cases[] = {
      {0600, 022, 0, 0600},     // private stays private
      {0640, 022, 0, 0640},     // the group may read as before
      {0666, 022, 0, 0644},     // never wider than the umask allows
      {0600, 022, 0644, 0600},  // a replaced target does not widen it
      {0664, 077, 0, 0600},
      {0444, 022, 0, 0644},  // a read-only old file gives a database its owner can save
      {0400, 022, 0644, 0600},
      {0440, 027, 0, 0640},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i);
    ::umask(static_cast<mode_t>(c.umask));
    const std::string folder = Folder("perm" + std::to_string(i++));
    const std::string file = CopyFixture("old/Bahnhof.mdb", folder);
    ASSERT_EQ(::chmod(file.c_str(), static_cast<mode_t>(c.old)), 0);
    if (c.existingTarget) {
      WriteFileAtomically(folder + "Bahnhof.vlr", "older file");
      ASSERT_EQ(::chmod((folder + "Bahnhof.vlr").c_str(), static_cast<mode_t>(c.existingTarget)), 0);
    }
    host_.answers = {kButtonYes};
    ASSERT_EQ(Convert(file), kConvertOk) << host_.lines.back().text;
    struct stat st {};
    ASSERT_EQ(::stat((folder + "Bahnhof.vlr").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.expected) << std::oct << (st.st_mode & 0777);
  }
  ::umask(previous);
}

TEST_F(ConvertModuleTest, TheConvertedFileHasTheGroupThatTheFolderGivesANewFile) {
  if (const std::string missing = fixtures::MissingFixtures(); !missing.empty()) GTEST_SKIP() << missing;
  // Groups other than the user's own: possible for the super-user only.
  const gid_t oldGroup = 4242, replacedGroup = 4343, folderGroup = 4444;
  struct Case {
    const char* what;
    bool setGroupFolder;  // the folder passes its group on to new files
    gid_t expected;
  };
  const Case cases[] = {
      {"an ordinary folder", false, ::getegid()},
      {"a folder that passes its group on", true, folderGroup},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = Folder("group" + std::to_string(i++));
    const std::string file = CopyFixture("old/Bahnhof.mdb", folder);
    const std::string target = folder + "Bahnhof.vlr";
    WriteFileAtomically(target, "older file");
    if (::chown(file.c_str(), static_cast<uid_t>(-1), oldGroup) != 0 ||
        ::chown(target.c_str(), static_cast<uid_t>(-1), replacedGroup) != 0)
      GTEST_SKIP() << "files cannot be given other groups here";
    if (c.setGroupFolder) {
      ASSERT_EQ(::chown(folder.c_str(), static_cast<uid_t>(-1), folderGroup), 0);
      // The set-group-id bit on the folder makes new files take the folder's group.
      ASSERT_EQ(::chmod(folder.c_str(), 02775), 0);
    }
    host_.answers = {kButtonYes};
    ASSERT_EQ(Convert(file), kConvertOk) << host_.lines.back().text;
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, c.expected);
  }
}

// Ids and id references are counted, Ord is not: 41 beats 40, 30 and the 900 of Ord.
TEST(HighestIdOrReference, CountsIdsAndIdReferencesOnly) {
  auto staging = MakeConvertTemplate();
  data::ProjectBuilder b(*staging);
  b.Add(b.Root(), "Projekt", {{"ID_Projekt", Value::Int(40)}});
  b.Add(b.Root(), "Wagen",
        {{"ID_Wagen", Value::Int(41)}, {"ID_Zirivo", Value::Int(30)}, {"Ord", Value::Int(900)}});
  EXPECT_EQ(HighestIdOrReference(*staging), 41);
  // A reference to a row that is missing still counts: a new row must not take its id.
  b.Add(b.Root(), "SimFallResult", {{"ID_Result", Value::Int(5)}, {"ID_WGo1", Value::Int(7000)}});
  EXPECT_EQ(HighestIdOrReference(*staging), 7000);
}

}  // namespace
}  // namespace vel::convert
