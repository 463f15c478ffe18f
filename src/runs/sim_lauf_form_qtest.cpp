// The run window and the results window on the demo database inside the main
// window, driven like a user: choose a case, type a number, compute, read the
// result state and the summary, look at the stored rows, open the results.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "data/packet.h"
#include "graphics/graph_context.h"
#include "graphics/run_animation.h"
#include "graphics/run_diagram.h"
#include "graphics/panel/paint_panel.h"
#include "graphics/window/graph_window.h"
#include "platform/file_ops.h"
#include "platform/number_text.h"
#include "runs/report/widgets/code8_panel.h"
#include "runs/report/widgets/export_form.h"
#include "runs/report/widgets/rep_composite.h"
#include "runs/report/widgets/report_auswahl_form.h"
#include "runs/report/widgets/report_preview_form.h"
#include "runs/sim_lauf_form.h"
#include "runs/vysledky_form.h"
#include "shell/demo_program_fixture.h"
#include "shell/help_window.h"
#include "shell/main_window.h"
#include "shell/shell_test_fixture.h"

using vel::runs::NumEdit;
using vel::runs::SimLaufForm;

namespace {

// The graph window, the run window and the results window.
void RegisterWindows(vel::shell::TMainForm& main, vel::sim::SimulationStore& store) {
  vel::graphics::RegisterGraphWindow(main);
  vel::runs::RegisterRunWindows(main, store);
}

struct Program : vel::shell::testing::DemoProgram {
  explicit Program(const vel::shell::testing::ShellTestEnvironment& env,
                   vel::shell::testing::DemoDialogs shown = vel::shell::testing::DemoDialogs::Recorded)
      : DemoProgram(env, VEL_DEMO_DATABASE, QSize(1280, 900), RegisterWindows, shown) {}
  vel::runs::TfrmVysledky* Results() const { return vel::runs::ResultsWindowOf(main); }
};

void ChooseCase(vel::runs::TSimLaufForm* form, const QString& name) {
  QComboBox* box = form->SimFallLookupCB;
  const int i = box->findText(name);
  QVERIFY(i >= 0);
  box->setCurrentIndex(i);
  emit box->activated(i);
}

// Types text into a numeric edit as a user would: focus, select all, keys.
void Type(QLineEdit* edit, const QString& text) {
  edit->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

}  // namespace

class SimLaufFormTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { vel::SetCurrentFormatSettings(vel::FormatSettings{",", "."}); }
  void cleanup() { vel::SetCurrentFormatSettings(vel::FormatSettings{}); }

  void computesADemoCaseEndToEnd() {
    vel::shell::testing::ShellTestEnvironment env;
    Program p(env);
    p.main.OpenSimLaufForm();
    vel::runs::TSimLaufForm* form = SimLaufForm;
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->windowTitle(), QStringLiteral("Simulationslauf - Gruppe"));

    ChooseCase(form, QStringLiteral("Leichtl."));
    QCOMPARE(form->windowTitle(), QStringLiteral("Simulationslauf - Leichtl."));
    QCOMPARE(form->CBSimExpAuswahlN->currentText(), QStringLiteral("Leichtl./Normaler Lauf"));
    QCOMPARE(form->ExperimentModeTC->currentIndex(), 0);
    QCOMPARE(form->ResultLabel->text(), QStringLiteral("Resultate noch nicht ermittelt"));

    // A push speed typed with the foreign separator is read all the same.
    QLineEdit* vStart = form->Edits[static_cast<std::size_t>(NumEdit::VStart)];
    Type(vStart, QStringLiteral("1.25"));
    QVERIFY(form->BerechnenBtn->font().bold());
    QTest::mouseClick(form->BerechnenBtn, Qt::LeftButton);
    QCOMPARE(form->Controller().Experiment()._Vab, 1.25);

    QCOMPARE(form->ResultLabel->text(), QStringLiteral("Resultate OK"));
    QVERIFY(!form->BerechnenBtn->font().bold());
    QVERIFY(!form->MessagesRE->isVisibleTo(form));
    QVERIFY(form->ResultsPanel->isVisibleTo(form));
    QCOMPARE(form->LabelRp[2]->text(), QStringLiteral("Richtungsbremse 8ZB"));
    QCOMPARE(form->LabelRp[4]->text(), QStringLiteral("Hauptbremse 1HB"));
    QCOMPARE(form->LabelR[0]->text(), form->Edits[static_cast<std::size_t>(NumEdit::XStart)]->text());
    QCOMPARE(form->LabelR[5]->text(), QStringLiteral("1,2500"));
    QCOMPARE(form->LabelR[1]->text(), QStringLiteral("350,00"));
    QCOMPARE(form->LabelB[2]->text(), QStringLiteral("3,00"));
    QCOMPARE(form->LabelB[7]->text(), QStringLiteral("100,00"));
    QVERIFY(!form->LabelB[6]->text().isEmpty());

