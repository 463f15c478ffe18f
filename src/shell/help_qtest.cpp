// Help: the file of a help context, the missing help folder, the context of
// the active window.
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "platform/file_ops.h"
#include "platform/paths.h"
#include "shell/help.h"
#include "testing/test_support.h"

using namespace vel::shell;

class HelpTest : public QObject {
  Q_OBJECT
 private slots:
  void FileOfAContext();
  void ContextOfTheActiveWindow();
};

void HelpTest::FileOfAContext() {
  vel::testing::TempDir exe;
  QVERIFY_THROWS_EXCEPTION(EHelpError, HelpFileFor(exe.Path(), 7000));
  try {
    HelpFileFor(exe.Path(), 0);
    QFAIL("no error");
  } catch (const EHelpError& e) {
    QCOMPARE(std::string(e.what()), "Die Hilfedatei " + exe.Path() + "Help/index.html wurde nicht gefunden.");
  }
  vel::EnsureDirectory(exe.Path() + "Help");
  vel::WriteFileAtomically(exe.Path() + "Help/index.html", "<html></html>");
  vel::WriteFileAtomically(exe.Path() + "Help/7000.html", "<html></html>");
  QCOMPARE(HelpFileFor(exe.Path(), 7000), exe.Path() + "Help/7000.html");
  QCOMPARE(HelpFileFor(exe.Path(), 3110), exe.Path() + "Help/index.html");  // no topic: the contents
  QCOMPARE(HelpFileFor(exe.Path(), 0), exe.Path() + "Help/index.html");
}

void HelpTest::ContextOfTheActiveWindow() {
  QWidget main;
  SetHelpContext(&main, kHelpMainWindow);
  HelpKeyFilter filter("/nowhere/", &main);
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

QTEST_MAIN(HelpTest)
#include "help_qtest.moc"
