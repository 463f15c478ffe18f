// Help: the folder and file of a help context, the context of the active
// window, the help window (contents, links, back and forward, search) and
// "Hilfe" and F1 in the main window, driven with real keys.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <algorithm>
#include <iterator>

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

// A main window over the help of WriteHelp, whose run window (a stand-in
// with one edit) has the run window's help context.
struct WindowWithHelp {
  explicit WindowWithHelp(const testing::ShellTestEnvironment& env) : useData(data.Path()), window(env) {
    WriteHelp(data.Path() + "help/");
    window.main.RegisterChildWindow(ChildWindowKind::SimLauf, [](TMainForm&) {
      auto* child = new testing::FakeChild(ChildWindowKind::SimLauf);
      SetHelpContext(child, kHelpSimLauf);
      // The sub-window hands its former widget back without a parent.
      QWidget* label = child->widget();
      child->setWidget(new QLineEdit);
      delete label;
      return child;
    });
  }
  vel::testing::TempDir data;
  ScopedDataDir useData;
  Window window;
};

THelpView* HelpChild(TMainForm& main) {
  auto* form = static_cast<THelpForm*>(main.Child(ChildWindowKind::Help));
  return form ? form->View() : nullptr;
}

}  // namespace

class HelpTest : public QObject {
  Q_OBJECT
 private slots:
  void TheFolderOfALanguage();
  void ContextOfTheActiveWindow();
  void LinksBackAndForward();
  void SearchListsTheTopicsFound();
  void HelpMenuShowsTheContents();
  void F1ShowsTheTopicOfTheActiveWindow();
  void AfterF1TheKeysGoToTheHelp();
  void EveryContextHasATopicInBothLanguages();
  void EveryLinkOfTheHelpResolves();
  void TheSearchFindsATopicByAWordOfItsText();

 private:
  testing::ShellTestEnvironment env_;
};

void HelpTest::TheFolderOfALanguage() {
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
  QCOMPARE(view.findChild<QLabel*>("ListCaption")->text(), QString("Gefunden: 1 Thema"));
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
  // "Hilfe" in the menu FENSTER, chosen with the mouse.
  QMenuBar* bar = w.main.menuBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(w.main.FensterMenu->menuAction()).center());
  QTRY_VERIFY(w.main.FensterMenu->isVisible());
  QTest::mouseClick(w.main.FensterMenu, Qt::LeftButton, {},
                    w.main.FensterMenu->actionGeometry(w.main.HelpAct).center());
  QTRY_VERIFY(HelpChild(w.main));
  THelpView* help = HelpChild(w.main);
  QVERIFY(w.dialogs.Boxes().empty());
  QCOMPARE(help->CurrentFile(), QString("index.html"));
  QVERIFY(help->TopicList()->count() > 0);
  // The help is a child window of the frame and stays one of a kind.
  QCOMPARE(w.main.MdiArea()->subWindowList().size(), 1);
  w.main.HelpAct->trigger();
  QCOMPARE(w.main.MdiArea()->subWindowList().size(), 1);
}

void HelpTest::F1ShowsTheTopicOfTheActiveWindow() {
  WindowWithHelp h(env_);
  Window& w = h.window;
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

// The keys a user presses after F1 reach the help without a click: typing
// searches, Ctrl+Tab goes to the next child window, Escape and Ctrl+F4 close
// the help; beside a modal dialog as in the frame.
void HelpTest::AfterF1TheKeysGoToTheHelp() {
  WindowWithHelp h(env_);
  Window& w = h.window;
  w.main.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w.main));
  TChildAncestorForm* run = w.main.OpenChild(ChildWindowKind::SimLauf);
  run->widget()->setFocus();
  QTRY_VERIFY(run->widget()->hasFocus());
  auto f1 = [&] {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QVERIFY(HelpChild(w.main));
    QTRY_COMPARE(QApplication::focusWidget(), HelpChild(w.main)->SearchField());
  };
  f1();
  QCOMPARE(w.main.MdiArea()->activeSubWindow(), w.main.Child(ChildWindowKind::Help));
  QTest::keyClicks(QApplication::focusWidget(), "zielbrems");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCOMPARE(HelpChild(w.main)->CurrentFile(), QString("7000.html"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  QTRY_COMPARE(w.main.MdiArea()->activeSubWindow(), run);
  f1();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QTRY_VERIFY(!w.main.Child(ChildWindowKind::Help));
  run->widget()->setFocus();
  f1();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
  QTRY_VERIFY(!w.main.Child(ChildWindowKind::Help));
  // Beside a modal dialog.
  QDialog dialog(&w.main);
  SetHelpContext(&dialog, kHelpProjektNeues);
  auto* edit = new QLineEdit(&dialog);
  bool searchFocused = false, closed = false;
  QTimer::singleShot(0, [&] {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F1);
    THelpView* beside = HelpBeside(&dialog);
    if (beside) {
      // The window beside the dialog keeps its focus in the search field.
      searchFocused = beside->window()->focusWidget() == beside->SearchField();
      QTest::keyClick(beside->SearchField(), Qt::Key_Escape);
      closed = !beside->window()->isVisible();
    }
    dialog.reject();
  });
  dialog.exec();
  QVERIFY(searchFocused);
  QVERIFY(closed);
}

