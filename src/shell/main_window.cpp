/*
 * Builds and runs the program's main frame: menus with access keys, three status panels, and the
 * client area whose child windows are made by one factory per window kind. Every menu command and
 * window action is enabled from ComputeShellView and ComputeWindowActions over a snapshot of the
 * selection and the children (Inputs). That snapshot also decides, child by child, which windows
 * close or reload after a selection change. F1 and "Hilfe" lead to the help child, or to a help
 * window beside a modal dialog. The constructor installs the exception handler, the F1 filter and
 * the global MainForm() pointer, and the destructor removes them and deletes the children before
 * the state they read.
 */
#include "shell/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <algorithm>

#include "platform/access_keys.h"
#include "platform/busy_cursor.h"
#include "platform/paths.h"
#include "shell/about_box.h"
#include "shell/app_settings.h"
#include "shell/help.h"
#include "shell/help_window.h"
#include "shell/project_dialogs.h"
#include "shell/project_export_dialog.h"
#include "shell/project_import_dialog.h"
#include "shell/window_saver.h"

namespace vel::shell {

namespace {

// Returned by MainForm(). It is set near the end of the constructor and cleared by the destructor
// only while it still points to that window.
TMainForm* g_mainForm = nullptr;

// Scale of the primary screen against 96 dpi: 144 dpi gives 1.5. Without a screen the scale is
// 1.0.
double CurrentScreenScale() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInchY() / 96.0 : 1.0;
}

// Gives the captions of one menu level, and of the menus below it, their
// access keys (Alt+letter in the menu bar, the letter in an open menu).
void GiveAccessKeys(const QList<QAction*>& level) {
  // Separators are left out, so they get no key and do not shift the pairing of items[i] with
  // keyed[i].
  std::vector<QAction*> items;
  std::vector<std::string> captions;
  for (QAction* a : level) {
    if (a->isSeparator()) continue;
    items.push_back(a);
    captions.push_back(a->text().toStdString());
  }
  // The loop below pairs keyed[i] with items[i] by index, so it needs one keyed caption per input
  // caption, in the same order.
  const std::vector<std::string> keyed = WithAccessKeys(captions);
  for (std::size_t i = 0; i < items.size(); ++i) {
    items[i]->setText(QString::fromStdString(keyed[i]));
    // A submenu's captions get keys among their own siblings only, apart from the level above.
    if (QMenu* menu = items[i]->menu()) GiveAccessKeys(menu->actions());
  }
}

}  // namespace

TMainForm* MainForm() { return g_mainForm; }

