// TMainForm, the multiple-document frame of Zirivo. It owns the application
// state (app_state.h: the selection, the paths, the settings file), the
// menus and actions that open every other window, the rules by which the
// child windows exclude each other, the database commands, the language
// switch, help, and the application-wide exception handler.
//
// The child windows of the other libraries plug in by registration; an
// action whose window is not registered stays visibly disabled:
//
//   main.RegisterChildWindow(ChildWindowKind::SimLauf, [](TMainForm& m) {
//     return new TSimLaufForm(m);   // a TChildAncestorForm, not yet shown
//   });
//
// The main window adds the window to its client area and shows it. Each kind
// has one instance at most; OpenChild brings an existing one to the front.
// "Eingabe" opens ChildWindowKind::DataEdit, "Simulationslauf" SimLauf
// (OpenSimLaufForm), "Optimierung" raises simulationCaseReloadRequested and opens Optim
// (OpenFOptim, which first closes the graph and results windows); Vysledky
// and GrPlocha open through OpenfrmVysledky / OpenGrPlocha. "Simulationslauf"
// is enabled only while no optimisation window is open and "Optimierung"
// only while no run window is open; the main window recomputes this whenever
// a child opens or closes.
//
// When the selection changes, UpdateForm(false) keeps the input editor as it
// is, calls ReloadProject() of the run window and closes every other child;
// UpdateForm(true) closes all of them.
//
// The children tell each other what changed through the main window's
// signals: the input editor raises inputDataChanged after it changed the
// input data (SimLaufDatenGeaendert), "Optimierung" raises
// simulationCaseReloadRequested (SimFallNeuLaden); the run window listens and
// reloads on its next activation.
//
// "Import Projekt" and "Export Projekt" show the import and export dialogs
// (SetProjectImport / SetProjectExport replace them): the main window saves,
// closes all children, runs the command (which shows its own modal dialog)
// and closes all children again.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

#include "platform/user_dialogs.h"
#include "shell/app_state.h"
#include "shell/child_window.h"
#include "shell/exception_handler.h"
#include "shell/file_dialogs.h"
#include "shell/shell_state.h"
#include "shell/start_dialog.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;

namespace vel::shell {

class HelpKeyFilter;
class TWindowSaver;

class TMainForm : public QMainWindow, public StartDialogHost {
  Q_OBJECT
 public:
  TMainForm(data::DataModules& modules, UserDialogs& dialogs, FileDialogs& files,
            ShellPaths paths = ShellPaths::Default(), QWidget* parent = nullptr);
  ~TMainForm() override;

  AppState& State() { return state_; }
  // The file dialogs of the program (scripted in tests).
  FileDialogs& Files() { return files_; }
  ApplicationExceptionHandler& ExceptionHandler() { return handler_; }
  QMdiArea* MdiArea() const { return mdi_; }
  TWindowSaver& WindowSaver() { return *saver_; }

  // ---- child windows ---------------------------------------------------------
  using ChildWindowFactory = std::function<TChildAncestorForm*(TMainForm& main)>;
  void RegisterChildWindow(ChildWindowKind kind, ChildWindowFactory factory);
  bool HasChildWindow(ChildWindowKind kind) const;
  using ProjectCommand = std::function<void(TMainForm& main)>;
  void SetProjectImport(ProjectCommand command);
  void SetProjectExport(ProjectCommand command);

  // The open children, the active one first (then by stacking order).
  QList<TChildAncestorForm*> Children() const;
  // Index in Children() of the child with that object name; -1 when none.
  int FindForm(const QString& name) const;
  TChildAncestorForm* Child(ChildWindowKind kind) const;
  // Shows the child of that kind, creating it when needed; null when the kind
  // is not registered.
  TChildAncestorForm* OpenChild(ChildWindowKind kind);
  void OpenSimLaufForm() override;
  void OpenFOptim();
  void OpenfrmVysledky();
  void OpenGrPlocha();
  bool GrPlochaAktiv() const { return Child(ChildWindowKind::GrPlocha) != nullptr; }
  // Closes every child, the active one last; false when one refused.
  bool CloseAllChildren();

