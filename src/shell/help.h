// Help: the HTML topics of the help folder (platform/help_catalog.h), shown
// in the program's own help window (help_window.h), so no web browser is
// needed. The help folder is "help/" in the installation data folder
// (InstallationDataDir()), with one folder per language; the program shows
// the language it started in, the English help when that language has none.
// The table of contents is "index.html"; the topic of a help context n is
// "<n>.html" when present, else the contents. A missing help folder raises
// EHelpError, which the application-wide handler shows as "Velmarot Fehler".
//
// Windows carry their help context as the dynamic property "helpContext"
// (SetHelpContext); F1 opens the topic of the active window: a modal dialog's
// own context (the focused part's, when it names one), else the active child
// window's (again its focused part first), else the main window's 1000.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <stdexcept>
#include <string>

class QWidget;

namespace vel::shell {

class EHelpError : public std::runtime_error {
 public:
  explicit EHelpError(const std::string& message) : std::runtime_error(message) {}
};

// Help contexts of the windows.
inline constexpr int kHelpMainWindow = 1000;
inline constexpr int kHelpStartDialog = 3000;
inline constexpr int kHelpProjektAuswahl = 3110;
inline constexpr int kHelpProjektNeues = 3120;
inline constexpr int kHelpProjektImport = 3130;
inline constexpr int kHelpProjektExport = 3140;
inline constexpr int kHelpProjektDelete = 3150;
inline constexpr int kHelpProjektRename = 3160;
inline constexpr int kHelpDataEdit = 3200;
// The input editor's pages: 4001 "Wagen Katalog" to 4012 "Simulationsfall"
// (the editor's page table names each).
inline constexpr int kHelpDataEditFirstPage = 4001;
inline constexpr int kHelpDataEditLastPage = 4012;
inline constexpr int kHelpSimLauf = 7000;
inline constexpr int kHelpVysledky = 8000;
inline constexpr int kHelpVysledkyGrid = 8006;   // the results window's table of steps, events and records
inline constexpr int kHelpVysledkyCode8 = 8007;  // its view of a type-8 retarder
inline constexpr int kHelpReportSelection = 8008;
inline constexpr int kHelpResultExport = 8009;
inline constexpr int kHelpReportPreview = 8010;  // the report's preview window
inline constexpr int kHelpGrPlocha = 9000;
inline constexpr int kHelpGraphSettings = 9006;
inline constexpr int kHelpOptim = 10000;
inline constexpr int kHelpOptimExperiments = 10002;  // the optimisation window's stored experiments
inline constexpr int kHelpOptimSequence = 10003;     // its sequence table and time reserves
inline constexpr int kHelpOptimEinfadeln = 10004;    // its search of an exit speed or basic resistance

// Every help context of the program, in the order of the contents.
inline constexpr int kHelpContexts[] = {
    kHelpMainWindow, kHelpStartDialog, kHelpProjektAuswahl, kHelpProjektNeues, kHelpProjektRename,
    kHelpProjektDelete, kHelpProjektImport, kHelpProjektExport, kHelpDataEdit, 4012, 4011, 4010, 4003, 4008,
    4004, 4005, 4006, 4007, 4009, 4002, 4001, kHelpSimLauf, kHelpVysledky, kHelpVysledkyGrid,
    kHelpVysledkyCode8, kHelpReportSelection, kHelpResultExport, kHelpReportPreview, kHelpGrPlocha,
    kHelpGraphSettings, kHelpOptim, kHelpOptimExperiments, kHelpOptimSequence, kHelpOptimEinfadeln};

void SetHelpContext(QWidget* widget, int context);
// The context of the widget or its nearest parent that has one; 0 when none.
int HelpContextOf(const QWidget* widget);

// The help folder of the installation: InstallationDataDir() + "help/"
// (empty when there is no installation data folder).
std::string HelpRootDir();
// The Qt language ("de", "en", "sk") of the interface language this program
// was started in (the switch takes effect at the next start).
QString StartLanguage();

// The language folder that shows the help in `language` (HelpLanguageFolder);
// throws EHelpError "Die Hilfedatei <root><language>/index.html wurde nicht
// gefunden." when there is none.
std::string HelpFolderFor(const std::string& root, const QString& language);

// Answers F1 anywhere in the program with the topic of the active window:
// calls `show` with the context and the modal dialog that is open (null when
// none). Installed on the application by the main window.
class HelpKeyFilter : public QObject {
  Q_OBJECT
 public:
  using ShowTopic = std::function<void(int context, QWidget* modalDialog)>;
  HelpKeyFilter(QWidget* mainWindow, ShowTopic show, QObject* parent = nullptr);
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The context F1 opens now.
  int ActiveContext() const;

 private:
  QWidget* mainWindow_;
  ShowTopic show_;
};

}  // namespace vel::shell
