#include "convert/convert_module.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <optional>

#include "convert/batch_move.h"
#include "convert/old_structure.h"
#include "convert/query_tree.h"
#include "data/main_module.h"
#include "data/packet.h"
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

// The extensions of the files a conversion makes beside the old file under
// names of its own: the staging copy, and (in earlier versions, whose
// left-overs are still removed) the new file until it took the target's place.
constexpr std::string_view kStagingExtension = ".accdb", kNewFileExtension = ".vlr";

}  // namespace

// The staging copy of the template beside the old file ("~TempVMDB.accdb",
// or "~TempVMDB" + n + ".accdb" when that name is taken). It is created
// exclusively and locked at once, for as long as the conversion uses it, so
// a lock that nobody holds on such a file says that the conversion that made
// it has ended without removing it.
class TXMLConvertDataModule::TempFile {
 public:
  static constexpr int kNames = 1000;
  static std::string NameOf(int n) {
    return "~TempVMDB" + (n == 0 ? std::string() : std::to_string(n)) + std::string(kStagingExtension);
  }

  TempFile() = default;
  ~TempFile() { Remove(); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Takes the first free name in `folder` (with a trailing '/'), readable and
  // writable by the user only. 0, the error number of the failed creation,
  // or EEXIST when no name is free.
  int Create(const std::string& folder) {
    for (int n = 0; n < kNames; ++n) {
      const std::string candidate = folder + NameOf(n);
      int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd < 0) {
        if (errno == EEXIST) continue;
        return errno;
      }
      // Between the creation and the lock another conversion's clean-up may
      // have taken the empty file for a stale one: then the name (looked at
      // once the lock is held) no longer names it, and it is taken anew.
      if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !SameFile(IdentityOf(candidate), IdentityOfDescriptor(fd))) {
        ::close(fd);
        continue;
      }
      fd_ = fd;
      path_ = candidate;
      return 0;
    }
    return EEXIST;
  }
  // Why Create failed, naming the file.
  static std::string CreateError(const std::string& folder, int error) {
    if (error != EEXIST)
      return FormatText(Translate("ConvertModule", "Die Tempdatei \"%1\" kann nicht angelegt werden: %2."),
                        {folder + NameOf(0), SystemErrorText(error)});
    return FormatText(
        Translate("ConvertModule",
                  "Im Ordner \"%1\" ist kein Name für die Tempdatei frei (%2 bis %3 sind vergeben)."),
        {folder, NameOf(0), NameOf(kNames - 1)});
  }
  // Appends bytes to the file: 0 or the error number.
  int Fill(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno;
      if (n == 0) return EIO;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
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

// "~TempVMDB" + `extension`, or "~TempVMDB" + n + `extension`.
bool IsNumberedName(std::string_view name, std::string_view extension) {
  constexpr std::string_view kHead = "~TempVMDB";
  if (name.size() < kHead.size() + extension.size() || name.substr(0, kHead.size()) != kHead ||
      name.substr(name.size() - extension.size()) != extension)
    return false;
  std::string_view number = name.substr(kHead.size(), name.size() - kHead.size() - extension.size());
  return number.empty() || IsDecimal(number);
}

// "~TempVMDB.accdb", "~TempVMDB<n>.accdb" — and the temporary files under
// which earlier versions copied the template there
// (".~TempVMDB<n>.accdb.<16 hex digits>.tmp").
bool IsStagingName(std::string_view name) {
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
  return IsNumberedName(name, kStagingExtension);
}

// The kinds of files a conversion makes beside the old file.
enum class OwnFile { None, StagingCopy, NewFile };

OwnFile KindOfName(std::string_view name) {
  if (IsNumberedName(name, kNewFileExtension)) return OwnFile::NewFile;
  return IsStagingName(name) ? OwnFile::StagingCopy : OwnFile::None;
}

// The first `most` bytes of the open regular file `fd` (all of a shorter
// one); nullopt when it is no regular file or cannot be read.
std::optional<std::string> BeginningOf(int fd, std::uint64_t most) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::string content(static_cast<std::size_t>(std::min<std::uint64_t>(st.st_size, most)), '\0');
  std::size_t done = 0;
  while (done < content.size()) {
    ssize_t n = ::pread(fd, content.data() + done, content.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    done += static_cast<std::size_t>(n);
  }
  return content;
}

// The declaration that every new file of the converter begins with (plain mode).
constexpr std::string_view kPlainDeclaration = "<?xml version=\"1.0\" standalone=\"yes\"?>";

// Whether the open file `fd` holds what a conversion writes into a file of
// `kind`: a beginning of `templateBytes` (the whole, or nothing at all) for
// the staging copy; for the new file, a beginning of a packet in plain mode.
bool HoldsWhatAConversionWrites(int fd, OwnFile kind, std::string_view templateBytes) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  if (kind == OwnFile::StagingCopy) {
    if (static_cast<std::uint64_t>(st.st_size) > templateBytes.size()) return false;
    std::optional<std::string> content = BeginningOf(fd, templateBytes.size());
    return content && templateBytes.substr(0, content->size()) == *content;
  }
  std::optional<std::string> head = BeginningOf(fd, kPlainDeclaration.size());
  return head && kPlainDeclaration.substr(0, head->size()) == *head;
}

}  // namespace

