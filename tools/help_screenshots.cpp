// help-screenshots: the pictures of the help topics, taken from the program's
// own windows on the demo database. tools/help_screenshots.sh runs it under
// Xvfb, so the pictures show the fonts and style of a real desktop, and
// compresses them into help/images/.
//
//   help-screenshots <output folder> <demo database> [language code]
//
// The language code is one of the switch's ("de-DE", "ENU", "SKY"; German
// without one): the windows show that language's texts, as the program
// started in it does.
//
// It opens the windows as a user would (the start dialog, the run window with
// the stored target braking of the easy roller computed again, the input
// editor on its gradient page, the numeric results, the graph window and the
// optimisation with the demo's four experiments in a sequence) and writes one
// PNG per help topic, named after the topic's help context ("7000.png").
// Message boxes are answered by a recording stand-in, so nothing waits for a
// user.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMdiArea>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <clocale>
#include <cstdio>
#include <string>

#include "graphics/graph_context.h"
#include "graphics/run_animation.h"
#include "graphics/window/graph_window.h"
#include "platform/paths.h"
#include "runs/optim/window/optim_form.h"
#include "runs/sim_lauf_form.h"
#include "runs/vysledky_form.h"
#include "shell/demo_program_fixture.h"
#include "shell/editor/data_edit_form.h"
#include "shell/help.h"
#include "shell/program.h"
#include "shell/start_dialog.h"

namespace {

using vel::shell::ChildWindowKind;
using vel::shell::TMainForm;

QString g_output;
int g_failures = 0;

void Settle() {
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents();
    QTest::qWait(50);
  }
}

void Save(QWidget* widget, int context) {
  if (!widget) {
    std::fprintf(stderr, "help-screenshots: no window for %d\n", context);
    ++g_failures;
    return;
  }
  Settle();
  const QString file = g_output + "/" + QString::number(context) + ".png";
  if (!widget->grab().save(file, "PNG")) {
    std::fprintf(stderr, "help-screenshots: cannot write %s\n", qPrintable(file));
    ++g_failures;
  }
}

// Chooses an entry of a list as the user does, by its text.
bool Choose(QComboBox* box, const QString& text) {
  const int i = box->findText(text);
  if (i < 0) {
    std::fprintf(stderr, "help-screenshots: no entry \"%s\"\n", qPrintable(text));
    ++g_failures;
    return false;
  }
  box->setCurrentIndex(i);
  emit box->activated(i);
  Settle();
  return true;
}

void RegisterWindows(TMainForm& main, vel::sim::SimulationStore& store) {
  vel::editor::RegisterDataEditForm(main);
  vel::graphics::RegisterGraphWindow(main);
  vel::runs::RegisterRunWindows(main, store);
  vel::optim::RegisterOptimWindow(main, store);
}

void StartDialog(TMainForm& main, vel::shell::ScriptedFileDialogs& files) {
  // The start dialog of a start on the demo database.
  main.State().IniDBFile = main.State().AktualDBFile;
  vel::shell::TSplashForm start(main.State(), main, files);
  start.show();
  Save(&start, vel::shell::kHelpStartDialog);
  start.hide();
}

void RunWindow(TMainForm& main) {
  main.OpenSimLaufForm();
  auto* run = static_cast<vel::runs::TSimLaufForm*>(main.Child(ChildWindowKind::SimLauf));
  if (!run) return Save(nullptr, vel::shell::kHelpSimLauf);
  Choose(run->SimFallLookupCB, "Leichtl.");
  Choose(run->CBSimExpAuswahlN, "Leichtl./Zielbremsung 300 m");
  QTest::mouseClick(run->BerechnenBtn, Qt::LeftButton);
  Settle();
  Save(run, vel::shell::kHelpSimLauf);
  Save(&main, vel::shell::kHelpMainWindow);

  run->NumResBtn->click();
  Settle();
  if (auto* results = vel::runs::ResultsWindowOf(main)) {
    results->SBResultate->click();
    Save(results, vel::shell::kHelpVysledky);
    results->close();
  } else {
    Save(nullptr, vel::shell::kHelpVysledky);
  }
  run->GraphResBtn->click();
  Settle();
  QWidget* graph = main.Child(ChildWindowKind::GrPlocha);
  Save(graph, vel::shell::kHelpGrPlocha);
  if (graph) graph->close();
}

void Editor(TMainForm& main) {
  auto* editor = main.OpenChild(ChildWindowKind::DataEdit);
  if (!editor) return Save(nullptr, vel::shell::kHelpDataEdit);
  if (auto* pages = editor->findChild<QTabWidget*>()) pages->setCurrentIndex(3);  // "Neigung"
  Save(editor, vel::shell::kHelpDataEdit);
  editor->close();
}

void Optimisation(TMainForm& main) {
  main.CloseAllChildren();
  Settle();
  main.OptimAct->trigger();
  Settle();
  auto* optim = static_cast<vel::optim::TFOptim*>(main.Child(ChildWindowKind::Optim));
  if (!optim) return Save(nullptr, vel::shell::kHelpOptim);
  Choose(optim->SimFallComboBox, "Optimierung");
  QTest::mouseClick(optim->BtnImplizit, Qt::LeftButton);
  Settle();
  optim->btnNormalNachfolge->click();
  Settle();
  Save(optim, vel::shell::kHelpOptim);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: help-screenshots <output folder> <demo database> [language code]\n");
    return 2;
  }
  QApplication app(argc, argv);
  vel::shell::InstallTranslators(app, argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString(),
                                 vel::ExecutableDir(), &app);
  QApplication::setApplicationName(QStringLiteral("Velmarot"));
  QApplication::setOrganizationName(QStringLiteral("Tarvik"));
  std::setlocale(LC_NUMERIC, "C");
  g_output = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(g_output);
  {
    vel::shell::testing::ShellTestEnvironment env;
    vel::shell::testing::DemoProgram program(env, argv[2], QSize(1100, 800), RegisterWindows);
    Settle();
    StartDialog(program.main, program.files);
    RunWindow(program.main);
    Editor(program.main);
    Optimisation(program.main);
    program.main.CloseAllChildren();
    Settle();
  }
  return g_failures == 0 ? 0 : 1;
}
