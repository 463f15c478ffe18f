// The optimisation window on the demo database inside the main window, driven
// like a user: open it from "OPTIMIERUNG", fill the slots, set up the
// Einfaedeln sequence, draw, show a slot's run, and search while clicking
// elsewhere, closing windows and pressing STOP.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "graphics/graph_context.h"
#include "graphics/output/fake_printer.h"
#include "graphics/panel/paint_panel.h"
#include "graphics/run_animation.h"
#include "graphics/run_diagram.h"
#include "graphics/testing/gui_test_support.h"
#include "graphics/window/graph_window.h"
#include "graphics/window/graph_window_toolkit.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "runs/optim/window/optim_form.h"
#include "runs/optim/window/search_gate.h"
#include "runs/vysledky_form.h"
#include "shell/demo_program_fixture.h"
#include "shell/help_window.h"
#include "shell/main_window.h"
#include "shell/shell_test_fixture.h"

using vel::optim::TFOptim;

namespace {

// The graph window's page set-up answered with OK, on a printer of the test's.
struct OkPrompt : vel::graphics::PageSetupPrompt {
  bool Confirm(vel::graphics::PageSetup&) override { return true; }
};

// The windows of a run, the graph window with its tools (no system printer,
// no modal page set-up) and the optimisation window.
void RegisterWindows(vel::shell::TMainForm& main, vel::sim::SimulationStore& store) {
  static vel::graphics::FakePrinter printer(vel::graphics::FakePrinter::A4At600());
  static OkPrompt prompt;
  vel::graphics::GraphWindowToolkitOptions tools;
  tools.Printer = &printer;
  tools.Prompt = &prompt;
  vel::graphics::RegisterGraphWindow(main, tools);
  vel::runs::RegisterRunWindows(main, store);
  vel::optim::RegisterOptimWindow(main, store);
}

struct Program : vel::shell::testing::DemoProgram {
  explicit Program(const vel::shell::testing::ShellTestEnvironment& env,
                   vel::shell::testing::DemoDialogs shown = vel::shell::testing::DemoDialogs::Recorded)
      : DemoProgram(env, VEL_DEMO_DATABASE, QSize(1500, 1000), RegisterWindows, shown) {}
  TFOptim* Form() const { return qobject_cast<TFOptim*>(main.Child(vel::shell::ChildWindowKind::Optim)); }
  vel::optim::OptimState& State() { return vel::optim::OptimProcess::Current().State; }

  // Opens the window from the menu, picks the optimisation case and fills
  // the slots by the name rule.
  TFOptim* OpenWithSlots() {
    main.OptimAct->trigger();
    TFOptim* f = Form();
    if (f == nullptr) return nullptr;
    QComboBox* box = f->SimFallComboBox;
    const int i = box->findText(QStringLiteral("Optimierung"));
    if (i < 0) return nullptr;
    box->setCurrentIndex(i);
    emit box->activated(i);
    QTest::mouseClick(f->BtnImplizit, Qt::LeftButton);
    return f;
  }
  // As OpenWithSlots, then the Einfaedeln sequence set up (its panel shown).
  TFOptim* OpenInEinfaedeln() {
    TFOptim* f = OpenWithSlots();
    if (f == nullptr) return nullptr;
    QTest::mouseClick(f->btnEinfadeln, Qt::LeftButton);
    return f->PanelEinfadeln->isVisible() ? f : nullptr;
  }

  vel::graphics::ScopedGraphContext& context = graph;  // the graph context, by the name the cases use
};

}  // namespace

class OptimFormTest : public QObject {
  Q_OBJECT