    // The stored rows of the experiment.
    vel::data::TSimDM& sim = p.modules.SimDM;
    QVERIFY(vel::runs::LocateExperiment(sim, "Leichtl./Normaler Lauf"));
    QCOMPARE(sim.SimFallResultCDS.FieldByName("Vab").AsFloat(), 1.25);
    QCOMPARE(sim.ResTracingCDS.RecordCount(), p.store->ResultatAnzeige.NumVyst());
    QCOMPARE(sim.ResVstupCDS.RecordCount(), 1);
    // The file follows as soon as the result is on the screen.
    QTRY_VERIFY(!form->Controller().FileSavePending());
    const std::string text =
        vel::data::WritePacketToString(*vel::data::ReadPacketFile(p.file), vel::data::PacketMode::Utf8);
    QVERIFY(text.find("Vab=\"1.25\"") != std::string::npos);

    // Another mode without a result: stale, summary hidden.
    form->ExperimentModeTC->setCurrentIndex(1);
    QCOMPARE(form->ResultLabel->text(), QStringLiteral("Resultate noch nicht ermittelt"));
    QVERIFY(!form->ResultsPanel->isVisibleTo(form));
    QVERIFY(form->GeschwGultigCB->isVisibleTo(form));
    // Closed, the window goes at once from the list and is deleted on the
    // next turn of the event loop, with the main window still open (which
    // tells the other windows then).
    QPointer<vel::runs::TSimLaufForm> alive = form;
    form->close();
    QCOMPARE(SimLaufForm, nullptr);
    QCOMPARE(p.main.FindForm(QStringLiteral("SimLaufForm")), -1);
    QTRY_VERIFY(alive.isNull());
  }

  // "Gruppe/Normaler Lauf mit Habbins" picked, the tab "Zulauf" clicked,
  // "Berechnen": the user is asked before the stored normal run is replaced;
  // "Nein" keeps it as it was, "Ja" (Return) replaces it.
  void aStoredExperimentOfAnotherModeIsReplacedOnlyAfterTheUserAgrees() {
    using Answerer = vel::shell::testing::MessageBoxAnswerer;
    vel::shell::testing::ShellTestEnvironment env;
    Program p(env, vel::shell::testing::DemoDialogs::MessageBoxes);
    Answerer answers(Answerer::By::Mouse, QMessageBox::No);
    p.main.OpenSimLaufForm();
    vel::runs::TSimLaufForm* form = SimLaufForm;
    QVERIFY(form);
    ChooseCase(form, QStringLiteral("Gruppe"));
    const QString name = QStringLiteral("Gruppe/Normaler Lauf mit Habbins");
    const int i = form->CBSimExpAuswahlN->findText(name);
    QVERIFY(i >= 0);
    form->CBSimExpAuswahlN->setCurrentIndex(i);
    emit form->CBSimExpAuswahlN->activated(i);
    QCOMPARE(form->ExperimentModeTC->currentIndex(), 0);
    vel::data::TSimDM& sim = p.modules.SimDM;
    QVERIFY(vel::runs::LocateExperiment(sim, name.toStdString()));
    const std::int32_t id = sim.SimFallResultCDS.FieldByName("ID_Result").AsInteger();
    const int rows = sim.ResTracingCDS.RecordCount();

    QTabBar* tabs = form->ExperimentModeTC;
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    QCOMPARE(tabs->currentIndex(), 2);
    QCOMPARE(form->CBSimExpAuswahlN->currentText(), name);
    QTest::mouseClick(form->BerechnenBtn, Qt::LeftButton);
    QCOMPARE(answers.Texts().size(), 1);
    QCOMPARE(answers.Texts().at(0), QStringLiteral("Das Experiment \"%1\" ist als \"Normaler Lauf\" gespeichert.\n"
                                                   "Soll es durch \"Zulauf\" ersetzt werden?")
                                        .arg(name));
    QCOMPARE(answers.Ignored(), 0);
    QVERIFY(vel::runs::LocateExperiment(sim, name.toStdString()));
    QCOMPARE(sim.SimFallResultCDS.FieldByName("Flags").AsInteger(), 0);
    QCOMPARE(sim.ResTracingCDS.RecordCount(), rows);
    QCOMPARE(form->ResultLabel->text(), QStringLiteral("Resultate noch nicht ermittelt"));

    answers.Answer(Answerer::By::Key);
    form->BerechnenBtn->setFocus();
    QTest::keyClick(form->BerechnenBtn, Qt::Key_Space);
    QCOMPARE(answers.Texts().size(), 2);
    QVERIFY(vel::runs::LocateExperiment(sim, name.toStdString()));
    QCOMPARE(sim.SimFallResultCDS.FieldByName("Flags").AsInteger(), 2);
    QCOMPARE(sim.SimFallResultCDS.FieldByName("ID_Result").AsInteger(), id);
    // The same mode again asks nothing.
    QTest::mouseClick(form->BerechnenBtn, Qt::LeftButton);
    QCOMPARE(answers.Texts().size(), 2);
  }

  // At the size the frame has at a first start (no placement kept), the run
  // window opens inside the frame's client area; its controls scroll where
  // the screen gives the frame no more room.
  void theRunWindowFitsTheFrameAtTheFirstStartSize() {
    vel::shell::testing::ShellTestEnvironment env;
    vel::shell::testing::DemoProgram p(env, VEL_DEMO_DATABASE, QSize(868, 741), RegisterWindows);
    QApplication::processEvents();
    p.main.OpenSimLaufForm();
    vel::runs::TSimLaufForm* form = SimLaufForm;
    QVERIFY(form);
    QApplication::processEvents();
    const QRect area(QPoint(0, 0), p.main.MdiArea()->viewport()->size());
    QVERIFY2(area.contains(form->geometry()),
             qPrintable(QStringLiteral("%1x%2 at %3,%4 in %5x%6")
                            .arg(form->width()).arg(form->height()).arg(form->x()).arg(form->y())
                            .arg(area.width()).arg(area.height())));
    // Every control is still there to be scrolled to: none is squeezed.
    QWidget* content = form->Content();
    QVERIFY(content->width() >= content->minimumSizeHint().width());
    QVERIFY(content->height() >= content->minimumSizeHint().height());
  }

  void aRejectedNumberKeepsTheFocusAndTheValue() {
    vel::shell::testing::ShellTestEnvironment env;
    Program p(env);
    p.main.OpenSimLaufForm();
    vel::runs::TSimLaufForm* form = SimLaufForm;
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const double ddx = form->Controller().Experiment()._Ddx0;
    QLineEdit* step = form->Edits[static_cast<std::size_t>(NumEdit::IterationSchritt)];
    Type(step, QStringLiteral("abc"));
    form->Edits[static_cast<std::size_t>(NumEdit::IterationGenau)]->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QCOMPARE(p.dialogs.Boxes().size(), std::size_t{1});
    QCOMPARE(p.dialogs.Boxes()[0].text, std::string("Unkorrekte Eingabe: abc"));
    QCOMPARE(form->Controller().Experiment()._Ddx0, ddx);
    QCOMPARE(step->text(), QString::fromStdString(vel::FloatToStr(ddx)));
    QTRY_VERIFY(step->hasFocus());
  }

  void graphischeAusgabenShowsTheRunInTheGraphWindow() {
    vel::shell::testing::ShellTestEnvironment env;
    Program p(env);
    // At start-up the animation got its settings: it can advance.
    QCOMPARE(p.graph->Ranges.AnimZeitMasstab, 10.0);
    QCOMPARE(p.graph->Ranges.AnimIntervall, 0.1);
    p.main.OpenSimLaufForm();
    vel::runs::TSimLaufForm* form = SimLaufForm;
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QVERIFY(form->GraphResBtn->isEnabled());
    ChooseCase(form, QStringLiteral("Gruppe"));
    QTest::mouseClick(form->BerechnenBtn, Qt::LeftButton);
    QCOMPARE(form->ResultLabel->text(), QStringLiteral("Resultate OK"));
    form->GraphResBtn->click();
    vel::graphics::TGrPlocha* graph = vel::graphics::GrPlocha(p.main);
    QVERIFY(graph);
    QVERIFY(form->GraphResBtn->isChecked());
    QCOMPARE(graph->windowTitle(),
             QStringLiteral("Graphische Ausgabe - Gruppe/Normaler Lauf mit Habbins - normal Lauf"));
    vel::graphics::RunDiagram& d = p.graph->Diagram();
    QCOMPARE(d.AktResult, &p.store->ResultatAnzeige);
    QCOMPARE(d.AktGruppe, &p.store->Wagengruppe1);
    // The experiment has a second group: the diagram shows it.
    QVERIFY(p.graph->Flags.ShowSecond);
    // The animation stands at the start.
    QCOMPARE(p.store->ResultatAnzeige.IkAkt, 1);
    QVERIFY(graph->BitBtn4->isEnabled());
    // Computing again redraws the open window; the button closes it.
    QTest::mouseClick(form->BerechnenBtn, Qt::LeftButton);
    QVERIFY(vel::graphics::GrPlocha(p.main) == graph);
    form->GraphResBtn->click();
    QTRY_VERIFY(vel::graphics::GrPlocha(p.main) == nullptr);
    QVERIFY(!form->GraphResBtn->isChecked());
    // The main window's opener brings it back; the button follows.
    p.main.OpenGrPlocha();
    QVERIFY(vel::graphics::GrPlocha(p.main));
    QVERIFY(form->GraphResBtn->isChecked());
  }

  void theResultsWindowShowsTheRunAndCopiesItsCells() {
    vel::shell::testing::ShellTestEnvironment env;
    Program p(env);
    p.main.OpenSimLaufForm();
    vel::runs::TSimLaufForm* form = SimLaufForm;
    QVERIFY(QTest::qWaitForWindowExposed(form));
    ChooseCase(form, QStringLiteral("Gruppe"));
    QTest::mouseClick(form->BerechnenBtn, Qt::LeftButton);
    QCOMPARE(form->ResultLabel->text(), QStringLiteral("Resultate OK"));
    form->NumResBtn->click();
    QVERIFY(p.Results());
    vel::runs::TfrmVysledky* r = p.Results();
    QVERIFY(QTest::qWaitForWindowExposed(r));
    QCOMPARE(r->windowTitle(),
             QStringLiteral("Numerische Resultate - Gruppe/Normaler Lauf mit Habbins - normal Lauf"));
    QCOMPARE(r->Label37->text(), QStringLiteral("Gruppe"));
    QVERIFY(r->DBRichEdit1->isVisibleTo(r));
    QVERIFY(r->DBRichEdit1->toPlainText().contains(
        QStringLiteral("SIMEXPERIMENT: Gruppe/Normaler Lauf mit Habbins")));
    // The run was stored with its protocol rows: report and export can be had.
    QVERIFY(r->btnReport->isEnabled());
    QVERIFY(r->btnExport->isEnabled());

    r->SBEreignisse->click();
    QTableView* grid = r->DrawGrid1;
    QVERIFY(grid->isVisibleTo(r));
    QCOMPARE(grid->model()->rowCount(), r->Grid().EventCount());
    QCOMPARE(grid->model()->columnCount(), 9);
    QVERIFY(grid->model()->index(0, 8).data().toString().contains(QStringLiteral("Ablösepunkt")));

    // Copy a 2 x 2 rectangle with Ctrl+C.
    grid->setFocus();
    grid->selectionModel()->select(QItemSelection(grid->model()->index(1, 0), grid->model()->index(2, 1)),
                                   QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    const QStringList rows = copied.split(QStringLiteral("\n\r"));
    QCOMPARE(rows.size(), 3);  // two rows and the empty rest after the last end
    QCOMPARE(rows[0].count(QLatin1Char('\t')), 1);
    QCOMPARE(copied, QString::fromStdString(r->Grid().CopyText(2, 0, 3, 1)));

    // The detail view with every step, and back to the summary text.
    r->SBResult_Detail->click();
    QVERIFY(r->CheckBoxDetail->isVisibleTo(r));
    QCOMPARE(grid->model()->rowCount(), p.store->data.NVyst);
    QCOMPARE(grid->model()->columnCount(), 14);
    r->CheckBoxDetail->click();
    QCOMPARE(grid->model()->rowCount(), r->Grid().ResultCount());

    // The retarder records: every column in view at the window's opening size.
    r->SBBKINA->click();
    QCOMPARE(grid->model()->columnCount(), 14);
    QApplication::processEvents();
    QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);

    // A new run resets the window to the summary text and fills it again.
    QTest::mouseClick(form->BerechnenBtn, Qt::LeftButton);
    QVERIFY(p.Results() == r);
    QVERIFY(r->btnSuhrn->isChecked());
    QVERIFY(r->DBRichEdit1->isVisibleTo(r));

    // A run not computed shows no texts, but its header row becomes current
    // in the main module all the same (the report reads the rows under it).
    vel::data::Cursor& stored = p.main.State().Main().SimFallResultCDS;
    QVERIFY(stored.RecordCount() > 1);
    const std::string name = form->Controller().Experiment()._NSimExperiment;
    stored.First();
    if (stored.FieldByName("SimExpName").AsString() == name) stored.Last();
    QVERIFY(stored.FieldByName("SimExpName").AsString() != name);
    p.store->ResultatAnzeige.Berechnet = false;
    r->PresentResultate(form->Controller().Experiment());
    QCOMPARE(QString::fromStdString(stored.FieldByName("SimExpName").AsString()),
             QString::fromStdString(name));
    QVERIFY(!r->DBRichEdit1->isVisibleTo(r));
    QVERIFY(r->NoResLabel->isVisibleTo(r));
  }

  void theResultsWindowOpensReportExportAndTheCodeEightView() {
    vel::shell::testing::ShellTestEnvironment env;
    Program p(env);
    p.main.OpenSimLaufForm();
    vel::runs::TSimLaufForm* form = SimLaufForm;
    QVERIFY(QTest::qWaitForWindowExposed(form));
    ChooseCase(form, QStringLiteral("Gruppe"));
    QTest::mouseClick(form->BerechnenBtn, Qt::LeftButton);
    QCOMPARE(form->ResultLabel->text(), QStringLiteral("Resultate OK"));
    form->NumResBtn->click();
    vel::runs::TfrmVysledky* r = p.Results();
    QVERIFY(r);

    // The type-8 retarder of the demo, read back from the stored protocols.
    QVERIFY(r->btnCode8->isEnabled());
    r->btnCode8->click();
    QVERIFY(r->PanelCode8->isVisibleTo(r));
    QCOMPARE(r->PanelCode8->Label97->text(), QStringLiteral("8ZB"));
    QVERIFY(r->PanelCode8->StringGrid2->rowCount() > 10);
    QVERIFY(!r->btnReport->isEnabled());
    QVERIFY(!r->btnExport->isEnabled());

    // The retarder view: its report and its text export.
    r->SBBKINA->click();
    QVERIFY(!r->PanelCode8->isVisibleTo(r));
    QVERIFY(r->btnReport->isEnabled());
    r->btnReport->click();
    vel::report::TReportAuswahlForm* selection = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* s = qobject_cast<vel::report::TReportAuswahlForm*>(w); s && s->isVisible()) selection = s;
    QVERIFY(selection);
    QVERIFY(selection->CheckBoxBKINA->isChecked());
    QVERIFY(!selection->CheckBoxGesamt->isChecked());
    selection->CheckBoxGesamt->click();
    selection->OkButton->click();
    auto* preview =
        static_cast<vel::report::TRepPreviewForm*>(p.main.Child(vel::shell::ChildWindowKind::ReportPreview));
    QVERIFY(preview);
    QVERIFY(preview->Report().PageCount() >= 2);
    QCOMPARE(QString::fromStdString(preview->Report().Experiment().SimExpName),
             QStringLiteral("Gruppe/Normaler Lauf mit Habbins"));
    QCOMPARE(preview->Report().Experiment().tracing.size(), static_cast<std::size_t>(p.store->data.NVyst));
    // The preview keeps its copy while the experiment is computed again.
    QTest::mouseClick(form->BerechnenBtn, Qt::LeftButton);
    QVERIFY(preview->Report().PageCount() >= 2);

    const std::string file = env.DocumentsDir() + "bkina.exc";
    p.files.Script(file);
    r->SBBKINA->click();
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<vel::report::TFrmExport*>(QApplication::activeModalWidget());
      if (!dialog) return;
      dialog->RadioExcel->click();
      dialog->ExportButton->click();
    });
    r->btnExport->click();
    const std::string text = vel::ReadWholeFile(file);
    QCOMPARE(QString::fromStdString(text.substr(0, 14)), QStringLiteral("RESULT BKINA\r\n"));
    QVERIFY(p.dialogs.Texts().back() == "Export BKINA beendet");
  }

  void manyStepsStandInTheGridWithoutObjectsPerRow() {
    vel::shell::testing::ShellTestEnvironment env;
    Program p(env);
    p.main.OpenSimLaufForm();
    vel::runs::TSimLaufForm* form = SimLaufForm;
    QVERIFY(QTest::qWaitForWindowExposed(form));
    ChooseCase(form, QStringLiteral("Leichtl."));
    form->AlleResSpeichernCB->click();  // the grid needs no stored rows
    Type(form->Edits[static_cast<std::size_t>(NumEdit::IterationSchritt)], QStringLiteral("0,05"));
    QTest::mouseClick(form->BerechnenBtn, Qt::LeftButton);
    QCOMPARE(form->ResultLabel->text(), QStringLiteral("Resultate OK"));
    const int steps = p.store->ResultatAnzeige.NumVyst();
    QVERIFY2(steps > 7000, qPrintable(QString::number(steps)));
    form->NumResBtn->click();
    vel::runs::TfrmVysledky* r = p.Results();
    QVERIFY(r);
    r->SBResult_Detail->click();
    QTableView* grid = r->DrawGrid1;
    QCOMPARE(grid->model()->rowCount(), steps);
    grid->scrollToBottom();
    QApplication::processEvents();
    const QModelIndex last = grid->model()->index(steps - 1, 0);
    QCOMPARE(last.data().toString(), QString::number(steps));
    QVERIFY(grid->visualRect(last).isValid());

    // The engine's limit of 30000 steps: the grid shows them all.
    vel::sim::SimulationStore& store = *p.store;
    vel::sim::VelData& d = store.data;
    for (int i = 1; i <= vel::sim::kMaxSteps; ++i) {
      d.Trace->Dist[i] = 0.05 * i;
      d.Trace->Gesch[i] = 2.0;
      d.Trace->TeilSchr[i] = 0;
    }
    d.NVyst = vel::sim::kMaxSteps;
    d.TraceFilled = vel::sim::kMaxStepIndex + 1;
    store.ResultatAnzeige.DataSpeichern(d, store.Wagengruppe1);
    store.ResultatAnzeige.Berechnet = true;
    r->PresentResultate(form->Controller().Experiment());
    QCOMPARE(grid->model()->rowCount(), vel::sim::kMaxSteps);
    grid->scrollToBottom();
    QApplication::processEvents();
    QCOMPARE(grid->model()->index(vel::sim::kMaxSteps - 1, 0).data().toString(), QStringLiteral("30000"));
    QCOMPARE(grid->model()->index(vel::sim::kMaxSteps - 1, 1).data().toString(), QStringLiteral("1500,00"));
  }
  // F1 in each part of the run, results and graph windows shows that part's
  // help topic in the help window.
  void f1ShowsTheTopicOfTheWindowPartInUse() {
    vel::shell::testing::ShellTestEnvironment env;
    Program p(env);
    p.main.OpenSimLaufForm();
    vel::runs::TSimLaufForm* form = SimLaufForm;
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QTest::mouseClick(form->BerechnenBtn, Qt::LeftButton);
    form->NumResBtn->click();
    form->GraphResBtn->click();
    vel::runs::TfrmVysledky* r = p.Results();
    QVERIFY(r);
    auto* graph = static_cast<vel::graphics::TGrPlocha*>(p.main.Child(vel::shell::ChildWindowKind::GrPlocha));
    QVERIFY(graph);
    auto topicShownFor = [&](QMdiSubWindow* child, QWidget* part) {
      p.main.MdiArea()->setActiveSubWindow(child);
      part->setFocus(Qt::OtherFocusReason);
      QApplication::processEvents();
      QTest::keyClick(part, Qt::Key_F1);
      auto* help = static_cast<vel::shell::THelpForm*>(p.main.Child(vel::shell::ChildWindowKind::Help));
      return help ? help->View()->CurrentFile() : QString();
    };
    QCOMPARE(topicShownFor(form, form->BerechnenBtn), QStringLiteral("7000.html"));
    r->SBResultate->click();
    QCOMPARE(topicShownFor(r, r->DrawGrid1), QStringLiteral("8006.html"));
    QCOMPARE(topicShownFor(r, r->btnSuhrn), QStringLiteral("8000.html"));
    r->btnCode8->click();
    QCOMPARE(topicShownFor(r, r->PanelCode8->StringGrid2), QStringLiteral("8007.html"));
    QCOMPARE(topicShownFor(graph, &graph->Panel()), QStringLiteral("9000.html"));
    QVERIFY(p.dialogs.Boxes().empty());
  }
};

QTEST_MAIN(SimLaufFormTest)
#include "sim_lauf_form_qtest.moc"
