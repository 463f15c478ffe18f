// TProjektImportForm, "Import Projekt": the file to import from and the
// project to import into (a new one with a name of at most 12 characters, or
// an existing one of the open database). "Import" runs the import of the data
// layer (data/project_import.h) with the progress box, makes the project
// current, and closes the dialog in every case; "Cancel" only closes.
#pragma once

#include <QDialog>

#include "data/project_import.h"
#include "shell/progress_form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vel::shell {

class AppState;
class FileDialogs;

class TProjektImportForm : public QDialog {
  Q_OBJECT
 public:
  TProjektImportForm(AppState& state, FileDialogs& files, QWidget* parent = nullptr);

  QLineEdit* FileEdit() const { return file_; }
  QLineEdit* NameEdit() const { return name_; }
  QRadioButton* NewProjectChoice() const { return newProject_; }
  QRadioButton* ExistingProjectChoice() const { return existingProject_; }
  QComboBox* ProjectList() const { return projects_; }

  // "...": the file field from the open dialog.
  void BrowseClick();
  // "Import".
  void ImportClick();

 private:
  void UpdateChoice();

  AppState& state_;
  FileDialogs& files_;
  ProgressBox progress_;
  QLineEdit* file_;
  QRadioButton* newProject_;
  QRadioButton* existingProject_;
  QLineEdit* name_;
  QComboBox* projects_;
};

}  // namespace vel::shell