 private slots:
  void TheMenuOpensTheWindowOnTheDemoAndOptimAktivMeansItExists();
  void TheSequenceSurvivesShowingASlotsRunAndTheDiagramIsDrawn();
  void NumberEditsTakeOnlyTheirCharacters();
  void NoCaptionIsCutWhenTheEinfaedelnPanelAppears();
  void OneSequenceButtonIsDownWhileItsWarningIsOpen_data();
  void OneSequenceButtonIsDownWhileItsWarningIsOpen();
  void TheWindowStaysInsideTheFrameAtTheFirstStartSize();
  void WhileASearchRunsOnlyStopGetsThroughAndACloseWaitsForItsEnd();
  void TheUsersCloseDuringASearchClosesTheWindowWhenItEnds_data();
  void TheUsersCloseDuringASearchClosesTheWindowWhenItEnds();
  void TheGraphWindowThatACommandOpensComesToTheFront();
  void TheW0SearchsQuestionTakesItsClickAndTheSearchStopsOnStop_data();
  void TheW0SearchsQuestionTakesItsClickAndTheSearchStopsOnStop();
  void TheGraphWindowMeasuresZoomsAndSavesTheOptimisationDiagram();
  void F1ShowsTheTopicOfThePartInUse();
};

void OptimFormTest::TheMenuOpensTheWindowOnTheDemoAndOptimAktivMeansItExists() {
  vel::shell::testing::ShellTestEnvironment env;
  Program p(env);
  QVERIFY(p.main.OptimAct->isEnabled());
  TFOptim* f = p.OpenWithSlots();
  QVERIFY(f != nullptr);
  QCOMPARE(f->windowTitle(), QStringLiteral("Optimierung"));
  QVERIFY(p.State().OptimAktiv);
  QVERIFY(!p.main.SimLaufAct->isEnabled());
  // The four stored experiments of the case went to their slots.
  for (int k = 1; k <= 4; ++k) QVERIFY(f->ExpComboBox[k]->currentIndex() >= 0);
  QVERIFY(!f->ZirivoLabel[1]->text().isEmpty());
  QPointer<TFOptim> guard(f);
  QTest::mouseClick(f->btnEnde, Qt::LeftButton);
  QTRY_VERIFY(guard.isNull());
  QVERIFY(!p.State().OptimAktiv);
  QVERIFY(p.main.SimLaufAct->isEnabled());
}

void OptimFormTest::TheSequenceSurvivesShowingASlotsRunAndTheDiagramIsDrawn() {
  vel::shell::testing::ShellTestEnvironment env;
  Program p(env);
  TFOptim* f = p.OpenInEinfaedeln();
  QVERIFY(f != nullptr);
  const vel::sim::SequenceState before = p.State().Folge;
  QVERIFY(before.ZugfolgeLaenge >= 3);

  // "Test" shows the reference's run in the run diagram.
  QTest::mouseClick(f->TestBtn[1], Qt::LeftButton);
  vel::graphics::TGrPlocha* graph = vel::graphics::GrPlocha(p.main);
  QVERIFY(graph != nullptr);
  QVERIFY(graph->windowTitle().startsWith(QStringLiteral("Graphische Ausgabe - ")));
  QVERIFY(p.context->Diagram().Installed());
  QVERIFY(p.State().OptimAktiv);
  QVERIFY(f->Diagram().TolerancesCount());
  QCOMPARE(p.State().Folge.ZugfolgeLaenge, before.ZugfolgeLaenge);
  for (int i = 1; i <= before.ZugfolgeLaenge; ++i) {
    QCOMPARE(p.State().Folge.Zugfolge[i], before.Zugfolge[i]);
    QCOMPARE(p.State().Folge.ZFolgeStart[i], before.ZFolgeStart[i]);
  }

  // "Zeichnen" draws the sequence in a new graph window.
  QVERIFY(f->ZeichnenBtn->isEnabled());
  QTest::mouseClick(f->ZeichnenBtn, Qt::LeftButton);
  graph = vel::graphics::GrPlocha(p.main);
  QVERIFY(graph != nullptr);
  QCOMPARE(graph->windowTitle(), QStringLiteral("OPTIMIERUNG - EINFÄDELN"));
  QCOMPARE(graph->GrMode(), vel::graphics::tGraphicMode::gmOptim);
  QVERIFY(f->Diagram().Installed());
  // Closing the optimisation window frees the graph window.
  QPointer<vel::graphics::TGrPlocha> g(graph);
  f->close();
  QTRY_VERIFY(g.isNull());
}

