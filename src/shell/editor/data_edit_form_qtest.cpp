// The input editor as the user drives it: opened from the main window on the
// demo database of the installation data, cells typed into its grids, focus
// moved between controls, popup commands by their shortcuts, the page buttons
// and panels, closing.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "platform/number_text.h"
#include "platform/qt/qt_dialogs.h"
#include "shell/app_settings.h"
#include "shell/editor/cell_input.h"
#include "shell/editor/data_controls.h"
#include "shell/editor/data_edit_form.h"
#include "shell/main_window.h"
#include "shell/shell_test_fixture.h"
#include "tools/demo_project.h"

using namespace vel;
using namespace vel::editor;
using vel::testing::RecordingDialogs;

namespace {

const FormatSettings kGerman{",", "."};

// The main window on the demo database with the editor registered and open.
struct EditorWindow {
  // With `shown` the program's boxes are that UserDialogs' instead of the
  // recorded ones; `before` registers more child windows.
  EditorWindow(const shell::testing::ShellTestEnvironment& env, const std::string& db, UserDialogs* shown = nullptr,
               const std::function<void(shell::TMainForm&)>& before = {})
      : german(kGerman),
        modules(shown ? *shown : dialogs),
        main(modules, shown ? *shown : dialogs, files, shell::testing::TestPaths(env)) {
    if (before) before(main);
    RegisterDataEditForm(main);
    shell::AppState& state = main.State();
    if (!state.OpenDatabase(db, true)) qFatal("demo database did not open");
    state.Main().ProjektCDS.First();
    state.AktualProjektID = state.Main().ProjektCDS.FieldByName("ID_Projekt").AsInteger();
    state.AktualProjektName = state.Main().ProjektCDS.FieldByName("ProjektName").AsString();
    main.UpdateForm(false);
    main.resize(1200, 800);
    main.show();
    QApplication::setActiveWindow(&main);
    if (!QTest::qWaitForWindowActive(&main)) qWarning("main window not active");
    editor = TDataEditForm::ShowEditForm(main);
  }
  shell::AppState& State() { return main.State(); }
  data::TEditDataModule& View() { return modules.EditDataModule; }
  DataGrid* Grid(const char* table) { return editor->Grid(table); }
  // Focuses a grid's cell as a click would.
  void FocusCell(DataGrid* grid, int row, const char* field) {
    editor->ShowPage(PageOf(grid));
    grid->setFocus(Qt::MouseFocusReason);
    grid->setCurrentIndex(grid->cursorModel()->index(row, grid->cursorModel()->columnOfField(field)));
  }
  // Types into the focused cell and presses Return.
  void Type(DataGrid* grid, const QString& text) {
    // The first key opens the cell editor, which takes the focus and the rest.
    QTest::keyClick(grid, text.at(0).toLatin1());
    QWidget* cellEditor = QApplication::focusWidget();
    QTest::keyClicks(cellEditor, text.mid(1));
    QTest::keyClick(cellEditor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor hands its text over from the event loop
  }
  QString PageOf(QWidget* w) {
    QTabWidget* pages = editor->Pages();
    for (int i = 0; i < pages->count(); ++i)
      if (pages->widget(i)->isAncestorOf(w)) return pages->tabText(i);
    return {};
  }

  ScopedFormatSettings german;
  RecordingDialogs dialogs;
  shell::ScriptedFileDialogs files;
  data::DataModules modules;
  shell::TMainForm main;
  TDataEditForm* editor = nullptr;
};

template <class W>
W* Find(QWidget* parent, const QString& text) {
  for (W* w : parent->findChildren<W*>())
    if (w->text() == text) return w;
  return nullptr;
}

}  // namespace

class DataEditFormTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void OpensOnceWithItsPagesAndHelpContexts();
  void LeavingASectionGridChecksItAndKeepsTheRow();
  void RetarderPanelActsOnTheUsersRow();
  void ClosingPostsAndRaisesTheChangeFlag();
  void DeleteRowAsksAndHonoursReferences();
  void ShortcutsCopyAndPasteRows();
  void ShortcutsReachTheGridFromAnOpenCellEditor();
  void TrackButtonsAndBasicResistance();
  void CataloguePanelsFollowTheType();
  void HintsOnlyForCutTexts();
  void TypedRowsFollowEachOther();
  void InsertEscapeAndLeavingByKeyboard();
  void OpensAtTheTopLeftAndTakesTheFocus();
  void AnInputErrorsBoxGivesTheFocusBackToTheEditor();
  void PagesTurnByKeyboardWithoutInvisibleStops();
  void ARefusedCellNamesItsRowAndFieldAndKeepsTheText();

 private:
  shell::testing::ShellTestEnvironment env_;
  std::string db_;
};

void DataEditFormTest::init() {
  db_ = env_.DocumentsDir() + "Demo.vlr";
  vel::demo::WriteDemoDatabase(db_);
}

