#include "data/project_export.h"

#include <sys/stat.h>

#include "data/packet.h"
#include "data/project_transfer.h"
#include "platform/errors.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "platform/translation.h"

namespace vel::data {

namespace {

// The German source texts; the box shows them translated.
constexpr const char* kTemplateMessage = VEL_TRANSLATE_NOOP(
    "ProjectTransfer",
    "Die Datenbank konnte nicht gespeichert werden. Musterdatei nicht vorhanden oder Disk voll?");
constexpr const char* kNothingMessage = VEL_TRANSLATE_NOOP("ProjectTransfer", "Nichts zu exportieren!");
constexpr const char* kDoneMessage = VEL_TRANSLATE_NOOP("ProjectTransfer", "Export beendet.");

}  // namespace

// Puts everything back on every exit: the simulation view on the open
// database with its rule on, the read view's project table unfiltered, the
// new tree gone, the lists empty, the progress box closed.
class TProjektExport::Session {
 public:
  explicit Session(TProjektExport& e) : export_(e) {}
  ~Session() {
    DataModules& m = export_.modules_;
    try {
      CancelPendingEdits(m.SimDM);
      m.DataLoadDM.ProjektCDS.SetFilter(nullptr);
      m.SimDM.SuspendNewRecordRule(false);
      m.SimDM.CloneFromMainCDS();
    } catch (...) {
      // Nothing of the open database depends on these; the next window
      // positions the views afresh.
    }
    export_.target_.reset();
    for (TIDList& list : export_.lists_) list.Done();
    export_.progress_.CloseProgress();
  }

