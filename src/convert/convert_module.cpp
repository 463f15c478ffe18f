#include "convert/convert_module.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

#include "convert/batch_move.h"
#include "convert/old_structure.h"
#include "convert/query_tree.h"
#include "data/main_module.h"
#include "data/packet.h"
#include "data/project_transfer.h"
#include "platform/errors.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "platform/translation.h"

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
    throw DatabaseError(Translate("ConvertModule",
                                  "Die Tabelle \"Info\" der Musterdatei muss genau die Felder Info_Code, "
                                  "Version, Info und MaxAutoInc und genau eine Zeile haben"));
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

namespace {

bool SameInode(const FileIdentity& a, const FileIdentity& b) {
  return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

}  // namespace

// The staging copy of the template beside the old file: "~TempVMDB.accdb",
// or "~TempVMDB" + n + ".accdb" when that name is taken. It is created
// exclusively and locked at once, for as long as the conversion uses it, so
// a lock that nobody holds on such a file says that the conversion that made
// it has ended without removing it.
class TXMLConvertDataModule::TempFile {
 public:
  static constexpr int kNames = 1000;
  static std::string NameOf(int n) {
    return "~TempVMDB" + (n == 0 ? std::string() : std::to_string(n)) + ".accdb";
  }

  TempFile() = default;
  ~TempFile() { Remove(); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Takes the first free name in `folder` (with a trailing '/'). False, with
  // the reason in `error`, when none is free or the file cannot be made.
  bool Create(const std::string& folder, std::string& error) {
    for (int n = 0; n < kNames; ++n) {
      const std::string candidate = folder + NameOf(n);
      int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd < 0) {
        if (errno == EEXIST) continue;
        error = FormatText(Translate("ConvertModule", "Die Tempdatei \"%1\" kann nicht angelegt werden: %2."),
                           {candidate, SystemErrorText(errno)});
        return false;
      }
      // Between the creation and the lock another conversion's clean-up may
      // have taken the empty file for a stale one: then the name (looked at
      // once the lock is held) no longer names it, and it is taken anew.
      if (::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
          !SameInode(IdentityOf(candidate), IdentityOfDescriptor(fd))) {
        ::close(fd);
        continue;
      }
      fd_ = fd;
      path_ = candidate;
      return true;
    }
    error = FormatText(
        Translate("ConvertModule",
                  "Im Ordner \"%1\" ist kein Name für die Tempdatei frei (%2 bis %3 sind vergeben)."),
        {folder, NameOf(0), NameOf(kNames - 1)});
    return false;
  }
  // Writes the template's bytes into the file; false when they do not fit.
  bool Fill(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }
  const std::string& Path() const { return path_; }
  int Descriptor() const { return fd_; }
  void Remove() {
    if (fd_ < 0) return;
    std::remove(path_.c_str());
    ::close(fd_);
    fd_ = -1;
  }