int RemoveStaleStagingFiles(const std::string& folder, std::string_view templateBytes) {
  // A conversion that still runs holds the lock of its files.
  return RemoveStaleFiles(
      folder, [](std::string_view name) { return KindOfName(name) != OwnFile::None; }, HeldWhen::LockRefused,
      [&](std::string_view name, int fd) {
        return HoldsWhatAConversionWrites(fd, KindOfName(name), templateBytes);
      });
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

// The new file's permissions: its owner may read and write it (it is the
// user's database from now on); the group and others get no more than the
// old file gives them. nullopt (the old file's are unknown): the owner alone.
unsigned NewFileMode(std::optional<unsigned> oldPermissions) {
  return 0600u | (oldPermissions.value_or(0) & 0066u);
}

}  // namespace

// The target is replaced by a rename of the new file onto its name, so a
// symbolic link there is replaced itself and its target stays as it is.
void TXMLConvertDataModule::RefuseTheOldFile(const std::string& fileName, const FileIdentity& oldFile,
                                             const std::string& target) {
  // The old file under the target's name (the same name, a hard link, or a
  // symbolic link to it) would be lost, or its name would.
  if (target == fileName || SameFile(IdentityOfName(target), oldFile) ||
      SameFile(IdentityOf(target), oldFile))
    throw DatabaseError(
        FormatText(Translate("ConvertModule",
                             "Die Originaldatenbank \"%1\" ist dieselbe Datei wie die Zieldatei \"%2\""),
                   {fileName, target}));
}

bool TXMLConvertDataModule::ConfirmOverwrite(const std::string& target, FileLock& targetLock, int progress) {
  // Locked until it is replaced: a program that has it open keeps it, and
  // none opens it meanwhile. The lock is on what the name leads to; a link
  // that leads nowhere has nothing to lock. A folder or FIFO there is refused.
  if (struct stat st{}; ::stat(target.c_str(), &st) == 0) {
    if (targetLock.Acquire(target) == FileLock::Result::HeldElsewhere)
      throw DatabaseError(data::DatabaseInUseMessage(target));
  } else {
    targetLock.Release();
  }
  std::string question =
      FormatText(Translate("ConvertModule",
                           "Eine Datei mit selben Namen (%1) existiert schon.!\n\rWollen Sie diese "
                           "überschreiben und mit Konversion weiterfahren?"),
                 {ExtractFileName(target)});
  if (host_.Confirm(question) != kButtonYes) {
    Log(Translate("ConvertModule", "Konvertierung war unterbrochen."), kProgressLastLine);
    return false;
  }
  // The old file is replaced only when the new one is complete.
  Log(FormatText(Translate("ConvertModule", "Löschen von alte .vlr Datei: \"%1\"."), {target}), progress);
  return true;
}

