// The child-window base: names, deletion on close, refusal by its content,
// maximising over a content with a maximum size, activation signals, no
// signal reaching a window whose derived part is gone, the frame's keys.
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "shell/app_settings.h"
#include "shell/child_window.h"
#include "shell/shell_test_fixture.h"

using namespace vel::shell;

namespace {

// Content that can refuse to be closed (an editor with unsaved input).
class Content : public QLabel {
 public:
  explicit Content(const QString& text) : QLabel(text) {}
  bool refuse = false;

 protected:
  void closeEvent(QCloseEvent* e) override {
    if (refuse)
      e->ignore();
    else
      e->accept();
  }
};

// A derived window that hears an object outside it (as the run window hears
// the main window) and one inside it. What a slot sees is kept outside the
// window: `gone` is set when the derived part has been destroyed, `late`
// counts the slots that ran after that.
class Listening : public TChildAncestorForm {
 public:
  Listening(QObject& outside, bool& gone, int& late) : TChildAncestorForm(ChildWindowKind::SimLauf), gone_(gone) {
    auto count = [&gone, &late] {
      if (gone) ++late;
    };
    Listen(&outside, &QObject::objectNameChanged, count);
    connect(new QObject(this), &QObject::destroyed, this, count);
    connect(this, &TChildAncestorForm::childDestroyed, this, count);
  }
  ~Listening() override {
    DisconnectIncoming();
    gone_ = true;
  }

 private:
  bool& gone_;
};

}  // namespace

class ChildWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void cleanupTestCase() { delete frame_; }
  void NamesAndKey();
  void DeletesItselfOnClose();
  void ContentMayRefuseTheClose();
  void MaximisedFillsTheAreaDespiteMaximumSize();
  void ActivationSignals();
  void NoSignalReachesTheDestroyedDerivedWindow();
  void TheFramesKeysSwitchAndCloseTheWindows();

 private:
  TChildAncestorForm* NewChild(ChildWindowKind kind, Content** content = nullptr) {
    auto* c = new TChildAncestorForm(kind);
    auto* w = new Content("Inhalt");
    c->setWidget(w);
    area_->addSubWindow(c);
    c->show();
    if (content) *content = w;
    return c;
  }
  testing::ShellTestEnvironment env_;
  QMainWindow* frame_ = nullptr;
  QMdiArea* area_ = nullptr;
};

void ChildWindowTest::initTestCase() {
  frame_ = new QMainWindow;
  area_ = new QMdiArea;
  frame_->setCentralWidget(area_);
  frame_->resize(800, 600);
  frame_->show();
  QVERIFY(QTest::qWaitForWindowExposed(frame_));
}

void ChildWindowTest::NamesAndKey() {
  struct Case {
    ChildWindowKind kind;
    const char* name;
    const char* key;
  };
  for (const Case& c : {Case{ChildWindowKind::DataEdit, "DataEditForm", "TDataEditForm"},
                        Case{ChildWindowKind::SimLauf, "SimLaufForm", "TSimLaufForm"},
                        Case{ChildWindowKind::Optim, "FOptim", "TFOptim"},
                        Case{ChildWindowKind::Vysledky, "frmVysledky", "TfrmVysledky"},
                        Case{ChildWindowKind::GrPlocha, "GrPlocha", "TGrPlocha"}}) {
    TChildAncestorForm child(c.kind);
    QCOMPARE(child.objectName(), QString(c.name));
    QCOMPARE(child.WindowSaver1().WindowKey(), QString(c.key));
    QCOMPARE(child.WindowSaver1().RegistryKey, QString(kFormsRegistryKey));
  }
}

void ChildWindowTest::DeletesItselfOnClose() {
  QPointer<TChildAncestorForm> child = NewChild(ChildWindowKind::Optim);
  QSignalSpy closed(child.data(), &TChildAncestorForm::childClosed);
  QVERIFY(child->close());
  QCOMPARE(closed.count(), 1);
  QVERIFY(!area_->subWindowList().contains(child.data()));  // no longer listed at once
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(child.isNull());
}