// previousHandler_ is read before SetApplicationExceptionHandler replaces it, so the destructor
// can put it back.
TMainForm::TMainForm(data::DataModules& modules, UserDialogs& dialogs, FileDialogs& files, ShellPaths paths,
                     QWidget* parent)
    : QMainWindow(parent),
      state_(modules, dialogs, std::move(paths)),
      files_(files),
      handler_(dialogs),
      previousHandler_(GetApplicationExceptionHandler()) {
  setObjectName("MainForm");
  setWindowTitle(tr("Velmarot"));
  // The context of the frame itself, which F1 falls back to when neither a modal dialog nor a
  // child window names one.
  SetHelpContext(this, kHelpMainWindow);

  // Pops every override cursor, however many nested busy cursors were pushed, so that a handled
  // exception does not leave a busy cursor behind.
  handler_.SetCursorReset([] {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  });
  handler_.SetRefresh([this] { UpdateForm(true); });
  // close() runs closeEvent, where a child may refuse to close; quit() then ends the event loop
  // either way.
  handler_.SetQuit([this] {
    quitRequested_ = true;
    close();
    QCoreApplication::quit();
  });
  SetApplicationExceptionHandler(&handler_);
  // The converter goes through ConvertDatabase, so the project info is saved and the view updated
  // before it is launched.
  state_.SetConverterRequest([this] { ConvertDatabase(); });
  state_.SetDatabaseMovedHandler([this] {
    // Only the names changed: title and status follow, the children stay.
    const ShellView v = ComputeShellView(Inputs(false));
    setWindowTitle(v.title);
    status_[0]->setText(v.status1);
    status_[1]->setText(v.status2);
  });

  mdi_ = new QMdiArea(this);
  mdi_->setObjectName("ClientArea");
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);
  // The window commands are re-enabled each time another child becomes active.
  connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { UpdateWindowActions(); });

  // Size: client 868 x 700 in sixteenths of the screen scale, centred.
  state_.ScreenScale = CurrentScreenScale();
  // Every scaled length below uses this factor. The status panels get minimum widths of 400, 300
  // and 50.
  const double f = ScaleFactor(16, state_.ScreenScale);
  const int statusWidths[3] = {400, 300, 50};
  for (int i = 0; i < 3; ++i) {
    status_[i] = new QLabel(this);
    status_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    status_[i]->setMinimumWidth(ScaledLength(statusWidths[i], f));
    // Only the third panel has stretch 1, so it takes whatever width the first two leave.
    statusBar()->addWidget(status_[i], i == 2 ? 1 : 0);
  }
  CreateMenus();
  // The menu bar and status bar heights are added so that the client area itself gets the scaled
  // 700.
  resize(ScaledLength(868, f),
         ScaledLength(700, f) + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect avail = screen->availableGeometry();
    // Centred in the available area: 1920 wide and a 1000-wide window give x = avail.x() + 460.
    // The max(0, …) keeps the top-left corner on the screen when the window is larger than the
    // screen.
    move(avail.x() + std::max(0, (avail.width() - width()) / 2),
         avail.y() + std::max(0, (avail.height() - height()) / 2));
  }
  // OpenChild asks the saver whether a stored frame placement was loaded, and the destructor tells
  // it the owner is going.
  saver_ = new TWindowSaver(this);
  saver_->RegistryKey = QString::fromLatin1(kFormsRegistryKey);

  // The selection starts empty; paths and the settings file.
  state_.ResetSelection();
  state_.ProvideInstallationData();
  state_.ReadSettings();
  // The default import and export commands. SetProjectImport and SetProjectExport can replace
  // them, and an empty command disables its menu entry through importAvailable and
  // exportAvailable.
  import_ = [this](TMainForm&) {
    TProjektImportForm dialog(state_, files_, this);
    dialog.exec();
  };
  export_ = [this](TMainForm&) {
    TProjektExportForm dialog(state_, files_, this);
    dialog.exec();
  };

  // The help shows the language of this start, also after a switch.
  StartLanguage();
  // The folder is resolved each time the help child is created. When HelpFolderFor throws
  // EHelpError, the exception leaves OpenChild before addSubWindow, so no help window is added.
  factories_[static_cast<int>(ChildWindowKind::Help)] = [](TMainForm&) {
    return new THelpForm(HelpFolderFor(HelpRootDir(), StartLanguage()));
  };
  // Parented to this window and installed on the whole application, so F1 in any window, dialogs
  // included, reaches ShowHelpTopic.
  help_ = new HelpKeyFilter(
      this, [this](int context, QWidget* modalDialog) { ShowHelpTopic(context, modalDialog); }, this);
  qApp->installEventFilter(help_);
  // Set just before the first UpdateForm, once the menus, the status panels and the factories
  // exist.
  g_mainForm = this;
  UpdateForm(false);
}

