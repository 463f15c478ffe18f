// Help: the folder and file of a help context, the context of the active
// window, the help window (contents, links, back and forward, search) and
// "Hilfe" and F1 in the main window, driven with real keys.
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "platform/file_ops.h"
#include "platform/help_catalog.h"
#include "platform/paths.h"
#include "shell/help.h"
#include "shell/help_window.h"
#include "shell/main_window.h"
#include "shell/shell_test_fixture.h"
#include "testing/test_support.h"

using namespace vel::shell;
using vel::testing::RecordingDialogs;

namespace {

std::string Page(const std::string& title, const std::string& body) {
  return "<html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body>" + body + "</body></html>";
}

// A German help folder: the contents, the main window's topic and the run window's.
void WriteHelp(const std::string& root) {
  vel::EnsureDirectory(root + "de");
  vel::WriteFileAtomically(root + "de/index.html",
                           Page("Inhalt", "<p><a href=\"1000.html\">Hauptfenster</a></p>"
                                          "<p><a href=\"7000.html\">Simulationslauf</a></p>"));
  vel::WriteFileAtomically(root + "de/1000.html",
                           Page("Hauptfenster", "<p>Der Rahmen. <a href=\"7000.html\">Zum Lauf</a></p>"));
  vel::WriteFileAtomically(root + "de/7000.html",
                           Page("Simulationslauf", "<p>Berechnen startet die Zielbremsung.</p>"));
  vel::WriteFileAtomically(root + "de/3120.html", Page("Neues Projekt", "<p>Projekt Name</p>"));
}

// Points VELMAROT_DATA_DIR at another installation data folder for the
// lifetime of the object.
class ScopedDataDir {
 public:
  explicit ScopedDataDir(const std::string& dir) {
    if (const char* p = std::getenv("VELMAROT_DATA_DIR")) previous_ = p, had_ = true;
    ::setenv("VELMAROT_DATA_DIR", dir.c_str(), 1);
  }
  ~ScopedDataDir() {
    if (had_) ::setenv("VELMAROT_DATA_DIR", previous_.c_str(), 1);
    else ::unsetenv("VELMAROT_DATA_DIR");
  }

 private:
  std::string previous_;
  bool had_ = false;
};

struct Window {
  explicit Window(const testing::ShellTestEnvironment& env)
      : modules(dialogs), main(modules, dialogs, files, testing::TestPaths(env)) {}
  RecordingDialogs dialogs;
  ScriptedFileDialogs files;
  vel::data::DataModules modules;
  TMainForm main;
};

THelpView* HelpChild(TMainForm& main) {
  auto* form = static_cast<THelpForm*>(main.Child(ChildWindowKind::Help));
  return form ? form->View() : nullptr;
}

}  // namespace

class HelpTest : public QObject {
  Q_OBJECT
 private slots:
  void FolderAndFileOfAContext();
  void ContextOfTheActiveWindow();
  void LinksBackAndForward();
  void SearchListsTheTopicsFound();
  void HelpMenuShowsTheContents();
  void F1ShowsTheTopicOfTheActiveWindow();

 private:
  testing::ShellTestEnvironment env_;
};

void HelpTest::FolderAndFileOfAContext() {
  vel::testing::TempDir root;
  try {
    HelpFolderFor(root.Path(), "en");
    QFAIL("no error");
  } catch (const EHelpError& e) {
    QCOMPARE(std::string(e.what()), "Die Hilfedatei " + root.Path() + "en/index.html wurde nicht gefunden.");
  }
  WriteHelp(root.Path());
  // The English program shows the German help while there is no English one.
  const std::string folder = HelpFolderFor(root.Path(), "en");
  QCOMPARE(folder, root.Path() + "de/");
  QCOMPARE(HelpFileFor(folder, 7000), folder + "7000.html");
  QCOMPARE(HelpFileFor(folder, 3110), folder + "index.html");  // no topic: the contents
  QCOMPARE(HelpFileFor(folder, 0), folder + "index.html");
  QVERIFY_THROWS_EXCEPTION(EHelpError, HelpFileFor(root.Path(), 7000));
}

void HelpTest::ContextOfTheActiveWindow() {
  QWidget main;
  SetHelpContext(&main, kHelpMainWindow);
  HelpKeyFilter filter(&main, [](int, QWidget*) {});
  QCOMPARE(filter.ActiveContext(), kHelpMainWindow);
  QDialog dialog(&main);
  SetHelpContext(&dialog, kHelpProjektNeues);
  auto* edit = new QLineEdit(&dialog);
  QCOMPARE(HelpContextOf(edit), kHelpProjektNeues);
  int seen = 0;
  QTimer::singleShot(0, [&] {
    edit->setFocus();
    seen = filter.ActiveContext();
    dialog.reject();
  });
  dialog.exec();
  QCOMPARE(seen, kHelpProjektNeues);
}

