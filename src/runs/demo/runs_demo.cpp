// Shows the run window and the results window on the demo database inside
// the main window, for looking at them (screenshots under a virtual display)
// and for timing the compute command by hand.
//
//   runs_demo [--case=NAME] [--experiment=N] [--mode=N] [--ddx=STEP] [--compute]
//             [--repeat=N] [--results=VIEW] [--locale=c]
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
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <clocale>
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

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmarot"));
  std::setlocale(LC_NUMERIC, "C");
  vel::FormatSettings german{",", "."};
  QString caseName, results;
  int experiment = -1, mode = -1;
  double ddx = 0.0;
  bool compute = false;
  int repeat = 1;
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
  }
  vel::SetCurrentFormatSettings(german);

  QTemporaryDir temp;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, temp.path() + "/registry");
  const std::string base = temp.path().toStdString() + "/";
  vel::shell::ShellPaths paths;
  paths.ExeDir = base;
  paths.AppDataDir = base + "Velmarot/";
  paths.DatDir = paths.AppDataDir + "Dat/";
  std::filesystem::create_directories(paths.AppDataDir + "Database/");
  const std::string file = paths.AppDataDir + "Database/Demo.vlr";
  std::filesystem::copy_file(VEL_DEMO_DATABASE, file);

  vel::QtUserDialogs dialogs;
  vel::shell::QtFileDialogs files;
  vel::data::DataModules modules(dialogs);
  int code = 0;
  {
    vel::shell::TMainForm main(modules, dialogs, files, paths);
    dialogs.SetParent(&main);
    vel::runs::RegisterRunWindows(main);
#ifdef VEL_WITH_EDITOR
    vel::editor::RegisterDataEditForm(main);
#endif
    vel::shell::AppState& state = main.State();
    if (!state.OpenDatabase(file, false)) return 1;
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
    if (!caseName.isEmpty())
      for (const vel::runs::ListItem& sf : c.SimFaelle())
        if (QString::fromStdString(sf.text) == caseName) c.ChooseSimFall(sf.id);
    if (experiment >= 0) {
      c.FillExperimentCombo();
      c.PickExperiment(experiment);
    }
    if (mode >= 0) c.ChooseMode(mode);
    if (ddx > 0.0) c.Experiment()._Ddx0 = ddx;
    form->Refresh();
    if (!results.isEmpty()) form->NumResBtn->click();
    for (int i = 0; compute && i < repeat; ++i) {
      QElapsedTimer t;
      t.start();
      form->BerechnenBtn->click();
      std::printf("compute: %.1f ms, %d steps\n", t.nsecsElapsed() / 1e6,
                  vel::sim::SimulationStore::Current().ResultatAnzeige.NumVyst());
      std::fflush(stdout);
    }
    if (vel::runs::frmVysledky && !results.isEmpty()) {
      vel::runs::TfrmVysledky* r = vel::runs::frmVysledky;
      QToolButton* b = results == "Eingabedaten" ? r->SpeedButton5
                       : results == "Resultate"  ? r->SBResultate
                       : results == "Detail"     ? r->SBResult_Detail
                       : results == "Ereignisse" ? r->SBEreignisse
                       : results == "BKINA"      ? r->SBBKINA
                                                 : r->btnSuhrn;
      b->click();
      r->move(form->width() / 3, 60);
      main.MdiArea()->setActiveSubWindow(r);
    }
    code = app.exec();
  }
  return code;
}
