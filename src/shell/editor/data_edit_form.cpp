/*
 * Builds the input editor child window. It is a tab widget of twelve scrollable pages, each
 * holding DataGrids and field controls bound to cursors of the edit data module returned by
 * View(). The constructor clones the data, builds the popup menu before the pages (MakeGrid adds
 * its actions to every grid), sizes the window, then installs AfterScroll hooks and connects
 * signals. Changing pages runs per-page load steps, and the hooks keep side panels in step with
 * the current record. The popup menu and its shortcuts both run RunMenuCommand. Saving posts every
 * grid and then the root cursor; it runs on deactivation and on close, and a refused save keeps
 * the window open.
 */
#include "shell/editor/data_edit_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/number_text.h"
#include "shell/editor/data_controls.h"
#include "shell/editor/editor_checks.h"
#include "shell/exception_handler.h"
#include "shell/help.h"
#include "shell/main_window.h"

namespace vel::editor {

namespace {

// The property of a page that holds its German caption (kEditorPages).
constexpr const char* kPageProperty = "editorPage";

// Design size of the window's client area in pixels (before scaling).
constexpr int kDesignWidth = 745;
constexpr int kDesignHeight = 465;

// Adapts the shell's exception handler to the ErrorReporter signature used by grids and data
// controls.
void ReportError(std::exception_ptr error) { shell::HandleException(error); }

QLabel* Caption(const QString& text, QWidget* parent = nullptr) {
  auto* l = new QLabel(text, parent);
  // Plain text, so captions are never read as rich text.
  l->setTextFormat(Qt::PlainText);
  return l;
}

// A label under a grid that explains one of its columns.
QLabel* Note(const QString& text) {
  QLabel* l = Caption(text);
  QFont f = l->font();
  f.setItalic(true);
  l->setFont(f);
  return l;
}

// The speed nodes of the braking and idle forces, with the user's separator.
QString SpeedHeading(const char* column, double speed) {
  // A free function has no tr(), so the translation context is named explicitly. For column Bb3
  // and speed 0.4, the first line is Bb3 and the second is 0.4 as FloatToStr formats it, followed
  // by m/s.
  return QCoreApplication::translate("vel::editor::TDataEditForm", "%1\n%2 m/s")
      .arg(QString::fromLatin1(column), QString::fromStdString(FloatToStr(speed)));
}

}  // namespace

// ---- creation ---------------------------------------------------------------------

TDataEditForm::TDataEditForm(shell::TMainForm& main, QWidget* parent)
    : shell::TChildAncestorForm(shell::ChildWindowKind::DataEdit, parent),
      main_(main),
      state_(main.State()),
      clipboard_(state_.Modules().EditDataModule, [this] { return state_.AktualProjektID; }) {
  setWindowTitle(tr("Eingabe"));
  shell::SetHelpContext(this, shell::kHelpDataEdit);
  // scale_ multiplies every design width in pixels used below.
  scale_ = shell::ScaleFactor(13, state_.ScreenScale);
  clipboard_.Reset();

  // The edit view presents the current database and project.
  View().CloneFromMainCDS();

  // Must precede BuildPages: MakeGrid adds the four menu actions to each grid it creates.
  BuildPopupMenu();

  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(2, 2, 2, 2);
  pages_ = new QTabWidget(content);
  pages_->setUsesScrollButtons(true);
  layout->addWidget(pages_);
  BuildPages();
  setWidget(content);
  // Runs after setWidget and BuildPages, because it reads the pages' finished size hints.
  SizeForThePages();

  // From here the three cursors' AfterScroll hooks call into this form until RemoveHooks.
  InstallHooks();
  connect(pages_, &QTabWidget::currentChanged, this, [this](int index) { OnPageChanged(index); });
  ConnectPageKeys();
  connect(this, &TChildAncestorForm::childActivated, this, [this] { FormActivate(); });
  connect(this, &TChildAncestorForm::childDeactivated, this, [this] { FormDeactivate(); });
  pages_->setCurrentIndex(0);
  // The keyboard works in the editor as soon as it opens: the window's first
  // activation gives the focus to the first grid of the first page.
  if (!grids_.empty()) grids_.front()->setFocus(Qt::OtherFocusReason);
  // The global points at this window; the destructor clears it only if it still points here.
  DataEditForm = this;
}

// The popup menu of every grid, with its shortcuts.
void TDataEditForm::BuildPopupMenu() {
  PopupMenu1 = new QMenu(this);
  // WidgetWithChildrenShortcut makes a key act only when the focus is in a grid the action was
  // added to, or in a child of that grid such as a cell editor.
  auto action = [this](const char* text, QKeySequence key) {
    auto* a = new QAction(tr(text), this);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    PopupMenu1->addAction(a);
    // Menu clicks and shortcuts both go through RunMenuCommand, which tells them apart by
    // popupFromMenu_.
    connect(a, &QAction::triggered, this, [this, a] { RunMenuCommand(a); });
    return a;
  };
  CopyZelle1 = action(QT_TR_NOOP("Copy Cell"), QKeySequence(Qt::CTRL | Qt::Key_C));
  Paste1 = action(QT_TR_NOOP("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
  Copy1 = action(QT_TR_NOOP("Copy Row"), QKeySequence(Qt::CTRL | Qt::Key_L));
  Delete1 = action(QT_TR_NOOP("Delete Row"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
}

// The twelve pages in the order of kEditorPages.
void TDataEditForm::BuildPages() {
  // Indices must match kEditorPages, whose captions OnPageChanged and ShowPage compare against.
  BuildSimulationsfall(AddPage(kEditorPages[0]));
  BuildGleis(AddPage(kEditorPages[1]));
  BuildZirivo(AddPage(kEditorPages[2]));
  data::TEditDataModule& v = View();
  // Each variant page pairs a variant grid with a grid of its sections.
  BuildVariantPage(AddPage(kEditorPages[3]), v.NeigungCDS,
                   {{"Name", tr("Name"), 90}, {"Xtot", tr("Total Laufweg\n[m]"), 95}}, v.NeigAbschCDS,
                   {{"Xu", tr("Xu\n[m]"), 70},
                    {"Xo", tr("Xo\n[m]"), 70},
                    {"Su", tr("Su\n[‰]"), 70},
                    {"So", tr("So\n[‰]"), 70}});
  BuildBremsen(AddPage(kEditorPages[4]));
  BuildVariantPage(
      AddPage(kEditorPages[5]), v.BogenCDS,
      {{"Name", tr("Name"), 90}, {"Eps0", tr("Eps0\n[mkg/t]"), 75}, {"Eps1", tr("Eps1\n[kg/t]"), 75}},
      v.BogenAbschCDS, {{"Xu", tr("Xu\n[m]"), 70}, {"Xo", tr("Xo\n[m]"), 70}, {"R", tr("R\n[m]"), 80}},
      tr("R positiv: gegen den Uhrzeigersinn, R negativ: im Uhrzeigersinn"));
  BuildVariantPage(AddPage(kEditorPages[6]), v.WeichenCDS,
                   {{"Name", tr("Name"), 90}, {"Kommentar", tr("Kommentar"), 200}}, v.WeichAbschCDS,
                   {{"Xu", tr("Xu\n[m]"), 65},
                    {"Xo", tr("Xo\n[m]"), 65},
                    {"Ww", tr("Ww\n[kg/t]"), 65},
                    {"XGrenz", tr("XGrenz\n[m]"), 70}},
                   tr("XGrenz: Grenzzeichen der Weiche [m]"));
  BuildVariantPage(AddPage(kEditorPages[7]), v.RollWiderCDS,
                   {{"Name", tr("Name"), 90}, {"Kommentar", tr("Kommentar"), 200}}, v.RollAbschCDS,
                   {{"Xu", tr("Xu\n[m]"), 65},
                    {"Xo", tr("Xo\n[m]"), 65},
                    {"Wru", tr("Wru\n[%]"), 65},
                    {"Wro", tr("Wro\n[%]"), 65}});
  BuildVariantPage(AddPage(kEditorPages[8]), v.LuftWidCDS,
                   {{"Name", tr("Name"), 90}, {"Beta0", tr("Beta0\n[deg]"), 70}, {"Vl", tr("Vl\n[m/s]"), 70}},
                   v.LuftAbschCDS,
                   {{"Xu", tr("Xu\n[m]"), 65},
                    {"Xo", tr("Xo\n[m]"), 65},
                    {"Vlu", tr("Vlu\n[%]"), 65},
                    {"Vlo", tr("Vlo\n[%]"), 65}},
                   tr("Vlu, Vlo: relative Windgeschwindigkeit [%]"));
  BuildVariantPage(AddPage(kEditorPages[9]), v.WirkZonenCDS,
                   {{"Name", tr("Name"), 90}, {"Kommentar", tr("Kommentar"), 200}}, v.WirkAbschCDS,
                   {{"Xu", tr("Einlauf\nabszisse [m]"), 85},
                    {"Xo", tr("Auslauf\nabszisse [m]"), 85},
                    {"Kommentar", tr("Kommentar"), 150}});
  BuildBremsKatalog(AddPage(kEditorPages[10]));
  BuildWagenKatalog(AddPage(kEditorPages[11]));
}

// The window's first size, widened for the pages' columns and tabs.
void TDataEditForm::SizeForThePages() {
  // The frame width and title bar height turn the client size into the outer window size.
  const int fw = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
  const int th = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
  // The design size, widened (within the screen) where the user's font needs
  // more room to show a page's columns without scrolling sideways.
  QSize client(shell::ScaledLength(kDesignWidth, scale_), shell::ScaledLength(kDesignHeight, scale_));
  // Pages whose content is wider than the design width widen the window; the extra 16 pixels are
  // added to each content width.
  for (int i = 0; i < pages_->count(); ++i) {
    auto* scroll = qobject_cast<QScrollArea*>(pages_->widget(i));
    if (scroll && scroll->widget())
      client.setWidth(std::max(client.width(), scroll->widget()->minimumSizeHint().width() + 16));
  }
  // All page tabs in view as well.
  client.setWidth(std::max(client.width(), pages_->tabBar()->sizeHint().width() + 8));
  // Capped at nine tenths of the screen's available width: 1920 pixels available allow at most
  // 1728.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    client.setWidth(std::min(client.width(), screen->availableSize().width() * 9 / 10));
  // The frame is added on both sides of the width, but only once below the title bar in the
  // height.
  resize(client.width() + 2 * fw, client.height() + th + fw);
  move(0, 0);
}

// Ctrl+PgDn and Ctrl+PgUp turn the pages wherever the focus is in the
// editor (a grid takes PgDn and PgUp for itself).
void TDataEditForm::ConnectPageKeys() {
  // step is +1 or -1; TurnPage wraps past either end.
  for (auto [key, step] : {std::pair{Qt::Key_PageDown, 1}, std::pair{Qt::Key_PageUp, -1}}) {
    auto* turn = new QShortcut(QKeySequence(Qt::CTRL | key), this);
    turn->setContext(Qt::WidgetWithChildrenShortcut);
    // In C++17 a structured binding can't be captured directly, hence the init-capture step =
    // step.
    connect(turn, &QShortcut::activated, this, [this, step = step] { TurnPage(step); });
  }
}

TDataEditForm::~TDataEditForm() {
  // The frame reports a last deactivation while it goes; the pages are gone by then.
  closed_ = true;
  // Disconnects before the hooks go, so nothing reaches the half-destroyed form.
  DisconnectIncoming();
  // RemoveHooks is idempotent, so calling it after closeEvent already did is harmless.
  RemoveHooks();
  if (DataEditForm == this) DataEditForm = nullptr;
}

TDataEditForm* TDataEditForm::ShowEditForm(shell::TMainForm& main) {
  // qobject_cast yields null if the opened child is not a TDataEditForm.
  return qobject_cast<TDataEditForm*>(main.OpenChild(shell::ChildWindowKind::DataEdit));
}

void RegisterDataEditForm(shell::TMainForm& main) {
  // The main window builds this form through the factory registered here when a DataEdit child is
  // opened.
  main.RegisterChildWindow(
      shell::ChildWindowKind::DataEdit,
      [](shell::TMainForm& m) -> shell::TChildAncestorForm* { return new TDataEditForm(m); });
}

QWidget* TDataEditForm::AddPage(const EditorPage& page) {
  // Every page is a scroll box: content larger than the window scrolls.
  auto* scroll = new QScrollArea;
  // The inner widget follows the viewport's size until its minimum size exceeds it; then the page
  // scrolls.
  scroll->setWidgetResizable(true);
  // The page itself is no stop of the focus: it shows no focus.
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* inner = new QWidget;
  scroll->setWidget(inner);
  // HelpContext reads this value back from the current page.
  shell::SetHelpContext(scroll, page.helpContext);
  // The German caption names the page for the code; the tab shows it translated.
  scroll->setProperty(kPageProperty, QString::fromUtf8(page.caption));
  // The property keeps the untranslated caption and the tab shows it translated, so the code's
  // comparisons don't depend on the language.
  pages_->addTab(scroll, tr(page.caption));
  // Builders lay out into the inner widget, not into the scroll area.
  return inner;
}

DataGrid* TDataEditForm::MakeGrid(data::Cursor& cursor, std::vector<Col> columns, int rows) {
  // DataGrid applies scale_ to the given column widths.
  auto* grid = new DataGrid(cursor, std::move(columns), scale_);
  // Named after the cursor's MasterColumn plus "Grid".
  grid->setObjectName(QString::fromStdString(cursor.MasterColumn()) + "Grid");
  grid->cursorModel()->setErrorHandler(&ReportError);
  for (QAction* a : {CopyZelle1, Paste1, Copy1, Delete1}) grid->addAction(a);
  // Minimum and maximum width are both the natural width, so a grid never stretches or shrinks
  // sideways.
  grid->setMinimumWidth(grid->naturalWidth());
  grid->setMaximumWidth(grid->naturalWidth());
  // With rows > 0, the minimum height is the header plus that many rows plus both frame edges: a
  // 40-pixel header, 4 rows of 20 and a 1-pixel frame give 122 pixels.
  if (rows > 0)
    grid->setMinimumHeight(grid->horizontalHeader()->sizeHint().height() +
                           rows * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth());
  connect(grid, &DataGrid::exited, this, [this, grid] { OnGridExited(grid); });
  connect(grid, &DataGrid::contextMenuWanted, this, [this, grid](const QPoint& p) { OnPopupMenu(grid, p); });
  // grids_ is what Grid, ActiveGrid, TurnPage and DataSave search.
  grids_.push_back(grid);
  return grid;
}

DataEdit* TDataEditForm::MakeEdit(data::Cursor& cursor, const char* field, int width) {
  auto* edit = new DataEdit(cursor, field, &ReportError);
  edit->setObjectName(QString::fromLatin1(field) + "Edit");
  // Scaled: a width of 230 at scale 1.5 becomes 345 pixels.
  edit->setFixedWidth(static_cast<int>(width * scale_));
  return edit;
}

void TDataEditForm::BuildSimulationsfall(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(
      MakeGrid(View().SimulationsFallCDS, {{"Name", tr("Name"), 90},
                                           {"GleisName", tr("Gleis"), 80},
                                           {"ZirivoName", tr("Zirivo"), 80},
                                           {"Lfwg", tr("Laufweg\n[m]"), 65},
                                           {"Vab", tr("Abdrück-\ngeschwindigkeit\n[m/s]"), 100},
                                           {"ZielGeschw0", tr("Ziel-\ngeschwindigkeit\n[m/s]"), 100},
                                           {"Ddx", tr("Integrations-\nschritt\n[m]"), 85},
                                           {"Q", tr("Iterations-\ngenauigkeit"), 85}}),
      1);
}

void TDataEditForm::BuildGleis(QWidget* page) {
  data::TEditDataModule& v = View();
  auto* layout = new QHBoxLayout(page);
  // The track grid moves GleisCDS; every edit and lookup box on this page follows its current
  // record.
  layout->addWidget(MakeGrid(v.GleisCDS, {{"Name", tr("Name"), 110}}));

  auto* right = new QVBoxLayout;
  auto* form = new QFormLayout;
  struct Field {
    const char* name;
    const char* label;
  } fields[] = {{"Bahnhof", QT_TR_NOOP("Bahnhof")},
                {"Berggleis", QT_TR_NOOP("Berggleis")},
                {"Richtungsgleis", QT_TR_NOOP("Richtungsgleis")},
                {"Variante", QT_TR_NOOP("Variante")},
                {"Bemerkung", QT_TR_NOOP("Bemerkung")}};
  // The field names double as untranslated captions passed through tr.
  for (const Field& f : fields) form->addRow(Caption(tr(f.label)), MakeEdit(v.GleisCDS, f.name, 230));
  right->addLayout(form);

  auto* variants = new QGroupBox(tr("Varianten"));
  auto* grid = new QGridLayout(variants);
  struct Kind {
    const char* label;
    const char* key;
    data::Cursor* list;
    const char* button;  // the "ohne ..." button, nullptr for the gradient
  } kinds[] = {
      {QT_TR_NOOP("Neigung"), "ID_Neig", &v.NeigungCDS, nullptr},
      {QT_TR_NOOP("Bogen"), "ID_Bogen", &v.BogenCDS, QT_TR_NOOP("ohne Bogen")},
      {QT_TR_NOOP("Bremsen"), "ID_Brems", &v.BremsenCDS, QT_TR_NOOP("ohne Bremsen")},
      {QT_TR_NOOP("Weichen"), "ID_Weich", &v.WeichenCDS, QT_TR_NOOP("ohne Weichen")},
      {QT_TR_NOOP("Rollwiderstand"), "ID_RollW", &v.RollWiderCDS, QT_TR_NOOP("ohne Rollwiderstand")},
      {QT_TR_NOOP("Luftwiderstand"), "ID_Luft", &v.LuftWidCDS, QT_TR_NOOP("ohne Luftwiderstand")},
      {QT_TR_NOOP("Wirkzonen"), "ID_WirkZon", &v.WirkZonenCDS, QT_TR_NOOP("ohne Wirkzonen")},
  };
  int row = 0;
  for (const Kind& k : kinds) {
    grid->addWidget(Caption(tr(k.label)), row, 0);
    // The key column has the same name in the track table and in the list, and the list's Name
    // column gives each item's text.
    auto* box = new DataLookupBox(v.GleisCDS, k.key, *k.list, k.key, "Name", &ReportError);
    box->setObjectName(QString::fromLatin1(k.key) + "Box");
    box->setMinimumWidth(static_cast<int>(140 * scale_));
    grid->addWidget(box, row, 1);
    if (k.button) {
      auto* b = new QPushButton(tr(k.button));
      const char* column = k.key;
      // column points at a string literal, so the capture stays valid; Guarded takes any exception
      // the clear raises.
      connect(b, &QPushButton::clicked, this,
              [this, column] { shell::Guarded([&] { ClearTrackVariant(View().GleisCDS, column); }); });
      grid->addWidget(b, row, 2);
      // OhneButtons collects every "ohne ..." button so the enable lambda can switch them
      // together.
      OhneButtons.push_back(b);
    }
    ++row;
  }
  right->addWidget(variants);
  right->addStretch(1);
  layout->addLayout(right);
  layout->addStretch(1);

  // Without a current track the buttons have nothing to act on.
  auto* watch = new CursorWatch(v.GleisCDS, this);
  // The buttons are enabled only while the track cursor is active and has a current row.
  auto enable = [this] {
    bool any = View().GleisCDS.Active() && View().GleisCDS.CurrentRow();
    for (QPushButton* b : OhneButtons) b->setEnabled(any);
  };
  connect(watch, &CursorWatch::changed, this, enable);
  // Sets the initial state; later changes come through the watch.
  enable();
}

void TDataEditForm::BuildZirivo(QWidget* page) {
  data::TEditDataModule& v = View();
  auto* layout = new QVBoxLayout(page);
  std::vector<Col> runColumns = {
      {"Name", tr("Name"), 85}, {"Cct", tr("Ct-Code"), 55}, {"Fl", tr("Stirnfläche\n[m2]"), 70}};
  // Adds ct1 to ct10; the heading's angle is (i - 1) * 10, so ct1 shows 0° and ct10 shows 90°.
  for (int i = 1; i <= 10; ++i)
    runColumns.push_back({"ct" + std::to_string(i), tr("ct%1\n%2°").arg(i).arg((i - 1) * 10), 45});
  layout->addWidget(MakeGrid(v.AblaeufeCDS, std::move(runColumns), 4), 1);

  auto* lower = new QHBoxLayout;
  lower->addWidget(MakeGrid(v.WagenCDS,
                            {{"Ord", tr("Ordnung\nNummer"), 65},
                             {"WagenTypName", tr("Wagen Typ"), 90},
                             {"G", tr("Achslast\n[t]"), 70},
                             {"W0grund", tr("Grundwiderstand\n[kg/t]"), 110}},
                            4));
  auto* panel = new QGroupBox;
  auto* pl = new QGridLayout(panel);
  GrundwiderstandEdit = new QLineEdit;
  GrundwiderstandEdit->setObjectName("GrundwiderstandEdit");
  GrundwiderstandEdit->setAlignment(Qt::AlignRight);
  GrundwiderstandEdit->setFixedWidth(static_cast<int>(90 * scale_));
  FuerAlleWagenBtn = new QPushButton(tr("Für alle Wagen einstellen"));
  KatalogwerteBtn = new QPushButton(tr("Auf die Katalogwerte zurücksetzen"));
  pl->addWidget(Caption(tr("Grundwiderstand: ")), 0, 0);
  pl->addWidget(GrundwiderstandEdit, 0, 1);
  pl->addWidget(Caption(tr("[kg/t]")), 0, 2);
  pl->addWidget(FuerAlleWagenBtn, 1, 0, 1, 3);
  pl->addWidget(KatalogwerteBtn, 2, 0, 1, 3);
  pl->setRowStretch(3, 1);
  lower->addWidget(panel, 0, Qt::AlignTop);
  lower->addStretch(1);
  layout->addLayout(lower, 1);

  connect(FuerAlleWagenBtn, &QPushButton::clicked, this, [this] {
    shell::Guarded([&] {
      // The typed text goes unparsed to ApplyBasicResistanceToAll, which converts it and may ask
      // through the dialogs.
      ApplyBasicResistanceToAll(View().WagenCDS, GrundwiderstandEdit->text().toStdString(), state_.Dialogs());
    });
    // Runs even when the apply threw, so the edit shows the value the data now gives.
    RefreshBasicResistanceField();
  });
  connect(KatalogwerteBtn, &QPushButton::clicked, this, [this] {
    shell::Guarded([&] { ResetBasicResistanceFromCatalogue(View().WagenCDS, View().WagKatCDS); });
    RefreshBasicResistanceField();
  });
}

void TDataEditForm::BuildVariantPage(QWidget* page, data::Cursor& variants, std::vector<Col> variantColumns,
                                     data::Cursor& sections, std::vector<Col> sectionColumns,
                                     const QString& note) {
  auto* layout = new QHBoxLayout(page);
  layout->addWidget(MakeGrid(variants, std::move(variantColumns)));
  auto* right = new QVBoxLayout;
  right->addWidget(MakeGrid(sections, std::move(sectionColumns)), 1);
  if (!note.isEmpty()) right->addWidget(Note(note));
  layout->addLayout(right);
  layout->addStretch(1);
}

void TDataEditForm::BuildBremsen(QWidget* page) {
  data::TEditDataModule& v = View();
  auto* layout = new QVBoxLayout(page);
  DataGrid* variants =
      MakeGrid(v.BremsenCDS, {{"Name", tr("Name"), 90}, {"Kommentar", tr("Kommentar"), 220}}, 3);
  // Together with the minimum of 3 rows, the retarder variant grid shows between 3 and 6 rows.
  variants->setMaximumHeight(variants->minimumHeight() +
                             3 * variants->verticalHeader()->defaultSectionSize());
  layout->addWidget(variants);
  auto* lower = new QHBoxLayout;
  DataGrid* sections = MakeGrid(v.BremsAbschCDS, {{"BauartName", tr("Bauart Code"), 80},
                                                  {"Xu", tr("Xu\n[m]"), 65},
                                                  {"Xo", tr("Xo\n[m]"), 65},
                                                  {"Vaus", tr("Vaus\n[m/s]"), 65},
                                                  {"Xein", tr("Xein\n[m]"), 65},
                                                  {"Wbr", tr("Wbr\n[%]"), 55},
                                                  {"Wir", tr("Wir\n[%]"), 55}});
  lower->addWidget(sections);

  BremsWertPanel = new QGroupBox;
  BremsWertPanel->setObjectName("BremsWertPanel");
  auto* pl = new QGridLayout(BremsWertPanel);
  BremsWertCaption = Caption(QString());
  BremsWertAktuell = Caption(QString());
  BremsWertAktuell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  BremsWertEdit = new QLineEdit;
  BremsWertEdit->setObjectName("BremsWertEdit");
  BremsWertEdit->setAlignment(Qt::AlignRight);
  BremsWertEdit->setFixedWidth(static_cast<int>(80 * scale_));
  ApplyToAllRetardersBtn = new QPushButton(tr("Für alle Bremseneinträge ändern"));
  pl->addWidget(BremsWertCaption, 0, 0, 1, 3);
  pl->addWidget(BremsWertAktuell, 1, 0);
  pl->addWidget(Caption(QStringLiteral("-->")), 1, 1);
  pl->addWidget(BremsWertEdit, 1, 2);
  pl->addWidget(ApplyToAllRetardersBtn, 2, 0, 1, 3);
  // Hidden and disabled until RefreshRetarderPanel decides from the selected column.
  BremsWertPanel->setVisible(false);
  ApplyToAllRetardersBtn->setEnabled(false);
  lower->addWidget(BremsWertPanel, 0, Qt::AlignTop);
  lower->addStretch(1);
  layout->addLayout(lower, 1);

  // The panel follows the grid's selected column and every model reset, not just row changes.
  connect(sections, &DataGrid::columnEntered, this, [this] { RefreshRetarderPanel(); });
  connect(sections->cursorModel(), &QAbstractItemModel::modelReset, this, [this] { RefreshRetarderPanel(); });
  connect(ApplyToAllRetardersBtn, &QPushButton::clicked, this, [this] {
    // Looked up by table name at click time and not captured.
    DataGrid* grid = Grid("BremsAbsch");
    shell::Guarded([&] {
      // The selected column decides which field of all retarder entries receives the typed value.
      ApplyToAllRetarders(View(), grid->selectedFieldName(), BremsWertEdit->text().toStdString(),
                          state_.Dialogs());
    });
    RefreshRetarderPanel();
  });
}

void TDataEditForm::BuildBremsKatalog(QWidget* page) {
  data::TEditDataModule& v = View();
  auto* layout = new QVBoxLayout(page);
  auto* upper = new QHBoxLayout;
  DataGrid* catalogue =
      MakeGrid(v.BremsenKatCDS, {{"Name", tr("Name"), 70}, {"Kommentar", tr("Kommentar"), 200}}, 5);
  upper->addWidget(catalogue);

  // Edits of the current type: reduction factors and exit-speed tolerances,
  // below them the coefficients that only type 8 uses.
  auto* fields = new QVBoxLayout;
  auto* factors = new QGroupBox(tr("Abminderungsfaktoren"));
  auto* fl = new QGridLayout(factors);
  // QT_TR_NOOP marks the names for translation and leaves them unchanged, so each serves as the
  // field name and, through tr, as the caption.
  const char* reduction[] = {QT_TR_NOOP("A0"), QT_TR_NOOP("A1"), QT_TR_NOOP("A2")};
  for (int i = 0; i < 3; ++i) {
    fl->addWidget(Caption(tr(reduction[i])), i, 0);
    fl->addWidget(MakeEdit(v.BremsenKatCDS, reduction[i], 80), i, 1);
  }
  fl->addWidget(Caption(tr("VausPlus [m/s]")), 0, 2);
  fl->addWidget(MakeEdit(v.BremsenKatCDS, "VausPlus", 80), 0, 3);
  fl->addWidget(Caption(tr("VausMinus [m/s]")), 1, 2);
  fl->addWidget(MakeEdit(v.BremsenKatCDS, "VausMinus", 80), 1, 3);
  fields->addWidget(factors);

  Type8Group = new QWidget;
  Type8Group->setObjectName("Type8Group");
  auto* t8 = new QHBoxLayout(Type8Group);
  t8->setContentsMargins(0, 0, 0, 0);
  auto* axle = new QGroupBox(tr("Koeffizienten Achslast"));
  auto* al = new QGridLayout(axle);
  const char* axleFields[] = {QT_TR_NOOP("B0"), QT_TR_NOOP("B1"), QT_TR_NOOP("B2"), QT_TR_NOOP("B3")};
  for (int i = 0; i < 4; ++i) {
    // Four coefficients in a 2×2 grid: i = 3 gives row 1, caption in column 2 and edit in column
    // 3.
    al->addWidget(Caption(tr(axleFields[i])), i / 2, (i % 2) * 2);
    al->addWidget(MakeEdit(v.BremsenKatCDS, axleFields[i], 85), i / 2, (i % 2) * 2 + 1);
  }
  auto* diameter = new QGroupBox(tr("Koeffiz. Durchmesser"));
  auto* dl = new QGridLayout(diameter);
  dl->addWidget(Caption(tr("C0")), 0, 0);
  dl->addWidget(MakeEdit(v.BremsenKatCDS, "C0", 85), 0, 1);
  dl->addWidget(Caption(tr("C1")), 1, 0);
  dl->addWidget(MakeEdit(v.BremsenKatCDS, "C1", 85), 1, 1);
  t8->addWidget(axle);
  t8->addWidget(diameter);
  t8->addStretch(1);
  fields->addWidget(Type8Group);
  fields->addStretch(1);
  upper->addLayout(fields);
  upper->addStretch(1);
  layout->addLayout(upper);

  // The headings of the force tables; a skid's values are friction
  // coefficients, and its own label covers them.
  KraefteHeading =
      Caption(tr("Gewichtsstufen Gu, Go [t]; Kräfte [kg/Achse] bei der Geschwindigkeit v [m/s]"));
  HemmschuhLabel = Caption(tr("Reibungskoeffizient Hemmschuh auf Schiene [-]"));
  HemmschuhLabel->setObjectName("HemmschuhLabel");
  QFont bold = HemmschuhLabel->font();
  bold.setBold(true);
  HemmschuhLabel->setFont(bold);
  HemmschuhLabel->setVisible(false);
  layout->addWidget(KraefteHeading);
  layout->addWidget(HemmschuhLabel);

  // Nine speed nodes, one per force column: prefix5 is the force at 1 m/s.
  static const double kSpeeds[] = {0, 0.2, 0.4, 0.6, 1, 2, 4, 6, 10};
  auto forceColumns = [](const char* prefix) {
    std::vector<Col> cols = {{"Gu", tr("Gu\n[t]"), 55}, {"Go", tr("Go\n[t]"), 55}};
    for (int i = 0; i < 9; ++i) {
      // Builds Bb1 to Bb9 or Cc1 to Cc9.
      std::string name = std::string(prefix) + std::to_string(i + 1);
      cols.push_back({name, SpeedHeading(name.c_str(), kSpeeds[i]), 55});
    }
    return cols;
  };
  KraftTabs = new QTabWidget;
  KraftTabs->setObjectName("KraftTabs");
  auto* brakingTab = new QWidget;
  auto* bl = new QHBoxLayout(brakingTab);
  bl->addWidget(MakeGrid(v.BremsKrafteCDS, forceColumns("Bb"), 3));
  bl->addStretch(1);
  // Kept as a member so ApplyCataloguePanels can take the tab out and put it back.
  LeerlaufTab = new QWidget;
  auto* ll = new QHBoxLayout(LeerlaufTab);
  ll->addWidget(MakeGrid(v.LeerLaufKraftCDS, forceColumns("Cc"), 3));
  ll->addStretch(1);
  KraftTabs->addTab(brakingTab, tr("Bremskräfte"));
  KraftTabs->addTab(LeerlaufTab, tr("Leerlaufkräfte"));
  layout->addWidget(KraftTabs, 1);

  // Clicks and key releases in the catalogue grid choose panels by their own rule, next to the
  // AfterScroll hook.
  connect(catalogue, &DataGrid::clickedOrKeyReleased, this, [this] { OnCatalogueClicked(); });
}

void TDataEditForm::BuildWagenKatalog(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  // The wheel diameter comes before the mass factor, unlike the stored order.
  layout->addWidget(MakeGrid(View().WagKatCDS, {{"Name", tr("Name"), 65},
                                                {"Naw", tr("Achs-\nzahl"), 45},
                                                {"Vu", tr("Vordr.\nÜberhang\n[m]"), 55},
                                                {"Dx1", tr("Dx1\n[m]"), 42},
                                                {"Dx2", tr("Dx2\n[m]"), 42},
                                                {"Dx3", tr("Dx3\n[m]"), 42},
                                                {"Dx4", tr("Dx4\n[m]"), 42},
                                                {"Dx5", tr("Dx5\n[m]"), 42},
                                                {"Hu", tr("Hintr.\nÜberhang\n[m]"), 55},
                                                {"Achs", tr("Massgb.\nAchsstand\n[m]"), 60},
                                                {"Mdw", tr("Mittler.\nRaddurch-\nmesser [mm]"), 70},
                                                {"Rho", tr("Massn.\nFaktor\n[%]"), 50},
                                                {"G", tr("Achslast\n[t]"), 55},
                                                {"W0grund", tr("Grund-\nwiderstand\n[kg/t]"), 68}}),
                    1);
  // Sits under the wagon catalogue grid, below all its columns.
  layout->addWidget(Note(tr("Dx1 bis Dx5: Achsabstande [m]")));
}

// ---- pages, hooks and panels --------------------------------------------------------

void TDataEditForm::ShowPage(const QString& caption) {
  // Compares the untranslated captions; with no match the page stays as it is.
  for (int i = 0; i < pages_->count(); ++i)
    if (pages_->widget(i)->property(kPageProperty).toString() == caption) pages_->setCurrentIndex(i);
}

DataGrid* TDataEditForm::Grid(const std::string& tableName) const {
  // Returns the first grid showing that table, or null.
  for (DataGrid* g : grids_)
    if (g->tableName() == tableName) return g;
  return nullptr;
}

DataGrid* TDataEditForm::ActiveGrid() const {
  QWidget* focus = QApplication::focusWidget();
  for (DataGrid* g : grids_)
    if (focus && (g == focus || g->isAncestorOf(focus))) return g;
  return nullptr;
}

int TDataEditForm::HelpContext() const {
  // Each page carries the help context set in AddPage.
  if (QWidget* page = pages_->currentWidget()) return shell::HelpContextOf(page);
  return shell::kHelpDataEdit;
}

void TDataEditForm::OnPageChanged(int index) {
  shell::Guarded([&] {
    const QString caption =
        pages_->widget(index) ? pages_->widget(index)->property(kPageProperty).toString() : QString();
    // The untranslated captions stored by AddPage are compared here, so translation can't break
    // the dispatch.
    if (caption == "Gleis")
      GleisLoad();
    else if (caption == "Zirivo")
      ZirivoLoad();
    else if (caption == "Bremsen Katalog") {
      data::Cursor& katalog = View().BremsenKatCDS;
      if (katalog.Active()) {
        // Entering the page moves the catalogue to its first row before deciding on the type 8
        // group.
        katalog.First();
        std::optional<bool> type8 =
            Type8GroupOnPageEnter(katalog.IsEmpty() ? "" : katalog.FieldByName("Name").AsString());
        // No value leaves the group's visibility as it was.
        if (type8) Type8Group->setVisible(*type8);
      }
    }
    // The other pages' hooks do nothing.
    if (QWidget* page = pages_->widget(index)) page->update();
  });
}

void TDataEditForm::TurnPage(int step) {
  const int count = pages_->count();
  if (count == 0) return;
  // Wraps at both ends: with 12 pages, stepping -1 from page 0 gives ((0 - 1) % 12 + 12) % 12 =
  // 11.
  pages_->setCurrentIndex(((pages_->currentIndex() + step) % count + count) % count);
  QWidget* page = pages_->currentWidget();
  // The first grid of grids_ that lies on the new page gets the focus.
  for (DataGrid* grid : grids_)
    if (page->isAncestorOf(grid)) {
      grid->setFocus(Qt::TabFocusReason);
      return;
    }
}

// Entering the track page loads each variant kind in turn.
void TDataEditForm::GleisLoad() {
  NeigungLoad();
  BogenLoad();
  BremsenLoad();
  WeichenLoad();
  LuftWidLoad();
  RollWiderLoad();
  WirkZonenLoad();
}

void TDataEditForm::ZirivoLoad() { RefreshBasicResistanceField(); }

void TDataEditForm::InstallHooks() {
  data::TEditDataModule& v = View();
  // Each hook replaces whatever AfterScroll held on that cursor; RemoveHooks sets all three back
  // to null.
  v.AblaeufeCDS.AfterScroll = [this](data::Cursor&) { RefreshBasicResistanceField(); };
  v.BremsenKatCDS.AfterScroll = [this](data::Cursor&) { OnCatalogueScrolled(); };
  v.BremsAbschCDS.AfterScroll = [this](data::Cursor&) { RefreshRetarderPanel(); };
  hooksInstalled_ = true;
}

void TDataEditForm::RemoveHooks() {
  // hooksInstalled_ makes a second call, from the destructor after close, do nothing.
  if (!hooksInstalled_) return;
  hooksInstalled_ = false;
  data::TEditDataModule& v = View();
  v.AblaeufeCDS.AfterScroll = nullptr;
  v.BremsenKatCDS.AfterScroll = nullptr;
  v.BremsAbschCDS.AfterScroll = nullptr;
}

void TDataEditForm::RefreshBasicResistanceField() {
  // Returns when the Zirivo page's widgets don't exist.
  if (!GrundwiderstandEdit) return;
  shell::Guarded([&] {
    BasicResistanceField f = RefreshBasicResistance(View().WagenCDS);
    GrundwiderstandEdit->setEnabled(f.enabled);
    FuerAlleWagenBtn->setEnabled(f.enabled);
    // The text changes only while enabled; a disabled edit keeps its last text.
    if (f.enabled) GrundwiderstandEdit->setText(QString::fromStdString(f.text));
  });
}

void TDataEditForm::RefreshRetarderPanel() {
  DataGrid* grid = Grid("BremsAbsch");
  if (!BremsWertPanel || !grid) return;
  shell::Guarded([&] {
    // The editor:: qualifier calls the free function of that name, not this member.
    RetarderPanel p = editor::RefreshRetarderPanel(View().BremsAbschCDS, grid->selectedFieldName());
    BremsWertPanel->setVisible(p.visible);
    ApplyToAllRetardersBtn->setEnabled(p.visible);
    // A hidden panel keeps its old texts.
    if (!p.visible) return;
    BremsWertCaption->setText(QString::fromStdString(p.caption));
    BremsWertAktuell->setText(QString::fromStdString(p.value));
    BremsWertEdit->setText(QString::fromStdString(p.editText));
  });
}

void TDataEditForm::ApplyCataloguePanels(const CataloguePanels& panels) {
  // type8Visible is optional; without a value the group stays as it is.
  if (panels.type8Visible) Type8Group->setVisible(*panels.type8Visible);
  HemmschuhLabel->setVisible(panels.brakeShoeVisible);
  KraefteHeading->setVisible(!panels.brakeShoeVisible);
  // idle is -1 while the idle-force tab is out. A tab is added or removed only when its state
  // differs, and a re-added tab goes last.
  int idle = KraftTabs->indexOf(LeerlaufTab);
  if (panels.idleTabVisible && idle < 0) KraftTabs->addTab(LeerlaufTab, tr("Leerlaufkräfte"));
  if (!panels.idleTabVisible && idle >= 0) KraftTabs->removeTab(idle);
}

void TDataEditForm::OnCatalogueScrolled() {
  // Type8Group is null until BuildBremsKatalog has run.
  if (!Type8Group) return;
  data::Cursor& k = View().BremsenKatCDS;
  if (!k.Active() || !k.CurrentRow()) return;
  // Scrolling and clicking choose the panels through different functions, and either may return
  // nothing, which changes nothing.
  if (auto p = CataloguePanelsAfterScroll(k.FieldByName("Name").AsString())) ApplyCataloguePanels(*p);
}

void TDataEditForm::OnCatalogueClicked() {
  data::Cursor& k = View().BremsenKatCDS;
  if (!k.Active() || !k.CurrentRow()) return;
  if (auto p = CataloguePanelsOnClick(k.FieldByName("Name").AsString())) ApplyCataloguePanels(*p);
}

// ---- grids: leaving, popup menu ------------------------------------------------------

void TDataEditForm::OnGridExited(DataGrid* grid) {
  shell::Guarded([&] {
    // CheckForTable returns a callable that is empty for tables with no check.
    if (TableCheck check = CheckForTable(grid->tableName())) check(View(), state_.Dialogs());
  });
}

GridTarget TDataEditForm::TargetOf(DataGrid* grid) const {
  if (!grid) return {};
  // No grid gives an empty target.
  return {grid, &grid->cursor(), grid->selectedField()};
}

void TDataEditForm::PreparePopupMenu(DataGrid* grid) {
  GridTarget target = TargetOf(grid);
  // The clipboard gets null when there is no grid, and decides every action's state and the paste
  // caption.
  PopupMenuState s = clipboard_.PopupMenu1Popup(grid ? &target : nullptr);
  CopyZelle1->setEnabled(s.copyCellEnabled);
  Paste1->setEnabled(s.pasteEnabled);
  // The paste caption the clipboard returns is translated anew each time.
  Paste1->setText(tr(s.pasteCaption.c_str()));
  Copy1->setEnabled(s.copyRowEnabled);
  Delete1->setEnabled(s.deleteRowEnabled);
}

void TDataEditForm::OnPopupMenu(DataGrid* grid, const QPoint& globalPos) {
  shell::Guarded([&] { PreparePopupMenu(grid); });
  // Set during exec, because a chosen action triggers RunMenuCommand before exec returns; the
  // command then uses the right-clicked grid, not the focus.
  popupFromMenu_ = true;
  menuGrid_ = grid;
  QAction* chosen = PopupMenu1->exec(globalPos);
  popupFromMenu_ = false;
  menuGrid_ = nullptr;
  (void)chosen;  // the action's own trigger has run the command
  // The shortcuts work whatever the last menu showed: each command checks anew.
  for (QAction* a : {CopyZelle1, Paste1, Copy1, Delete1}) a->setEnabled(true);
}

void TDataEditForm::RunMenuCommand(QAction* action) {
  shell::Guarded([&] {
    // A shortcut acts on the grid holding the focus.
    DataGrid* grid = popupFromMenu_ ? menuGrid_.data() : ActiveGrid();
    if (!popupFromMenu_) {
      // A shortcut: the same rules as the menu would show now.
      PreparePopupMenu(grid);
      bool enabled = action->isEnabled();
      for (QAction* a : {CopyZelle1, Paste1, Copy1, Delete1}) a->setEnabled(true);
      if (!enabled) return;
    }
    // An open cell editor hands its text to the record first: a copied cell
    // is what the user sees, and nothing typed goes astray when the row changes.
    if (grid && !grid->closeCellEditor()) return;  // refused: the text is back for correction
    // Taken after the cell editor has closed.
    GridTarget target = TargetOf(grid);
    if (action == CopyZelle1) {
      clipboard_.CopyZelle1Click(grid ? &target : nullptr);
    } else if (action == Copy1) {
      // A pending row must post first; a refusal ends the command.
      if (!grid || !grid->postPending()) return;
      clipboard_.Copy1Click(&target);
    } else if (action == Paste1) {
      if (!grid || !grid->postPending()) return;
      // Taken again after postPending.
      target = TargetOf(grid);
      clipboard_.Paste1Click(&target);
    } else if (action == Delete1) {
      DeleteRow(grid);
    }
  });
}

void TDataEditForm::DeleteRow(DataGrid* grid) {
  if (!grid) return;
  data::Cursor& table = grid->cursor();
  // An inactive or empty table has no row to delete and asks nothing.
  if (!table.Active() || table.IsEmpty()) return;
  if (state_.Dialogs().Show(DialogKind::Confirmation, "", tr(kDeleteQuestion).toStdString(),
                            kButtonYes | kButtonNo) != kButtonYes)
    return;
  table.Delete();  // a refused delete has told the user why and ends here
  // Tells the main window the input data changed.
  InputDataChanged();
}

void TDataEditForm::InputDataChanged() { main_.NotifyInputDataChanged(); }

// ---- activation, saving, closing -----------------------------------------------------

void TDataEditForm::FormActivate() {}

void TDataEditForm::FormDeactivate() {
  // No save once closing or destruction has started.
  if (closed_) return;
  DataSave();  // tells the run window when the input data changed
}

bool TDataEditForm::DataSave() {
  bool ok = true;
  // The grids first (an open cell editor hands its text over, an untouched
  // new row is dropped); a refusal has been shown once and ends the save.
  for (DataGrid* g : grids_)
    if (!g->postPending()) ok = false;
  // Each grid is asked to post; any refusal skips the root check, and ok stays false.
  if (ok) {
    try {
      data::Cursor& root = View().InfoDBCDS;
      if (root.Active()) root.CheckBrowseMode();  // every other pending edit, the nested ones first
    } catch (...) {
      // A failure of the root check is reported once here and makes the save fail.
      ReportError(std::current_exception());
      ok = false;
    }
  }
  // The main window hears of modified data even when the save failed.
  if (View().Modified()) InputDataChanged();
  return ok;
}

void TDataEditForm::closeEvent(QCloseEvent* event) {
  // A refused post keeps the window open with the row in edit: nothing typed is lost.
  if (!DataSave()) {
    // Ignoring the event keeps the window open.
    event->ignore();
    return;
  }
  // Hooks go and closed_ is set before the base handler, so a deactivation during the close does
  // not save again.
  RemoveHooks();
  closed_ = true;
  shell::TChildAncestorForm::closeEvent(event);
}

}  // namespace vel::editor