void OptimFormTest::NumberEditsTakeOnlyTheirCharacters() {
  vel::shell::testing::ShellTestEnvironment env;
  Program p(env);
  TFOptim* f = p.OpenInEinfaedeln();
  QVERIFY(f != nullptr);
  QLineEdit* e = f->Edit5;
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, QStringLiteral("1x2 ,5e/+-"));
  QCOMPARE(e->text(), QStringLiteral("12,5/+-"));
  // Backspace is a character and is discarded; Delete is a key and deletes.
  QTest::keyClick(e, Qt::Key_Home);
  QTest::keyClick(e, Qt::Key_Backspace);
  QCOMPARE(e->text(), QStringLiteral("12,5/+-"));
  QTest::keyClick(e, Qt::Key_Delete);
  QCOMPARE(e->text(), QStringLiteral("2,5/+-"));
  // Tab and Shift+Tab leave the edit.
  QWidget* before = QApplication::focusWidget();
  QCOMPARE(before, e);
  QTest::keyClick(e, Qt::Key_Tab);
  QVERIFY(QApplication::focusWidget() != e);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  QCOMPARE(QApplication::focusWidget(), e);
}

void OptimFormTest::OneSequenceButtonIsDownWhileItsWarningIsOpen_data() {
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("second");
  // 0 NACHFOLGE für Normallauf, 1 EINFÄDELN, 2 PERMUTATIONEN.
  QTest::newRow("NACHFOLGE, then PERMUTATIONEN") << 0 << 2;
  QTest::newRow("PERMUTATIONEN, then EINFÄDELN") << 2 << 1;
  QTest::newRow("EINFÄDELN, then PERMUTATIONEN") << 1 << 2;
}

// The sequence buttons are one group: the button just pressed is the only
// one down while the "ACHTUNG!" box of its set-up is open, and afterwards.
void OptimFormTest::OneSequenceButtonIsDownWhileItsWarningIsOpen() {
  QFETCH(int, first);
  QFETCH(int, second);
  vel::shell::testing::ShellTestEnvironment env;
  Program p(env, vel::shell::testing::DemoDialogs::MessageBoxes);
  std::vector<QToolButton*> group;
  QStringList seen;  // per box: its first line and the buttons down
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || group.empty()) return;
    QString down;
    for (std::size_t i = 0; i < group.size(); ++i)
      if (group[i]->isChecked()) down += QString::number(i);
    seen << box->text().section(QLatin1Char('\n'), 0, 0) + QStringLiteral(" down:") + down;
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  answer.start(5);
  TFOptim* f = p.OpenWithSlots();
  QVERIFY(f != nullptr);
  group = {f->btnNormalNachfolge, f->btnEinfadeln, f->btnPermutationen, f->btnZielbremsNachfolge};
  QTest::mouseClick(group[first], Qt::LeftButton);
  QVERIFY(group[first]->isChecked());
  seen.clear();
  QTest::mouseClick(group[second], Qt::LeftButton);
  QVERIFY(!seen.isEmpty());
  const QString expected = QStringLiteral("ACHTUNG! down:") + QString::number(second);
  QVERIFY2(seen.contains(expected), qPrintable(seen.join(QStringLiteral(" | "))));
  for (const QString& s : seen)
    QVERIFY2(s.endsWith(QStringLiteral("down:") + QString::number(second)), qPrintable(s));
  for (std::size_t i = 0; i < group.size(); ++i) QCOMPARE(group[i]->isChecked(), int(i) == second);
}

void OptimFormTest::NoCaptionIsCutWhenTheEinfaedelnPanelAppears() {
  vel::shell::testing::ShellTestEnvironment env;
  Program p(env);
  TFOptim* f = p.OpenInEinfaedeln();
  QVERIFY(f != nullptr);
  QApplication::processEvents();
  int captions = 0;
  for (QWidget* w : f->PanelOptim->findChildren<QWidget*>()) {
    if (!w->isVisible() || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w))) continue;
    const QString text = qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                                                   : qobject_cast<QAbstractButton*>(w)->text();
    if (text.isEmpty()) continue;
    ++captions;
    QVERIFY2(w->width() >= w->minimumSizeHint().width(), qPrintable(text));
  }
  QVERIFY(captions > 20);
}