void ChildWindowTest::ContentMayRefuseTheClose() {
  Content* content = nullptr;
  QPointer<TChildAncestorForm> child = NewChild(ChildWindowKind::DataEdit, &content);
  content->refuse = true;
  QSignalSpy closed(child.data(), &TChildAncestorForm::childClosed);
  QVERIFY(!child->close());
  QCOMPARE(closed.count(), 0);
  QVERIFY(area_->subWindowList().contains(child.data()));
  content->refuse = false;
  QVERIFY(child->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(child.isNull());
}

void ChildWindowTest::MaximisedFillsTheAreaDespiteMaximumSize() {
  Content* content = nullptr;
  TChildAncestorForm* child = NewChild(ChildWindowKind::GrPlocha, &content);
  content->setMaximumSize(200, 120);
  child->setMaximumSize(260, 180);
  child->showMaximized();
  QVERIFY(child->isMaximized());
  QCOMPARE(child->geometry(), area_->viewport()->rect());
  // Following the frame when it grows while maximised.
  frame_->resize(900, 700);
  QCoreApplication::processEvents();
  QCOMPARE(child->geometry(), area_->viewport()->rect());
  child->showNormal();
  QCOMPARE(content->maximumSize(), QSize(200, 120));
  QCOMPARE(child->maximumSize(), QSize(260, 180));
  QVERIFY(child->width() <= 260);
  frame_->resize(800, 600);
  delete child;
}

void ChildWindowTest::ActivationSignals() {
  TChildAncestorForm* a = NewChild(ChildWindowKind::SimLauf);
  TChildAncestorForm* b = NewChild(ChildWindowKind::Vysledky);
  area_->setActiveSubWindow(a);
  QSignalSpy aActivated(a, &TChildAncestorForm::childActivated);
  QSignalSpy aDeactivated(a, &TChildAncestorForm::childDeactivated);
  QSignalSpy bActivated(b, &TChildAncestorForm::childActivated);
  area_->setActiveSubWindow(b);
  QCOMPARE(aDeactivated.count(), 1);
  QCOMPARE(bActivated.count(), 1);
  area_->setActiveSubWindow(a);
  QCOMPARE(aActivated.count(), 1);
  QSignalSpy destroyed(a, &TChildAncestorForm::childDestroyed);
  delete a;
  QCOMPARE(destroyed.count(), 1);
  delete b;
}

void ChildWindowTest::NoSignalReachesTheDestroyedDerivedWindow() {
  bool gone = false;
  int late = 0;
  QObject outside;
  auto* child = new Listening(outside, gone, late);
  area_->addSubWindow(child);
  child->show();
  // The frame's `destroyed` makes the outside object signal, as the main
  // window tells the other windows that a child went.
  connect(child, &QObject::destroyed, &outside, [&outside] { outside.setObjectName(QStringLiteral("changed")); });
  QPointer<TChildAncestorForm> alive = child;
  QVERIFY(child->close());
  QTRY_VERIFY(alive.isNull());
  QVERIFY(gone);
  QCOMPARE(outside.objectName(), QStringLiteral("changed"));
  QCOMPARE(late, 0);
  // The outside object outlives the window without a dangling connection.
  outside.setObjectName(QStringLiteral("again"));
  QCOMPARE(late, 0);
}

void ChildWindowTest::TheFramesKeysSwitchAndCloseTheWindows() {
  // Three windows whose content has the focus, as a user types in them.
  QList<QPointer<TChildAncestorForm>> children;
  QList<QLineEdit*> edits;
  for (ChildWindowKind kind : {ChildWindowKind::SimLauf, ChildWindowKind::Vysledky, ChildWindowKind::GrPlocha}) {
    auto* c = new TChildAncestorForm(kind);
    auto* edit = new QLineEdit;
    c->setWidget(edit);
    area_->addSubWindow(c);
    c->show();
    children.append(c);
    edits.append(edit);
  }
  area_->setActiveSubWindow(children[0]);
  QTRY_VERIFY(edits[0]->hasFocus());
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int active;  // the window active afterwards
  };
  // The area's order is the order of creation; it wraps round.
  for (const Step& s : {Step{Qt::Key_Tab, Qt::ControlModifier, 1}, Step{Qt::Key_F6, Qt::ControlModifier, 2},
                        Step{Qt::Key_Tab, Qt::ControlModifier, 0},
                        Step{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2},
                        Step{Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier, 1}}) {
    QTest::keyClick(QApplication::focusWidget(), s.key, s.modifiers);
    QCOMPARE(area_->activeSubWindow(), children[s.active].data());
    QTRY_VERIFY(edits[s.active]->hasFocus());
  }
  // The typed text stays as it was: the keys went to the frame only.
  for (QLineEdit* e : edits) QVERIFY(e->text().isEmpty());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
  QTRY_VERIFY(children[1].isNull());
  QCOMPARE(area_->subWindowList().size(), 2);
  delete children[0].data();
  delete children[2].data();
}

QTEST_MAIN(ChildWindowTest)
#include "child_window_qtest.moc"
