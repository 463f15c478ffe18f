// The window of VMConvert: one command that converts an old project database
// (".accdb", ".mdb") into a project database file ".vlr" beside it, with the
// conversion's log and progress bar.
//
// The conversion runs on a worker thread (convert/conversion_runner.h); the
// window receives its log lines and its overwrite question on the
// user-interface thread. While a conversion runs the command is disabled and
// the window refuses to close; destroying the window stops the conversion
// (the old file and an existing target stay as they were).
//
// F1 shows the converter's help in the help viewer of Zirivo, in a window
// of its own beside the converter's: its topics are the installation data
// folder's "help/vmconvert/<language>/", German and English, the other
// languages shown in English (HelpLanguageFolder).
#pragma once

#include <QString>
#include <QWidget>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "convert/conversion_runner.h"
#include "platform/user_dialogs.h"

class QAction;
class QCommandLinkButton;
class QFileDialog;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace vel::vmconvert {

// The open dialog of an old database: the chosen file, or nothing when cancelled.
class OldDatabaseChooser {
 public:
  virtual ~OldDatabaseChooser() = default;
  virtual std::optional<std::string> Choose(QWidget* parent, const std::string& startFolder) = 0;
};

// Sets up a file dialog as the converter's open dialog: existing files only,
// the two kinds of old databases (patterns in both cases, the file system
// tells them apart), default extension "accdb", starting in `startFolder`.
void ConfigureOpenDialog(QFileDialog& dialog, const std::string& startFolder);

// The converter's help: the root of its language folders, and the topic of
// its window.
std::string ConverterHelpRoot();
inline constexpr int kHelpConverter = 1000;

class TMainForm : public QWidget, private convert::ConvertWindow, private convert::UiThreadQueue {
  Q_OBJECT
 public:
  // `chooser` nullptr: the platform's file dialog. `pause`: the table
  // copier's wait after each table.
  TMainForm(UserDialogs& dialogs, OldDatabaseChooser* chooser = nullptr,
            std::chrono::milliseconds pause = std::chrono::milliseconds(1000), QWidget* parent = nullptr);
  ~TMainForm() override;

  // Clears the log, asks for an old database and starts converting it.
  void ConvertActExecute();
  // The help's language ("de", "en", "sk"; German until set).
  void SetHelpLanguage(const QString& language) { helpLanguage_ = language; }
  // Shows the topic of the window (F1); without a help folder an error box
  // "Die Hilfedatei <root><language>/index.html wurde nicht gefunden.".
  void ShowHelp();
  bool Running() const { return runner_.Running(); }

  // The folders: the documents folder's "Velmarot/", its "Dat/" (the
  // template) and its "Database/" (where the open dialog starts).
  const std::string fAppDataPath;
  const std::string fDataPath;
  const std::string fDBPath;

  QAction* ConvertAct;
  QAction* CloseAct;
  QCommandLinkButton* Button1;
  QProgressBar* ProgressBar1;
  QPlainTextEdit* Memo1;
  QPushButton* Done;

 signals:
  // A conversion has returned (kConvertOk, kConvertFailed, kConvertDeclined).
  void conversionEnded(int result);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // convert::ConvertWindow
  void UpdateProgress(const std::string& text, int value) override;
  DialogButton ConfirmOverwrite(const std::string& text) override;
  void ConversionEnded(int result) override;
  // convert::UiThreadQueue: the tasks pass through posted_ under a mutex of
  // ours, Qt's event only wakes this thread (Qt's own locks are invisible to
  // the thread sanitizer, which so sees every hand-over).
  void Post(std::function<void()> task) override;
  Q_INVOKABLE void RunPosted();

  void SetBusy(bool busy);
  // The steps of the constructor: actions, controls, their layout, the first size and place.
  void BuildActions();
  void BuildControls();
  void LayOut();
  void SizeAndCentre();

  UserDialogs& dialogs_;
  std::unique_ptr<OldDatabaseChooser> ownChooser_;
  OldDatabaseChooser* chooser_;
  bool busy_ = false;
  std::mutex postedMutex_;
  std::deque<std::function<void()>> posted_;  // oldest first
  QString helpLanguage_ = QStringLiteral("de");
  convert::ConversionRunner runner_;
};

}  // namespace vel::vmconvert