TMainForm::~TMainForm() {
  // Cleared first, so a late database move no longer writes to the title or the status labels of a
  // window being destroyed.
  state_.SetDatabaseMovedHandler(nullptr);
  saver_->OwnerDestroying();
  // Removed before the children go, so an F1 during the teardown does not reach ShowHelpTopic.
  qApp->removeEventFilter(help_);
  // No signal of a child or of the client area may reach this window once
  // it is being destroyed; the children (also those closed and waiting for
  // their deletion) go before the state they read.
  closing_ = true;
  // Disconnected before the deletions below, so subWindowActivated, childClosed and destroyed do
  // not run UpdateWindowActions on a half-destroyed frame.
  disconnect(mdi_, nullptr, this, nullptr);
  const QList<QMdiSubWindow*> children = mdi_->findChildren<QMdiSubWindow*>();
  for (QMdiSubWindow* w : children) disconnect(w, nullptr, this, nullptr);
  // Every sub-window found among the area's children is deleted here, including closed ones still
  // waiting for deleteLater.
  for (QMdiSubWindow* w : children) delete w;
  // Restored only if this window's handler is still the current one, so a handler installed later
  // stays in place.
  if (GetApplicationExceptionHandler() == &handler_) SetApplicationExceptionHandler(previousHandler_);
  if (g_mainForm == this) g_mainForm = nullptr;
}

// Each menu command is a QAction owned by the frame whose body runs through Guarded. The body is
// moved into the slot's lambda, so the action keeps it.
QAction* TMainForm::Command(const QString& text, std::function<void()> body) {
  auto* action = new QAction(text, this);
  connect(action, &QAction::triggered, this, [body = std::move(body)] { Guarded(body); });
  return action;
}

void TMainForm::CreateMenus() {
  ProjektAuswahlAct = Command(tr("Projektauswahl"), [this] { ProjektAuswahl(); });
  NeuesProjektAct = Command(tr("Neues Projekt"), [this] { NeuesProjekt(); });
  ProjektRenameAct = Command(tr("Projekt Name ändern"), [this] { ProjektRename(); });
  ProjektDeleteAct = Command(tr("Projekt löschen"), [this] { ProjektDelete(); });
  ImportProjektAct = Command(tr("Import Projekt"), [this] {
    if (import_) RunProjectCommand([this] { import_(*this); });
  });
  ExportProjektAct = Command(tr("Export Projekt"), [this] {
    if (export_) RunProjectCommand([this] { export_(*this); });
  });
  DatenbankAuswahlAct = Command(tr("Datenbankauswahl"), [this] {
    state_.Main().SaveInfoCDS();
    UpdateForm(true);
    SelectDatabase();
  });
  NeueDatenbankAct = Command(tr("Neue Datenbank"), [this] { NewDatabase(); });
  ConvertAct = Command(tr("Datenbankkonversion"), [this] { ConvertDatabase(); });
  SetLangToDEAct = Command(tr("Deutsch"), [this] { SetLanguage(kLanguageGerman); });
  SetLangToENAct = Command(tr("English"), [this] { SetLanguage(kLanguageEnglish); });
  SetLanguageToSKAct = Command(tr("Slovenčina"), [this] { SetLanguage(kLanguageSlovak); });
  EingabeAct = Command(tr("Eingabe").toUpper(), [this] { OpenChild(ChildWindowKind::DataEdit); });
  SimLaufAct = Command(tr("Simulationslauf").toUpper(), [this] { OpenSimLaufForm(); });
  OptimAct = Command(tr("Optimierung").toUpper(), [this] {
    // The optimisation command first asks listeners to reload the simulation case, then opens the
    // window.
    emit simulationCaseReloadRequested();
    OpenFOptim();
  });
  VersionInfoAct = Command(tr("Version Info"), [this] {
    TVersionForm box(state_, this);
    box.ShowAsVersion();
  });
  HelpAct = Command(tr("Hilfe"), [this] { ShowHelpContents(); });
  MinimizeAllAct = Command(tr("Alle Fenster minimieren"), [this] { MinimizeAll(); });
  // Removes the stored window positions only; open windows stay where they are.
  DeletePositionsAct = Command(tr("Fenster Positionen löschen"),
                               [] { UserKey::Delete(QString::fromLatin1(kFormsRegistryKey)); });
  EndeAct = Command(tr("Ende").toUpper(), [this] { close(); });

  ProjektMenu = menuBar()->addMenu(tr("Projekt").toUpper());
  ProjektMenu->addAction(ProjektAuswahlAct);
  ProjektMenu->addAction(NeuesProjektAct);
  ProjektMenu->addAction(ProjektRenameAct);
  ProjektMenu->addAction(ProjektDeleteAct);
  ProjektMenu->addSeparator();
  ProjektMenu->addAction(ImportProjektAct);
  ProjektMenu->addAction(ExportProjektAct);
  ProjektMenu->addSeparator();
  ProjektMenu->addAction(DatenbankAuswahlAct);
  ProjektMenu->addAction(NeueDatenbankAct);
  ProjektMenu->addAction(ConvertAct);
  ProjektMenu->addSeparator();
  QMenu* language = ProjektMenu->addMenu(tr("Programmsprache ändern"));
  language->addAction(SetLangToDEAct);
  language->addAction(SetLangToENAct);
  language->addAction(SetLanguageToSKAct);

  menuBar()->addAction(EingabeAct);
  menuBar()->addAction(SimLaufAct);
  menuBar()->addAction(OptimAct);
  FensterMenu = menuBar()->addMenu(tr("Fenster").toUpper());
  FensterMenu->addAction(VersionInfoAct);
  FensterMenu->addAction(HelpAct);
  FensterMenu->addSeparator();
  FensterMenu->addAction(MinimizeAllAct);
  FensterMenu->addAction(DeletePositionsAct);
  connect(FensterMenu, &QMenu::aboutToShow, this, &TMainForm::FillWindowMenu);
  menuBar()->addAction(EndeAct);
  // Run after every menu is built, because the keys of a level are chosen over all of its captions
  // at once; an action added later would get no key.
  GiveAccessKeys(menuBar()->actions());
}