void DataEditFormTest::OpensOnceWithItsPagesAndHelpContexts() {
  EditorWindow w(env_, db_);
  QVERIFY(w.editor);
  QCOMPARE(DataEditForm, w.editor);
  QCOMPARE(w.editor->windowTitle(), QString("Eingabe"));
  QCOMPARE(w.editor->objectName(), QString("DataEditForm"));
  // The input action brings the open editor to the front instead of a second one.
  w.main.EingabeAct->trigger();
  QCOMPARE(TDataEditForm::ShowEditForm(w.main), w.editor);
  QCOMPARE(w.main.Children().size(), 1);

  QTabWidget* pages = w.editor->Pages();
  QCOMPARE(pages->count(), 12);
  for (int i = 0; i < pages->count(); ++i) {
    QCOMPARE(pages->tabText(i), QString::fromUtf8(kEditorPages[i].caption));
    pages->setCurrentIndex(i);
    QCOMPARE(w.editor->HelpContext(), kEditorPages[i].helpContext);
  }
  // Every grid shows its columns with headings; the wagon catalogue puts the
  // wheel diameter before the mass factor.
  for (DataGrid* g : w.editor->Grids())
    for (int c = 0; c < g->cursorModel()->columnCount(); ++c) {
      QVERIFY2(g->cursorModel()->fieldIndex(c) >= 0, g->objectName().toLatin1());
      QVERIFY(!g->cursorModel()->headerData(c, Qt::Horizontal).toString().isEmpty());
      QVERIFY(g->columnWidth(c) >= g->fontMetrics().horizontalAdvance("0,00"));
    }
  QStringList fields;
  for (const auto& c : w.Grid("WagenKatalog")->cursorModel()->columns())
    fields << QString::fromStdString(c.field);
  QCOMPARE(fields, QStringList({"Name", "Naw", "Vu", "Dx1", "Dx2", "Dx3", "Dx4", "Dx5", "Hu", "Achs", "Mdw",
                                "Rho", "G", "W0grund"}));
  // Numbers appear with the display format and the user's separator.
  CursorTableModel* cases = w.Grid("SimulationsFall")->cursorModel();
  QCOMPARE(cases->index(0, cases->columnOfField("Name")).data().toString(), QString("Gruppe"));
  QCOMPARE(cases->index(0, cases->columnOfField("Vab")).data().toString(), QString("1,10"));
  QCOMPARE(cases->index(0, cases->columnOfField("Q")).data().toString(), QString("0,00100"));
  QCOMPARE(cases->index(0, cases->columnOfField("GleisName")).data().toString(), QString("Gleis 21"));

  w.editor->close();
  QTRY_VERIFY(DataEditForm == nullptr);
}

void DataEditFormTest::LeavingASectionGridChecksItAndKeepsTheRow() {
  EditorWindow w(env_, db_);
  DataGrid* sections = w.Grid("NeigAbsch");
  // Row 3 (0-12) starts at 0,5: a gap after the summit.
  w.FocusCell(sections, 2, "Xu");
  w.Type(sections, "0,5");
  QCOMPARE(w.View().NeigAbschCDS.State(), data::DataSetState::Edit);
  QVERIFY(w.dialogs.Boxes().empty());

  w.Grid("Neigung")->setFocus(Qt::TabFocusReason);
  QTRY_COMPARE(w.View().NeigAbschCDS.State(), data::DataSetState::Browse);
  QCOMPARE(w.dialogs.Texts(), std::vector<std::string>{
                                  "Fehler an der Zeile 3.: Untere Grenze 0,5\n\rDiese Grenze muss der oberen "
                                  "Grenze 0\n\ran der vorherigen Zeile gleich sein."});
  QCOMPARE(w.dialogs.Boxes()[0].kind, DialogKind::Error);
  // The check left the user on the row that was edited.
  QCOMPARE(w.View().NeigAbschCDS.RecNo(), 3);
  QCOMPARE(sections->currentIndex().row(), 2);

  // A typing error is reported and the value stays.
  w.dialogs.Clear();
  w.FocusCell(sections, 2, "Su");
  w.Type(sections, "1x");
  QCOMPARE(w.dialogs.Boxes().size(), std::size_t(1));
  QCOMPARE(w.dialogs.Boxes()[0].caption, std::string("Datenbank Fehler"));
  QCOMPARE(w.View().NeigAbschCDS.FieldByName("Su").AsFloat(), 0.0);
  QCOMPARE(w.View().NeigAbschCDS.FieldByName("So").AsFloat(), -45.0);
}

void DataEditFormTest::RetarderPanelActsOnTheUsersRow() {
  EditorWindow w(env_, db_);
  DataGrid* sections = w.Grid("BremsAbsch");
  QVERIFY(!w.editor->BremsWertPanel->isVisibleTo(w.editor));
  // The third section (61D, 120-136), column Xo.
  w.FocusCell(sections, 2, "Xo");
  QVERIFY(w.editor->BremsWertPanel->isVisibleTo(w.editor));
  QCOMPARE(w.editor->BremsWertCaption->text(), QString("61D: Obere Grenze [m]"));
  QCOMPARE(w.editor->BremsWertAktuell->text(), QString("136,00"));
  QCOMPARE(w.editor->BremsWertEdit->text(), QString("136"));
  QVERIFY(w.editor->ApplyToAllRetardersBtn->isEnabled());
  w.FocusCell(sections, 2, "Vaus");
  QVERIFY(!w.editor->BremsWertPanel->isVisibleTo(w.editor));
  w.FocusCell(sections, 2, "Xein");
  QCOMPARE(w.editor->BremsWertCaption->text(), QString("61D: Einschlt. Punkt [m]"));
  w.FocusCell(sections, 2, "Xo");

  // Going to the edit field leaves the grid: its check runs, the row stays.
  w.editor->BremsWertEdit->setFocus(Qt::MouseFocusReason);
  QCoreApplication::processEvents();
  QCOMPARE(w.View().BremsAbschCDS.RecNo(), 3);
  w.editor->BremsWertEdit->setText("135,5");
  QTest::mouseClick(w.editor->ApplyToAllRetardersBtn, Qt::LeftButton);
  std::vector<double> xo;
  data::Cursor& absch = w.View().BremsAbschCDS;
  for (int i = 0; i < absch.RecordCount(); ++i)
    xo.push_back(absch.ValueOf(*absch.RowAt(i), absch.FindFieldIndex("Xo")).AsFloat());
  // Only the 61D section that ended at 136; the second part ends at 154.
  QCOMPARE(xo, (std::vector<double>{-33, 82, 135.5, 154, 250}));
  QCOMPARE(absch.RecNo(), 3);
  QVERIFY(w.dialogs.Boxes().empty());

  // Text that is no number changes nothing.
  w.editor->BremsWertEdit->setText("abc");
  QTest::mouseClick(w.editor->ApplyToAllRetardersBtn, Qt::LeftButton);
  QCOMPARE(w.dialogs.Texts(), std::vector<std::string>{"Muss numerisches Wert sein!"});
  QCOMPARE(absch.FieldByName("Xo").AsFloat(), 135.5);

  // Moving the second part 4 m away from the first: the check after the
  // change warns about the double retarder.
  w.FocusCell(sections, 3, "Xu");
  QCOMPARE(w.editor->BremsWertCaption->text(), QString("61D: Untere Grenze [m]"));
  w.editor->BremsWertEdit->setFocus(Qt::MouseFocusReason);
  QCoreApplication::processEvents();
  w.dialogs.Clear();
  w.editor->BremsWertEdit->setText("139,5");
  QTest::mouseClick(w.editor->ApplyToAllRetardersBtn, Qt::LeftButton);
  QCOMPARE(w.dialogs.Texts(), std::vector<std::string>{
                                  "Warnung an der Zeile 4.\n\rDer Anfang des zweiten Teils der Doppelbremse "
                                  "\"61D\" ist 4,00 m vom Ende des ersten Teil entfernt.\n\r\n\rBitte "
                                  "überprüfen Sie die Eingabe."});
  QCOMPARE(absch.RecNo(), 4);
}

