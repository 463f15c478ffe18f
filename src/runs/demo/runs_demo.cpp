// Shows the run window and the results window on the demo database inside
// the main window, for looking at them (screenshots under a virtual display)
// and for timing the compute command by hand.
//
//   runs_demo [--case=NAME] [--experiment=N] [--mode=N] [--ddx=STEP] [--compute]
//             [--repeat=N] [--results=VIEW] [--synthetic] [--locale=c]
//
// --synthetic replaces the displayed run by one of 30000 steps (the engine's
// limit) before the results window is filled, and prints how long scrolling
// the grid from top to bottom and repainting takes.
//
// VIEW is one of Gesamtausgabe, Eingabedaten, Resultate, Detail, Ereignisse,
// BKINA. The database and the per-user settings live in a temporary folder
// that is removed at the end.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/number_text.h"
#include "platform/paths.h"
#include "platform/qt/qt_dialogs.h"
#include "runs/sim_lauf_form.h"
#include "runs/vysledky_form.h"
#include "shell/file_dialogs.h"
#include "shell/main_window.h"
#ifdef VEL_WITH_EDITOR
#include "shell/editor/data_edit_form.h"
#endif

// Every argument is read before anything is opened. An unrecognised argument is ignored without a
// message.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmarot"));
  // QApplication may set the C locale from the environment, so LC_NUMERIC is reset after it is
  // built; the printf timings below then always write a dot.
  std::setlocale(LC_NUMERIC, "C");
  // The windows show numbers with these separators unless --locale=c replaces them with the
  // default FormatSettings. The choice takes effect only once, after the loop has read every
  // argument.
  vel::FormatSettings german{",", "."};
  QString caseName, results;
  int experiment = -1, mode = -1;
  double ddx = 0.0;
  bool compute = false;
  bool synthetic = false;
  int repeat = 1;
  // Each value is the text after its prefix, for example mid(7) skips the seven characters of
  // "--case=". A number that does not parse reads as 0. So --experiment=x picks experiment 0,
  // --ddx=x is ignored by the ddx > 0 check, and --repeat=0 runs no compute.
  for (int i = 1; i < argc; ++i) {
    const QString a = QString::fromLocal8Bit(argv[i]);
    if (a == "--locale=c")
      german = vel::FormatSettings{};
    else if (a == "--compute")
      compute = true;
    else if (a.startsWith("--case="))
      caseName = a.mid(7);
    else if (a.startsWith("--experiment="))
      experiment = a.mid(13).toInt();
    else if (a.startsWith("--mode="))
      mode = a.mid(7).toInt();
    else if (a.startsWith("--ddx="))
      ddx = a.mid(6).toDouble();
    else if (a.startsWith("--results="))
      results = a.mid(10);
    else if (a.startsWith("--repeat="))
      repeat = a.mid(9).toInt();
    else if (a == "--synthetic")
      synthetic = true;
  }
  vel::SetCurrentFormatSettings(german);

  QTemporaryDir temp;
  // The settings path is redirected before any QSettings is created, so per-user settings go into
  // the temporary folder. That folder is removed when temp is destroyed at the end of main.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, temp.path() + "/registry");
  const std::string base = temp.path().toStdString() + "/";
  vel::shell::ShellPaths paths;
  paths.ExeDir = base;
  paths.AppDataDir = base + "Velmarot/";
  paths.DatDir = paths.AppDataDir + "Dat/";
  std::filesystem::create_directories(paths.AppDataDir + "Database/");
  const std::string file = paths.AppDataDir + "Database/Demo.vlr";
  // The folder is new, so the copy cannot collide with an existing file. A failing copy throws a
  // filesystem_error that nothing here catches.
  std::filesystem::copy_file(VEL_DEMO_DATABASE, file);

  vel::QtUserDialogs dialogs;
  vel::shell::QtFileDialogs files;
  vel::data::DataModules modules(dialogs);
  int code = 0;
  {
    vel::shell::TMainForm main(modules, dialogs, files, paths);
    dialogs.SetParent(&main);
    vel::sim::SimulationStore& store = vel::sim::SimulationStore::Current();
    vel::runs::RegisterRunWindows(main, store);
#ifdef VEL_WITH_EDITOR
    vel::editor::RegisterDataEditForm(main);
#endif
    vel::shell::AppState& state = main.State();
    // Exit code 1 means the demo database did not open; exit code 2 below means no run window was
    // opened.
    if (!state.OpenDatabase(file, false)) return 1;
    // The first project row becomes the current project: its ID and name go into the state before
    // the form is updated.
    state.Main().ProjektCDS.First();
    state.AktualProjektID = state.Main().ProjektCDS.FieldByName("ID_Projekt").AsInteger();
    state.AktualProjektName = state.Main().ProjektCDS.FieldByName("ProjektName").AsString();
    main.UpdateForm(false);
    main.resize(1280, 900);
    main.move(0, 0);
    main.show();
    main.OpenSimLaufForm();
    vel::runs::TSimLaufForm* form = vel::runs::SimLaufForm;
    if (!form) return 2;
    vel::runs::SimLaufController& c = form->Controller();
    // The case is matched by its exact displayed text. If several cases share that text, each
    // match is chosen in turn and the last one stays.
    if (!caseName.isEmpty())
      for (const vel::runs::ListItem& sf : c.SimFaelle())
        if (QString::fromStdString(sf.text) == caseName) c.ChooseSimFall(sf.id);
    if (experiment >= 0) {
      c.FillExperimentCombo();
      c.PickExperiment(experiment);
    }
    if (mode >= 0) c.ChooseMode(mode);
    // The step is written straight into the experiment after the case, experiment and mode have
    // been chosen.
    if (ddx > 0.0) c.Experiment()._Ddx0 = ddx;
    form->Refresh();
    if (!results.isEmpty()) form->NumResBtn->click();
    // Each round clicks compute and prints the elapsed time in milliseconds with one decimal,
    // together with the step count of the displayed result. For example, 12345678 ns prints 12.3
    // ms.
    for (int i = 0; compute && i < repeat; ++i) {
      QElapsedTimer t;
      t.start();
      form->BerechnenBtn->click();
      std::printf("compute: %.1f ms, %d steps\n", t.nsecsElapsed() / 1e6, store.ResultatAnzeige.NumVyst());
      std::fflush(stdout);
    }
    if (synthetic) {
      // The trace arrays are filled from index 1 to kMaxSteps. Dist runs from -20 in steps of
      // 0.05, matching Ddx, so step 30000 lies at 1479.95.
      vel::sim::VelData& d = store.data;
      for (int i = 1; i <= vel::sim::kMaxSteps; ++i) {
        d.Trace->Dist[i] = -20.0 + 0.05 * (i - 1);
        d.Trace->Gesch[i] = 1.2 + 3.0 * std::sin(i / 3000.0);
        d.Trace->Zeit[i] = 0.04 * i;
        d.Trace->Besch[i] = 0.1 * std::cos(i / 3000.0);
        d.Trace->TeilSchr[i] = i % 50 == 0 ? 1 : 0;
        // Every 50th step is marked in TeilSchr and gets Vluft 1.02 plus (i/50 % 4). That gives
        // 2.02 at step 50, 3.02 at 100, 4.02 at 150 and 1.02 at 200; every other step gets 2.5.
        d.Trace->Vluft[i] = i % 50 == 0 ? 1.02 + (i / 50 % 4) : 2.5;
      }
      d.NVyst = vel::sim::kMaxSteps;
      d.TraceFilled = vel::sim::kMaxStepIndex + 1;
      d.Ddx = 0.05;
      store.ResultatAnzeige.DataSpeichern(d, store.Wagengruppe1);
      // The synthetic run is copied into the displayed result and marked as computed. Only then is
      // it presented in the results window, and only if that window exists.
      store.ResultatAnzeige.Berechnet = true;
      if (vel::runs::TfrmVysledky* r = vel::runs::ResultsWindowOf(main)) r->PresentResultate(c.Experiment());
    }
    if (vel::runs::TfrmVysledky* r = vel::runs::ResultsWindowOf(main); r && !results.isEmpty()) {
      // Any view name not listed, Gesamtausgabe included, falls through to btnSuhrn.
      QToolButton* b = results == "Eingabedaten" ? r->SpeedButton5
                       : results == "Resultate"  ? r->SBResultate
                       : results == "Detail"     ? r->SBResult_Detail
                       : results == "Ereignisse" ? r->SBEreignisse
                       : results == "BKINA"      ? r->SBBKINA
                                                 : r->btnSuhrn;
      b->click();
      r->move(form->width() / 3, 60);
      main.MdiArea()->setActiveSubWindow(r);
      if (synthetic) {
        QTableView* grid = r->DrawGrid1;
        // Pending events are handled before the timer starts, so work queued by the button clicks
        // is not counted in the scroll time.
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        int frames = 0;
        // Page by page from the top to the bottom, each page painted.
        for (int row = 0; row < grid->model()->rowCount(); row += 2000, ++frames) {
          grid->scrollTo(grid->model()->index(row, 0), QAbstractItemView::PositionAtTop);
          grid->viewport()->repaint();
        }
        grid->scrollToBottom();
        grid->viewport()->repaint();
        std::printf("scrolled %d rows in %d painted screens: %.2f ms per screen\n", grid->model()->rowCount(),
                    frames + 1, t.nsecsElapsed() / 1e6 / (frames + 1));
        std::fflush(stdout);
      }
    }
    // The event loop runs until the application quits, and its result becomes the exit code once
    // the block has closed.
    code = app.exec();
  }
  return code;
}
