// The window saver: placements kept across "runs" (creations of a window)
// without drift, the maximised state, first show only, nothing stored for a
// window never shown, and the deletion of every placement.
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QTest>

#include "shell/app_settings.h"
#include "shell/child_window.h"
#include "shell/shell_test_fixture.h"
#include "shell/window_saver.h"

using namespace vel::shell;

namespace {

// A child window with a design placement.
class TestChild : public TChildAncestorForm {
 public:
  // The kind given to the base class picks the settings subkey these tests read back as
  // "TfrmVysledky". The geometry set here is the design placement that a stored one replaces.
  explicit TestChild(QWidget* parent = nullptr) : TChildAncestorForm(ChildWindowKind::Vysledky, parent) {
    setWidget(new QLabel("Ergebnisse"));
    setGeometry(5, 6, 250, 150);
  }
};

// A top-level window with its own saver, as the main window has.
class TestTopLevel : public QWidget {
  Q_OBJECT
 public:
  // The saver is a child of the window and writes under kFormsRegistryKey. The tests read it back
  // under the key "TestTopLevel". The geometry 100, 80, 400, 300 is what a first start shows, and
  // also what a placement that cannot be reached falls back to.
  TestTopLevel() : saver(new TWindowSaver(this)) {
    saver->RegistryKey = kFormsRegistryKey;
    setGeometry(100, 80, 400, 300);
  }
  // The saver is told here, in the derived destructor, while the window's geometry and state can
  // still be read. That lets it store the placement before the widget is torn down.
  ~TestTopLevel() override { saver->OwnerDestroying(); }
  TWindowSaver* saver;
};

// Gives -999 when the value is absent, so a test can tell "never stored" apart from a stored 0 or
// -1.
int Stored(const QString& window, const char* value) {
  UserKey key(QString(kFormsRegistryKey) + window);
  return key.Settings().value(value, -999).toInt();
}

}  // namespace

class WindowSaverTest : public QObject {
  Q_OBJECT
 private slots:
  // Runs before every test and removes all stored placements, so each test starts from a first
  // run.
  void init() { UserKey::Delete(kFormsRegistryKey); }
  void initTestCase();
  // Deleting the frame also deletes the MDI area and any child windows left in it.
  void cleanupTestCase() { delete frame_; }
  void ChildThreeCyclesWithoutDrift();
  void ChildClosedMaximisedOpensMaximised();
  void TopLevelThreeCyclesWithoutDrift();
  void KeyFollowsTheKeyType();
  void FirstShowOnlyAndNothingStoredWithoutShow();
  void DeletedKeyGivesTheDesignPosition();
  void PlacementOutOfReachIsCorrected();

 private:
  TestChild* NewChild() {
    auto* c = new TestChild;
    area_->addSubWindow(c);
    return c;
  }
  testing::ShellTestEnvironment env_;
  QMainWindow* frame_ = nullptr;
  QMdiArea* area_ = nullptr;
};

// The frame is shown and exposed once, before any child appears. Child placements are then applied
// inside a visible 900 x 700 area.
void WindowSaverTest::initTestCase() {
  frame_ = new QMainWindow;
  area_ = new QMdiArea;
  frame_->setCentralWidget(area_);
  frame_->resize(900, 700);
  frame_->show();
  QVERIFY(QTest::qWaitForWindowExposed(frame_));
}

void WindowSaverTest::ChildThreeCyclesWithoutDrift() {
  // The stored rectangle must come back unchanged through three create, show and destroy cycles.
  // Right and Bottom are exclusive: 37 + 311 = 348. If a save and load mixed exclusive and
  // inclusive edges, the width would shift by one pixel on each cycle.
  const QRect placed(37, 23, 311, 207);
  {
    TestChild* c = NewChild();
    c->show();
    c->setGeometry(placed);
    delete c;
  }
  QCOMPARE(Stored("TfrmVysledky", "Left"), 37);
  QCOMPARE(Stored("TfrmVysledky", "Top"), 23);
  QCOMPARE(Stored("TfrmVysledky", "Right"), 37 + 311);  // exclusive
  QCOMPARE(Stored("TfrmVysledky", "Bottom"), 23 + 207);
  QCOMPARE(Stored("TfrmVysledky", "State"), 0);
  QCOMPARE(Stored("TfrmVysledky", "ShowCmd"), 1);
  for (int cycle = 0; cycle < 3; ++cycle) {
    TestChild* c = NewChild();
    c->show();
    QCOMPARE(c->geometry(), placed);
    delete c;
  }
  QCOMPARE(Stored("TfrmVysledky", "Right"), 37 + 311);
}

void WindowSaverTest::ChildClosedMaximisedOpensMaximised() {
  const QRect normal(40, 30, 300, 200);
  {
    TestChild* c = NewChild();
    c->show();
    c->setGeometry(normal);
    // Maximising changes geometry(), but the stored Left, Right and Bottom must stay those of the
    // normal rectangle: 40, 340 and 230.
    c->showMaximized();
    QVERIFY(c->isMaximized());
    QVERIFY(c->geometry() != normal);
    QPointer<TestChild> guard(c);
    c->close();  // deletes itself
    // close() only schedules the deletion. Flushing DeferredDelete runs the destructor, and with
    // it the storing, before the values are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
  }
  QCOMPARE(Stored("TfrmVysledky", "State"), 2);
  QCOMPARE(Stored("TfrmVysledky", "ShowCmd"), 3);
  QCOMPARE(Stored("TfrmVysledky", "Left"), 40);
  QCOMPARE(Stored("TfrmVysledky", "Right"), 340);
  TestChild* c = NewChild();
  c->show();
  QVERIFY(c->isMaximized());
  // Leaving the maximised state must give back the stored normal rectangle, not the maximised one.
  c->showNormal();
  QCOMPARE(c->geometry(), normal);
  delete c;
  QCOMPARE(Stored("TfrmVysledky", "State"), 0);
  QCOMPARE(Stored("TfrmVysledky", "Bottom"), 230);
}

