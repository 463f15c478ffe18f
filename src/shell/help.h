// Help: the HTML help folder "Help/" beside the executable, opened in the
// desktop's browser. The table of contents is "Help/index.html"; the topic of
// a help context n is "Help/<n>.html" when present, else the contents.
// A missing help folder raises EHelpError, which the application-wide handler
// shows as "Velmarot Fehler".
//
// Windows carry their help context as the dynamic property "helpContext"
// (SetHelpContext); F1 opens the topic of the active window: a modal dialog's
// own context, else the active child window's, else the main window's 1000.
#pragma once

#include <QObject>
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
inline constexpr int kHelpSimLauf = 7000;
inline constexpr int kHelpVysledky = 8000;
inline constexpr int kHelpGrPlocha = 9000;
inline constexpr int kHelpOptim = 10000;

void SetHelpContext(QWidget* widget, int context);
// The context of the widget or its nearest parent that has one; 0 when none.
int HelpContextOf(const QWidget* widget);

// The file that shows a context (0: the table of contents); throws EHelpError
// when the help folder or the file is missing.
std::string HelpFileFor(const std::string& exeDir, int context);

// Opens the topic in the desktop's browser; throws EHelpError when it cannot.
void ShowHelp(const std::string& exeDir, int context);

// Answers F1 anywhere in the program with the topic of the active window.
// Installed on the application by the main window.
class HelpKeyFilter : public QObject {
  Q_OBJECT
 public:
  HelpKeyFilter(std::string exeDir, QWidget* mainWindow, QObject* parent = nullptr);
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The context F1 opens now.
  int ActiveContext() const;

 private:
  std::string exeDir_;
  QWidget* mainWindow_;
};

}  // namespace vel::shell