 private:
  std::string path_;
  int fd_ = -1;
};

namespace {

bool IsDecimal(std::string_view digits) {
  return !digits.empty() && digits[0] != '0' &&
         std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "~TempVMDB.accdb", "~TempVMDB<n>.accdb" — and the temporary files under
// which earlier versions copied the template there
// (".~TempVMDB<n>.accdb.<16 hex digits>.tmp").
bool IsStagingName(std::string_view name) {
  constexpr std::string_view kHead = "~TempVMDB", kTail = ".accdb";
  if (!name.empty() && name[0] == '.') {
    constexpr std::size_t kSuffix = 1 + 16 + 4;  // ".<16 hex>.tmp"
    if (name.size() < 1 + kSuffix || name.substr(name.size() - 4) != ".tmp") return false;
    std::string_view hex = name.substr(name.size() - 4 - 16, 16);
    if (name[name.size() - kSuffix] != '.' || !std::all_of(hex.begin(), hex.end(), [](char c) {
          return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        }))
      return false;
    name = name.substr(1, name.size() - 1 - kSuffix);
  }
  if (name.size() < kHead.size() + kTail.size() || name.substr(0, kHead.size()) != kHead ||
      name.substr(name.size() - kTail.size()) != kTail)
    return false;
  std::string_view number = name.substr(kHead.size(), name.size() - kHead.size() - kTail.size());
  return number.empty() || IsDecimal(number);
}

// Whether the open file `fd` holds a beginning of `templateBytes` (the whole,
// or nothing at all): what a conversion writes into its staging copy.
bool HoldsPartOfTemplate(int fd, std::string_view templateBytes) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::uint64_t>(st.st_size) > templateBytes.size())
    return false;
  std::string content(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t done = 0;
  while (done < content.size()) {
    ssize_t n = ::pread(fd, content.data() + done, content.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return templateBytes.substr(0, content.size()) == content;
}

}  // namespace

int RemoveStaleStagingFiles(const std::string& folder, std::string_view templateBytes) {
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return 0;
  std::vector<std::string> candidates;
  while (const dirent* e = ::readdir(d))
    if (IsStagingName(e->d_name)) candidates.emplace_back(e->d_name);
  ::closedir(d);
  int removed = 0;
  for (const std::string& name : candidates) {
    const std::string path = folder + name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    OwnedDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (file.get() < 0) continue;
    // A conversion that still runs holds its lock; the lock is kept until the
    // name is gone, so that no conversion takes the file meanwhile.
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
    if (!HoldsPartOfTemplate(file.get(), templateBytes)) continue;
    if (!SameInode(IdentityOf(path), IdentityOfDescriptor(file.get()))) continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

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
  TempFile temp;
  FileLock target;
  int result = kConvertFailed;
  try {
    result = Convert(fileName, temp, target);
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
    host.UpdateProgress("Exception by accessing file via OLEDB. \n\r" + path, kProgressStart);
    throw DatabaseError("Unable to connect to Velmarot Database. \n\r" + std::string(e.what()));
  }
}

}  // namespace

int TXMLConvertDataModule::Convert(const std::string& fileName, TempFile& temp, FileLock& targetLock) {
  try {
    const std::string target = ChangeFileExt(fileName, ".vlr");
    Log(FormatText(Translate("ConvertModule", "Überschreibung Kontrolle: \"%1\"."), {target}),
        kProgressStart);
    // An old file that is the target under another name (a link, the same
    // name) would be replaced by the result.
    if (target == fileName || data::SameExistingFile(fileName, target))
      throw DatabaseError(
          FormatText(Translate("ConvertModule",
                               "Die Originaldatenbank \"%1\" ist dieselbe Datei wie die Zieldatei \"%2\""),
                     {fileName, target}));
    if (struct stat st{}; ::stat(target.c_str(), &st) == 0) {
      // Locked until it is replaced: a program that has it open keeps it, and
      // none opens it meanwhile. A folder or FIFO there is refused.
      if (targetLock.Acquire(target) == FileLock::Result::HeldElsewhere)
        throw DatabaseError(data::DatabaseInUseMessage(target));
      std::string question =
          FormatText(Translate("ConvertModule",
                               "Eine Datei mit selben Namen (%1) existiert schon.!\n\rWollen Sie diese "
                               "überschreiben und mit Konversion weiterfahren?"),
                     {ExtractFileName(target)});
      if (host_.Confirm(question) != kButtonYes) {
        Log(Translate("ConvertModule", "Konvertierung war unterbrochen."), kProgressLastLine);
        return kConvertDeclined;
      }
      // The old file is replaced only when the new one is complete.
      Log(FormatText(Translate("ConvertModule", "Löschen von alte .vlr Datei: \"%1\"."), {target}),
          kProgressStart);
      RemoveStaleTargetTemporaries(target, targetLock);
    }

    if (!CopyTemplate(ExtractFileDir(fileName), temp)) return kConvertFailed;

    step_ = 0;
    Log(FormatText(Translate("ConvertModule", "Öffnen von Originaldatenbank: \"%1\"."), {fileName}),
        kProgressStart);
    ADODatabase = ChangeDBPath(host_, fileName, [&] { return OldDatabase::Open(fileName); });
    Log(FormatText(Translate("ConvertModule", "Öffnen von Konvertierungsdatenbank: \"%1\"."), {temp.Path()}),
        kProgressStart);
    XMLConvertDB = ChangeDBPath(host_, temp.Path(),
                                [&] { return data::ReadPacketDescriptor(temp.Descriptor(), temp.Path()); });

    for (const OldTableSpec& table : OldTables()) CopyTable(table.name);

    ADODatabase.reset();
    Log(FormatText(Translate("ConvertModule", "Speichern von Velmarot file: \"%1\"."), {target}),
        kProgressSaved);
    SaveNestedTree(target, ReadWritePermissionsOf(fileName), targetLock);
    XMLConvertDB.reset();
    Log(Translate("ConvertModule", "Konvertierung erfolgreich abgeschlossen."), kProgressLastLine);
    return kConvertOk;
  } catch (const AbortError&) {
    throw;
  } catch (const std::exception& e) {
    Log(FormatText(Translate("ConvertModule", "Konvertierung ist aus folgendem Grund fehlgeschlagen: \n\r%1"),
                   {e.what()}),
        kProgressLastLine);
    return kConvertFailed;
  }
}

bool TXMLConvertDataModule::CopyTemplate(std::string folder, TempFile& temp) {
  if (!folder.empty()) folder += '/';
  const std::string templateFile = dataPath_ + kConvertTemplateFile;
  const std::string firstName = folder + TempFile::NameOf(0);
  std::string bytes;
  bool haveTemplate = true;
  try {
    bytes = ReadWholeFile(templateFile);
  } catch (const FileError&) {
    haveTemplate = false;
  }
  // Copies that killed conversions left are recognised by their lock, which
  // nobody holds, and by their content, a part of the template.
  if (haveTemplate) RemoveStaleStagingFiles(folder, bytes);
  std::string error;
  const bool created = temp.Create(folder, error);
  Log(FormatText(Translate("ConvertModule", "Kopierung von Musterdatei: \"%1\" nach Tempdatei: \"%2\"."),
                 {templateFile, created ? temp.Path() : firstName}),
      kProgressStart);
  if (!created) {
    Log(error, kProgressLastLine);
    return false;
  }
  if (!haveTemplate || !temp.Fill(bytes)) {
    Log(Translate("ConvertModule", "Die Musterdatei ist nicht vorhanden oder das Disk ist voll."),
        kProgressLastLine);
    return false;
  }
  return true;
}

void TXMLConvertDataModule::RemoveStaleTargetTemporaries(const std::string& target, const FileLock& lock) {
  // Only the holder of the target's lock may: another program's save of it
  // has such a file too.
  if (lock.IsLocked()) RemoveStaleTemporaryFiles(ResolveSymlinks(target));
}

void TXMLConvertDataModule::CopyTable(const std::string& name) {
  if (stop_.stop_requested()) throw AbortError();
  ++step_;
  Log(FormatText(Translate("ConvertModule", "Konvertierung von %1."), {name}), step_);
  std::unique_ptr<OldTable> source = ADODatabase->OpenTable(name);
  if (!source)
    throw DatabaseError(FormatText(
        Translate("ConvertModule", "Die Tabelle \"%1\" ist in der Originaldatenbank nicht vorhanden"),
        {name}));
  const data::TableDef& root = XMLConvertDB->RootDef();
  int column = root.IndexOf(name);
  if (column < 0 || root.Column(column).type != data::FieldType::Nested || XMLConvertDB->Root().Empty())
    throw DatabaseError(FormatText(
        Translate("ConvertModule", "Die Tabelle \"%1\" ist in der Konvertierungsdatenbank nicht vorhanden"),
        {name}));
  TADOBatchMove ConvertBatchMove(pause_);
  ConvertBatchMove.SetSourceTable(source.get());
  ConvertBatchMove.SetDestTable(&XMLConvertDB->Root().At(0)->NestedRows(column));
  ConvertBatchMove.Execute(stop_);
}

void TXMLConvertDataModule::SaveNestedTree(const std::string& target, std::optional<unsigned> permissions,
                                           FileLock& targetLock) {
  CheckInfoTable(*XMLConvertDB);
  data::Row* info = XMLConvertDB->Root().At(0);
  const int counter = XMLConvertDB->RootDef().IndexOf("MaxAutoInc");
  std::int64_t highest = std::max(info->Cell(counter).AsInt(), HighestIdOrReference(*XMLConvertDB));
  if (highest > std::numeric_limits<std::int32_t>::max())
    throw DatabaseError(Translate("ConvertModule", "Die Ids der Datenbank überschreiten 2147483647"));
  info->MutableCell(counter) = Value::Int(highest);
  std::unique_ptr<data::Tree> nested = BuildNestedTree(*XMLConvertDB);
  try {
    AtomicFileWriter file(target, permissions);
    data::WritePacketTo(*nested, file, data::PacketMode::Plain);
    file.KeepLockedIn(targetLock);
    file.Commit();
  } catch (const FileError& e) {
    throw DatabaseError(e.what());
  }
  RemoveStaleTargetTemporaries(target, targetLock);
  targetLock.Release();
}

}  // namespace vel::convert
