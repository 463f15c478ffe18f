/*
 * Builds the converter's window and connects it to a convert::ConversionRunner. The convert action
 * asks an OldDatabaseChooser for a file, starting in the documents folder's Database/, and hands
 * that file to the runner. The runner reports back through UpdateProgress, ConfirmOverwrite and
 * ConversionEnded. Post and RunPosted carry those calls from the worker thread to the
 * user-interface thread through a queue guarded by a mutex. busy_ records whether this window has
 * pushed a wait cursor, and only SetBusy pushes or pops one. The constructor's build steps must
 * run in their order: the controls take the actions' texts, and the layout places the controls.
 */
#include "vmconvert/main_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCommandLinkButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "convert/convert_module.h"
#include "platform/help_catalog.h"
#include "platform/paths.h"
#include "platform/qt/help_view.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_string.h"
#include "platform/translation.h"

namespace vel::vmconvert {

namespace {

// Only marked for translation here; each use goes through tr(), so the title follows the
// translators installed at that moment.
const char* const kTitle = QT_TRANSLATE_NOOP("vel::vmconvert::TMainForm", "Velmarot Konvertierungstool");
// Shared by the command button, the progress bar and the log, so the three line up in one column.
constexpr int kControlWidth = 468;

class FileDialogChooser : public OldDatabaseChooser {
 public:
  // Gives nullopt on cancel and on an accepted dialog without a selection; otherwise the first
  // selected file, and ExistingFile mode allows only one.
  std::optional<std::string> Choose(QWidget* parent, const std::string& startFolder) override {
    QFileDialog dialog(parent);
    ConfigureOpenDialog(dialog, startFolder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
  }
};

// Hidden controls keep their place, so the log does not jump.
void KeepPlaceWhenHidden(QWidget* w) {
  QSizePolicy keepPlace = w->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  w->setSizePolicy(keepPlace);
}

}  // namespace

// The texts use TMainForm's translation context, so the dialog shares one catalog with the
// window's own tr() calls.
void ConfigureOpenDialog(QFileDialog& dialog, const std::string& startFolder) {
  dialog.setWindowTitle(QCoreApplication::translate("vel::vmconvert::TMainForm", "Öffnen"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilters(
      {QCoreApplication::translate("vel::vmconvert::TMainForm",
                                   "Velmarot Datenbank (2010) (*.accdb *.ACCDB)"),
       QCoreApplication::translate("vel::vmconvert::TMainForm", "Velmarot Datenbank (97-02) (*.mdb *.MDB)")});
  dialog.setDefaultSuffix(QStringLiteral("accdb"));
  dialog.setDirectory(Q(startFolder));
}

// Empty when no installation data folder is known, and ShowHelp then reports the missing file.
// Example: data folder "/opt/v/" gives "/opt/v/help/vmconvert/".
std::string ConverterHelpRoot() {
  const std::string data = InstallationDataDir();
  return data.empty() ? std::string() : data + "help/vmconvert/";
}

// Members initialise in their order in the header, not the order written here. fAppDataPath comes
// before the two paths built from it. ownChooser_ comes before chooser_, which falls back to it.
// runner_ comes last, so the mutex and queue it posts to already exist.
TMainForm::TMainForm(UserDialogs& dialogs, OldDatabaseChooser* chooser, std::chrono::milliseconds pause,
                     QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      fAppDataPath(VelmarotDocumentsDir()),
      fDataPath(fAppDataPath + "Dat/"),
      fDBPath(fAppDataPath + "Database/"),
      dialogs_(dialogs),
      ownChooser_(chooser ? nullptr : std::make_unique<FileDialogChooser>()),
      chooser_(chooser ? chooser : ownChooser_.get()),
      runner_(fDataPath, *this, *this, pause) {
  setWindowTitle(tr(kTitle));
  BuildActions();
  BuildControls();
  LayOut();
  SizeAndCentre();
  // The command has focus and is the default button, so Enter starts a conversion at once.
  Button1->setFocus();
}

void TMainForm::BuildActions() {
  ConvertAct = new QAction(tr("Velmarot Datenbank konvertieren"), this);
  connect(ConvertAct, &QAction::triggered, this, [this] { ConvertActExecute(); });
  CloseAct = new QAction(tr("Beenden"), this);
  connect(CloseAct, &QAction::triggered, this, &QWidget::close);
}

void TMainForm::BuildControls() {
  Button1 = new QCommandLinkButton(ConvertAct->text(),
                                   tr("Klicken Sie hier, um eine Velmarot Datenbank (MS Access-Datei) "
                                      "auszuwählen. Diese Datenbank wird dann automatisch ins neue "
                                      "Velmarot XML-Datenformat (* .vlr, benutzt von Velmarot 1.6 und und "
                                      "höher) umgewandelt."),
                                   this);
  Button1->setFixedSize(kControlWidth, 89);
  Button1->setDefault(true);
  // The button only forwards to the action, and the next line copies the action's enabled state to
  // it, so disabling ConvertAct also disables Button1.
  connect(Button1, &QAbstractButton::clicked, ConvertAct, &QAction::trigger);
  connect(ConvertAct, &QAction::changed, Button1, [this] { Button1->setEnabled(ConvertAct->isEnabled()); });

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setFixedSize(kControlWidth, 17);
  // The bar ends at kProgressSaved, which is 30 in the tests.
  ProgressBar1->setRange(0, convert::kProgressSaved);
  ProgressBar1->setTextVisible(false);
  // Bar and log stay hidden until the first progress line, which UpdateProgress shows.
  ProgressBar1->hide();
  KeepPlaceWhenHidden(ProgressBar1);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setFixedSize(kControlWidth, 75);
  Memo1->setReadOnly(true);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->hide();
  KeepPlaceWhenHidden(Memo1);

  Done = new QPushButton(CloseAct->text(), this);
  connect(Done, &QPushButton::clicked, CloseAct, &QAction::trigger);
}

void TMainForm::LayOut() {
  auto* bottom = new QWidget(this);
  bottom->setFixedHeight(59);
  auto* bottomLayout = new QHBoxLayout(bottom);
  bottomLayout->addStretch();
  bottomLayout->addWidget(Done);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* content = new QVBoxLayout;
  content->setContentsMargins(23, 16, 23, 8);
  content->setSpacing(8);
  content->addWidget(Button1);
  content->addWidget(ProgressBar1);
  content->addWidget(Memo1);
  // The stretch takes extra height when the window grows, so the controls stay at the top and the
  // Done bar stays at the bottom.
  content->addStretch();
  layout->addLayout(content, 1);
  layout->addWidget(bottom);
}

void TMainForm::SizeAndCentre() {
  resize(514, 300);
  // The window's outer minimum is 530 x 312; the frame takes about 16 x 39.
  setMinimumSize(514, 273);
  // Without a primary screen the window keeps the place Qt gives it.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect desktop = screen->availableGeometry();
    move(desktop.center() - QPoint(width() / 2, height() / 2));
  }
}

TMainForm::~TMainForm() {
  // The worker must end before the window does: it hands its changes to it.
  runner_.Shutdown();
  // A conversion cut short leaves the wait cursor pushed; this pops it, so none is left after the
  // window is gone.
  SetBusy(false);
}

void TMainForm::ConvertActExecute() {
  // The log is cleared even when the dialog is then cancelled.
  Memo1->clear();
  std::optional<std::string> file = chooser_->Choose(this, fDBPath);
  if (!file) return;
  // Disabled before Start, so a second click cannot start another run. If Start refuses, the
  // command comes back only when no conversion is running.
  ConvertAct->setEnabled(false);
  if (!runner_.Start(*file)) ConvertAct->setEnabled(!runner_.Running());
}

void TMainForm::UpdateProgress(const std::string& text, int value) {
  // kProgressLastLine marks the last line of a run. It is logged but never set on the bar, and the
  // cursor and bar are put away. Any other value is a bar position and keeps the window busy.
  if (value == convert::kProgressLastLine) {
    Memo1->appendPlainText(Q(NormalizeLineBreaks(text)));
    SetBusy(false);
    ProgressBar1->hide();
    // Hidden controls keep their place, so the log does not jump.
    QSizePolicy keepPlace = ProgressBar1->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    ProgressBar1->setSizePolicy(keepPlace);
    return;
  }
  // SetBusy ignores repeats, so later lines push no further cursor.
  SetBusy(true);
  Memo1->show();
  Memo1->appendPlainText(Q(NormalizeLineBreaks(text)));
  ProgressBar1->show();
  ProgressBar1->setValue(value);
}

DialogButton TMainForm::ConfirmOverwrite(const std::string& text) {
  // The question gets the normal cursor; the hourglass returns afterwards.
  const bool wasBusy = busy_;
  SetBusy(false);
  // The answer goes back to the runner unchanged; only Yes and No are offered.
  DialogButton answer =
      dialogs_.Show(DialogKind::Confirmation, tr(kTitle).toStdString(), text, kButtonYes | kButtonNo);
  SetBusy(wasBusy);
  return answer;
}

void TMainForm::ConversionEnded(int result) {
  // Enabling the action enables Button1 through its changed signal. The signal is emitted last, so
  // listeners see the window already idle.
  ConvertAct->setEnabled(true);
  SetBusy(false);
  emit conversionEnded(result);
}

void TMainForm::Post(std::function<void()> task) {
  {
    const std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(task));
  }
  // The task is queued before the wake-up, so RunPosted finds it. The queued call runs RunPosted
  // later on the window's thread, whichever thread calls Post. The call is made by name, which
  // needs Q_INVOKABLE on RunPosted.
  QMetaObject::invokeMethod(this, "RunPosted", Qt::QueuedConnection);
}

void TMainForm::RunPosted() {
  std::function<void()> task;
  {
    const std::lock_guard<std::mutex> lock(postedMutex_);
    if (posted_.empty()) return;
    task = std::move(posted_.front());
    posted_.pop_front();
  }
  // The task runs after the lock is released, so a task that posts again does not block on the
  // non-recursive mutex, and the worker is not held up.
  task();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // Closing now would destroy the window and stop the run part-way. Once ConversionEnded has run,
  // Running is false and closing is accepted.
  if (runner_.Running()) {
    dialogs_.Show(
        DialogKind::Information, tr(kTitle).toStdString(),
        tr("Eine Konvertierung wird gerade durchgeführt.\n\rBitte warten Sie bis diese vollendet ist.")
            .toStdString(),
        kButtonOk);
    event->ignore();
    return;
  }
  event->accept();
}

void TMainForm::keyPressEvent(QKeyEvent* event) {
  // The button and the log leave F1 to the window.
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    ShowHelp();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TMainForm::ShowHelp() {
  const std::string root = ConverterHelpRoot();
  // An empty result means no folder exists for this language or its fallback; in the tests "sk"
  // falls back to "en".
  const std::string folder =
      root.empty() ? std::string() : HelpLanguageFolder(root, helpLanguage_.toStdString());
  if (folder.empty()) {
    // Names the expected contents file. Example: root "/d/help/vmconvert/" with "en" gives
    // "/d/help/vmconvert/en/index.html"; with an empty root the path starts at the language.
    dialogs_.Error(FormatText(Translate("Help", "Die Hilfedatei %1 wurde nicht gefunden."),
                              {root + helpLanguage_.toStdString() + "/" + kHelpContentsFile}));
    return;
  }
  ShowHelpBeside(this, folder, kHelpConverter);
}

void TMainForm::SetBusy(bool busy) {
  // Qt's override cursor is a stack, so each push needs its own restore. Returning when nothing
  // changes keeps at most one cursor pushed by this window.
  if (busy == busy_) return;
  busy_ = busy;
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

}  // namespace vel::vmconvert
