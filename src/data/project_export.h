// The project export: writes one project of the open database into a new
// project database file made from the template of the current structure,
// with the runs, wagon types and retarder types it uses (or all of them),
// with or without its stored experiments.
//
// Every id is kept, and the new file continues the open database's id
// counter, so ids stay unique across both files. The template is read into
// memory, filled, and written once through the crash-safe writer: a failed
// export writes nothing, and the open database and its file never change.
// The export refuses to write over the open database's file or the template
// (the same file under any name), and over a database that another program
// has open (holds its lock). The new file has the open database's read and
// write permissions, narrowed by the umask. A successful export removes the
// temporary files that killed exports to the same file left beside it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/id_list.h"
#include "data/progress.h"
#include "data/views.h"
#include "platform/file_ops.h"
#include "platform/user_dialogs.h"

namespace vel::data {

// The option boxes of the export dialog.
struct ProjectExportOptions {
  bool alleAblaeufe = false;    // "Alle Abläufe ": every run, not only the used ones
  bool alleBremsen = false;     // "Alle Bremsen aus Katalog "
  bool alleWagen = false;       // "Alle Wagen aus Katalog "
  bool ohneResultaten = false;  // "Ohne Resultaten": no stored experiments
};

class TProjektExport {
 public:
  enum IdKind { kBremsTypen, kWagenTypen, kAblaeufe, kIdKindCount };

  TProjektExport(DataModules& modules, UserDialogs& dialogs, Progress& progress);
  ~TProjektExport();
  TProjektExport(const TProjektExport&) = delete;
  TProjektExport& operator=(const TProjektExport&) = delete;

  // Exports the project `projektId` of the open database, read through the
  // read view (which the export dialog has positioned), into `fileName`.
  // Ends with "Export beendet."; an empty name, a missing project, the open
  // database's file or the template as target, an unreadable template or a
  // failed write are reported and write nothing. True when the file was
  // written.
  bool ExportProjekt(const std::string& fileName, std::int32_t projektId,
                     const ProjectExportOptions& options);

 private:
  struct Rule {
    const char* column;
    TOperationMode mode;
    IdKind list;
  };
  class Session;
  struct Notice {
    DialogKind kind;
    std::string text;
  };

  // The export after its checks, while the box is shown: the box's text that
  // tells how it ended (none after a silent cancel).
  std::optional<Notice> Write(const std::string& fileName, const std::string& templateFile,
                              std::int32_t projektId, const ProjectExportOptions& options,
                              FileLock& targetLock);

  void CopyTables(const ProjectExportOptions& options);
  void CopyStep(const char* table, bool onlyListed, bool withResults, const std::vector<Rule>& rules);
  // Copies the rows of `source` (read view) into `target` (simulation view on
  // the new file), ids included.
  void CopyDataSetRecords(Cursor& target, Cursor& source, bool onlyListed, bool withResults, bool deep,
                          const TFieldsArray& rules);

  DataModules& modules_;
  UserDialogs& dialogs_;
  Progress& progress_;
  std::array<TIDList, kIdKindCount> lists_;
  std::unique_ptr<Tree> target_;  // the new file while it is filled
};

}  // namespace vel::data