// ---- child windows ------------------------------------------------------------

void TMainForm::RegisterChildWindow(ChildWindowKind kind, ChildWindowFactory factory) {
  // A new factory enables its command at once through UpdateForm(false); replacing a factory
  // affects only windows created afterwards.
  factories_[static_cast<int>(kind)] = std::move(factory);
  UpdateForm(false);
}

bool TMainForm::HasChildWindow(ChildWindowKind kind) const {
  // An empty function in factories_ means the kind cannot be opened.
  return static_cast<bool>(factories_[static_cast<int>(kind)]);
}

void TMainForm::SetProjectImport(ProjectCommand command) {
  import_ = std::move(command);
  UpdateForm(false);
}

void TMainForm::SetProjectExport(ProjectCommand command) {
  export_ = std::move(command);
  UpdateForm(false);
}

QList<TChildAncestorForm*> TMainForm::Children() const {
  QList<TChildAncestorForm*> list;
  // StackingOrder lists the sub-windows from bottom to top; the reversal puts the topmost first,
  // so Child(kind) finds the frontmost window of a kind. Sub-windows that are not
  // TChildAncestorForm are skipped.
  const QList<QMdiSubWindow*> stack = mdi_->subWindowList(QMdiArea::StackingOrder);
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if (auto* child = qobject_cast<TChildAncestorForm*>(*it)) list.push_back(child);
  return list;
}

// Grows the frame by as much as the child exceeds the client area. For a client area of 800x600
// and a child of 1000x500 the growth is 200x0, bounded by the available screen minus the frame
// decoration. expandedTo(now) means the frame never shrinks. The area is returned unchanged when
// nothing needs to grow, when the frame is maximised or full screen, or when there is no screen.
QSize TMainForm::GrowToHold(QSize child) {
  const QSize area = mdi_->viewport()->size();
  const QSize grow = (child - area).expandedTo(QSize(0, 0));
  QScreen* screen = this->screen();
  if (grow.isNull() || isMaximized() || isFullScreen() || screen == nullptr) return area;
  const QRect avail = screen->availableGeometry();
  const QSize decoration = frameGeometry().size() - size();
  const QSize now = size();
  const QSize wanted = (now + grow).boundedTo(avail.size() - decoration).expandedTo(now);
  resize(wanted);
  // Kept on the screen: moved up and left as far as it grew past its edge.
  const int dx = std::max(0, x() + wanted.width() + decoration.width() - (avail.x() + avail.width()));
  const int dy = std::max(0, y() + wanted.height() + decoration.height() - (avail.y() + avail.height()));
  if (dx > 0 || dy > 0) move(std::max(avail.x(), x() - dx), std::max(avail.y(), y() - dy));
  // The client area grows with the frame (the resize may reach it only later).
  return area + (wanted - now);
}

