// TProjektExportForm, "Projekt Export": the file to write, the project (a
// grid over the read view's projects, starting on the current one) and the
// options of what else goes with it. "Export" runs the export of the data
// layer (data/project_export.h) with the progress box and closes the dialog
// in every case; "Cancel" only closes. The dialog positions the read view
// when it opens and closes it when it goes.
#pragma once

#include <QDialog>

#include "data/project_export.h"
#include "shell/progress_form.h"

class QCheckBox;
class QLineEdit;
class QTableView;

namespace vel::models {
class CursorColumnModel;
}

namespace vel::shell {

class AppState;
class FileDialogs;
using models::CursorColumnModel;

class TProjektExportForm : public QDialog {
  Q_OBJECT
 public:
  TProjektExportForm(AppState& state, FileDialogs& files, QWidget* parent = nullptr);
  ~TProjektExportForm() override;

  QLineEdit* FileEdit() const { return file_; }
  QTableView* Grid() const { return grid_; }
  QCheckBox* AlleAblaeufe() const { return alleAblaeufe_; }
  QCheckBox* AlleBremsen() const { return alleBremsen_; }
  QCheckBox* AlleWagen() const { return alleWagen_; }
  QCheckBox* OhneResultaten() const { return ohneResultaten_; }
  // The file the last "Export" wrote to (ExportFile).
  const std::string& ExportFile() const { return exportFile_; }

  // "---": the file field from the save dialog.
  void BrowseClick();
  // "Export".
  void ExportClick();

 private:
  AppState& state_;
  FileDialogs& files_;
  ProgressBox progress_;
  std::string exportFile_;
  QLineEdit* file_;
  CursorColumnModel* model_;
  QTableView* grid_;
  QCheckBox* alleAblaeufe_;
  QCheckBox* alleBremsen_;
  QCheckBox* alleWagen_;
  QCheckBox* ohneResultaten_;
};

}  // namespace vel::shell
