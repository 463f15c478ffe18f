// The about box: version texts, the start-screen and about forms, the
// database information.
#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include "shell/about_box.h"
#include "shell/app_state.h"
#include "shell/frm_routines.h"
#include "shell/shell_state.h"
#include "shell/shell_test_fixture.h"

using namespace vel::shell;
using vel::testing::RecordingDialogs;

namespace {

// Members are built in declaration order: dialogs first, then modules that take it, then state
// that takes both; reordering them would hand over objects not yet built.
struct State {
  explicit State(const testing::ShellTestEnvironment& env)
      : modules(dialogs), state(modules, dialogs, testing::TestPaths(env)) {}
  RecordingDialogs dialogs;
  vel::data::DataModules modules;
  AppState state;
};

}  // namespace

class AboutBoxTest : public QObject {
  Q_OBJECT
 private slots:
  void VersionTexts_data();
  void VersionTexts();
  void ShortenPath();
  void WithoutDatabase();
  void WithDatabase();
  void StartScreen();
  void ScaledDesignSizeHoldsOnASmallScale_data();
  void ScaledDesignSizeHoldsOnASmallScale();

 private:
  testing::ShellTestEnvironment env_;
};

void AboutBoxTest::VersionTexts_data() {
  QTest::addColumn<bool>("present");
  QTest::addColumn<int>("minor");
  QTest::addColumn<QString>("changeset");  // empty: none
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("hint");
  QTest::addColumn<QString>("date");
  // Minor 10 is printed in full as "2.10"; without a changeset the hint shows build 41.
  QTest::newRow("two digits of minor") << true << 10 << ""
                                       << "Version 2.10.3 Beta 5"
                                       << "Build Changeset: 41"
                                       << "Ausgabe vom 05.03.2025";
  // The changeset loses its leading blank and its CR/LF and replaces the build number in the hint.
  QTest::newRow("changeset with line break") << true << 0 << " 3f2a9c1b7d44\r\n"
                                             << "Version 2.0.3 Beta 5"
                                             << "Build Changeset: 3f2a9c1b7d44"
                                             << "Ausgabe vom 05.03.2025";
  // Without version information the numbers and the date are empty, but the fixed words and "Beta
  // 5" remain.
  QTest::newRow("no information") << false << 10 << ""
                                  << "Version  Beta 5"
                                  << "Build Changeset: "
                                  << "Ausgabe vom ";
}

void AboutBoxTest::VersionTexts() {
  QFETCH(bool, present);
  QFETCH(int, minor);
  QFETCH(QString, changeset);
  AppVersionInfo info;
  info.present = present;
  info.major = 2;
  info.minor = minor;
  info.release = 3;
  info.build = 41;
  info.comments = "05.03.2025";
  // An empty column leaves the changeset unset.
  if (!changeset.isEmpty()) info.changeset = changeset.toStdString();
  const vel::shell::VersionTexts t = MakeVersionTexts(info);
  QTEST(t.versionLabel, "label");
  QTEST(t.versionHint, "hint");
  QTEST(t.dateLabel, "date");
  // The same texts on the form.
  State s(env_);
  TVersionForm form(s.state, nullptr, info);
  QTEST(form.Panel()->VersionLabel()->text(), "label");
  QTEST(form.Panel()->VersionLabel()->toolTip(), "hint");
  QTEST(form.Panel()->DateLabel()->text(), "date");
}

void AboutBoxTest::ShortenPath() {
  // Each character counts as one unit of width, so the 51-character path shrinks folder by folder:
  // 43 characters at 45, 34 at 40, 25 at 30.
  auto chars = [](const QString& s) { return int(s.size()); };
  const QString path = "/home/nutzer/Velmarot/Database/Projekte/Bahnhof.vlr";
  QCOMPARE(ShortenPathToWidth(path, 200, chars), path);
  QCOMPARE(ShortenPathToWidth(path, 45, chars), QString("/.../Velmarot/Database/Projekte/Bahnhof.vlr"));
  QCOMPARE(ShortenPathToWidth(path, 40, chars), QString("/.../Database/Projekte/Bahnhof.vlr"));
  QCOMPARE(ShortenPathToWidth(path, 30, chars), QString("/.../Projekte/Bahnhof.vlr"));
  // Even when nothing fits, "/..." and the file name are kept.
  QCOMPARE(ShortenPathToWidth(path, 5, chars), QString("/.../Bahnhof.vlr"));
}

void AboutBoxTest::WithoutDatabase() {
  State s(env_);
  TVersionForm form(s.state);
  bool seen = false;
  // The checks sit in this callback because ShowAsVersion blocks in exec; seen confirms the
  // callback ran.
  testing::WhenModal<TVersionForm>([&](TVersionForm* f) {
    seen = true;
    QCOMPARE(f->windowTitle(), QString("About Velmarot"));
    QVERIFY(f->DatabaseGroup()->isVisible());
    QVERIFY(!f->StartGroup()->isVisible());
    QCOMPARE(f->DatabaseGroup()->title(), QString("Datenbank Information"));
    QCOMPARE(f->NameCaption()->text(), QString("Datenbank Name: keine Datenbank geoffnet"));
    QCOMPARE(f->NameValue()->text(), QString());
    QCOMPARE(f->NameValue()->toolTip(), QString());
    QCOMPARE(f->VersionValue()->text(), QString());
    QTest::keyClick(f, Qt::Key_Escape);  // Escape closes
    QVERIFY(!f->isVisible());
  });
  form.ShowAsVersion();
  QVERIFY(seen);
}

