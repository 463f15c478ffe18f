// What the main window shows for a given selection, computed without any
// widget: the title, the two status texts, which menu items and actions are
// enabled, and what becomes of each open child window when the selection has
// changed. The main window applies the result; tests check it as a table.
//
// Also the small rules of presentation that several windows share: the
// shortened database path of the title and the scale factors of window sizes.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace vel::shell {

// The child windows of the main frame; one instance of each at most.
enum class ChildWindowKind { DataEdit, SimLauf, Optim, Vysledky, GrPlocha, ReportPreview, Help };
inline constexpr int kChildWindowKindCount = 7;

// The object name a child window carries (what FindForm looks for) and its
// class name (the key of its stored placement).
struct ChildWindowNames {
  const char* component;
  const char* className;
};
ChildWindowNames NamesOf(ChildWindowKind kind);

// What happens to an open child window when the selection changes.
enum class ChildFate {
  Keep,    // stays as it is (the input editor)
  Reload,  // stays and reloads its project (the run window)
  Close,
};

struct ShellInputs {
  bool databaseOpen = false;
  std::string dbFile;         // AktualDBFile
  std::string dbDisplayName;  // AktualDBDisplayName
  std::int32_t projektId = -1;
  std::string projektName;
  bool closeAll = false;  // paCloseAll of UpdateForm
  // The open child windows, in the order the main window visits them.
  std::vector<ChildWindowKind> children;
  // Which child windows and project transfers exist in this program; an
  // action whose window is not available stays disabled.
  bool available[kChildWindowKindCount] = {};
  bool importAvailable = false;
  bool exportAvailable = false;

  bool Available(ChildWindowKind kind) const { return available[static_cast<int>(kind)]; }
  void SetAvailable(ChildWindowKind kind, bool on = true) { available[static_cast<int>(kind)] = on; }
};

struct ShellView {
  QString title;
  QString status1, status2;
  bool projektAuswahl = false, neuesProjekt = false, projektRename = false, projektDelete = false;
  bool importProjekt = false, exportProjekt = false;
  bool eingabe = false, simLauf = false, optim = false;
  std::vector<ChildFate> fates;  // one per ShellInputs::children, same order
};

// The state after UpdateForm(closeAll) for the inputs. The run window and the
// optimisation window exclude each other: "Simulationslauf" is enabled only
// while no optimisation window remains open, "Optimierung" only while no run
// window remains open.
ShellView ComputeShellView(const ShellInputs& in);

// Enabled states of the three window actions for the child windows that are
// open now (used whenever a child window opens or closes).
struct WindowActions {
  bool eingabe = false, simLauf = false, optim = false;
};
WindowActions ComputeWindowActions(const ShellInputs& in);

// The database path shortened for the title (AktualDBDisplayName): a path of
// at least 70 characters is cut to its last 70, and when these contain a
// folder separator the text becomes "..." followed by the part from the first
// separator on. A path of exactly 70 characters whose first separator is its
// first character loses nothing, so it is shown whole.
QString ShortenDisplayName(const QString& path);
std::string ShortenDisplayName(const std::string& path);

// A window size factor: (divisions x screenScale rounded) / divisions; the main
// window uses sixteenths, the dialogs thirteenths.
double ScaleFactor(int divisions, double screenScale);
// length x factor rounded to the nearest integer, halves to even.
int ScaledLength(int length, double factor);

}  // namespace vel::shell