// Index in Children() order, topmost first, of the first child with that object name; -1 when
// there is none.
int TMainForm::FindForm(const QString& name) const {
  const QList<TChildAncestorForm*> list = Children();
  for (int i = 0; i < list.size(); ++i)
    if (list[i]->objectName() == name) return i;
  return -1;
}

TChildAncestorForm* TMainForm::Child(ChildWindowKind kind) const {
  for (TChildAncestorForm* c : Children())
    if (c->Kind() == kind) return c;
  return nullptr;
}

TChildAncestorForm* TMainForm::OpenChild(ChildWindowKind kind) {
  // One window per kind: an existing one is restored from minimised, activated and raised instead
  // of being created again.
  if (TChildAncestorForm* existing = Child(kind)) {
    if (existing->isMinimized()) existing->showNormal();
    mdi_->setActiveSubWindow(existing);
    existing->raise();
    return existing;
  }
  const ChildWindowFactory& factory = factories_[static_cast<int>(kind)];
  // Null both when the kind has no factory and when the factory itself returns null.
  if (!factory) return nullptr;
  TChildAncestorForm* child = nullptr;
  {
    // The busy cursor covers creating and placing the child, and ends before the window actions
    // are updated.
    BusyCursorGuard busy;
    child = factory(*this);
    if (!child) return nullptr;
    // A child that placed itself (the design position, the client area's
    // top-left corner) opens there, not where the client area would put it
    // beside the others; a stored placement is still restored when it is shown.
    const bool placed = child->testAttribute(Qt::WA_Moved);
    // Read before addSubWindow, which places the child where the area chooses.
    const QPoint design = child->pos();
    mdi_->addSubWindow(child);
    if (placed) child->move(design);
    // At the first start (no placement of the frame kept) the frame grows,
    // within the screen, so that the child fits its client area.
    QSize area = mdi_->viewport()->size();
    // The frame grows only when the area is shown and no frame placement was restored, so a
    // placement the user kept is not overridden.
    if (mdi_->isVisible() && !saver_->PlacementLoaded()) area = GrowToHold(child->size());
    // A child opens no larger than the client area, as far as its content
    // allows, so its frame and title bar are in view (its content scrolls
    // instead); a stored placement is still restored when it is shown.
    if (mdi_->isVisible()) {
      if (child->width() > area.width() || child->height() > area.height())
        child->resize(child->size().boundedTo(area).expandedTo(child->minimumSizeHint()));
    }
    // The client area puts a child wider than itself with its left edge
    // outside; its title bar and left edge stay reachable instead.
    if (child->x() < 0 || child->y() < 0) child->move(std::max(0, child->x()), std::max(0, child->y()));
    // childClosed and destroyed both refresh the window commands and announce the change. closing_
    // mutes the destroyed path while the frame is closing or being destroyed.
    connect(child, &TChildAncestorForm::childClosed, this, [this] {
      UpdateWindowActions();
      emit childWindowsChanged();
    });
    connect(child, &QObject::destroyed, this, [this] {
      if (closing_) return;
      UpdateWindowActions();
      emit childWindowsChanged();
    });
    // Shown only after the connections exist, so a close during showing is already tracked.
    child->show();
  }
  UpdateWindowActions();
  emit childWindowsChanged();
  return child;
}

void TMainForm::OpenSimLaufForm() { OpenChild(ChildWindowKind::SimLauf); }

void TMainForm::OpenFOptim() {
  // Returns before closing the graph and results windows when the optimisation window cannot be
  // opened. Whether those closes succeed is not checked.
  if (!HasChildWindow(ChildWindowKind::Optim)) return;
  if (TChildAncestorForm* graph = Child(ChildWindowKind::GrPlocha)) graph->close();
  if (TChildAncestorForm* results = Child(ChildWindowKind::Vysledky)) results->close();
  OpenChild(ChildWindowKind::Optim);
}