  // ---- notifications between the children -------------------------------------
  // The input editor changed the input data.
  void NotifyInputDataChanged() { emit inputDataChanged(); }

  // ---- selection ---------------------------------------------------------------
  // Refreshes title, status bar, menus, actions and child windows.
  void UpdateForm(bool closeAll) override;
  bool OpenDatabase(const std::string& fileName, bool quiet) { return state_.OpenDatabase(fileName, quiet); }
  void SelectDatabase();
  void NewDatabase();
  void ConvertDatabase();
  // Stores the interface language for the next start; the running program
  // keeps its texts.
  void SetLanguage(const QString& code);
  // "Hilfe": the help window with the contents.
  void ShowHelpContents();
  // F1: the topic of a help context in the help window, or, while a modal
  // dialog is open, in the help window beside that dialog. Throws EHelpError
  // when the help folder is missing.
  void ShowHelpTopic(int context, QWidget* modalDialog = nullptr);

  // StartDialogHost
  bool CanOpenSimLauf() const override { return HasChildWindow(ChildWindowKind::SimLauf); }
  QWidget* HostWindow() override { return this; }

  // True after the user chose to end the program from the internal-error box.
  bool QuitRequested() const { return quitRequested_; }

  // The status bar's three panels.
  QLabel* StatusPanel(int index) const { return status_[index]; }

  // ---- actions (the later windows and tests use them) ---------------------------
  QAction* ProjektAuswahlAct;
  QAction* NeuesProjektAct;
  QAction* ProjektRenameAct;
  QAction* ProjektDeleteAct;
  QAction* ImportProjektAct;
  QAction* ExportProjektAct;
  QAction* DatenbankAuswahlAct;
  QAction* NeueDatenbankAct;
  QAction* ConvertAct;
  QAction* SetLangToDEAct;
  QAction* SetLangToENAct;
  QAction* SetLanguageToSKAct;
  QAction* EingabeAct;
  QAction* SimLaufAct;
  QAction* OptimAct;
  QAction* VersionInfoAct;
  QAction* HelpAct;
  QAction* MinimizeAllAct;
  QAction* DeletePositionsAct;
  QAction* EndeAct;
  QMenu* ProjektMenu;
  QMenu* FensterMenu;

 signals:
  // The input data changed (SimLaufDatenGeaendert): the run window reloads
  // its project on its next activation.
  void inputDataChanged();
  // An optimisation is opened (SimFallNeuLaden): the run window rebuilds its
  // experiment list on its next activation.
  void simulationCaseReloadRequested();
  // A child window was opened or closed.
  void childWindowsChanged();

 public:
  // Grows the frame within its screen so that its client area holds a child
  // of that size (a maximised frame stays); returns the client area's size
  // after the growth.
  QSize GrowToHold(QSize child);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateMenus();
  QAction* Command(const QString& text, std::function<void()> body);
  ShellInputs Inputs(bool closeAll) const;
  void UpdateWindowActions();
  void FillWindowMenu();
  void RunProjectCommand(const std::function<void()>& dialog);

  void ProjektAuswahl();
  void NeuesProjekt();
  void ProjektRename();
  void ProjektDelete();
  void MinimizeAll();

  AppState state_;
  FileDialogs& files_;
  ApplicationExceptionHandler handler_;
  ApplicationExceptionHandler* previousHandler_;
  TWindowSaver* saver_;
  HelpKeyFilter* help_;
  QMdiArea* mdi_;
  QLabel* status_[3];
  QList<QAction*> windowListActions_;
  ChildWindowFactory factories_[kChildWindowKindCount];
  ProjectCommand import_, export_;
  bool quitRequested_ = false;
  bool closing_ = false;
};

// The main window while it exists; null otherwise.
TMainForm* MainForm();

}  // namespace vel::shell
