#include "data/main_module.h"

#include <charconv>
#include <limits>
#include <stdexcept>

#include "data/packet.h"
#include "data/project_schema.h"
#include "platform/busy_cursor.h"
#include "platform/errors.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "platform/translation.h"

namespace vel::data {

std::string DatabaseInUseMessage(const std::string& fileName) {
  return FormatText(Translate("MainModule",
                              "Datenbank \"%1\" konnte nicht geöffnet werden.\n\r"
                              "Sie ist bereits in einem anderen Programm geöffnet."),
                    {fileName});
}

TVelmarotDataModule::TVelmarotDataModule(UserDialogs& dialogs)
    : DataView(ViewKind::Main), dialogs_(dialogs) {}

TVelmarotDataModule::~TVelmarotDataModule() {
  // The cursors detach when the tree goes; close them first so nothing
  // observes a half-destroyed module.
  CloseView();
  tree_.reset();
}

void TVelmarotDataModule::SetTemplateSource(std::string datDir, std::string fileVersion) {
  datDir_ = std::move(datDir);
  fileVersion_ = std::move(fileVersion);
}

void TVelmarotDataModule::CloseTree() {
  CloseView();
  tree_.reset();
  autoIncValue_ = 0;
}

void TVelmarotDataModule::Close() {
  CloseTree();
  lock_.Release();
  identity_ = {};
}

namespace {

// "NAME (n).EXT" beside `path`: where a save puts its data when the file was
// changed by another program.
std::string NameBeside(const std::string& path, int n) {
  const std::string ext = ExtractFileExt(path);
  return path.substr(0, path.size() - ext.size()) + " (" + std::to_string(n) + ")" + ext;
}

}  // namespace

bool TVelmarotDataModule::HoldsLockOf(const std::string& fileName) const {
  if (!lock_.IsOpen()) return false;
  FileIdentity held = IdentityOfDescriptor(lock_.Descriptor()), named = IdentityOf(fileName);
  return named.exists && held.device == named.device && held.inode == named.inode;
}

void TVelmarotDataModule::RemoveStaleTemporaries(const std::string& target) const {
  // Only the lock holder may: another program's save in progress has one too.
  if (!lock_.IsLocked()) return;
  RemoveStaleTemporaryFiles(target);
  RemoveStaleTemporaryFiles(ChangeFileExt(target, ".bak"));
}

void TVelmarotDataModule::LoadInto(const std::string& fileName) {
  // Read through the locked descriptor, so that what is loaded is the file
  // whose identity the save compares with.
  std::unique_ptr<Tree> tree =
      lock_.IsOpen() ? ReadPacketDescriptor(lock_.Descriptor(), fileName) : ReadPacketFile(fileName);
  std::string missing = FindMissingColumn(tree->RootDef());
  if (!missing.empty())
    throw DatabaseError(FormatText(Translate("Cursor", "Feld '%1' nicht gefunden"), {missing}));
  if (tree->Root().Empty())
    throw DatabaseError(Translate("MainModule", "Die Datenbank enthält keine Informationszeile"));
  const TableDef& def = tree->RootDef();
  std::int64_t counter = tree->Root().At(0)->Cell(def.IndexOf("MaxAutoInc")).AsInt();
  // A counter below ids the file already holds would hand out duplicates.
  counter = std::max(counter, tree->MaxIdValue());
  if (counter > std::numeric_limits<std::int32_t>::max() ||
      counter < std::numeric_limits<std::int32_t>::min())
    throw DatabaseError(
        Translate("MainModule", "Der Id-Zähler der Datenbank liegt außerhalb des gültigen Bereichs"));
  tree_ = std::move(tree);
  autoIncValue_ = static_cast<std::int32_t>(counter);
  identity_ = lock_.IsOpen() ? IdentityOfDescriptor(lock_.Descriptor()) : IdentityOf(fileName);
  OpenOn(*tree_);
  InfoDBCDS.First();
}

int TVelmarotDataModule::OpenCDS(Cursor& cds, const std::string& fileName, bool tryToConvert) {
  (void)cds;  // the root component of this module
  Close();
  fileName_ = fileName;
  FileLock::Result lock = FileLock::Result::Unsupported;
  try {
    lock = lock_.Acquire(fileName);
  } catch (const std::exception&) {
    // Not openable (missing, no regular file): loading reports it.
  }
  if (lock == FileLock::Result::HeldElsewhere) {
    dialogs_.Show(DialogKind::Error, "", DatabaseInUseMessage(fileName), kButtonOk);
    return -1;
  }
  return OpenLocked(fileName, tryToConvert);
}

int TVelmarotDataModule::OpenLocked(const std::string& fileName, bool tryToConvert) {
  try {
    LoadInto(fileName);
    RemoveStaleTemporaries(ResolveSymlinks(fileName));
    return 0;
  } catch (const std::exception& e) {
    CloseTree();
    if (tryToConvert) {
      if (ConvertFile(fileName) == -1) {
        Close();
        return -1;
      }
      return OpenLocked(fileName, false);
    }
    Close();
    dialogs_.Show(DialogKind::Error, "",
                  FormatText(Translate("MainModule", "Datenbank \"%1\" konnte nicht geöffnet werden.\n\r%2"),
                             {fileName, e.what()}),
                  kButtonOk);
    return -1;
  }
}

int TVelmarotDataModule::SaveCDS(Cursor& cds) {
  (void)cds;
  // Back up and save only while a database is open: after a failed open the
  // file name may name a damaged file, whose copy must not replace the last
  // good backup.
  if (!tree_) return 0;
  try {
    const std::string target = ResolveSymlinks(fileName_);
    RemoveStaleTemporaries(target);
    // What refuses the save (write protection, no file) refuses it before anything changes.
    AtomicFileWriter file(target);
    const FileIdentity now = IdentityOf(target);
    // Saving replaces the file by rename, never in place, so the backup can
    // share the old file's data instead of copying it. A file that another
    // program has changed stays as it is, and so does its backup.
    if (!now.exists || now == identity_) BackupFile(target, ChangeFileExt(target, ".bak"));
    Row* root = tree_->Root().At(0);
    const TableDef& def = tree_->RootDef();
    InfoDBCDS.CheckBrowseMode();
    root->MutableCell(def.IndexOf("MaxAutoInc")) = Value::Int(autoIncValue_);
    tree_->Root().Touch();
    WritePacketTo(*tree_, file, PacketMode::Utf8);
    file.KeepLockedIn(lock_);
    const std::string written =
        file.CommitUnlessChanged(identity_, [&](int n) { return NameBeside(target, n); });
    identity_ = IdentityOfDescriptor(lock_.Descriptor());
    if (written != target) {
      fileName_ = written;
      dialogs_.Show(
          DialogKind::Warning, "",
          FormatText(Translate("MainModule",
                               "Die Datei \"%1\" wurde von einem anderen Programm geändert, seit sie "
                               "hier geöffnet oder zuletzt gespeichert wurde.\n\rDamit keine der beiden "
                               "Fassungen verloren geht, wurden Ihre Daten in der Datei \"%2\" "
                               "gespeichert. Die Datei \"%1\" wurde nicht verändert."),
                     {target, written}),
          kButtonOk);
      if (fileMoved_) fileMoved_(written);
    }
    return 0;
  } catch (const FileError& e) {
    throw DatabaseError(e.what());
  }
}

std::int32_t TVelmarotDataModule::GetNextAutoIncValue() {
  if (autoIncValue_ == std::numeric_limits<std::int32_t>::max())
    throw RangeError(Translate("MainModule", "Überlauf des Id-Zählers der Datenbank (höchstens 2147483647)"));
  return ++autoIncValue_;
}

void TVelmarotDataModule::RestoreAutoIncValue(std::int32_t value) {
  if (tree_ && tree_->MaxIdValue() > value)
    throw std::logic_error("the id counter cannot go below an id the database holds");
  autoIncValue_ = value;
}

void TVelmarotDataModule::DeleteNestedRecords(Cursor& cds) {
  // This module's component of the same name follows the other view's
  // component to its row number, so that both stand on the row whose nested
  // rows go.
  if (Cursor* own = FindComponent(cds.Name());
      own && own != &cds && own->Active() && !own->IsEmpty() && cds.Active() && cds.RecNo() > 0)
    own->SetRecNo(cds.RecNo());
  Row* row = cds.CurrentRow();
  Tree* tree = cds.GetTree();
  if (!row || !tree) return;
  const TableDef& def = row->Def();
  for (int c = 0; c < def.ColumnCount(); ++c) {
    if (def.Column(c).type != FieldType::Nested) continue;
    RowList& list = row->NestedRows(c);
    while (!list.Empty()) tree->DeleteRow(*list.At(0));
  }
}

int TVelmarotDataModule::GetFileVersion(const std::string& fileName) {
  try {
    std::string text = ReadPacketVersion(fileName);
    if (text == "1.05") return 15;
    int v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return 0;
    return v;
  } catch (...) {
    return 0;
  }
}

int TVelmarotDataModule::ConvertFile(const std::string& fileName) {
  BusyCursorGuard busy;
  try {
    int version = GetFileVersion(fileName);
    std::unique_ptr<Tree> source = ReadPacketFile(fileName);
    SourceCDS.Open(*source);
    std::string templateFile = datDir_ + "ZirivoNew" + fileVersion_ + ".dat";
    std::unique_ptr<Tree> target = ReadPacketFile(templateFile);
    TargetCDS.Open(*target);
    if (target->Root().Empty())
      throw DatabaseError(
          FormatText(Translate("MainModule", "Die Vorlage \"%1\" enthält keine Zeile"), {templateFile}));
    CopyRecords(target->Root(), source->Root(), false);
    // The old file stays beside the new one; without that copy nothing is
    // replaced. The copy is as private as the file, and a link at its name
    // is replaced, never written through.
    std::string keep = ChangeFileExt(fileName, ".dat" + std::to_string(version));
    if (lock_.IsLocked()) RemoveStaleTemporaryFiles(keep);
    if (!CopyFileKeepingPermissions(fileName, keep))
      throw DatabaseError(
          FormatText(Translate("MainModule", "Die Datei \"%1\" konnte nicht angelegt werden"), {keep}));
    WriteReplacing(*target, fileName);
    SourceCDS.Close();
    TargetCDS.Close();
    return 0;
  } catch (const std::exception& e) {
    SourceCDS.Close();
    TargetCDS.Close();
    dialogs_.Show(DialogKind::Error, "",
                  FormatText(Translate("MainModule",
                                       "Konvertierung von Datei \"%1\" auf die neue Fileversion war "
                                       "nicht erfolgreich!\n\r%2"),
                             {fileName, e.what()}),
                  kButtonOk);
    return -1;
  }
}

void TVelmarotDataModule::WriteReplacing(const Tree& tree, const std::string& fileName) {
  try {
    AtomicFileWriter file(fileName);
    WritePacketTo(tree, file, PacketMode::Utf8);
    if (HoldsLockOf(fileName)) file.KeepLockedIn(lock_);
    file.Commit();
  } catch (const FileError& e) {
    throw DatabaseError(e.what());
  }
}

namespace {

// A value of the old file in the form of the template's column. A value that
// the column cannot hold (a number beyond an i2 or i4, a text that is no
// number) stops the upgrade: written as it is, it would make the new file
// unreadable, and turned into 0 it would be lost.
Value Converted(const ColumnDef& target, const Value& v) {
  try {
    return ConvertForColumn(target, v, 0);
  } catch (const std::exception&) {
    throw DatabaseError(FormatText(Translate("MainModule", "Wert '%1' passt nicht in das Feld '%2'"),
                                   {v.AsText(), target.name}));
  }
}

}  // namespace

void TVelmarotDataModule::CopyRecords(RowList& target, const RowList& source, bool append) {
  // Columns are matched only for rows that are copied: a column of the old
  // structure that the template dropped stops the upgrade only where the old
  // file holds rows with it.
  if (source.Empty()) return;
  const TableDef& sdef = source.Def();
  const TableDef& tdef = target.Def();
  std::vector<int> map(static_cast<std::size_t>(sdef.ColumnCount()), -1);
  for (int c = 0; c < sdef.ColumnCount(); ++c) {
    std::string name = sdef.Column(c).name;
    if (name == "SimFallName") name = "SimExpName";
    int t = tdef.IndexOf(name);
    if (t < 0) throw DatabaseError(FormatText(Translate("Cursor", "Feld '%1' nicht gefunden"), {name}));
    map[static_cast<std::size_t>(c)] = t;
  }
  for (int r = 0; r < source.Count(); ++r) {
    const Row* srow = source.At(r);
    Row* trow = nullptr;
    if (append) {
      trow = target.AppendNew();
    } else {
      if (target.Empty()) throw DatabaseError(Translate("MainModule", "Die Zieltabelle enthält keine Zeile"));
      trow = target.At(0);
    }
    for (int c = 0; c < sdef.ColumnCount(); ++c) {
      int t = map[static_cast<std::size_t>(c)];
      const ColumnDef& scol = sdef.Column(c);
      const ColumnDef& tcol = tdef.Column(t);
      if (scol.type == FieldType::Nested && tcol.type == FieldType::Nested) {
        CopyRecords(trow->NestedRows(t), srow->NestedRows(c), true);
        continue;
      }
      if (tcol.type == FieldType::Nested || scol.type == FieldType::Nested) continue;
      if (tcol.name == "Version") continue;
      const Value& sv = srow->Cell(c);
      if (tcol.type == FieldType::Memo || tcol.name == "MaxAutoInc") {
        trow->MutableCell(t) = Converted(tcol, sv);
      } else if (trow->Cell(t).IsNull()) {
        trow->MutableCell(t) = Converted(tcol, sv);
      }
    }
    target.Touch();
  }
}

}  // namespace vel::data