// At the size the frame has at a first start the window opens, and stays
// after EINFÄDELN showed its panel, inside the frame's client area (its
// content scrolls where the screen gives the frame no more room).
void OptimFormTest::TheWindowStaysInsideTheFrameAtTheFirstStartSize() {
  vel::shell::testing::ShellTestEnvironment env;
  struct FirstStart : Program {
    explicit FirstStart(const vel::shell::testing::ShellTestEnvironment& e) : Program(e) { main.resize(868, 741); }
  } p(env);
  QApplication::processEvents();
  TFOptim* f = p.OpenInEinfaedeln();
  QVERIFY(f != nullptr);
  QApplication::processEvents();
  const QRect area(QPoint(0, 0), p.main.MdiArea()->viewport()->size());
  QVERIFY2(area.contains(f->geometry()), qPrintable(QStringLiteral("%1x%2 at %3,%4 in %5x%6")
                                                         .arg(f->width()).arg(f->height()).arg(f->x()).arg(f->y())
                                                         .arg(area.width()).arg(area.height())));
  QVERIFY(f->Content()->width() >= f->Content()->minimumSizeHint().width());
  // Each slot's choice shows the whole name of its experiment, also the
  // reference's "GS Habb GSL (Referenz)", with a larger desktop font too:
  // the ink of every name, from its origin, lies inside the edit field.
  const auto namesFit = [f] {
    for (int k = 1; k <= 4; ++k) {
      QComboBox* box = f->ExpComboBox[k];
      QStyleOptionComboBox option;
      option.initFrom(box);
      option.rect = box->rect();
      const QRect field =
          box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
      for (int i = 0; i < box->count(); ++i)
        if (box->fontMetrics().boundingRect(box->itemText(i)).right() >= field.width()) return false;
    }
    return true;
  };
  QVERIFY(namesFit());
  QFont large = f->font();
  large.setPointSizeF(large.pointSizeF() * 1.5);
  f->setFont(large);
  QTRY_VERIFY(namesFit());
  QCOMPARE(f->ExpComboBox[1]->currentText(), QStringLiteral("GS Habb GSL (Referenz)"));
}

void OptimFormTest::WhileASearchRunsOnlyStopGetsThroughAndACloseWaitsForItsEnd() {
  vel::shell::testing::ShellTestEnvironment env;
  Program p(env);
  TFOptim* f = p.OpenInEinfaedeln();
  QVERIFY(f != nullptr);
  QVERIFY(f->OptimierungBtn->isVisible());
  const int slotBefore = f->ExpComboBox[4]->currentIndex();
  QPointer<TFOptim> guard(f);

  bool fired = false, menusBlocked = false, searching = false, stopVisible = false, stillThere = false;
  int dropped = 0;
  QTimer::singleShot(0, [&] {
    fired = true;
    searching = f->Searching();
    menusBlocked = !p.main.menuBar()->isEnabled();
    stopVisible = f->Button1->isVisible();
    // A user clicks elsewhere, sets up another sequence, closes the window
    // and the main window's child: all of it waits or is dropped.
    QTest::mouseClick(f->btnNormalNachfolge, Qt::LeftButton);
    QTest::mouseClick(f->BtnImplizit, Qt::LeftButton);
    QTest::keyClick(f->ExpComboBox[4], Qt::Key_Delete);
    f->close();
    stillThere = !guard.isNull() && f->isVisible();
    dropped = f->Gate().Dropped();
    QTest::mouseClick(f->Button1, Qt::LeftButton);
  });
  QTest::mouseClick(f->OptimierungBtn, Qt::LeftButton);
  QVERIFY(fired);
  QVERIFY(searching);
  QVERIFY(menusBlocked);
  QVERIFY(stopVisible);
  QVERIFY(stillThere);
  QVERIFY(dropped >= 3);
  QVERIFY(p.State().OptimStop);
  // The search ended with STOP and nothing else happened to the slots.
  QCOMPARE(f->ExpComboBox[4]->currentIndex(), slotBefore);
  QVERIFY(p.main.menuBar()->isEnabled());
  // The deferred close happened after the search returned.
  QTRY_VERIFY(guard.isNull());
  QVERIFY(!p.State().OptimAktiv);
}

