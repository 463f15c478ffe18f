/*
 * Qt tests for the converter's window. They drive TMainForm with a ScriptedChooser in place of the
 * file dialog, RecordingDialogs in place of message boxes, and no pause between tables. init gives
 * each test a fresh documents folder and temporary folder, so paths and converted files never
 * carry over. The conversion tests copy an old database from the test data, trigger ConvertAct and
 * wait for conversionEnded. They then check the log, the target file, and that the window is idle
 * again. The help tests cover F1, the language fallback, and that both help languages hold the
 * same topics.
 */
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCommandLinkButton>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <iterator>

#include "convert/convert_fixtures.h"
#include "convert/convert_module.h"
#include "convert/old_structure.h"
#include "data/packet.h"
#include "platform/file_ops.h"
#include "platform/help_catalog.h"
#include "platform/paths.h"
#include "platform/qt/help_view.h"
#include "testing/test_support.h"
#include "vmconvert/main_form.h"

using namespace vel;
using vel::vmconvert::TMainForm;

namespace {

// Answers the open dialog in its place: records each start folder and returns answer, which stays
// nullopt (a cancel) unless a test sets it.
class ScriptedChooser : public vmconvert::OldDatabaseChooser {
 public:
  std::optional<std::string> Choose(QWidget*, const std::string& startFolder) override {
    folders.push_back(startFolder);
    return answer;
  }
  std::optional<std::string> answer;
  std::vector<std::string> folders;
};

// The log as the memo holds it, one entry per line; a successful conversion of Bahnhof.mdb leaves
// 34.
QStringList Lines(const QPlainTextEdit* memo) { return memo->toPlainText().split('\n'); }

// The conversion tests need the old databases of the test data; without them they are skipped.
#define SKIP_WITHOUT_FIXTURES()                                                           \
  if (const std::string missing = convert::fixtures::MissingFixtures(); !missing.empty()) \
  QSKIP(missing.c_str())

}  // namespace

class MainFormTest : public QObject {
  Q_OBJECT

 private:
  // Created again in init and released in cleanup, so each test starts with an empty documents
  // folder.
  std::unique_ptr<testing::ScopedDocumentsDir> documents_;
  std::unique_ptr<testing::TempDir> folder_;
  testing::RecordingDialogs dialogs_;
  ScriptedChooser chooser_;