void HelpTest::LinksBackAndForward() {
  vel::testing::TempDir root;
  WriteHelp(root.Path());
  THelpView view(root.Path() + "de/");
  view.resize(700, 400);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  // The contents at the left, in the order of the contents page.
  QCOMPARE(view.TopicList()->count(), 2);
  QCOMPARE(view.TopicList()->item(0)->text(), QString("Hauptfenster"));
  view.ShowContext(1000);
  QCOMPARE(view.CurrentFile(), QString("1000.html"));
  auto* back = view.findChild<QPushButton*>("BackBtn");
  auto* forward = view.findChild<QPushButton*>("ForwardBtn");
  QVERIFY(!forward->isEnabled());
  // The link is reached with Tab and followed with Enter, as a user would.
  view.Browser()->setFocus();
  QTest::keyClick(view.Browser(), Qt::Key_Tab);
  QTest::keyClick(view.Browser(), Qt::Key_Return);
  QTRY_COMPARE(view.CurrentFile(), QString("7000.html"));
  QCOMPARE(view.Browser()->documentTitle(), QString("Simulationslauf"));
  QTest::mouseClick(back, Qt::LeftButton);
  QCOMPARE(view.CurrentFile(), QString("1000.html"));
  QVERIFY(forward->isEnabled());
  QTest::mouseClick(forward, Qt::LeftButton);
  QCOMPARE(view.CurrentFile(), QString("7000.html"));
  QTest::mouseClick(view.findChild<QPushButton*>("ContentsBtn"), Qt::LeftButton);
  QCOMPARE(view.CurrentFile(), QString("index.html"));
  // A topic of the list is shown when chosen.
  view.TopicList()->setFocus();
  view.TopicList()->setCurrentRow(1);
  QTest::keyClick(view.TopicList(), Qt::Key_Return);
  QCOMPARE(view.CurrentFile(), QString("7000.html"));
}

void HelpTest::SearchListsTheTopicsFound() {
  vel::testing::TempDir root;
  WriteHelp(root.Path());
  THelpView view(root.Path() + "de/");
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  view.ShowContents();
  QTest::keyClicks(view.SearchField(), "zielbrems");
  QTest::keyClick(view.SearchField(), Qt::Key_Return);
  QCOMPARE(view.TopicList()->count(), 1);
  QCOMPARE(view.TopicList()->item(0)->text(), QString("Simulationslauf"));
  QCOMPARE(view.CurrentFile(), QString("7000.html"));
  view.SearchField()->clear();
  QTest::keyClicks(view.SearchField(), "Rahmen Lauf");
  QTest::mouseClick(view.findChild<QPushButton*>("SearchBtn"), Qt::LeftButton);
  QCOMPARE(view.TopicList()->count(), 1);
  QCOMPARE(view.CurrentFile(), QString("1000.html"));
  view.SearchField()->clear();
  QTest::keyClicks(view.SearchField(), "Weiche");
  QTest::keyClick(view.SearchField(), Qt::Key_Return);
  QCOMPARE(view.TopicList()->count(), 0);
  QCOMPARE(view.findChild<QLabel*>("ListCaption")->text(), QString("Kein Thema enthält „Weiche“."));
}

void HelpTest::HelpMenuShowsTheContents() {
  Window w(env_);
  w.main.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w.main));
  w.main.HelpAct->trigger();
  THelpView* help = HelpChild(w.main);
  QVERIFY(help);
  QVERIFY(w.dialogs.Boxes().empty());
  QCOMPARE(help->CurrentFile(), QString("index.html"));
  QVERIFY(help->TopicList()->count() > 0);
  // The help is a child window of the frame and stays one of a kind.
  QCOMPARE(w.main.MdiArea()->subWindowList().size(), 1);
  w.main.HelpAct->trigger();
  QCOMPARE(w.main.MdiArea()->subWindowList().size(), 1);
}

void HelpTest::F1ShowsTheTopicOfTheActiveWindow() {
  vel::testing::TempDir data;
  WriteHelp(data.Path() + "help/");
  ScopedDataDir useData(data.Path());
  Window w(env_);
  w.main.RegisterChildWindow(ChildWindowKind::SimLauf, [](TMainForm&) {
    auto* child = new testing::FakeChild(ChildWindowKind::SimLauf);
    SetHelpContext(child, kHelpSimLauf);
    child->setWidget(new QLineEdit);
    return child;
  });
  w.main.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w.main));
  // The frame's client area asks for the main window's topic.
  QTest::keyClick(w.main.MdiArea(), Qt::Key_F1);
  QVERIFY(HelpChild(w.main));
  QCOMPARE(HelpChild(w.main)->CurrentFile(), QString("1000.html"));
  // The active child's topic.
  TChildAncestorForm* run = w.main.OpenChild(ChildWindowKind::SimLauf);
  QVERIFY(run);
  run->widget()->setFocus();
  QTRY_VERIFY(run->widget()->hasFocus());
  QTest::keyClick(run->widget(), Qt::Key_F1);
  QCOMPARE(HelpChild(w.main)->CurrentFile(), QString("7000.html"));
  QVERIFY(w.dialogs.Boxes().empty());
  // A modal dialog's topic, in the help window beside the dialog, which closes with it.
  QDialog dialog(&w.main);
  SetHelpContext(&dialog, kHelpProjektNeues);
  auto* edit = new QLineEdit(&dialog);
  QString shown;
  bool besideVisible = false;
  QTimer::singleShot(0, [&] {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F1);
    if (THelpView* beside = HelpBeside(&dialog)) {
      shown = beside->CurrentFile();
      besideVisible = beside->window()->isVisible() && beside->window() != &dialog;
    }
    dialog.reject();
  });
  dialog.exec();
  QCOMPARE(shown, QString("3120.html"));
  QVERIFY(besideVisible);
  QCOMPARE(HelpChild(w.main)->CurrentFile(), QString("7000.html"));
}

QTEST_MAIN(HelpTest)
#include "help_qtest.moc"