void OptimFormTest::TheUsersCloseDuringASearchClosesTheWindowWhenItEnds_data() {
  QTest::addColumn<int>("way");
  QTest::newRow("close button") << 0;
  QTest::newRow("Ctrl+F4") << 1;
  QTest::newRow("ENDE") << 2;
}

// The user closes the window during a search, with the close button of its
// title bar, with Ctrl+F4 or with its "ENDE": the search goes on to its end
// (STOP here), then the window closes.
void OptimFormTest::TheUsersCloseDuringASearchClosesTheWindowWhenItEnds() {
  QFETCH(int, way);
  const bool byButton = way == 0, byKey = way == 1;
  vel::shell::testing::ShellTestEnvironment env;
  Program p(env);
  auto click = [](QWidget* w, QPoint at) {
    QTest::mouseMove(w, at);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
  };
  // Where the title bar's close button is, found the way a user finds it:
  // clicking along the title bar from the right until the window closes.
  QPoint fromTopRight;
  if (byButton) {
    TFOptim* probe = p.OpenInEinfaedeln();
    QVERIFY(probe != nullptr);
    QPointer<TFOptim> probed(probe);
    const int y = probe->widget()->geometry().top() / 2;
    for (int x = probe->width() - 1; x > probe->width() - 80 && probe->isVisible(); --x) {
      click(probe, QPoint(x, y));
      if (!probe->isVisible()) fromTopRight = QPoint(x - probe->width(), y);
    }
    QVERIFY2(!probe->isVisible(), "no close button in the title bar");
    QTRY_VERIFY(probed.isNull());
  }
  TFOptim* f = p.OpenInEinfaedeln();
  QVERIFY(f != nullptr);
  QPointer<TFOptim> guard(f);
  bool searching = false, stillOpen = false;
  QTimer::singleShot(0, [&] {
    searching = f->Searching();
    if (byKey) {
      QWidget* focus = QApplication::focusWidget();
      QTest::keyClick(focus != nullptr && f->isAncestorOf(focus) ? focus : f->widget(), Qt::Key_F4,
                      Qt::ControlModifier);
    } else if (byButton) {
      click(f, QPoint(f->width(), 0) + fromTopRight);
    } else {
      QTest::mouseClick(f->btnEnde, Qt::LeftButton);
    }
    QApplication::processEvents();
    stillOpen = !guard.isNull() && f->isVisible() && f->Searching();
    QTest::mouseClick(f->Button1, Qt::LeftButton);
  });
  QTest::mouseClick(f->OptimierungBtn, Qt::LeftButton);
  QVERIFY(searching);
  QVERIFY(stillOpen);
  QVERIFY(p.State().OptimStop);
  QTRY_VERIFY(guard.isNull());
  QVERIFY(!p.State().OptimAktiv);
  QVERIFY(p.main.SimLaufAct->isEnabled());
}

