// Shows the input editor on the demo database inside the main window, for
// looking at the pages (screenshots under a virtual display).
//
//   editor_demo [page caption] [--maximized] [--locale=c] [--select=Table:row:Field]
//
// --select puts the focus into a cell of a grid (row counted from 0), as a
// click would.
//
// The database and the per-user settings live in a temporary folder that is
// removed at the end.
#include <QApplication>
#include <QMdiArea>
#include <QSettings>
#include <QTemporaryDir>
#include <clocale>
#include <filesystem>

#include "platform/number_text.h"
#include "platform/qt/qt_dialogs.h"
#include "shell/editor/data_edit_form.h"
#include "shell/file_dialogs.h"
#include "shell/main_window.h"
#include "tools/demo_project.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmarot"));
  std::setlocale(LC_NUMERIC, "C");
  QString page = QStringLiteral("Simulationsfall");
  bool maximized = false;
  QStringList select;
  vel::FormatSettings german{",", "."};
  for (int i = 1; i < argc; ++i) {
    QString a = QString::fromLocal8Bit(argv[i]);
    if (a == "--maximized")
      maximized = true;
    else if (a == "--locale=c")
      german = vel::FormatSettings{};
    else if (a.startsWith("--select="))
      select = a.mid(9).split(':');
    else if (!a.startsWith("--"))
      page = a;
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
  vel::demo::WriteDemoDatabase(file);

  vel::QtUserDialogs dialogs;
  vel::shell::QtFileDialogs files;
  vel::data::DataModules modules(dialogs);
  int code = 0;
  {
    vel::shell::TMainForm main(modules, dialogs, files, paths);
    vel::editor::RegisterDataEditForm(main);
    vel::shell::AppState& state = main.State();
    if (!state.OpenDatabase(file, false)) return 1;
    state.Main().ProjektCDS.First();
    state.AktualProjektID = state.Main().ProjektCDS.FieldByName("ID_Projekt").AsInteger();
    state.AktualProjektName = state.Main().ProjektCDS.FieldByName("ProjektName").AsString();
    main.UpdateForm(false);
    main.resize(1180, 760);
    main.move(0, 0);
    main.show();
    vel::editor::TDataEditForm* editor = vel::editor::TDataEditForm::ShowEditForm(main);
    if (!editor) return 2;
    if (maximized) editor->showMaximized();
    editor->ShowPage(page);
    if (select.size() == 3) {
      if (vel::editor::DataGrid* grid = editor->Grid(select[0].toStdString())) {
        grid->setFocus(Qt::MouseFocusReason);
        grid->setCurrentIndex(grid->cursorModel()->index(
            select[1].toInt(), grid->cursorModel()->columnOfField(select[2].toStdString())));
      }
    }
    code = app.exec();
  }
  return code;
}