// The help of the build: the topics as the program reads them.
std::string BuiltHelp() { return vel::ExecutableDir() + "../../data/help/"; }

void HelpTest::EveryContextHasATopicInBothLanguages() {
  for (const char* language : {"de", "en"}) {
    const vel::HelpCatalog catalog(BuiltHelp() + language);
    QVERIFY2(catalog.Find(vel::kHelpContentsFile), language);
    for (int context : kHelpContexts) {
      const vel::HelpTopic* topic = catalog.Find(vel::HelpTopicFileName(context));
      QVERIFY2(topic, qPrintable(QString("%1/%2").arg(language).arg(context)));
      QVERIFY2(!topic->title.empty(), qPrintable(QString("%1/%2").arg(language).arg(context)));
      // Every topic can be found from the contents.
      bool listed = false;
      for (const vel::HelpTopic* t : catalog.Contents()) listed = listed || t == topic;
      QVERIFY2(listed, qPrintable(QString("%1/%2 not in the contents").arg(language).arg(context)));
    }
    // No topic without a context: both languages hold the same files.
    QCOMPARE(catalog.Topics().size(), std::size(kHelpContexts) + 1);
  }
  // The editor's pages name contexts of the list.
  for (int page = kHelpDataEditFirstPage; page <= kHelpDataEditLastPage; ++page)
    QVERIFY(std::find(std::begin(kHelpContexts), std::end(kHelpContexts), page) != std::end(kHelpContexts));
  // The Slovak program shows the English help.
  QCOMPARE(HelpFolderFor(BuiltHelp(), "sk"), BuiltHelp() + "en/");
}

void HelpTest::EveryLinkOfTheHelpResolves() {
  for (const char* language : {"de", "en"}) {
    const std::vector<std::string> broken = vel::HelpCatalog(BuiltHelp() + language).BrokenLinks();
    std::string list;
    for (const std::string& b : broken) list += language + std::string("/") + b + "\n";
    QVERIFY2(broken.empty(), list.c_str());
  }
  // The English topics show the windows in English: pictures of their own,
  // one for each German one, not the German pictures.
  const vel::HelpCatalog german(BuiltHelp() + "de"), english(BuiltHelp() + "en");
  std::vector<std::string> germanPictures, englishPictures;
  for (const auto& [catalog, pictures] :
       {std::pair{&german, &germanPictures}, std::pair{&english, &englishPictures}})
    for (const vel::HelpTopic& t : catalog->Topics())
      for (const std::string& link : t.links)
        if (link.size() > 4 && link.compare(link.size() - 4, 4, ".png") == 0) pictures->push_back(link);
  QVERIFY(!germanPictures.empty());
  QCOMPARE(englishPictures.size(), germanPictures.size());
  for (std::size_t i = 0; i < germanPictures.size(); ++i) {
    const std::string& g = germanPictures[i];
    const std::string expected = g.substr(0, g.rfind('/') + 1) + "en/" + g.substr(g.rfind('/') + 1);
    QCOMPARE(englishPictures[i], expected);
    QVERIFY2(
        vel::ReadWholeFile(BuiltHelp() + "en/" + expected) != vel::ReadWholeFile(BuiltHelp() + "de/" + g),
        expected.c_str());
  }
}

void HelpTest::TheSearchFindsATopicByAWordOfItsText() {
  // A user who looks for the switching speed of a type-8 retarder.
  struct Case {
    const char* language;
    const char* words;
    const char* topic;
  };
  const Case cases[] = {{"de", "Schaltgeschwindigkeit", "8007.html"},
                        {"en", "switching speed", "8007.html"},
                        {"de", "Gewichtsstufe", "4002.html"},
                        {"en", "clearance point", "4005.html"}};
  for (const Case& c : cases) {
    THelpView view(BuiltHelp() + c.language);
    view.show();
    QTest::keyClicks(view.SearchField(), c.words);
    QTest::keyClick(view.SearchField(), Qt::Key_Return);
    QVERIFY2(view.TopicList()->count() > 0, c.words);
    bool found = false;
    for (int i = 0; i < view.TopicList()->count(); ++i)
      found = found || view.TopicList()->item(i)->data(Qt::UserRole).toString() == c.topic;
    QVERIFY2(found, c.words);
  }
}

QTEST_MAIN(HelpTest)
#include "help_qtest.moc"