 private:
  TProjektExport& export_;
};

TProjektExport::TProjektExport(DataModules& modules, UserDialogs& dialogs, Progress& progress)
    : modules_(modules), dialogs_(dialogs), progress_(progress) {}

TProjektExport::~TProjektExport() = default;

bool TProjektExport::ExportProjekt(const std::string& fileName, std::int32_t projektId,
                                   const ProjectExportOptions& options) {
  TVelmarotDataModule& main = modules_.VelmarotDataModule;
  if (fileName.empty() || !main.IsOpen()) {
    dialogs_.Error(Translate("ProjectTransfer", kNothingMessage));
    return false;
  }
  const std::string templateFile = main.DatDir() + "ZirivoNew" + main.FileVersion() + ".dat";
  if (SameExistingFile(fileName, main.FileName())) {
    dialogs_.Error(
        Translate("ProjectTransfer",
                  "Die geöffnete Datenbank kann nicht Ziel des Exports sein.\n\rExport unterbrochen."));
    return false;
  }
  if (SameExistingFile(fileName, templateFile)) {
    dialogs_.Error(Translate("ProjectTransfer",
                             "Die Musterdatei kann nicht Ziel des Exports sein.\n\rExport unterbrochen."));
    return false;
  }
  // A database that another program has open is not replaced under it; the
  // lock is kept until the new file has taken its place.
  FileLock targetLock;
  if (struct stat st{}; ::stat(fileName.c_str(), &st) == 0) {
    FileLock::Result lock = FileLock::Result::Unsupported;
    try {
      lock = targetLock.Acquire(fileName);
    } catch (const FileError&) {
      // No regular file: the write refuses it with its own message.
    }
    if (lock == FileLock::Result::HeldElsewhere) {
      dialogs_.Error(DatabaseInUseMessage(fileName));
      return false;
    }
  }
  progress_.ShowProgress(10, Translate("ProjectTransfer", "Projekt Export"),
                         Translate("ProjectTransfer", "Exportieren"));
  std::optional<Notice> notice;
  {
    // The views and the box are back before the user reads the outcome.
    Session session(*this);
    notice = Write(fileName, templateFile, projektId, options, targetLock);
  }
  if (notice) dialogs_.Show(notice->kind, "", notice->text, kButtonOk);
  return notice && notice->text == Translate("ProjectTransfer", kDoneMessage);
}

std::optional<TProjektExport::Notice> TProjektExport::Write(const std::string& fileName,
                                                            const std::string& templateFile,
                                                            std::int32_t projektId,
                                                            const ProjectExportOptions& options,
                                                            FileLock& targetLock) {
  if (!FileExists(templateFile))
    return Notice{DialogKind::Information, Translate("ProjectTransfer", kTemplateMessage)};
  TVelmarotDataModule& main = modules_.VelmarotDataModule;
  TSimDM& sim = modules_.SimDM;
  Cursor& projects = modules_.DataLoadDM.ProjektCDS;
  try {
    try {
      target_ = ReadProjectFile(templateFile);
    } catch (const std::exception&) {
      return Notice{DialogKind::Error, Translate("ProjectTransfer",
                                                 "Export Datenbank konnte nicht geöffnet werden."
                                                 "\n\rExport unterbrochen.")};
    }
    for (const char* table : {"Projekten", "Ablaeufe", "WagenKatalog", "BremsKatalog"})
      RequireColumnsOf(table, main.GetTree()->RootDef(), target_->RootDef());
    if (!projects.Active()) modules_.DataLoadDM.CloneFromMainCDS();
    const Value id = Value::Int(projektId);
    const int idColumn = projects.Def()->IndexOf("ID_Projekt");
    projects.SetFilter([idColumn, id](const Row& r) { return r.Cell(idColumn).Matches(id); });
    if (projects.IsEmpty()) return Notice{DialogKind::Error, Translate("ProjectTransfer", kNothingMessage)};
    sim.OpenOn(*target_);
    // The new file continues the open database's counter: ids stay unique in both.
    sim.InfoDBCDS.Edit();
    sim.InfoDBCDS.FieldByName("MaxAutoInc").SetInteger(main.AutoIncValue());
    sim.InfoDBCDS.Post();
    sim.SuspendNewRecordRule(true);
    CopyTables(options);
    sim.CloseView();
  } catch (const AbortError&) {
    return std::nullopt;
  } catch (const std::exception& e) {
    return Notice{DialogKind::Error,
                  FormatText(Translate("ProjectTransfer", "Fehler beim export.\n\r%1\n\r"), {e.what()})};
  }
  try {
    // The new file is as private as the open database.
    AtomicFileWriter file(fileName, ReadWritePermissionsOf(main.FileName()));
    WritePacketTo(*target_, file, PacketMode::Utf8);
    file.KeepLockedIn(targetLock);
    file.Commit();
    // What killed exports to this file left beside it goes, now that the
    // new file is in place and locked here.
    RemoveStaleTemporaryFiles(file.Target());
  } catch (const std::exception&) {
    return Notice{DialogKind::Information, Translate("ProjectTransfer", kTemplateMessage)};
  }
  return Notice{DialogKind::Information, Translate("ProjectTransfer", kDoneMessage)};
}

void TProjektExport::CopyTables(const ProjectExportOptions& options) {
  using M = TOperationMode;
  const bool withResults = !options.ohneResultaten;
  // The project first: it names the retarder types and runs it uses, its
  // stored experiments more runs besides their own.
  std::vector<Rule> project = {{"ID_BauartKod", M::oStore, kBremsTypen}, {"ID_Zirivo", M::oStore, kAblaeufe}};
  for (const char* column : kExperimentRunColumns) project.push_back({column, M::oStore, kAblaeufe});
  CopyStep("Projekten", false, withResults, project);
  CopyStep("Ablaeufe", !options.alleAblaeufe, withResults,
           {{"ID_WagenTyp", M::oStore, kWagenTypen}, {"ID_Zirivo", M::oCopy, kAblaeufe}});
  CopyStep("WagenKatalog", !options.alleWagen, withResults, {{"ID_WagenTyp", M::oCopy, kWagenTypen}});
  CopyStep("BremsKatalog", !options.alleBremsen, withResults, {{"ID_BauartKod", M::oCopy, kBremsTypen}});
}

void TProjektExport::CopyStep(const char* table, bool onlyListed, bool withResults,
                              const std::vector<Rule>& rules) {
  TFieldsArray fields;
  for (const Rule& r : rules) fields.Add(r.column, r.mode, lists_[r.list]);
  CopyDataSetRecords(modules_.SimDM.Component(table), modules_.DataLoadDM.Component(table), onlyListed,
                     withResults, true, fields);
}

void TProjektExport::CopyDataSetRecords(Cursor& target, Cursor& source, bool onlyListed, bool withResults,
                                        bool deep, const TFieldsArray& rules) {
  if (source.IsEmpty()) return;
  const std::vector<CopyColumn> plan = PlanCopy(source, target, rules);
  for (source.First(); !source.Eof(); source.Next()) {
    const Row& row = *source.CurrentRow();
    bool keep = true;
    for (const CopyColumn& c : plan) {
      if (c.nested || !c.rule) continue;
      std::optional<std::int32_t> id = IdValue(row.Cell(c.source));
      if (c.rule->OperationMode == TOperationMode::oStore) {
        if (id) c.rule->IDList->AddRecord(*id, *id);
      } else if (c.rule->OperationMode == TOperationMode::oCopy && onlyListed) {
        if (c.rule->IDList->GetID(id.value_or(-1)) == -1) {
          keep = false;
          break;
        }
      }
    }
    if (!keep) continue;
    target.Append();
    for (const CopyColumn& c : plan)
      if (!c.nested) target.Fields(c.target).SetValue(row.Cell(c.source));
    target.Post();
    if (!deep) continue;
    for (const CopyColumn& c : plan) {
      if (!c.nested) continue;
      const std::string& name = c.targetColumn->name;
      if (!withResults && name == "SimFallResult") continue;
      CopyDataSetRecords(DetailCursor(modules_.SimDM, target, name),
                         DetailCursor(modules_.DataLoadDM, source, name), onlyListed, withResults, deep,
                         rules);
    }
  }
}

}  // namespace vel::data