void TMainForm::OpenfrmVysledky() { OpenChild(ChildWindowKind::Vysledky); }

void TMainForm::OpenGrPlocha() {
  if (!GrPlochaAktiv()) OpenChild(ChildWindowKind::GrPlocha);
}

// Keeps closing the remaining children after one refuses, and returns false if any refused.
bool TMainForm::CloseAllChildren() {
  bool all = true;
  const QList<QMdiSubWindow*> stack = mdi_->subWindowList(QMdiArea::StackingOrder);
  // Bottom of the stack first: the active child closes last.
  for (QMdiSubWindow* w : stack)
    if (!w->close()) all = false;
  return all;
}

void TMainForm::MinimizeAll() {
  for (int pass = 0; pass < 2; ++pass)
    for (QMdiSubWindow* w : mdi_->subWindowList())
      if (!w->isMinimized()) w->showMinimized();
}

// Rebuilt on each aboutToShow: the previous list, its separator included, is removed and freed
// with deleteLater. Then a separator and entries "&1 title", "&2 title" … follow in creation
// order, with the active one checked.
void TMainForm::FillWindowMenu() {
  for (QAction* a : windowListActions_) {
    FensterMenu->removeAction(a);
    a->deleteLater();
  }
  windowListActions_.clear();
  const QList<QMdiSubWindow*> list = mdi_->subWindowList(QMdiArea::CreationOrder);
  if (list.isEmpty()) return;
  windowListActions_.push_back(FensterMenu->addSeparator());
  int n = 1;
  for (QMdiSubWindow* w : list) {
    QAction* a = FensterMenu->addAction(QStringLiteral("&%1 %2").arg(n++).arg(w->windowTitle()));
    a->setCheckable(true);
    a->setChecked(w == mdi_->activeSubWindow());
    // QPointer: choosing the entry of a window closed since the menu opened does nothing.
    QPointer<QMdiSubWindow> target(w);
    connect(a, &QAction::triggered, this, [this, target] {
      if (!target) return;
      if (target->isMinimized()) target->showNormal();
      mdi_->setActiveSubWindow(target);
    });
    windowListActions_.push_back(a);
  }
}

// ---- selection ------------------------------------------------------------------

ShellInputs TMainForm::Inputs(bool closeAll) const {
  // The snapshot that ComputeShellView and ComputeWindowActions work on.
  ShellInputs in;
  in.databaseOpen = state_.DatabaseOpen();
  in.dbFile = state_.AktualDBFile;
  in.dbDisplayName = state_.AktualDBDisplayName;
  in.projektId = state_.AktualProjektID;
  in.projektName = state_.AktualProjektName;
  in.closeAll = closeAll;
  for (int k = 0; k < kChildWindowKindCount; ++k) in.available[k] = static_cast<bool>(factories_[k]);
  in.importAvailable = static_cast<bool>(import_);
  in.exportAvailable = static_cast<bool>(export_);
  // The children in the order they are visited: the active one last.
  const QList<QMdiSubWindow*> stack = mdi_->subWindowList(QMdiArea::StackingOrder);
  // children is filled in StackingOrder, bottom to top. UpdateForm builds its visit list in the
  // same order, because v.fates is indexed by it.
  for (QMdiSubWindow* w : stack)
    if (auto* child = qobject_cast<TChildAncestorForm*>(w)) in.children.push_back(child->Kind());
  return in;
}