  std::unique_ptr<TMainForm> Form() {
    // A pause of zero skips the one-second wait after each table that the window uses by default.
    auto form = std::make_unique<TMainForm>(dialogs_, &chooser_, std::chrono::milliseconds(0));
    form->show();
    return form;
  }
  // Without this template the conversion fails, as
  // aFailedConversionEndsWithTheBarHiddenAndTheCommandEnabled shows.
  void WriteTemplate(const TMainForm& form) {
    EnsureDirectory(form.fDataPath);
    data::WritePacketFile(*convert::MakeConvertTemplate(), form.fDataPath + convert::kConvertTemplateFile,
                          data::PacketMode::Plain);
  }
  // A shown window whose open dialog answers with a copy of the old database
  // `fixture`, with the converter's template in the data folder unless told.
  std::unique_ptr<TMainForm> ConvertingForm(const char* fixture, bool withTemplate = true) {
    auto form = Form();
    if (withTemplate) WriteTemplate(*form);
    // The copy lies in the temporary folder, so the .vlr is written there beside it.
    chooser_.answer = convert::fixtures::CopyFixture(fixture, folder_->Path());
    return form;
  }
  // Starts the conversion and waits for it to end with `expected`.
  static void Convert(TMainForm& form, int expected) {
    // The spy exists before the trigger, so the ending signal cannot be missed; front().front() is
    // the result argument of the first emission.
    QSignalSpy ended(&form, &TMainForm::conversionEnded);
    form.ConvertAct->trigger();
    QVERIFY(ended.wait(20000));
    QCOMPARE(ended.front().front().toInt(), expected);
  }
  // Exactly one question was asked: whether to replace the existing Bahnhof.vlr.
  void ExpectAskedToOverwrite() const {
    QCOMPARE(dialogs_.Boxes().size(), std::size_t(1));
    QCOMPARE(dialogs_.Boxes()[0].kind, DialogKind::Confirmation);
    QCOMPARE(dialogs_.Boxes()[0].buttons, unsigned(kButtonYes | kButtonNo));
    // Found by substring: the question names the target file.
    QVERIFY(dialogs_.Boxes()[0].text.find("(Bahnhof.vlr) existiert schon.!") != std::string::npos);
  }
  static void ExpectIdle(const TMainForm& form) {
    QVERIFY(!form.Running());
    QVERIFY(form.ConvertAct->isEnabled());
    QVERIFY(form.Button1->isEnabled());
    QVERIFY(form.ProgressBar1->isHidden());
    // No override cursor left means each SetBusy(true) was matched by a restore.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

 private slots:
  void init() {
    documents_ = std::make_unique<testing::ScopedDocumentsDir>();
    folder_ = std::make_unique<testing::TempDir>();
    dialogs_.Clear();
    // Drops the scripted answer and the folders recorded by the previous test.
    chooser_ = ScriptedChooser();
  }
  void cleanup() {
    // Released in the reverse order of creation.
    folder_.reset();
    documents_.reset();
  }

  void startsWithTheCommandAloneInAFixedFrame() {
    auto form = Form();
    QCOMPARE(form->windowTitle(), QStringLiteral("Velmarot Konvertierungstool"));
    QCOMPARE(form->Button1->text(), QStringLiteral("Velmarot Datenbank konvertieren"));
    QVERIFY(form->Button1->description().contains(QStringLiteral("Velmarot 1.6 und und höher")));
    QVERIFY(form->Button1->isDefault());
    QCOMPARE(form->Done->text(), QStringLiteral("Beenden"));
    QVERIFY(form->ProgressBar1->isHidden());
    QVERIFY(form->Memo1->isHidden());
    // 30 is kProgressSaved, the bar's maximum.
    QCOMPARE(form->ProgressBar1->maximum(), 30);
    QVERIFY(!(form->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    // The paths come from the scoped documents folder, not the user's.
    QCOMPARE(form->fDataPath, VelmarotDocumentsDir() + "Dat/");
    QCOMPARE(form->fDBPath, VelmarotDocumentsDir() + "Database/");
  }

  // F1 over the window shows the converter's topic in the help viewer beside
  // it, in the program's language (Slovak in English), with the keyboard in
  // its search field; Escape closes it.
  void f1ShowsTheConvertersHelpInItsLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("folder");
    QTest::newRow("German") << QStringLiteral("de") << QStringLiteral("de");
    QTest::newRow("English") << QStringLiteral("en") << QStringLiteral("en");
    // Slovak has no help of its own, so this row expects the English folder.
    QTest::newRow("Slovak") << QStringLiteral("sk") << QStringLiteral("en");
  }
  void f1ShowsTheConvertersHelpInItsLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, folder);
    auto form = Form();
    form->SetHelpLanguage(language);
    form->Button1->setFocus();
    // Sent to the focused button; the window's keyPressEvent handles it.
    QTest::keyClick(form->Button1, Qt::Key_F1);
    vel::THelpView* help = vel::HelpBeside(form.get());
    QVERIFY(help);
    QVERIFY(help->window()->isVisible());
    QVERIFY(help->window() != form.get());
    QCOMPARE(help->Folder(), vmconvert::ConverterHelpRoot() + folder.toStdString() + "/");
    // Topic kHelpConverter, 1000, opens as 1000.html.
    QCOMPARE(help->CurrentFile(), QStringLiteral("1000.html"));
    QCOMPARE(help->window()->focusWidget(), help->SearchField());
    QVERIFY(dialogs_.Boxes().empty());
    QTest::keyClick(help->SearchField(), Qt::Key_Escape);
    QVERIFY(!help->window()->isVisible());
  }

  // German and English hold the same topics, all reachable from the
  // contents, every link resolving; the topic of the window is there.
  void theConvertersHelpIsCompleteInBothLanguages() {
    const std::string root = vmconvert::ConverterHelpRoot();
    QVERIFY(!root.empty());
    // One topic list per language. They are compared at the end and must hold the same files in
    // the same order.
    std::vector<std::string> files[2];
    int n = 0;
    for (const char* language : {"de", "en"}) {
      const HelpCatalog catalog(root + language);
      QVERIFY2(catalog.Find(kHelpContentsFile), language);
      QVERIFY2(catalog.Find(HelpTopicFileName(vmconvert::kHelpConverter)), language);
      for (const HelpTopic& t : catalog.Topics()) {
        files[n].push_back(t.file);
        if (t.file == kHelpContentsFile) continue;
        bool listed = false;
        // Compares addresses, so the topic must be that very entry of the contents.
        for (const HelpTopic* c : catalog.Contents()) listed = listed || c == &t;
        QVERIFY2(listed, (language + (": " + t.file)).c_str());
      }
      std::string broken;
      for (const std::string& b : catalog.BrokenLinks()) broken += b + "\n";
      QVERIFY2(broken.empty(), broken.c_str());
      ++n;
    }
    QCOMPARE(files[0], files[1]);
  }