void DataEditFormTest::ClosingPostsAndRaisesTheChangeFlag() {
  EditorWindow w(env_, db_);
  QSignalSpy changed(&w.main, &shell::TMainForm::inputDataChanged);
  DataGrid* sections = w.Grid("BogenAbsch");
  w.FocusCell(sections, 1, "R");
  w.Type(sections, "-275,5");
  QCOMPARE(w.View().BogenAbschCDS.State(), data::DataSetState::Edit);
  QCOMPARE(changed.count(), 0);

  w.editor->close();
  QTRY_VERIFY(DataEditForm == nullptr);
  QVERIFY(changed.count() >= 1);
  // The value is in the tree, seen through the main module.
  data::Cursor& bogen = w.modules.VelmarotDataModule.BogenAbschCDS;
  QCOMPARE(bogen.RecordCount(), 2);
  QCOMPARE(bogen.ValueOf(*bogen.RowAt(1), bogen.FindFieldIndex("R")).AsFloat(), -275.5);
  QCOMPARE(bogen.ValueOf(*bogen.RowAt(0), bogen.FindFieldIndex("R")).AsFloat(), 300.0);

  // A post the data layer refuses keeps the window open with the row in edit.
  TDataEditForm* again = TDataEditForm::ShowEditForm(w.main);
  DataGrid* cases = again->Grid("SimulationsFall");
  cases->cursorModel()->appendRow();
  QVERIFY(cases->cursorModel()->setData(cases->cursorModel()->index(cases->cursorModel()->rowCount() - 1, 0), "Fall 4"));
  w.dialogs.Clear();
  QVERIFY(!again->close());
  QCOMPARE(DataEditForm, again);
  QCOMPARE(w.dialogs.Boxes().size(), std::size_t(1));
  QVERIFY(w.dialogs.Boxes()[0].text.find("ID_Gleis") != std::string::npos);
  QCOMPARE(w.View().SimulationsFallCDS.State(), data::DataSetState::Insert);
  cases->cursorModel()->cancelPending();
  QVERIFY(again->close());
}

void DataEditFormTest::DeleteRowAsksAndHonoursReferences() {
  EditorWindow w(env_, db_);
  QSignalSpy changed(&w.main, &shell::TMainForm::inputDataChanged);
  DataGrid* sections = w.Grid("WeichAbsch");
  w.FocusCell(sections, 0, "Ww");
  w.dialogs.Script({kButtonNo});
  w.editor->Delete1->trigger();
  QCOMPARE(w.dialogs.Texts(), std::vector<std::string>{"Soll wirklich gelöscht werden?"});
  QCOMPARE(w.dialogs.Boxes()[0].kind, DialogKind::Confirmation);
  QCOMPARE(w.dialogs.Boxes()[0].buttons, unsigned(kButtonYes | kButtonNo));
  QCOMPARE(w.View().WeichAbschCDS.RecordCount(), 3);
  QCOMPARE(changed.count(), 0);

  w.dialogs.Clear();
  w.dialogs.Script({kButtonYes});
  QTest::keyClick(sections, Qt::Key_Delete, Qt::ControlModifier);
  QCOMPARE(w.View().WeichAbschCDS.RecordCount(), 2);
  QCOMPARE(w.View().WeichAbschCDS.FieldByName("Xu").AsFloat(), 160.0);
  QVERIFY(changed.count() >= 1);

  // A variant that a track uses is not deleted.
  w.dialogs.Clear();
  w.dialogs.Script({kButtonYes});
  w.FocusCell(w.Grid("Weichen"), 0, "Name");
  w.editor->Delete1->trigger();
  QCOMPARE(w.dialogs.Boxes().size(), std::size_t(2));
  QCOMPARE(
      w.dialogs.Boxes()[1].text,
      std::string("Weichenvariante \"W-Berg\" kann nicht gelöscht werden.\n\rAndere Gleise verwenden diese "
                  "Weichenvariante."));
  QCOMPARE(w.View().WeichenCDS.RecordCount(), 1);
}