void TMainForm::UpdateForm(bool closeAll) {
  ShellInputs in = Inputs(closeAll);
  ShellView v = ComputeShellView(in);
  QList<TChildAncestorForm*> visit;
  for (QMdiSubWindow* w : mdi_->subWindowList(QMdiArea::StackingOrder))
    if (auto* child = qobject_cast<TChildAncestorForm*>(w)) visit.push_back(child);
  // Stops at the shorter of the two lists. The QPointer skips a child already destroyed while an
  // earlier one was closed or reloaded in this loop.
  for (int i = 0; i < visit.size() && i < static_cast<int>(v.fates.size()); ++i) {
    QPointer<TChildAncestorForm> child(visit[i]);
    if (!child) continue;
    if (v.fates[static_cast<std::size_t>(i)] == ChildFate::Close)
      child->close();
    else if (v.fates[static_cast<std::size_t>(i)] == ChildFate::Reload)
      child->ReloadProject();
  }
  setWindowTitle(v.title);
  status_[0]->setText(v.status1);
  status_[1]->setText(v.status2);
  ProjektAuswahlAct->setEnabled(v.projektAuswahl);
  NeuesProjektAct->setEnabled(v.neuesProjekt);
  ProjektRenameAct->setEnabled(v.projektRename);
  ProjektDeleteAct->setEnabled(v.projektDelete);
  ImportProjektAct->setEnabled(v.importProjekt);
  ExportProjektAct->setEnabled(v.exportProjekt);
  // The window actions follow the children that really remain (a child may
  // refuse to close).
  UpdateWindowActions();
}

void TMainForm::UpdateWindowActions() {
  // Recomputed from a fresh snapshot, so the commands match the children that are open now.
  WindowActions a = ComputeWindowActions(Inputs(false));
  EingabeAct->setEnabled(a.eingabe);
  SimLaufAct->setEnabled(a.simLauf);
  OptimAct->setEnabled(a.optim);
}

void TMainForm::SelectDatabase() {
  FileDialogOptions o;
  o.title = tr("Auswahl der Datenbank").toStdString();
  o.filter = kDatabaseFilter;
  // Database files end in ".vlr"; on a case-sensitive file system a name
  // typed without its extension must get exactly that one to be found.
  o.defaultExtension = ".vlr";
  // The dialog starts in the folder of the database now open.
  o.startFolder = ExtractFileDir(state_.AktualDBFile);
  if (std::optional<std::string> file = files_.OpenFile(o)) {
    // A cancelled dialog changes nothing. Otherwise the selection is reset and the children closed
    // before the open. When the open fails, the final UpdateForm shows the reset selection, and
    // the project choice is offered only after a successful open.
    state_.ResetSelection();
    CloseAllChildren();
    if (state_.OpenDatabase(*file, false)) {
      UpdateForm(false);
      ProjektAuswahl();
    }
  }
  UpdateForm(false);
}

void TMainForm::NewDatabase() {
  state_.Main().SaveInfoCDS();
  UpdateForm(true);
  FileDialogOptions o;
  o.title = tr("Neu Datenbank").toStdString();
  o.filter = kDatabaseFilter;
  o.defaultExtension = ".vlr";
  o.startFolder = state_.AppDataDir + "Database/";
  o.confirmOverwrite = true;
  std::optional<std::string> name = files_.SaveFile(o);
  if (!name) {
    UpdateForm(true);
    return;
  }
  // Three outcomes: the template is copied and opened, the target is in use (an error naming the
  // file), or any other failure (an information notice). Only a copy changes the selection and the
  // children.
  const AppState::TemplateCopy copy = state_.CopyTemplateTo(*name);
  if (copy == AppState::TemplateCopy::Copied) {
    state_.ResetSelection();
    CloseAllChildren();
    state_.OpenDatabase(*name, false);
    UpdateForm(true);
  } else if (copy == AppState::TemplateCopy::InUse) {
    state_.Dialogs().Show(DialogKind::Error, "", data::DatabaseInUseMessage(*name), kButtonOk);
  } else {
    // A plain message box, like the program's other notices.
    state_.Dialogs().Show(DialogKind::Information, "", Translate("TMainForm", kNewDatabaseFailedMessage),
                          kButtonOk);
  }
}

void TMainForm::ConvertDatabase() {
  state_.Main().SaveInfoCDS();
  UpdateForm(true);
  state_.LaunchConverter();
}

