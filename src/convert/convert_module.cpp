#include "convert/convert_module.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

#include "convert/batch_move.h"
#include "convert/old_structure.h"
#include "convert/query_tree.h"
#include "data/packet.h"
#include "platform/errors.h"
#include "platform/file_ops.h"
#include "platform/paths.h"

namespace vel::convert {

using data::Value;

namespace {

// The root columns of a project database's info row, exactly; the main
// program's upgrade refuses any other.
const char* const kInfoColumns[] = {"Info_Code", "Version", "Info", "MaxAutoInc"};

bool IsReferenceName(const std::string& name) {
  return name.size() > 3 && data::EqualsIgnoreCase(std::string_view(name).substr(0, 3), "ID_");
}

std::int64_t HighestIn(const data::RowList& rows) {
  const data::TableDef& def = rows.Def();
  std::int64_t highest = 0;
  for (int c = 0; c < def.ColumnCount(); ++c) {
    const data::ColumnDef& column = def.Column(c);
    if (column.type == data::FieldType::Nested) {
      for (int r = 0; r < rows.Count(); ++r)
        highest = std::max(highest, HighestIn(rows.At(r)->NestedRows(c)));
    } else if (column.IsInteger() && (column.autoinc || IsReferenceName(column.name))) {
      for (int r = 0; r < rows.Count(); ++r) {
        const Value& v = rows.At(r)->Cell(c);
        if (v.kind() == Value::Kind::Int) highest = std::max(highest, v.RawInt());
      }
    }
  }
  return highest;
}

void CheckInfoTable(const data::Tree& staging) {
  const data::TableDef& def = staging.RootDef();
  std::vector<std::string> plain;
  for (const data::ColumnDef& c : def.columns)
    if (c.type != data::FieldType::Nested) plain.push_back(c.name);
  bool exact = plain.size() == std::size(kInfoColumns) &&
               std::equal(plain.begin(), plain.end(), std::begin(kInfoColumns),
                          [](const std::string& a, const char* b) { return data::EqualsIgnoreCase(a, b); });
  if (!exact || staging.Root().Count() != 1)
    throw DatabaseError(
        "Die Tabelle \"Info\" der Musterdatei muss genau die Felder Info_Code, Version, Info und MaxAutoInc "
        "und "
        "genau eine Zeile haben");
}

}  // namespace

std::int64_t HighestIdOrReference(const data::Tree& staging) {
  const data::RowList& root = staging.Root();
  std::int64_t highest = 0;
  for (int c = 0; c < root.Def().ColumnCount(); ++c)
    if (root.Def().Column(c).type == data::FieldType::Nested)
      for (int r = 0; r < root.Count(); ++r)
        highest = std::max(highest, HighestIn(root.At(r)->NestedRows(c)));
  return highest;
}

// The temporary copy of the template beside the old file, created
// exclusively so that neither a file of someone else nor a second
// conversion in the same folder is overwritten or deleted.
class TXMLConvertDataModule::TempFile {
 public:
  explicit TempFile(const std::string& folder) : path_(folder + "~TempVMDB.accdb") {
    for (int n = 0; n < 1000; ++n) {
      std::string candidate = folder + "~TempVMDB" + (n == 0 ? std::string() : std::to_string(n)) + ".accdb";
      int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (fd >= 0) {
        ::close(fd);
        path_ = candidate;
        owned_ = true;
        return;
      }
      if (errno != EEXIST) return;
    }
  }
  ~TempFile() { Remove(); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::string& Path() const { return path_; }
  bool Owned() const { return owned_; }
  void Remove() {
    if (owned_) std::remove(path_.c_str());
    owned_ = false;
  }

 private:
  std::string path_;
  bool owned_ = false;
};

TXMLConvertDataModule::TXMLConvertDataModule(std::string dataPath, ConvertHost& host,
                                             std::chrono::milliseconds pause)
    : dataPath_(std::move(dataPath)), host_(host), pause_(pause) {}

TXMLConvertDataModule::~TXMLConvertDataModule() = default;

void TXMLConvertDataModule::Close() {
  ADODatabase.reset();
  XMLConvertDB.reset();
}

int TXMLConvertDataModule::ConvertDB(const std::string& fileName, std::stop_token stop) {
  stop_ = stop;
  Close();
  std::string folder = ExtractFileDir(fileName);
  if (!folder.empty()) folder += '/';
  TempFile temp(folder);
  int result = kConvertFailed;
  try {
    result = Convert(fileName, temp);
  } catch (const AbortError&) {
    result = kConvertFailed;
  }
  Close();
  temp.Remove();
  return result;
}

namespace {

// Opens a file as one of the conversion's two databases; a failure is logged
// with the file's name and reported as a failure to connect.
template <class Open>
auto ChangeDBPath(ConvertHost& host, const std::string& path, Open open) -> decltype(open()) {
  try {
    return open();
  } catch (const AbortError&) {
    throw;
  } catch (const std::exception& e) {
    host.UpdateProgress("Exception by accessing file via OLEDB. \n\r" + path, 1);
    throw DatabaseError("Unable to connect to Velmarot Database. \n\r" + std::string(e.what()));
  }
}

}  // namespace

int TXMLConvertDataModule::Convert(const std::string& fileName, TempFile& temp) {
  try {
    const std::string target = ChangeFileExt(fileName, ".vlr");
    Log("Überschreibung Kontrolle: \"" + target + "\".", 1);
    // An old file named like its target would be replaced by the result.
    if (target == fileName)
      throw DatabaseError("Die Originaldatenbank \"" + fileName + "\" hat schon die Endung .vlr");
    if (FileExists(target)) {
      std::string question =
          "Eine Datei mit selben Namen (" + ExtractFileName(target) +
          ") existiert schon.!\n\rWollen Sie diese überschreiben und mit Konversion weiterfahren?";
      if (host_.Confirm(question) != kButtonYes) {
        Log("Konvertierung war unterbrochen.", -1);
        return kConvertDeclined;
      }
      // The old file is replaced only when the new one is complete.
      Log("Löschen von alte .vlr Datei: \"" + target + "\".", 1);
    }

    const std::string templateFile = dataPath_ + kConvertTemplateFile;
    Log("Kopierung von Musterdatei: \"" + templateFile + "\" nach Tempdatei: \"" + temp.Path() + "\".", 1);
    if (!temp.Owned() || !CopyFileShell(templateFile, temp.Path())) {
      Log("Die Musterdatei ist nicht vorhanden oder das Disk ist voll.", -1);
      return kConvertFailed;
    }

    step_ = 0;
    Log("Öffnen von Originaldatenbank: \"" + fileName + "\".", 1);
    ADODatabase = ChangeDBPath(host_, fileName, [&] { return OldDatabase::Open(fileName); });
    Log("Öffnen von Konvertierungsdatenbank: \"" + temp.Path() + "\".", 1);
    XMLConvertDB = ChangeDBPath(host_, temp.Path(), [&] { return data::ReadPacketFile(temp.Path()); });

    for (const OldTableSpec& table : OldTables()) CopyTable(table.name);

    ADODatabase.reset();
    Log("Speichern von Velmarot file: \"" + target + "\".", 30);
    SaveNestedTree(target);
    XMLConvertDB.reset();
    Log("Konvertierung erfolgreich abgeschlossen.", -1);
    return kConvertOk;
  } catch (const AbortError&) {
    throw;
  } catch (const std::exception& e) {
    Log("Konvertierung ist aus folgendem Grund fehlgeschlagen: \n\r" + std::string(e.what()), -1);
    return kConvertFailed;
  }
}

void TXMLConvertDataModule::CopyTable(const std::string& name) {
  if (stop_.stop_requested()) throw AbortError();
  ++step_;
  Log("Konvertierung von " + name + ".", step_);
  std::unique_ptr<OldTable> source = ADODatabase->OpenTable(name);
  if (!source)
    throw DatabaseError("Die Tabelle \"" + name + "\" ist in der Originaldatenbank nicht vorhanden");
  const data::TableDef& root = XMLConvertDB->RootDef();
  int column = root.IndexOf(name);
  if (column < 0 || root.Column(column).type != data::FieldType::Nested || XMLConvertDB->Root().Empty())
    throw DatabaseError("Die Tabelle \"" + name + "\" ist in der Konvertierungsdatenbank nicht vorhanden");
  TADOBatchMove ConvertBatchMove(pause_);
  ConvertBatchMove.SetSourceTable(source.get());
  ConvertBatchMove.SetDestTable(&XMLConvertDB->Root().At(0)->NestedRows(column));
  ConvertBatchMove.Execute(stop_);
}

void TXMLConvertDataModule::SaveNestedTree(const std::string& target) {
  CheckInfoTable(*XMLConvertDB);
  data::Row* info = XMLConvertDB->Root().At(0);
  const int counter = XMLConvertDB->RootDef().IndexOf("MaxAutoInc");
  std::int64_t highest = std::max(info->Cell(counter).AsInt(), HighestIdOrReference(*XMLConvertDB));
  if (highest > std::numeric_limits<std::int32_t>::max())
    throw DatabaseError("Die Ids der Datenbank überschreiten 2147483647");
  info->MutableCell(counter) = Value::Int(highest);
  std::unique_ptr<data::Tree> nested = BuildNestedTree(*XMLConvertDB);
  data::WritePacketFile(*nested, target, data::PacketMode::Plain);
}

}  // namespace vel::convert