void OptimFormTest::TheGraphWindowThatACommandOpensComesToTheFront() {
  vel::shell::testing::ShellTestEnvironment env;
  Program p(env);
  TFOptim* f = p.OpenWithSlots();
  QVERIFY(f != nullptr);
  QMdiArea* area = p.main.MdiArea();
  auto front = [area] {
    const QList<QMdiSubWindow*> order = area->subWindowList(QMdiArea::StackingOrder);
    return order.isEmpty() ? nullptr : order.last();
  };
  QTest::mouseClick(f->btnNormalNachfolge, Qt::LeftButton);
  QTest::mouseClick(f->ZeichnenBtn, Qt::LeftButton);
  vel::graphics::TGrPlocha* graph = vel::graphics::GrPlocha(p.main);
  QVERIFY(graph != nullptr);
  QCOMPARE(area->activeSubWindow(), graph);
  QCOMPARE(front(), graph);
  // Back to the optimisation window: a slot's "Test" brings the open graph
  // window to the front again.
  area->setActiveSubWindow(f);
  QCOMPARE(front(), f);
  QTest::mouseClick(f->TestBtn[1], Qt::LeftButton);
  graph = vel::graphics::GrPlocha(p.main);
  QCOMPARE(area->activeSubWindow(), graph);
  QCOMPARE(front(), graph);
}

void OptimFormTest::TheW0SearchsQuestionTakesItsClickAndTheSearchStopsOnStop_data() {
  QTest::addColumn<bool>("byKey");
  QTest::newRow("mouse") << false;
  QTest::newRow("keyboard") << true;
}

// OPTIMIERUNG, the case "Optimierung", "Implizite aussuchen", EINFÄDELN with
// its questions answered, "Nach Grundwiderstand W0", OPTIMIEREN: the question
// about active retarders is answered with OK, the search runs, STOP ends it,
// and the program takes input again.
void OptimFormTest::TheW0SearchsQuestionTakesItsClickAndTheSearchStopsOnStop() {
  QFETCH(bool, byKey);
  using Answerer = vel::shell::testing::MessageBoxAnswerer;
  vel::shell::testing::ShellTestEnvironment env;
  Program p(env, vel::shell::testing::DemoDialogs::MessageBoxes);
  Answerer answers(byKey ? Answerer::By::Key : Answerer::By::Mouse);
  TFOptim* f = p.OpenInEinfaedeln();
  QVERIFY(f != nullptr);
  QCOMPARE(answers.Ignored(), 0);
  QTest::mouseClick(f->RadioButton5, Qt::LeftButton);
  QVERIFY(f->RadioButton5->isChecked());
  const int before = answers.Texts().size();

  bool stopped = false, menusBlockedMeanwhile = false;
  QTimer stop;
  QObject::connect(&stop, &QTimer::timeout, [&] {
    if (!f->Searching() || !f->Button1->isVisible()) return;
    menusBlockedMeanwhile = !p.main.menuBar()->isEnabled();
    QTest::mouseClick(f->Button1, Qt::LeftButton);
    stopped = true;
    stop.stop();
  });
  stop.start(0);
  QTest::mouseClick(f->OptimierungBtn, Qt::LeftButton);

  QVERIFY(answers.Texts().size() > before);
  QVERIFY(answers.Texts().at(before).startsWith(QStringLiteral("Im Simulationsfall sind aktive Bremsen definiert.")));
  QCOMPARE(answers.Ignored(), 0);
  QVERIFY(stopped);
  QVERIFY(menusBlockedMeanwhile);
  QVERIFY(p.State().OptimStop);
  QVERIFY(f->Core().TrialCount() >= 1);
  // After the search the program takes input again: the menus, the window.
  QVERIFY(!f->Searching());
  QVERIFY(!f->Gate().Closed());
  QVERIFY(p.main.menuBar()->isEnabled());
  QVERIFY(f->OptimierungBtn->isVisible());
  QTest::mouseClick(f->RadioButton4, Qt::LeftButton);
  QVERIFY(f->RadioButton4->isChecked());
}