void WindowSaverTest::TopLevelThreeCyclesWithoutDrift() {
  const QRect placed(120, 90, 533, 377);
  {
    TestTopLevel w;
    w.show();
    QCOMPARE(w.geometry(), QRect(100, 80, 400, 300));
    // The first start: nothing stored, so nothing was loaded.
    QVERIFY(!w.saver->PlacementLoaded());
    w.setGeometry(placed);
  }
  for (int cycle = 0; cycle < 3; ++cycle) {
    TestTopLevel w;
    w.show();
    QCOMPARE(w.geometry(), placed);
    QVERIFY(w.saver->PlacementLoaded());
  }
  QCOMPARE(Stored("TestTopLevel", "Right"), 120 + 533);
  // A top-level window stores -1 for these two values.
  QCOMPARE(Stored("TestTopLevel", "MinTop"), -1);
  QCOMPARE(Stored("TestTopLevel", "MaxLeft"), -1);
}

void WindowSaverTest::KeyFollowsTheKeyType() {
  TestTopLevel w;
  w.setWindowTitle("Mein Fenster");
  QCOMPARE(w.saver->WindowKey(), QString("TestTopLevel"));
  w.saver->SetWindowKey("Anders");  // ignored unless the type is wkUser
  QCOMPARE(w.saver->WindowKey(), QString("TestTopLevel"));
  w.saver->SetWindowKeyType(TWindowKeyType::wkCaption);
  QCOMPARE(w.saver->WindowKey(), QString("Mein Fenster"));
  w.saver->SetWindowKeyType(TWindowKeyType::wkUser);
  w.saver->SetWindowKey("Anders");
  QCOMPARE(w.saver->WindowKey(), QString("Anders"));
}

void WindowSaverTest::FirstShowOnlyAndNothingStoredWithoutShow() {
  {
    UserKey key(QString(kFormsRegistryKey) + "TfrmVysledky");
    key.Settings().setValue("Left", 60);
    key.Settings().setValue("Top", 50);
    key.Settings().setValue("Right", 360);
    key.Settings().setValue("Bottom", 250);
  }
  // Never shown: nothing is stored at destruction.
  delete NewChild();
  QCOMPARE(Stored("TfrmVysledky", "Left"), 60);
  QCOMPARE(Stored("TfrmVysledky", "State"), -999);
  // Hidden and shown again: the second show restores nothing.
  TestChild* c = NewChild();
  c->show();
  // The stored 60, 50, 360, 250 becomes a 300 x 200 rectangle: exclusive right and bottom edges.
  QCOMPARE(c->geometry(), QRect(60, 50, 300, 200));
  c->setGeometry(10, 10, 200, 100);
  c->hide();
  c->show();
  // Only the first show loads. The later show keeps the rectangle set by hand, and that rectangle
  // is what gets stored.
  QCOMPARE(c->geometry(), QRect(10, 10, 200, 100));
  delete c;
  QCOMPARE(Stored("TfrmVysledky", "Left"), 10);
}

void WindowSaverTest::DeletedKeyGivesTheDesignPosition() {
  // Without a stored placement the frame places the child as it places any.
  QRect design;
  {
    TestChild* c = NewChild();
    c->show();
    design = c->geometry();
    c->setGeometry(design.translated(70, 50));
    delete c;
  }
  QCOMPARE(Stored("TfrmVysledky", "Left"), design.x() + 70);
  // With the key gone, the next child is placed by the MDI area exactly as the first one was.
  UserKey::Delete(kFormsRegistryKey);
  TestChild* c = NewChild();
  c->show();
  QCOMPARE(c->geometry(), design);
  delete c;
  QCOMPARE(Stored("TfrmVysledky", "Left"), design.x());  // and stored again when destroyed
}

void WindowSaverTest::PlacementOutOfReachIsCorrected() {
  auto store = [](const QString& window, int left, int top, int right, int bottom) {
    UserKey key(QString(kFormsRegistryKey) + window);
    key.Settings().setValue("Left", left);
    key.Settings().setValue("Top", top);
    key.Settings().setValue("Right", right);
    key.Settings().setValue("Bottom", bottom);
  };
  // The rectangle from -23, -5 is 900 x 300. It is moved back to 0, 0 and keeps its size.
  store("TfrmVysledky", -23, -5, 877, 295);
  TestChild* c = NewChild();
  c->show();
  QCOMPARE(c->geometry(), QRect(0, 0, 900, 300));
  delete c;
  // A placement far outside every screen is dropped. The window keeps its design geometry.
  store("TestTopLevel", 90000, 90000, 90400, 90300);
  TestTopLevel w;
  w.show();
  QCOMPARE(w.geometry(), QRect(100, 80, 400, 300));
}

QTEST_MAIN(WindowSaverTest)
#include "window_saver_qtest.moc"