int TXMLConvertDataModule::Convert(const std::string& fileName, TempFile& temp, FileLock& targetLock) {
  try {
    const std::string target = ChangeFileExt(fileName, ".vlr");
    Log(FormatText(Translate("ConvertModule", "Überschreibung Kontrolle: \"%1\"."), {target}),
        kProgressStart);
    const FileIdentity oldFile = IdentityOf(fileName);
    const std::optional<unsigned> oldPermissions = ReadWritePermissionsOf(fileName);
    RefuseTheOldFile(fileName, oldFile, target);
    // What the user agreed to replace (nothing when the name was free).
    const FileIdentity confirmed = IdentityOfName(target);
    if (confirmed.exists && !ConfirmOverwrite(target, targetLock, kProgressStart)) return kConvertDeclined;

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
    if (!SaveNestedTree(target, NewFileMode(oldPermissions), fileName, oldFile, confirmed, targetLock))
      return kConvertDeclined;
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
  std::string bytes;
  bool haveTemplate = true;
  try {
    bytes = ReadWholeFile(templateFile);
  } catch (const FileError&) {
    haveTemplate = false;
  }
  // Files that killed conversions left are recognised by their lock, which
  // nobody holds, and by their content, a part of what a conversion writes.
  if (haveTemplate) RemoveStaleStagingFiles(folder, bytes);
  const int error = temp.Create(folder);
  Log(FormatText(Translate("ConvertModule", "Kopierung von Musterdatei: \"%1\" nach Tempdatei: \"%2\"."),
                 {templateFile, error == 0 ? temp.Path() : folder + TempFile::NameOf(0)}),
      kProgressStart);
  if (error != 0) {
    Log(TempFile::CreateError(folder, error), kProgressLastLine);
    return false;
  }
  if (!haveTemplate || temp.Fill(bytes) != 0) {
    Log(Translate("ConvertModule", "Die Musterdatei ist nicht vorhanden oder das Disk ist voll."),
        kProgressLastLine);
    return false;
  }
  return true;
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

bool TXMLConvertDataModule::SaveNestedTree(const std::string& target, unsigned mode,
                                           const std::string& fileName, const FileIdentity& oldFile,
                                           const FileIdentity& confirmed, FileLock& targetLock) {
  CheckInfoTable(*XMLConvertDB);
  data::Row* info = XMLConvertDB->Root().At(0);
  const int counter = XMLConvertDB->RootDef().IndexOf("MaxAutoInc");
  std::int64_t highest = std::max(info->Cell(counter).AsInt(), HighestIdOrReference(*XMLConvertDB));
  if (highest > std::numeric_limits<std::int32_t>::max())
    throw DatabaseError(Translate("ConvertModule", "Die Ids der Datenbank überschreiten 2147483647"));
  info->MutableCell(counter) = Value::Int(highest);
  std::unique_ptr<data::Tree> nested = BuildNestedTree(*XMLConvertDB);

  // The rename replaces the name itself, whatever it leads to; the new file
  // is made as a new one, whatever the name holds.
  AtomicFileWriter newFile(target, mode, AtomicFileWriter::AtLink::ReplaceName);
  data::WritePacketTo(*nested, newFile, data::PacketMode::Plain);
  // The new file stays locked until the temporary files that interrupted
  // saves of the target left beside it are gone: only the holder of the
  // target's lock may remove them.
  newFile.KeepLockedIn(targetLock);
  // A target made, or replaced by something else, since the conversion
  // began: the checks and the question of the beginning, now.
  if (!newFile.CommitAsConfirmed(confirmed, [&] {
        RefuseTheOldFile(fileName, oldFile, target);
        return ConfirmOverwrite(target, targetLock, kProgressSaved);
      }))
    return false;
  RemoveStaleTemporaryFiles(target);
  targetLock.Release();
  return true;
}

}  // namespace vel::convert