  void withoutAHelpFolderF1SaysWhatIsMissing() {
    testing::TempDir empty;
    const char* before = std::getenv("VELMAROT_DATA_DIR");
    const std::string saved = before ? before : "";
    ::setenv("VELMAROT_DATA_DIR", empty.Path().c_str(), 1);
    auto form = Form();
    form->SetHelpLanguage("en");
    QTest::keyClick(form->Button1, Qt::Key_F1);
    if (before)
      ::setenv("VELMAROT_DATA_DIR", saved.c_str(), 1);
    else
      ::unsetenv("VELMAROT_DATA_DIR");
    QVERIFY(!vel::HelpBeside(form.get()));
    // The root is built from the empty folder, so the message shows the full path that was
    // searched.
    QCOMPARE(dialogs_.Texts(),
             std::vector<std::string>{"Die Hilfedatei " + empty.Path() +
                                      "help/vmconvert/en/index.html wurde nicht gefunden."});
  }

  void theOpenDialogOffersBothKindsWithTheDefaultExtensionAccdb() {
    QFileDialog dialog;
    vmconvert::ConfigureOpenDialog(dialog, folder_->Path());
    QCOMPARE(dialog.defaultSuffix(), QStringLiteral("accdb"));
    QCOMPARE(dialog.fileMode(), QFileDialog::ExistingFile);
    QCOMPARE(dialog.nameFilters(), (QStringList{QStringLiteral("Velmarot Datenbank (2010) (*.accdb *.ACCDB)"),
                                                QStringLiteral("Velmarot Datenbank (97-02) (*.mdb *.MDB)")}));
  }

  void cancellingTheOpenDialogOnlyClearsTheLog() {
    auto form = Form();
    form->Memo1->setPlainText("old log");
    form->ConvertAct->trigger();
    // The chooser was asked once, starting in the Database folder, and returned nothing, so no
    // conversion starts.
    QCOMPARE(chooser_.folders, std::vector<std::string>{form->fDBPath});
    QVERIFY(form->Memo1->toPlainText().isEmpty());
    ExpectIdle(*form);
    QVERIFY(dialogs_.Boxes().empty());
  }

  void aConversionShowsItsLogAndProgressAndRefusesToCloseMeanwhile() {
    SKIP_WITHOUT_FIXTURES();
    auto form = ConvertingForm("old/Bahnhof.mdb");
    QSignalSpy ended(form.get(), &TMainForm::conversionEnded);
    QList<int> positions;
    connect(form->ProgressBar1, &QProgressBar::valueChanged, this, [&](int v) { positions.push_back(v); });

    form->ConvertAct->trigger();
    QVERIFY(form->Running());
    QVERIFY(!form->ConvertAct->isEnabled());
    QVERIFY(!form->Button1->isEnabled());
    // close() returns false because closeEvent ignores the event while a conversion runs.
    QVERIFY(!form->close());
    QVERIFY(form->isVisible());
    QCOMPARE(
        dialogs_.Texts(),
        std::vector<std::string>{
            "Eine Konvertierung wird gerade durchgeführt.\n\rBitte warten Sie bis diese vollendet ist."});
    QCOMPARE(dialogs_.Boxes()[0].kind, DialogKind::Information);

    QVERIFY(ended.wait(20000));
    QCOMPARE(ended.front().front().toInt(), convert::kConvertOk);
    ExpectIdle(*form);
    QVERIFY(form->Memo1->isVisible());
    QStringList lines = Lines(form->Memo1);
    QCOMPARE(lines.size(), 34);
    QCOMPARE(lines.back(), QStringLiteral("Konvertierung erfolgreich abgeschlossen."));
    // valueChanged fires on each change: 1 to 28, then 30. The last log line never moves the bar.
    QList<int> expected;
    for (int i = 1; i <= 28; ++i) expected.push_back(i);
    expected.push_back(30);
    QCOMPARE(positions, expected);
    QVERIFY(FileExists(folder_->File("Bahnhof.vlr")));
    QVERIFY(form->close());
  }