void AboutBoxTest::WithDatabase() {
  State s(env_);
  // The deep folder path makes the name too wide for the label, so it must be shortened.
  const std::string db = env_.DocumentsDir() + "Ein/recht/langer/Ordnerpfad/mit/vielen/Ebenen/Bahnhof.vlr";
  vel::EnsureDirectory(vel::ExtractFileDir(db));
  testing::WriteFixtureDatabase(db);
  QVERIFY(s.state.OpenDatabase(db, false));
  TVersionForm form(s.state);
  testing::WhenModal<TVersionForm>([&](TVersionForm* f) {
    QCOMPARE(f->NameCaption()->text(), QString("Datenbank Name:"));
    QCOMPARE(f->NameValue()->toolTip(), QString::fromStdString(db));
    const QString shown = f->NameValue()->text();
    QVERIFY2(shown.endsWith("/Bahnhof.vlr"), qPrintable(shown));
    QVERIFY2(shown.contains("..."), qPrintable(shown));
    // The shortened text fits within the label's width in its own font.
    QVERIFY(f->NameValue()->fontMetrics().horizontalAdvance(shown) <= f->NameValue()->width());
    // "17" and "Testdatenbank" are the Version and Info values of the fixture database.
    QCOMPARE(f->VersionValue()->text(), QString("17"));
    QCOMPARE(f->DbmsValue()->text(), QString("Testdatenbank"));
    f->accept();
  });
  form.ShowAsVersion();
  // A path that fits is shown whole.
  const std::string near = env_.DocumentsDir() + "B.vlr";
  testing::WriteFixtureDatabase(near);
  QVERIFY(s.state.OpenDatabase(near, false));
  // A long description of the database wraps inside the box: the box keeps
  // its design size, centred on its owner.
  const QString info = QString("Beschreibung der Datenbank mit vielen Worten ").repeated(4).trimmed();
  // Info is changed through the same cursor the form reads, with Edit and Post around the change.
  vel::data::Cursor& root = s.state.Main().InfoDBCDS;
  root.Edit();
  root.FieldByName("Info").SetString(info.toStdString());
  root.Post();
  QWidget owner;
  owner.setGeometry(100, 100, 900, 700);
  owner.show();
  // An owner is given so that centring can be checked against it.
  TVersionForm second(s.state, &owner);
  testing::WhenModal<TVersionForm>([&](TVersionForm* f) {
    QCOMPARE(f->NameValue()->text(), QString::fromStdString(near));
    QCOMPARE(f->DbmsValue()->text(), info);
    // The long Info text leaves the width at the scaled design width, because the label ignores
    // its own width hint.
    QCOMPARE(f->width(), ScaledLength(507, DialogScaleFactor()));
    // More than two lines in height shows that the text wrapped.
    QVERIFY(f->DbmsValue()->height() > 2 * f->DbmsValue()->fontMetrics().height());
    // One pixel is allowed for rounding when the centres are halved.
    QVERIFY(qAbs(f->frameGeometry().center().x() - owner.frameGeometry().center().x()) <= 1);
    f->accept();
  });
  second.ShowAsVersion();
}

void AboutBoxTest::StartScreen() {
  State s(env_);
  TVersionForm form(s.state);
  form.ShowAsStart();
  QVERIFY(form.isVisible());
  QVERIFY(!form.isModal());
  QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
  QVERIFY(form.StartGroup()->isVisible());
  QVERIFY(!form.DatabaseGroup()->isVisible());
  // The start screen is at least the unscaled design size.
  QVERIFY(form.width() >= 507 && form.height() >= 373);
}

void AboutBoxTest::ScaledDesignSizeHoldsOnASmallScale_data() {
  QTest::addColumn<double>("scale");
  QTest::addColumn<bool>("asStart");
  // (13 x 0.5 = 6.5 -> 6) / 13: 507 x 373 become 234 x 172.
  QTest::newRow("about box, 0.5") << 0.5 << false;
  QTest::newRow("start screen, 0.5") << 0.5 << true;
  // 13 x 0.75 = 9.75 -> 10: 390 x 287.
  QTest::newRow("about box, 0.75") << 0.75 << false;
}

// On a screen whose scale shrinks the design size, the box has the scaled
// size: its contents shrink with it instead of holding it open.
void AboutBoxTest::ScaledDesignSizeHoldsOnASmallScale() {
  QFETCH(double, scale);
  QFETCH(bool, asStart);
  State s(env_);
  s.state.ScreenScale = scale;
  // The factor is derived from the same ScreenScale that the form reads.
  const double f = ScaleFactor(13, scale);
  const QSize design(ScaledLength(507, f), ScaledLength(373, f));
  TVersionForm form(s.state);
  if (asStart) {
    // The start screen does not block, so its size is checked at once.
    form.ShowAsStart();
    QCOMPARE(form.size(), design);
    return;
  }
  QSize shown;
  testing::WhenModal<TVersionForm>([&](TVersionForm* f) {
    // The size is recorded while the dialog is open and compared after exec returns.
    shown = f->size();
    // Nothing of the texts is cut off: the layout fits the box.
    QVERIFY(f->minimumSizeHint().width() <= f->width() && f->minimumSizeHint().height() <= f->height());
    f->accept();
  });
  form.ShowAsVersion();
  QCOMPARE(shown, design);
}

// Creates the application and runs every private slot; the moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(AboutBoxTest)
#include "about_box_qtest.moc"