void DataEditFormTest::ShortcutsCopyAndPasteRows() {
  EditorWindow w(env_, db_);
  DataGrid* variants = w.Grid("Bremsen");
  w.FocusCell(variants, 0, "Name");
  const std::int32_t counter = w.modules.VelmarotDataModule.AutoIncValue();
  QTest::keyClick(variants, Qt::Key_L, Qt::ControlModifier);
  QCOMPARE(w.editor->Clipboard().ClipbdCont(), TClipbdContents::Row);
  // The menu over this grid offers the row.
  w.editor->PreparePopupMenu(variants);
  QVERIFY(w.editor->Paste1->isEnabled());
  QCOMPARE(w.editor->Paste1->text(), QString("Paste Row"));
  QTest::keyClick(variants, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(w.View().BremsenCDS.RecordCount(), 2);
  QCOMPARE(w.View().BremsenCDS.FieldByName("ID_Brems").AsInteger(), counter + 1);
  QCOMPARE(w.View().BremsAbschCDS.RecordCount(), 5);
  QCOMPARE(w.View().BremsAbschCDS.FieldByName("BauartName").AsString(),
           std::string("8ZB"));  // the last one copied
  w.View().BremsAbschCDS.First();
  QCOMPARE(w.View().BremsAbschCDS.FieldByName("BauartName").AsString(), std::string("3ZB"));
  QCOMPARE(w.modules.VelmarotDataModule.AutoIncValue(), counter + 6);
  // The grids show the new variant and its sections.
  QCOMPARE(variants->cursorModel()->rowCount(), 2);
  QCOMPARE(w.Grid("BremsAbsch")->cursorModel()->rowCount(), 5);

  // Over another grid the row is dropped; Ctrl+V does nothing there.
  DataGrid* sections = w.Grid("BremsAbsch");
  w.FocusCell(sections, 0, "Xu");
  QTest::keyClick(sections, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(w.editor->Clipboard().ClipbdCont(), TClipbdContents::Nothing);
  QCOMPARE(w.View().BremsAbschCDS.RecordCount(), 5);

  // A cell: the full value, not the rounded text it shows, into a cell of
  // the same type.
  w.FocusCell(sections, 1, "Vaus");
  w.Type(sections, "4,1256");
  const QModelIndex shown = sections->cursorModel()->index(1, sections->cursorModel()->columnOfField("Vaus"));
  QCOMPARE(shown.data().toString(), QString("4,126"));
  QTest::keyClick(sections, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(w.editor->Clipboard().EdClipText(), std::string("4,1256"));
  w.FocusCell(sections, 0, "Vaus");
  QTest::keyClick(sections, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(w.View().BremsAbschCDS.FieldByName("Vaus").AsFloat(), 4.1256);
  QCOMPARE(
      sections->cursorModel()->index(0, sections->cursorModel()->columnOfField("Vaus")).data().toString(),
      QString("4,126"));
  // Not into a cell of another type (the type name is a text).
  w.FocusCell(sections, 0, "BauartName");
  QTest::keyClick(sections, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(w.View().BremsAbschCDS.FieldByName("BauartName").AsString(), std::string("3ZB"));
}

void DataEditFormTest::ShortcutsReachTheGridFromAnOpenCellEditor() {
  EditorWindow w(env_, db_);
  DataGrid* sections = w.Grid("WeichAbsch");
  data::Cursor& absch = w.View().WeichAbschCDS;
  const int ww = sections->cursorModel()->columnOfField("Ww");
  auto openEditor = [&](int row, const QString& text) {
    w.FocusCell(sections, row, "Ww");
    sections->edit(sections->cursorModel()->index(row, ww));
    auto* cellEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(cellEditor && sections->isAncestorOf(cellEditor));
    cellEditor->setText(text);
    cellEditor->selectAll();
  };

  // Ctrl+C in the cell editor copies into the editor's clipboard what the
  // user typed, at full precision.
  openEditor(0, "1,23456");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(w.editor->Clipboard().ClipbdCont(), TClipbdContents::Cell);
  QCOMPARE(w.editor->Clipboard().EdClipText(), std::string("1,23456"));
  QVERIFY(!sections->indexWidget(sections->cursorModel()->index(0, ww)));  // the cell editor is closed
  QCOMPARE(absch.FieldByName("Ww").AsFloat(), 1.23456);

  // Ctrl+V in the cell editor of another row pastes that value there.
  openEditor(1, "9");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(absch.RecNo(), 2);
  QCOMPARE(absch.State(), data::DataSetState::Browse);
  QCOMPARE(absch.FieldByName("Ww").AsFloat(), 1.23456);

  // Ctrl+Del asks about the row; No keeps the row and what was typed.
  w.dialogs.Clear();
  w.dialogs.Script({kButtonNo});
  const int rows = absch.RecordCount();
  openEditor(1, "7,5");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier);
  QCOMPARE(w.dialogs.Texts(), std::vector<std::string>{kDeleteQuestion});
  QCOMPARE(absch.RecordCount(), rows);
  QCOMPARE(absch.FieldByName("Ww").AsFloat(), 7.5);
}

void DataEditFormTest::TrackButtonsAndBasicResistance() {
  EditorWindow w(env_, db_);
  w.editor->ShowPage("Gleis");
  auto* bogenBox = w.editor->findChild<QComboBox*>("ID_BogenBox");
  QVERIFY(bogenBox);
  QCOMPARE(w.View().GleisCDS.FieldByName("Name").AsString(), std::string("Gleis 21"));
  QCOMPARE(bogenBox->currentText(), QString("K-Berg"));
  QPushButton* ohneBogen = Find<QPushButton>(w.editor, "ohne Bogen");
  QVERIFY(ohneBogen && ohneBogen->isEnabled());
  QTest::mouseClick(ohneBogen, Qt::LeftButton);
  QCOMPARE(w.View().GleisCDS.FieldByName("ID_Bogen").AsInteger(), 0);
  QCOMPARE(bogenBox->currentText(), QString());
  // Choosing in the lookup box writes the variant's key.
  QVERIFY(static_cast<DataLookupBox*>(bogenBox)->choose(0));
  QCOMPARE(w.View().GleisCDS.FieldByName("ID_Bogen").AsInteger(),
           w.View().BogenCDS.FieldByName("ID_Bogen").AsInteger());

  // The run page: the common basic resistance of the run's wagons.
  w.editor->ShowPage("Zirivo");
  DataGrid* runs = w.Grid("Ablaeufe");
  w.FocusCell(runs, 1, "Name");
  QCOMPARE(w.View().AblaeufeCDS.FieldByName("Name").AsString(), std::string("Eanos 3"));
  QCOMPARE(w.editor->GrundwiderstandEdit->text(), QString("1,0000"));
  QVERIFY(w.editor->FuerAlleWagenBtn->isEnabled());
  w.editor->GrundwiderstandEdit->setText("2,25");
  QTest::mouseClick(w.editor->FuerAlleWagenBtn, Qt::LeftButton);
  data::Cursor& wagen = w.View().WagenCDS;
  QCOMPARE(wagen.RecordCount(), 3);
  for (int i = 0; i < wagen.RecordCount(); ++i)
    QCOMPARE(wagen.ValueOf(*wagen.RowAt(i), wagen.FindFieldIndex("W0grund")).AsFloat(), 2.25);
  QCOMPARE(w.editor->GrundwiderstandEdit->text(), QString("2,2500"));
  // Back to the catalogue's value of the type.
  QTest::mouseClick(w.editor->KatalogwerteBtn, Qt::LeftButton);
  for (int i = 0; i < wagen.RecordCount(); ++i)
    QCOMPARE(wagen.ValueOf(*wagen.RowAt(i), wagen.FindFieldIndex("W0grund")).AsFloat(), 1.0);
  QCOMPARE(w.editor->GrundwiderstandEdit->text(), QString("1,0000"));
  // A run of different wagon types: the field is disabled.
  w.FocusCell(runs, 2, "Name");
  QCOMPARE(w.View().AblaeufeCDS.FieldByName("Name").AsString(), std::string("Gemischt 3"));
  QVERIFY(!w.editor->GrundwiderstandEdit->isEnabled());
  QVERIFY(!w.editor->FuerAlleWagenBtn->isEnabled());
}

void DataEditFormTest::CataloguePanelsFollowTheType() {
  EditorWindow w(env_, db_);
  w.editor->ShowPage("Bremsen Katalog");
  data::Cursor& katalog = w.View().BremsenKatCDS;
  // A skid among the types: "3ZB" becomes "A1" (1HB, 61D, 8ZB, A1).
  QVERIFY(katalog.Locate("Name", data::Value::Text("3ZB")));
  katalog.Edit();
  katalog.FieldByName("Name").SetString("A1");
  katalog.Post();
  w.editor->ShowPage("Wagen Katalog");
  w.editor->ShowPage("Bremsen Katalog");
  QCOMPARE(katalog.FieldByName("Name").AsString(), std::string("1HB"));
  QVERIFY(!w.editor->Type8Group->isVisibleTo(w.editor));
  QVERIFY(w.editor->KraftTabs->indexOf(w.editor->LeerlaufTab) >= 0);

  DataGrid* grid = w.Grid("BremsKatalog");
  w.FocusCell(grid, 2, "Name");  // 8ZB
  QVERIFY(w.editor->Type8Group->isVisibleTo(w.editor));
  w.FocusCell(grid, 3, "Name");  // A1, a skid
  QVERIFY(w.editor->HemmschuhLabel->isVisibleTo(w.editor));
  QVERIFY(!w.editor->Type8Group->isVisibleTo(w.editor));
  QCOMPARE(w.editor->KraftTabs->indexOf(w.editor->LeerlaufTab), -1);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualRect(grid->cursorModel()->index(1, 0)).center());
  QCOMPARE(katalog.FieldByName("Name").AsString(), std::string("61D"));
  QVERIFY(!w.editor->HemmschuhLabel->isVisibleTo(w.editor));
  QVERIFY(w.editor->KraftTabs->indexOf(w.editor->LeerlaufTab) >= 0);

  // Entering the page again goes to the first type and its group.
  w.FocusCell(grid, 2, "Name");
  QVERIFY(w.editor->Type8Group->isVisibleTo(w.editor));
  w.editor->ShowPage("Wagen Katalog");
  w.editor->ShowPage("Bremsen Katalog");
  QCOMPARE(katalog.RecNo(), 1);
  QVERIFY(!w.editor->Type8Group->isVisibleTo(w.editor));

  // With a type-8 name first, entering the page shows the group.
  for (auto [from, to] : {std::pair{"1HB", "9HB"}, std::pair{"61D", "96D"}}) {
    QVERIFY(katalog.Locate("Name", data::Value::Text(from)));
    katalog.Edit();
    katalog.FieldByName("Name").SetString(to);
    katalog.Post();
  }
  w.editor->ShowPage("Wagen Katalog");
  w.editor->ShowPage("Bremsen Katalog");
  QCOMPARE(katalog.FieldByName("Name").AsString(), std::string("8ZB"));
  QVERIFY(w.editor->Type8Group->isVisibleTo(w.editor));
}

void DataEditFormTest::HintsOnlyForCutTexts() {
  EditorWindow w(env_, db_);
  w.editor->ShowPage("Bremsen Katalog");
  DataGrid* grid = w.Grid("BremsKatalog");
  QModelIndex comment = grid->cursorModel()->index(2, 1);  // "Talbremse, Doppelbremse geregelt"
  const QString text = comment.data().toString();
  grid->setColumnWidth(1, grid->fontMetrics().horizontalAdvance(text) / 2);
  QCOMPARE(grid->hintAt(grid->visualRect(comment).center()), text);
  grid->setColumnWidth(1, grid->fontMetrics().horizontalAdvance(text) + 40);
  QCOMPARE(grid->hintAt(grid->visualRect(comment).center()), QString());
  // Outside the data cells there is none.
  QCOMPARE(grid->hintAt(QPoint(grid->viewport()->width() - 2, grid->viewport()->height() - 2)), QString());
}

namespace {

// The gradient sections as the grid shows them.
std::vector<QStringList> Rows(DataGrid* grid) {
  std::vector<QStringList> rows;
  CursorTableModel* m = grid->cursorModel();
  for (int r = 0; r < m->rowCount(); ++r) {
    QStringList row;
    for (int c = 0; c < m->columnCount(); ++c) row << m->index(r, c).data().toString();
    rows.push_back(row);
  }
  return rows;
}

// Types one value into the current cell of the grid as the keyboard does
// and presses Tab: into the open cell editor, or the first key opens one.
void TypeAndTab(DataGrid* grid, const QString& text) {
  QString rest = text;
  if (!grid->cellEditorOpen()) {
    QTest::keyClick(grid, text.at(0).toLatin1());
    rest = text.mid(1);
  }
  QWidget* cell = QApplication::focusWidget();
  QVERIFY(cell && grid->isAncestorOf(cell));
  QTest::keyClicks(cell, rest);
  QTest::keyClick(cell, Qt::Key_Tab);
  QCoreApplication::processEvents();
}

}  // namespace

// Three rows typed one after the other into the gradient sections, Tab after
// Tab: each is posted and the next one starts below it; no earlier row changes.
void DataEditFormTest::TypedRowsFollowEachOther() {
  EditorWindow w(env_, db_);
  DataGrid* grid = w.Grid("NeigAbsch");
  const std::vector<QStringList> before = Rows(grid);
  QCOMPARE(before.size(), std::size_t(8));
  QCOMPARE(before[0], (QStringList{"-100,00", "-10,00", "-10,00", "-10,00"}));
  w.FocusCell(grid, 7, "Xu");
  QTest::keyClick(grid, Qt::Key_Down);  // a new row below the last one
  QCOMPARE(grid->cursorModel()->rowCount(), 9);
  QCOMPARE(grid->currentIndex().row(), 8);
  QCOMPARE(w.View().NeigAbschCDS.State(), data::DataSetState::Insert);

  const QStringList typed[3] = {
      {"350", "400", "-2", "-2"}, {"400", "450", "-2", "-1"}, {"450", "500", "-1", "-1"}};
  for (const QStringList& row : typed)
    for (const QString& value : row) TypeAndTab(grid, value);
  // The three rows are stored after the earlier ones, which are unchanged; a
  // fourth, untouched row waits below them.
  const std::vector<QStringList> after = Rows(grid);
  QCOMPARE(after.size(), std::size_t(12));
  for (std::size_t r = 0; r < before.size(); ++r) QCOMPARE(after[r], before[r]);
  QCOMPARE(after[8], (QStringList{"350,00", "400,00", "-2,00", "-2,00"}));
  QCOMPARE(after[9], (QStringList{"400,00", "450,00", "-2,00", "-1,00"}));
  QCOMPARE(after[10], (QStringList{"450,00", "500,00", "-1,00", "-1,00"}));
  QCOMPARE(w.View().NeigAbschCDS.RecordCount(), 11);
  QCOMPARE(grid->currentIndex().row(), 11);
  QCOMPARE(grid->currentIndex().column(), 0);
  QCOMPARE(w.View().NeigAbschCDS.State(), data::DataSetState::Insert);
  // Escape drops the untouched row (the first closes the open cell editor).
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QTest::keyClick(grid, Qt::Key_Escape);
  QCOMPARE(grid->cursorModel()->rowCount(), 11);
  QCOMPARE(w.View().NeigAbschCDS.State(), data::DataSetState::Browse);
}

// Down and Insert on a typed new row post it first; Insert starts the new
// row before the current one; Escape drops it; Ctrl+Tab leaves the grid.
void DataEditFormTest::InsertEscapeAndLeavingByKeyboard() {
  EditorWindow w(env_, db_);
  DataGrid* grid = w.Grid("NeigAbsch");
  data::Cursor& absch = w.View().NeigAbschCDS;
  const std::vector<QStringList> before = Rows(grid);
  w.FocusCell(grid, 7, "Xu");
  QTest::keyClick(grid, Qt::Key_Down);
  w.Type(grid, "350");  // Return: the value is in the new row, still unposted
  QCOMPARE(absch.State(), data::DataSetState::Insert);
  QTest::keyClick(grid, Qt::Key_Down);  // posts it and starts the next one
  QCOMPARE(absch.RecordCount(), 9);
  QCOMPARE(absch.State(), data::DataSetState::Insert);
  QCOMPARE(grid->currentIndex().row(), 9);
  QTest::keyClick(grid, Qt::Key_Escape);
  QCOMPARE(absch.State(), data::DataSetState::Browse);
  QCOMPARE(grid->cursorModel()->rowCount(), 9);

  // Insert on the third row: the new row stands before it.
  w.FocusCell(grid, 2, "Su");
  QTest::keyClick(grid, Qt::Key_Insert);
  QCOMPARE(absch.State(), data::DataSetState::Insert);
  QCOMPARE(grid->currentIndex().row(), 2);
  QCOMPARE(grid->currentIndex().column(), 2);
  const std::vector<QStringList> shown = Rows(grid);
  QCOMPARE(shown[2], (QStringList{"", "", "", ""}));
  QCOMPARE(shown[3], before[2]);
  QTest::keyClick(grid, Qt::Key_Escape);
  QCOMPARE(grid->cursorModel()->rowCount(), 9);
  for (std::size_t r = 0; r < before.size(); ++r) QCOMPARE(Rows(grid)[r], before[r]);

  // Ctrl+Tab and Ctrl+Shift+Tab take the focus out of the grid, also from
  // an open cell editor (whose text goes into the row).
  for (bool forward : {true, false}) {
    w.FocusCell(grid, 0, "So");
    QTest::keyClick(grid, '7');
    QVERIFY(grid->cellEditorOpen());
    QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab,
                    forward ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
    QWidget* next = QApplication::focusWidget();
    QVERIFY(next && next != grid && !grid->isAncestorOf(next));
    QTRY_COMPARE(absch.State(), data::DataSetState::Browse);  // leaving posted the row
    QCOMPARE(Rows(grid)[0][3], QString("7,00"));
  }
}

// With another child open and no stored placement, the editor opens at the
// top-left corner of the client area, with the keyboard focus in it.
void DataEditFormTest::OpensAtTheTopLeftAndTakesTheFocus() {
  // No placement stored by the tests before.
  shell::UserKey::Delete(QString::fromLatin1(shell::kFormsRegistryKey));
  ScopedFormatSettings german(kGerman);
  RecordingDialogs dialogs;
  shell::ScriptedFileDialogs files;
  data::DataModules modules(dialogs);
  shell::TMainForm main(modules, dialogs, files, shell::testing::TestPaths(env_));
  RegisterDataEditForm(main);
  // A stand-in for the run window: a child that opens first.
  main.RegisterChildWindow(shell::ChildWindowKind::SimLauf, [](shell::TMainForm&) {
    auto* run = new shell::TChildAncestorForm(shell::ChildWindowKind::SimLauf);
    run->setWidget(new QLabel("Simulationslauf"));
    run->resize(600, 500);
    run->move(0, 0);
    return run;
  });
  QVERIFY(main.State().OpenDatabase(db_, true));
  main.State().Main().ProjektCDS.First();
  main.State().AktualProjektID = main.State().Main().ProjektCDS.FieldByName("ID_Projekt").AsInteger();
  main.UpdateForm(false);
  main.resize(1400, 900);
  main.show();
  QApplication::setActiveWindow(&main);
  QVERIFY(QTest::qWaitForWindowActive(&main));
  main.OpenSimLaufForm();
  TDataEditForm* editor = TDataEditForm::ShowEditForm(main);
  QVERIFY(editor);
  QCOMPARE(editor->pos(), QPoint(0, 0));
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor->Grid("SimulationsFall")));
}

// Eingabe → Neigung → "abc" in Xo → Return → the error box → OK: the editor
// keeps the focus and stays in front, the other child window is not
// activated (it would reload when the editor posts on leaving).
void DataEditFormTest::AnInputErrorsBoxGivesTheFocusBackToTheEditor() {
  using Answerer = shell::testing::MessageBoxAnswerer;
  QtUserDialogs boxes;
  EditorWindow w(env_, db_, &boxes, [](shell::TMainForm& main) {
    main.RegisterChildWindow(shell::ChildWindowKind::SimLauf, [](shell::TMainForm&) {
      return new shell::testing::FakeChild(shell::ChildWindowKind::SimLauf);
    });
  });
  QMdiArea* area = w.main.MdiArea();
  // The run window opened first, the editor in front of it.
  auto* other = w.main.OpenChild(shell::ChildWindowKind::SimLauf);
  QVERIFY(other != nullptr);
  QVERIFY(TDataEditForm::ShowEditForm(w.main) == w.editor);
  QCOMPARE(area->activeSubWindow(), w.editor);
  int otherActivations = 0;
  connect(other, &shell::TChildAncestorForm::childActivated, [&] { ++otherActivations; });

  for (Answerer::By by : {Answerer::By::Key, Answerer::By::Mouse}) {
    Answerer answers(by);
    // The window system gives the frame back its activation after a box
    // (the offscreen platform does not).
    QApplication::setActiveWindow(&w.main);
    DataGrid* sections = w.Grid("NeigAbsch");
    w.FocusCell(sections, 1, "Xo");
    w.Type(sections, "abc");
    QTRY_COMPARE(answers.Texts().size(), 1);
    QCOMPARE(answers.Ignored(), 0);
    QVERIFY(answers.Texts().at(0).contains(QStringLiteral("abc")));
    QCoreApplication::processEvents();
    QCOMPARE(area->activeSubWindow(), w.editor);
    // The frame's focus (what it gives back when it is active again) is in the editor.
    QVERIFY(w.main.focusWidget() != nullptr);
    QVERIFY(w.editor->isAncestorOf(w.main.focusWidget()));
    QCOMPARE(otherActivations, 0);
    // Still editing the row: nothing was posted behind the user's back.
    QCOMPARE(sections->currentIndex().row(), 1);
    QTest::keyClick(w.main.focusWidget(), Qt::Key_Escape);
    QTest::keyClick(sections, Qt::Key_Escape);
  }
}

// Ctrl+PgDn and Ctrl+PgUp turn the pages from a grid and from an open cell
// editor, wrapping round; the focus goes into the new page. Tab from the
// grid reaches the page tabs through visible controls only, and the arrows
// there turn the pages too.
void DataEditFormTest::PagesTurnByKeyboardWithoutInvisibleStops() {
  EditorWindow w(env_, db_);
  QTabWidget* pages = w.editor->Pages();
  DataGrid* first = w.Grid("SimulationsFall");
  QTRY_VERIFY(first->hasFocus());
  auto focusOnPage = [&](int index) {
    QWidget* f = QApplication::focusWidget();
    return pages->currentIndex() == index && f && f->isVisible() && pages->widget(index)->isAncestorOf(f);
  };
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
  QVERIFY(focusOnPage(1));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
  QVERIFY(focusOnPage(0));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
  QVERIFY(focusOnPage(pages->count() - 1));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
  QVERIFY(focusOnPage(0));
  // From an open cell editor as well (its text stays in the row).
  w.FocusCell(first, 0, "Name");
  QTest::keyClick(first, 'X');
  QVERIFY(first->cellEditorOpen());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
  QVERIFY(focusOnPage(1));
  QCOMPARE(w.View().SimulationsFallCDS.FieldByName("Name").AsString(), std::string("X"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
  QVERIFY(focusOnPage(0));

  // Out of the grid and on with Tab: every stop is a visible control, and
  // the page tabs come within the window's controls.
  first->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(first, Qt::Key_Tab, Qt::ControlModifier);
  bool reachedTabs = false;
  for (int i = 0; i < 40 && !reachedTabs; ++i) {
    QWidget* f = QApplication::focusWidget();
    QVERIFY(f);
    QVERIFY2(f->isVisible() && !qobject_cast<QScrollArea*>(f), qPrintable(f->metaObject()->className()));
    reachedTabs = f == pages->tabBar();
    if (!reachedTabs) QTest::keyClick(f, Qt::Key_Tab);
  }
  QVERIFY(reachedTabs);
  QTest::keyClick(pages->tabBar(), Qt::Key_Right);
  QCOMPARE(pages->currentIndex(), 1);
}

// A line of a spreadsheet pasted with Shift+Insert into the name of a
// wagon type is refused, with its row and field, and the cell editor keeps
// the pasted text for correction; the corrected name is taken. A number cell
// refuses "abc" alike, and Tab then stays in the cell.
void DataEditFormTest::ARefusedCellNamesItsRowAndFieldAndKeepsTheText() {
  EditorWindow w(env_, db_);
  auto heading = [](DataGrid* grid, const char* field) {
    const int column = grid->cursorModel()->columnOfField(field);
    return QString(grid->cursorModel()->columns()[static_cast<std::size_t>(column)].heading)
        .replace('\n', ' ');
  };
  auto lastBox = [&] {
    return w.dialogs.Texts().empty() ? QString() : QString::fromStdString(w.dialogs.Texts().back());
  };
  auto cellText = [](DataGrid* grid, int row, const char* field) {
    return grid->cursorModel()
        ->index(row, grid->cursorModel()->columnOfField(field))
        .data(Qt::EditRole)
        .toString();
  };

  DataGrid* types = w.Grid("WagenKatalog");
  w.FocusCell(types, 1, "Name");
  const QString name = cellText(types, 1, "Name");
  QTest::keyClick(types, Qt::Key_F2);
  auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  QVERIFY(cell != nullptr);
  QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
  const QString line = QStringLiteral("Zweiachs\t2\t4\t1,2\n");
  QGuiApplication::clipboard()->setText(line);
  QTest::keyClick(cell, Qt::Key_Insert, Qt::ShiftModifier);
  const QString pasted = cell->text();
  QVERIFY(pasted.contains(QLatin1Char('\t')));
  w.dialogs.Clear();
  QTest::keyClick(cell, Qt::Key_Return);
  QCoreApplication::processEvents();
  QCOMPARE(w.dialogs.Texts().size(), std::size_t(1));
  QCOMPARE(lastBox(), QStringLiteral("Fehler an der Zeile 2.: %1\n\r").arg(heading(types, "Name")) +
                          QString::fromStdString(ControlCharacterRefusal("\t")));
  QCOMPARE(cellText(types, 1, "Name"), name);
  // The cell editor is open again on that cell with the text as pasted.
  QVERIFY(types->cellEditorOpen());
  QCOMPARE(types->currentIndex(),
           types->cursorModel()->index(1, types->cursorModel()->columnOfField("Name")));
  cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  QVERIFY(cell != nullptr);
  QCOMPARE(cell->text(), pasted);
  QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(cell, QStringLiteral("Zweiachs 2"));
  QTest::keyClick(cell, Qt::Key_Return);
  QCoreApplication::processEvents();
  QCOMPARE(w.dialogs.Texts().size(), std::size_t(1));
  QVERIFY(!types->cellEditorOpen());
  QCOMPARE(cellText(types, 1, "Name"), QStringLiteral("Zweiachs 2"));

  // A number cell: Return, then Tab, each keep "abc" in the cell.
  DataGrid* sections = w.Grid("NeigAbsch");
  const QString upper = cellText(sections, 1, "Xo");
  const QModelIndex xo = sections->cursorModel()->index(1, sections->cursorModel()->columnOfField("Xo"));
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
    w.dialogs.Clear();
    w.FocusCell(sections, 1, "Xo");
    QTest::keyClick(sections, 'a');
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("bc"));
    QTest::keyClick(QApplication::focusWidget(), key);
    QCoreApplication::processEvents();
    QCOMPARE(w.dialogs.Texts().size(), std::size_t(1));
    QCOMPARE(lastBox(), QStringLiteral("Fehler an der Zeile 2.: %1\n\r'abc' ist kein gültiger Gleitkommawert")
                            .arg(heading(sections, "Xo")));
    QVERIFY(sections->cellEditorOpen());
    QCOMPARE(sections->currentIndex(), xo);
    cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(cell != nullptr);
    QCOMPARE(cell->text(), QStringLiteral("abc"));
    QCOMPARE(cellText(sections, 1, "Xo"), upper);
    // Corrected, the value is taken and Tab moves on.
    QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(cell, upper);
    QTest::keyClick(cell, key);
    QCoreApplication::processEvents();
    QCOMPARE(w.dialogs.Texts().size(), std::size_t(1));
    QCOMPARE(sections->currentIndex().column(), xo.column() + (key == Qt::Key_Tab ? 1 : 0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  }
}

QTEST_MAIN(DataEditFormTest)
#include "data_edit_form_qtest.moc"
