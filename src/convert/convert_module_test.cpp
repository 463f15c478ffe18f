#include "convert/convert_module.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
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

struct LogLine {
  std::string text;
  int value;
};

// Records the log and answers the overwrite question from a script (No when
// the script is empty).
class RecordingHost : public ConvertHost {
 public:
  void UpdateProgress(const std::string& text, int value) override { lines.push_back({text, value}); }
  DialogButton Confirm(const std::string& text) override {
    questions.push_back(text);
    if (answers.empty()) return kButtonNo;
    DialogButton a = answers.front();
    answers.pop_front();
    return a;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const LogLine& l : lines) out.push_back(l.text);
    return out;
  }
  std::vector<LogLine> lines;
  std::vector<std::string> questions;
  std::deque<DialogButton> answers;
};

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Every id value of every table, by "table.column".
void CollectIds(const data::RowList& rows, std::map<std::string, std::vector<std::int64_t>>& ids) {
  const data::TableDef& def = rows.Def();
  for (int c = 0; c < def.ColumnCount(); ++c) {
    for (int r = 0; r < rows.Count(); ++r) {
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
  const data::TableDef& def = rows.Def();
  for (int c = 0; c < def.ColumnCount(); ++c) {
    if (def.Column(c).type != data::FieldType::Nested) continue;
    const std::string& component = def.Column(c).name;
    std::string orderBy;
    for (const QuerySpec& q : ConvertQueries())
      if (q.component == component) orderBy = q.orderBy;
    for (int r = 0; r < rows.Count(); ++r) {
      const data::RowList& nested = rows.At(r)->NestedRows(c);
      if (!orderBy.empty()) {
        const int key = nested.Def().IndexOf(orderBy);
        ASSERT_GE(key, 0) << component << "." << orderBy;
        for (int i = 1; i < nested.Count(); ++i) {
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

class ConvertModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureDirectory(dataDir_);
    WritePacketFile(*MakeConvertTemplate(), dataDir_ + kConvertTemplateFile, data::PacketMode::Plain);
  }
  int Convert(const std::string& file) {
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
  if (const std::string missing = fixtures::MissingFixtures(); !missing.empty()) GTEST_SKIP() << missing;
  std::string outputs[2];
  int i = 0;
  for (const char* fixture : {"old/Bahnhof.mdb", "old/Bahnhof.accdb"}) {
    SCOPED_TRACE(fixture);
    host_.lines.clear();
    std::string folder = Folder(std::to_string(i));
    std::string file = CopyFixture(fixture, folder);
    ASSERT_EQ(Convert(file), kConvertOk) << host_.lines.back().text;
    const std::string target = folder + "Bahnhof.vlr";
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
  EXPECT_EQ(outputs[0], outputs[1]);

  const std::string& out = outputs[0];
  const std::string declaration = "<?xml version=\"1.0\" standalone=\"yes\"?>  ";
  EXPECT_EQ(out.rfind(declaration, 0), 0u);
  EXPECT_EQ(out.find_first_of("\r\n"), std::string::npos);  // one line
  for (unsigned char c : out) ASSERT_LT(c, 128u);           // 7-bit
  EXPECT_NE(out.find("ProjektName=\"Bahnhof S&#252;d\""), std::string::npos);
  EXPECT_NE(out.find("Udalost=\"Abl&#246;sepunkt  \""), std::string::npos);
  EXPECT_NE(out.find("C1=\"-3.6208e-05\""), std::string::npos);
  EXPECT_NE(out.find("<ROWWeichAbsch ID=\"432\" ID_Weich=\"431\" Xu=\"100\" Xo=\"130\" Ww=\"1\"/>"),
            std::string::npos);  // no attribute for the null XGrenz
  EXPECT_NE(out.find("SimFallName=\"Exp 1\""), std::string::npos);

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
  WritePacketFile(*data::MakeEmptyProjectTree(), datDir + "ZirivoNew17.dat", data::PacketMode::Utf8);
  testing::RecordingDialogs dialogs;
  data::TVelmarotDataModule main(dialogs);
  main.SetTemplateSource(datDir, "17");
  ASSERT_EQ(main.OpenCDS(main.InfoDBCDS, target, true), 0)
      << (dialogs.Texts().empty() ? "" : dialogs.Texts()[0]);
  EXPECT_TRUE(dialogs.Boxes().empty());
  CollectIds(main.GetTree()->Root(), after);
  EXPECT_EQ(after, before);
  EXPECT_EQ(before.at("SimFallResult.ID_Result"), std::vector<std::int64_t>{5000});
  EXPECT_EQ(main.AutoIncValue(), counter);
  EXPECT_EQ(ReadWholeFile(folder + "Bahnhof.dat10"), converted);
  EXPECT_EQ(data::TVelmarotDataModule::GetFileVersion(target), data::kProjectStructureVersion);
}

TEST_F(ConvertModuleTest, EveryNestedTableKeepsItsRowsInTheOrderOfItsQuery) {
  if (const std::string missing = fixtures::MissingFixtures(); !missing.empty()) GTEST_SKIP() << missing;
  for (const char* old : {"old/Bahnhof.mdb", "old/Bahnhof.accdb"}) {
    SCOPED_TRACE(old);
    std::string folder = Folder(ExtractFileExt(old).substr(1));
    ASSERT_EQ(Convert(CopyFixture(old, folder)), kConvertOk);
    auto output = data::ReadPacket(ReadWholeFile(folder + "Bahnhof.vlr"));
    int decided = 0;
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
  EXPECT_EQ(Convert(file), kConvertOk);
  ASSERT_EQ(host_.lines.size(), 35u);
  EXPECT_EQ(host_.lines[1].text, "Löschen von alte .vlr Datei: \"" + target + "\".");
  EXPECT_EQ(host_.lines[1].value, 1);
  EXPECT_NE(ReadWholeFile(target).find("<DATAPACKET"), std::string::npos);
}

TEST_F(ConvertModuleTest, WithoutATemplateTheLogEndsAfterThreeLines) {
  if (const std::string missing = fixtures::MissingFixtures(); !missing.empty()) GTEST_SKIP() << missing;
  std::filesystem::remove(dataDir_ + kConvertTemplateFile);
  std::string folder = Folder("db");
  std::string file = CopyFixture("old/Bahnhof.mdb", folder);
  EXPECT_EQ(Convert(file), kConvertFailed);
  ASSERT_EQ(host_.lines.size(), 3u);
  EXPECT_EQ(host_.lines[2].text, "Die Musterdatei ist nicht vorhanden oder das Disk ist voll.");
  EXPECT_EQ(host_.lines[2].value, -1);
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"Bahnhof.mdb"});
}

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
  EXPECT_EQ(host_.lines[4].text.rfind(failure, 0), 0u) << host_.lines[4].text;
  EXPECT_EQ(host_.lines[4].value, -1);
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"Kaputt.mdb"});
}

TEST_F(ConvertModuleTest, ABrokenTemplateFailsWithoutTouchingAnExistingTarget) {
  if (const std::string missing = fixtures::MissingFixtures(); !missing.empty()) GTEST_SKIP() << missing;
  struct Case {
    const char* what;
    std::function<void(data::TableDef&)> change;
    const char* failingTable;
  };
  const std::vector<Case> cases = {
      {"a missing table",
       [](data::TableDef& def) {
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
    host_.answers = {kButtonYes};
    EXPECT_EQ(Convert(file), kConvertFailed);
    const LogLine& last = host_.lines.back();
    EXPECT_EQ(last.value, -1);
    EXPECT_EQ(last.text.rfind("Konvertierung ist aus folgendem Grund fehlgeschlagen: \n\r", 0), 0u)
        << last.text;
    EXPECT_NE(last.text.find(c.failingTable), std::string::npos) << last.text;
    EXPECT_EQ(host_.lines[host_.lines.size() - 2].text,
              std::string("Konvertierung von ") + c.failingTable + ".");
    EXPECT_EQ(ReadWholeFile(target), "older file");
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"Bahnhof.mdb", "Bahnhof.vlr"}));
  }
}

TEST_F(ConvertModuleTest, AnOldFileWithTheTargetsNameIsNeverReplaced) {
  if (const std::string missing = fixtures::MissingFixtures(); !missing.empty()) GTEST_SKIP() << missing;
  std::string folder = Folder("db");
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
  WriteFileAtomically(folder + "~TempVMDB.accdb", "not ours");
  WriteFileAtomically(folder + "~TempVMDB1.accdb", "not ours either");
  ASSERT_EQ(Convert(file), kConvertOk);
  EXPECT_NE(host_.lines[1].text.find("nach Tempdatei: \"" + folder + "~TempVMDB2.accdb\"."),
            std::string::npos)
      << host_.lines[1].text;
  EXPECT_EQ(ReadWholeFile(folder + "~TempVMDB.accdb"), "not ours");
  EXPECT_EQ(FilesIn(folder),
            (std::vector<std::string>{"Bahnhof.mdb", "Bahnhof.vlr", "~TempVMDB.accdb", "~TempVMDB1.accdb"}));
}

TEST_F(ConvertModuleTest, AStopBeforeTheFirstTableEndsWithoutAFile) {
  if (const std::string missing = fixtures::MissingFixtures(); !missing.empty()) GTEST_SKIP() << missing;
  std::string folder = Folder("db");
  std::string file = CopyFixture("old/Bahnhof.mdb", folder);
  std::stop_source stop;
  stop.request_stop();
  TXMLConvertDataModule module(dataDir_, host_, std::chrono::milliseconds(0));
  EXPECT_EQ(module.ConvertDB(file, stop.get_token()), kConvertFailed);
  EXPECT_EQ(host_.lines.back().text,
            "Öffnen von Konvertierungsdatenbank: \"" + folder + "~TempVMDB.accdb\".");
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"Bahnhof.mdb"});
}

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