  void theOverwriteQuestionIsAskedByTheWindowAndNoKeepsTheFile() {
    SKIP_WITHOUT_FIXTURES();
    auto form = ConvertingForm("old/Bahnhof.accdb");
    // An existing target makes the runner ask before replacing it, and the scripted No declines.
    WriteFileAtomically(folder_->File("Bahnhof.vlr"), "keep me");
    dialogs_.Script({kButtonNo});
    Convert(*form, convert::kConvertDeclined);
    ExpectAskedToOverwrite();
    QCOMPARE(Lines(form->Memo1).back(), QStringLiteral("Konvertierung war unterbrochen."));
    QCOMPARE(ReadWholeFile(folder_->File("Bahnhof.vlr")), std::string("keep me"));
    ExpectIdle(*form);
  }

  void aTargetThatIsALinkIsReplacedItselfAfterYesAndItsTargetStays() {
    SKIP_WITHOUT_FIXTURES();
    auto form = ConvertingForm("old/Bahnhof.mdb");
    WriteFileAtomically(folder_->File("Anderes.vlr"), "another database");
    // A relative link to Anderes.vlr in the same folder.
    QCOMPARE(::symlink("Anderes.vlr", folder_->File("Bahnhof.vlr").c_str()), 0);
    dialogs_.Script({kButtonYes});
    Convert(*form, convert::kConvertOk);
    ExpectAskedToOverwrite();
    QCOMPARE(ReadWholeFile(folder_->File("Anderes.vlr")), std::string("another database"));
    // Yes replaces the link itself with a regular file; the file it pointed to keeps its content.
    QVERIFY(!std::filesystem::is_symlink(folder_->File("Bahnhof.vlr")));
    QVERIFY(ReadWholeFile(folder_->File("Bahnhof.vlr")).find("<DATAPACKET") != std::string::npos);
    ExpectIdle(*form);
  }

  void aTargetMadeDuringTheConversionIsAskedAboutBeforeItIsReplaced() {
    SKIP_WITHOUT_FIXTURES();
    auto form = ConvertingForm("old/Bahnhof.accdb");
    // Made while the window shows that the new file is being written.
    connect(form->ProgressBar1, &QProgressBar::valueChanged, this, [&](int v) {
      // Written once the bar reaches kProgressSaved. The test expects the question even for a
      // target that appears this late.
      if (v == convert::kProgressSaved) WriteFileAtomically(folder_->File("Bahnhof.vlr"), "made meanwhile");
    });
    dialogs_.Script({kButtonNo});
    Convert(*form, convert::kConvertDeclined);
    ExpectAskedToOverwrite();
    QCOMPARE(Lines(form->Memo1).back(), QStringLiteral("Konvertierung war unterbrochen."));
    QCOMPARE(ReadWholeFile(folder_->File("Bahnhof.vlr")), std::string("made meanwhile"));
    // Only the copied old database and the kept target remain; no temporary file is left behind.
    QCOMPARE(std::distance(std::filesystem::directory_iterator(folder_->Path()), {}), 2);
    ExpectIdle(*form);
  }

  void aFailedConversionEndsWithTheBarHiddenAndTheCommandEnabled() {
    SKIP_WITHOUT_FIXTURES();
    // Without the template the runner fails, and the log then holds three lines.
    auto form = ConvertingForm("old/Bahnhof.mdb", /*withTemplate=*/false);
    Convert(*form, convert::kConvertFailed);
    ExpectIdle(*form);
    QCOMPARE(Lines(form->Memo1).size(), 3);
    QCOMPARE(Lines(form->Memo1).back(),
             QStringLiteral("Die Musterdatei ist nicht vorhanden oder das Disk ist voll."));
  }

  void closingTheProgramDuringAConversionStopsItWithoutLeftovers() {
    SKIP_WITHOUT_FIXTURES();
    auto form = ConvertingForm("old/Bahnhof.mdb");
    form->ConvertAct->trigger();
    QVERIFY(form->Running());
    form.reset();  // the worker waits for its first hand-over, which never runs
    // The destructor's SetBusy(false) popped the wait cursor that the running conversion had
    // pushed.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // Neither the target nor the temporary database may remain after the stop.
    QVERIFY(!FileExists(folder_->File("Bahnhof.vlr")));
    QVERIFY(!FileExists(folder_->File("~TempVMDB.accdb")));
  }
};

// Creates the QApplication the widgets need and runs every private slot, with init and cleanup
// around each.
QTEST_MAIN(MainFormTest)
#include "main_form_qtest.moc"