void TMainForm::SetLanguage(const QString& code) {
  // The language is stored first; the notice is then read from that language's translation, since
  // the running program keeps its start language.
  StoreLanguage(code);
  // Said in the language chosen, which the running program does not load.
  static const char* const kNotice =
      QT_TRANSLATE_NOOP("TMainForm", "Die neue Programmsprache gilt ab dem nächsten Start von Velmarot.");
  state_.Dialogs().Show(
      DialogKind::Information, "",
      TextInLanguage(code, state_.ExeDir, QStringLiteral("zirivo"), "TMainForm", kNotice).toStdString(),
      kButtonOk);
}

void TMainForm::ShowHelpContents() {
  // The cast relies on the Help kind's factory returning a THelpForm, as the one set in the
  // constructor does. Null when the help window could not be made.
  if (auto* help = static_cast<THelpForm*>(OpenChild(ChildWindowKind::Help))) {
    help->View()->ShowContents();
    // The focus moves into the help, so the next keys search or navigate there without a click.
    help->View()->TakeFocus();
  }
}

void TMainForm::ShowHelpTopic(int context, QWidget* modalDialog) {
  // A modal dialog blocks the frame's children, so its topic opens in a window beside the dialog,
  // and the frame's help child keeps the topic it had.
  if (modalDialog) {
    ShowHelpBeside(modalDialog, HelpFolderFor(HelpRootDir(), StartLanguage()), context);
    return;
  }
  if (auto* help = static_cast<THelpForm*>(OpenChild(ChildWindowKind::Help))) {
    help->View()->ShowContext(context);
    help->View()->TakeFocus();
  }
}

// ---- project commands -------------------------------------------------------------

void TMainForm::RunProjectCommand(const std::function<void()>& dialog) {
  // The project info is saved and the view updated with closeAll before the dialog, and updated
  // again after it, whether or not the dialog changed anything.
  state_.Main().SaveInfoCDS();
  UpdateForm(true);
  dialog();
  UpdateForm(true);
}

void TMainForm::ProjektAuswahl() {
  TProjektAuswahlForm dialog(state_, this);
  // A cancelled choice leaves everything as it was. After an accept the simulation run window
  // opens only when a project with an ID above 0 is selected.
  if (dialog.exec() != QDialog::Accepted) return;
  state_.Main().SaveInfoCDS();
  UpdateForm(true);
  if (state_.AktualProjektID > 0) OpenSimLaufForm();
}

void TMainForm::NeuesProjekt() {
  RunProjectCommand([this] {
    TProjektNeuesForm dialog(state_, this);
    dialog.exec();
  });
}

// Unlike RunProjectCommand, the project info is saved after the dialog, not before.
void TMainForm::ProjektRename() {
  UpdateForm(true);
  {
    // The block destroys the dialog before the view is updated.
    TProjektRenameForm dialog(state_, this);
    dialog.exec();
  }
  UpdateForm(true);
  state_.Main().SaveInfoCDS();
}

void TMainForm::ProjektDelete() {
  RunProjectCommand([this] {
    TProjektDeleteForm dialog(state_, this);
    dialog.exec();
  });
}

// ---- closing ------------------------------------------------------------------------

void TMainForm::closeEvent(QCloseEvent* event) {
  // closed is set only at the end of the guarded lambda, so a child that refuses to close, or
  // anything else that stops the lambda early, keeps the frame open. closing_ is set only once
  // every child has closed. A failed settings write shows a warning, but the frame still closes.
  bool closed = false;
  Guarded([&] {
    if (!CloseAllChildren()) return;
    closing_ = true;
    if (!state_.WriteSettings())
      state_.Dialogs().Show(DialogKind::Warning, "",
                            tr("Die Einstellungen konnten nicht in %1 gespeichert werden.")
                                .arg(QString::fromStdString(state_.SettingsFile()))
                                .toStdString(),
                            kButtonOk);
    closed = true;
  });
  if (closed) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace vel::shell
