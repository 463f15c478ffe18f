// TSplashForm, the start dialog. Its creation opens the last database (or
// asks for one with the open dialog), preselects the remembered project and
// simulation case (start_selection.h) and offers to go straight to the
// simulation run: "Ja" opens the run window on the chosen case, "Nein" only
// closes. The program shows it modally only when a database is then open.
//
// A large database takes a while to read, while the dialog needs only its
// project list: when the remembered database is to be opened and that list
// can be read ahead (data/project_list_probe.h), the dialog shows it before
// the database is read, modal and with "Ja" disabled; user input waits until
// the database is read, and the lists are then filled again from the opened
// database as without the preview. When the open fails, the dialog hides
// again and the failure is reported as ever.
#pragma once

#include <QDialog>
#include <vector>

#include "shell/start_selection.h"
#include "shell/version_info.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace vel::shell {

class AppState;
class FileDialogs;
class VersionPanel;

// What the start dialog needs from the main window.
class StartDialogHost {
 public:
  virtual ~StartDialogHost() = default;
  virtual void UpdateForm(bool closeAll) = 0;
  virtual void OpenSimLaufForm() = 0;
  // Whether this program has a run window at all.
  virtual bool CanOpenSimLauf() const = 0;
  virtual QWidget* HostWindow() = 0;
};

class TSplashForm : public QDialog {
  Q_OBJECT
 public:
  TSplashForm(AppState& state, StartDialogHost& host, FileDialogs& files,
              const AppVersionInfo& info = CurrentAppVersionInfo());

  QComboBox* ProjectList() const { return projects_; }
  QComboBox* CaseList() const { return cases_; }
  QPushButton* JaButton() const { return ja_; }
  QPushButton* NeinButton() const { return nein_; }
  VersionPanel* Panel() const { return panel_; }
  const StartSelection& Preselection() const { return preselection_; }

  // The events of the lists (a chosen index, -1 for none) and the buttons.
  void ProjectChosen(int index);
  void CaseChosen(int index);
  void JaClick();
  void NeinClick();
  void reject() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void ShowListsBeforeLoading();
  void OpenStartDatabase();
  void Preselect();
  void FillLists();
  void FillCases(int projectIndex);
  void UpdateJa();

  AppState& state_;
  StartDialogHost& host_;
  FileDialogs& files_;
  VersionPanel* panel_;
  QComboBox* projects_;
  QComboBox* cases_;
  QPushButton* ja_;
  QPushButton* nein_;
  std::vector<StartProject> projectRows_;
  StartSelection preselection_;
  bool closed_ = false;
};

}  // namespace vel::shell
