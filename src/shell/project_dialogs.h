// The four modal dialogs of the "Projekt" menu: select, create, rename and
// delete a project of the open database. They work on the main module's
// project table (ProjektCDS) and on the application-wide selection of
// AppState; when one ends, the project table stands on the current project
// (the views that windows open afterwards take their project from it).
//
// Each is created by its menu command, shown with exec() and destroyed
// afterwards. The commands of the buttons are public so that tests can drive
// them.
#pragma once

#include <QDialog>

#include "data/cursor.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace vel::models {
class CursorColumnModel;
}

namespace vel::shell {

class AppState;
using models::CursorColumnModel;

// "Projekt Auswahl": a grid of the projects by name over a second cursor on
// the project table, starting on the current project; "OK" makes the chosen
// project current (its simulation case -1), "Cancel" changes nothing.
class TProjektAuswahlForm : public QDialog {
  Q_OBJECT
 public:
  explicit TProjektAuswahlForm(AppState& state, QWidget* parent = nullptr);
  ~TProjektAuswahlForm() override;

  QTableView* Grid() const { return grid_; }
  data::Cursor& Rows() { return rows_; }
  void OkClick();

 private:
  AppState& state_;
  data::Cursor rows_{"ProjektAuswahlCDS"};
  CursorColumnModel* model_;
  QTableView* grid_;
};

// "Neues Projekt": a name of at most 12 characters; "OK" appends the project
// with the next id of the file, saves the database and makes it current.
class TProjektNeuesForm : public QDialog {
  Q_OBJECT
 public:
  explicit TProjektNeuesForm(AppState& state, QWidget* parent = nullptr);

  QLineEdit* NameEdit() const { return name_; }
  void OkClick();

 private:
  AppState& state_;
  QLineEdit* name_;
};

// "Projekt Name ändern": renames the current project; closes after "OK" in
// every case (with an error box when there is no current project or no name).
class TProjektRenameForm : public QDialog {
  Q_OBJECT
 public:
  explicit TProjektRenameForm(AppState& state, QWidget* parent = nullptr);

  QLineEdit* NameEdit() const { return name_; }
  QLabel* OldNameLabel() const { return oldName_; }
  void OkClick();

 private:
  AppState& state_;
  QLabel* oldName_;
  QLineEdit* name_;
};

// "Projekt löschen": a grid directly on the project table; "Delete" (enabled
// while the table has rows) asks, then deletes the project with every row
// nested under it. Deleting the current project clears the selection. The
// dialog stays open for further deletions; when it closes, the table is put
// back on the current project.
class TProjektDeleteForm : public QDialog {
  Q_OBJECT
 public:
  explicit TProjektDeleteForm(AppState& state, QWidget* parent = nullptr);
  ~TProjektDeleteForm() override;

  QTableView* Grid() const { return grid_; }
  QPushButton* DeleteButton() const { return delete_; }
  void DeleteClick();
  void done(int result) override;

 private:
  void UpdateButtons();

  AppState& state_;
  CursorColumnModel* model_;
  QTableView* grid_;
  QPushButton* delete_;
};

}  // namespace vel::shell