void OptimFormTest::TheGraphWindowMeasuresZoomsAndSavesTheOptimisationDiagram() {
  vel::shell::testing::ShellTestEnvironment env;
  Program p(env);
  TFOptim* f = p.OpenWithSlots();
  QVERIFY(f != nullptr);
  QTest::mouseClick(f->btnNormalNachfolge, Qt::LeftButton);
  QTest::mouseClick(f->ZeichnenBtn, Qt::LeftButton);
  vel::graphics::TGrPlocha* graph = vel::graphics::GrPlocha(p.main);
  QVERIFY(graph != nullptr);
  QVERIFY(graph->Shown() == &f->Diagram());
  QVERIFY(!graph->SpeedButton3->isEnabled());
  QVERIFY(!graph->SpeedButton1->isEnabled());
  QVERIFY(graph->SpeedButton2->isChecked());
  QVERIFY(graph->ZoomInBtn->isEnabled());

  // Measuring on the first group's head curve.
  vel::graphics::PaintPanel& panel = graph->Panel();
  const vel::graphics::CurveSet head = f->Diagram().Curves().Curves(1, vel::graphics::TolRun::Nominal);
  QVERIFY(head.N > 10);
  const vel::graphics::PaneTransforms t = vel::graphics::TransformsOf(f->Diagram().Scales());
  const int k = head.N / 3;
  const QPoint at(static_cast<int>(std::lround(t.Distance.Pixel((*head.Dist)[k]))),
                  static_cast<int>(std::lround(t.Time.Pixel((*head.Zeit)[k] + f->Diagram().Curves().StartTime(1)))));
  QTest::mouseClick(graph->SpeedButton11, Qt::LeftButton);
  // Straight to the panel: in the main window's area the optimisation
  // window may lie over the graph window.
  QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(1, 1)), panel.mapToGlobal(QPointF(at + QPoint(1, 1))),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&panel, &move);
  QVERIFY(vel::graphics::testing::PixelsOfColour(panel.Screen().Image(), vel::graphics::kMessBoxFill) > 100);
  QTest::mouseClick(graph->SpeedButton11, Qt::LeftButton);

  // Zooming in halves the distance window and lets it move on.
  const vel::graphics::GraphRanges& g = p.context->Ranges;
  const double width = g.DistBis - g.DistVon;
  QTest::mouseClick(graph->ZoomInBtn, Qt::LeftButton);
  QVERIFY(std::abs((g.DistBis - g.DistVon) - width / 2.0) < 1e-6);
  QVERIFY(graph->BitBtn6->isEnabled());
  QVERIFY(!graph->BitBtn2->isEnabled());
  QTest::mouseClick(graph->BitBtn6, Qt::LeftButton);
  QVERIFY(graph->BitBtn2->isEnabled());

  // The picture saved as a PDF page.
  vel::testing::TempDir dir;
  p.files.Script(dir.File("optim.pdf"));
  QTest::mouseClick(graph->SaveBtn, Qt::LeftButton);
  QVERIFY(vel::FileExists(dir.File("optim.pdf")));
  QCOMPARE(vel::ReadWholeFile(dir.File("optim.pdf")).substr(0, 5), std::string("%PDF-"));

  // The optimisation window goes: the graph window with it, nothing dangles.
  QPointer<vel::graphics::TGrPlocha> gone(graph);
  f->close();
  QTRY_VERIFY(gone.isNull());
}

// F1 in the experiments, the sequence table and the Einfaedeln panel shows
// each part's help topic in the help window.
void OptimFormTest::F1ShowsTheTopicOfThePartInUse() {
  vel::shell::testing::ShellTestEnvironment env;
  Program p(env);
  TFOptim* f = p.OpenInEinfaedeln();
  QVERIFY(f != nullptr);
  auto topicShownFor = [&](QWidget* part) {
    p.main.MdiArea()->setActiveSubWindow(f);
    part->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QTest::keyClick(part, Qt::Key_F1);
    auto* help = static_cast<vel::shell::THelpForm*>(p.main.Child(vel::shell::ChildWindowKind::Help));
    return help ? help->View()->CurrentFile() : QString();
  };
  QCOMPARE(topicShownFor(f->SimFallComboBox), QStringLiteral("10002.html"));
  QCOMPARE(topicShownFor(f->ZeichnenBtn), QStringLiteral("10003.html"));
  QCOMPARE(topicShownFor(f->OptimierungBtn), QStringLiteral("10004.html"));
  QCOMPARE(topicShownFor(f->btnEnde), QStringLiteral("10000.html"));
}

QTEST_MAIN(OptimFormTest)
#include "optim_form_qtest.moc"
