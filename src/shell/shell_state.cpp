/*
 * Derives the main window's title, status texts, enabled menu items and the fate of each open
 * child window from a plain ShellInputs value, without touching any widget. ComputeShellView first
 * decides each child's fate. It then hands those fates to ActionsFor, so the run and optimisation
 * actions are judged by which windows will still be open afterwards. ComputeWindowActions applies
 * the same rule with every open window kept. ShortenDisplayName, ScaleFactor and ScaledLength are
 * standalone presentation helpers.
 */
#include "shell/shell_state.h"

#include <QCoreApplication>

#include "platform/checked.h"
#include "platform/shown_text.h"

namespace vel::shell {

namespace {

// Returns the text after the last '/'. A path without any '/' is returned whole, and a path ending
// in '/' gives an empty name.
QString FileNameOf(const QString& path) {
  int slash = path.lastIndexOf('/');
  return slash < 0 ? path : path.mid(slash + 1);
}

// True when a window of this kind is open and its fate is not Close. fates is indexed in step with
// in.children, so it must hold one entry per child.
bool Remains(const ShellInputs& in, const std::vector<ChildFate>& fates, ChildWindowKind kind) {
  for (std::size_t i = 0; i < in.children.size(); ++i)
    if (in.children[i] == kind && fates[i] != ChildFate::Close) return true;
  return false;
}

WindowActions ActionsFor(const ShellInputs& in, const std::vector<ChildFate>& fates) {
  WindowActions a;
  a.eingabe = in.Available(ChildWindowKind::DataEdit);
  // The run and optimisation actions block each other: each needs its own window available and no
  // rival window left open once the fates apply.
  a.simLauf = in.Available(ChildWindowKind::SimLauf) && !Remains(in, fates, ChildWindowKind::Optim);
  a.optim = in.Available(ChildWindowKind::Optim) && !Remains(in, fates, ChildWindowKind::SimLauf);
  return a;
}

}  // namespace

ChildWindowNames NamesOf(ChildWindowKind kind) {
  switch (kind) {
    case ChildWindowKind::DataEdit:
      return {"DataEditForm", "TDataEditForm"};
    case ChildWindowKind::SimLauf:
      return {"SimLaufForm", "TSimLaufForm"};
    case ChildWindowKind::Optim:
      return {"FOptim", "TFOptim"};
    case ChildWindowKind::Vysledky:
      return {"frmVysledky", "TfrmVysledky"};
    case ChildWindowKind::GrPlocha:
      return {"GrPlocha", "TGrPlocha"};
    case ChildWindowKind::ReportPreview:
      return {"RepPreview", "TRepPreviewForm"};
    case ChildWindowKind::Help:
      return {"HelpForm", "THelpForm"};
  }
  // Reached only for a value outside the enumerators; the caller then gets two empty names.
  return {"", ""};
}

ShellView ComputeShellView(const ShellInputs& in) {
  ShellView v;
  // Every child starts as Keep, so with no database open nothing is closed and every flag stays
  // false.
  v.fates.assign(in.children.size(), ChildFate::Keep);
  if (!in.databaseOpen) {
    v.title = QStringLiteral("Velmarot");
    return v;
  }
  v.projektAuswahl = v.neuesProjekt = v.projektRename = v.projektDelete = true;
  v.importProjekt = in.importAvailable;
  v.exportProjekt = in.exportAvailable;
  const QString file = QString::fromStdString(in.dbFile);
  // -1 means no project is selected. The project items are on, the title shows the full dbFile
  // rather than the display name, and status2 stays empty. Every child window is closed, so the
  // three window actions stay off.
  if (in.projektId == -1) {
    v.title = QCoreApplication::translate("TMainForm", "Velmarot - DATENBANK: %1").arg(file);
    v.status1 = QCoreApplication::translate("TMainForm", "Datenbank: %1").arg(FileNameOf(file));
    v.fates.assign(in.children.size(), ChildFate::Close);
    return v;
  }
  for (std::size_t i = 0; i < in.children.size(); ++i) {
    if (in.closeAll) {
      v.fates[i] = ChildFate::Close;
    } else {
      switch (in.children[i]) {
        case ChildWindowKind::DataEdit:
        case ChildWindowKind::Help:  // the help explains any selection
          v.fates[i] = ChildFate::Keep;
          break;
        // The run window survives a change of project and only reloads, so it keeps blocking the
        // optimisation action. The optimisation window and every other kind fall to the default
        // and close.
        case ChildWindowKind::SimLauf:
          v.fates[i] = ChildFate::Reload;
          break;
        default:
          v.fates[i] = ChildFate::Close;
          break;
      }
    }
  }
  // The fates are settled before the actions, so a closing optimisation window no longer blocks
  // the run action. For example, children {Optim} gives simLauf enabled.
  WindowActions a = ActionsFor(in, v.fates);
  v.eingabe = a.eingabe;
  v.simLauf = a.simLauf;
  v.optim = a.optim;
  const QString display = QString::fromStdString(in.dbDisplayName);
  // ShownText bounds the name; the tests expect a 10 MB name to come out as 254 characters plus an
  // ellipsis.
  const QString project = QString::fromStdString(ShownText(in.projektName));
  v.title = QCoreApplication::translate("TMainForm", "Velmarot - DATENBANK: %1 - PROJEKT: %2")
                .arg(display, project);
  v.status1 = QCoreApplication::translate("TMainForm", "Datenbank: %1").arg(FileNameOf(display));
  v.status2 = QCoreApplication::translate("TMainForm", "Projekt: %1").arg(project);
  return v;
}

WindowActions ComputeWindowActions(const ShellInputs& in) {
  // Without a database or a project all three actions are off, as in ComputeShellView.
  if (!in.databaseOpen || in.projektId == -1) return {};
  return ActionsFor(in, std::vector<ChildFate>(in.children.size(), ChildFate::Keep));
}

QString ShortenDisplayName(const QString& path) {
  constexpr int kKept = 70;
  // Paths under 70 characters come back unchanged; from 70 on only the last 70 are kept. An
  // 80-character path loses ten characters, and its tail is cut again at its first '/', behind
  // "...".
  if (path.size() < kKept) return path;
  const QString tail = path.right(kKept);
  const int sep = tail.indexOf('/');
  if (sep < 0) return tail;
  // A 70-character path starting with '/' keeps every character, so no "..." is added. A longer
  // path whose tail happens to start with '/' still gets "..." because characters were dropped.
  if (sep == 0 && tail.size() == path.size()) return path;  // nothing was cut off
  return QStringLiteral("...") + tail.mid(sep);
}

std::string ShortenDisplayName(const std::string& path) {
  return ShortenDisplayName(QString::fromStdString(path)).toStdString();
}

// For 13 divisions at 1.25, 16.25 rounds to 16, giving 16/13. divisions must not be zero.
double ScaleFactor(int divisions, double screenScale) {
  return static_cast<double>(RoundHalfEven(divisions * screenScale)) / divisions;
}

// For example, 37.5 rounds to 38 and 52.5 to 52, each time to the even neighbour.
int ScaledLength(int length, double factor) { return RoundHalfEven(length * factor); }

}  // namespace vel::shell
