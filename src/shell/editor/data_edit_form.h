// TDataEditForm, the input editor ("Eingabe"): a child window of the main
// frame in which the user edits every input table of the current project and
// the two catalogues, page by page, in grids, edits and lookup boxes bound to
// the edit view of the project database.
//
// The editor never opens or saves the database file: it posts its changes
// into the tree and tells the run window through the main window
// (TMainForm::NotifyInputDataChanged, SimLaufDatenGeaendert) so that it
// reloads. Leaving a section grid checks the
// table (editor_checks.h); every grid has the popup menu of the editor's
// clipboard (editor_clipboard.h); the track, run, retarder and retarder-type
// pages carry their own buttons and panels (page_actions.h).
//
// At most one editor exists: DataEditForm points to it while it is open. The
// main window creates it through its child-window registry
// (RegisterDataEditForm); ShowEditForm brings it to the front or creates it.
#pragma once

#include <QPointer>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/translation.h"
#include "shell/app_state.h"
#include "shell/child_window.h"
#include "shell/editor/data_grid.h"
#include "shell/editor/editor_clipboard.h"
#include "shell/editor/page_actions.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace vel::shell {
class TMainForm;
}

namespace vel::editor {

class TDataEditForm;
class DataEdit;
class DataLookupBox;

// The open editor; nullptr while none is open.
inline TDataEditForm* DataEditForm = nullptr;

// Captions of the pages (German source texts, shown translated), in their
// order, with their help contexts. Each caption is written out in its
// VEL_TRANSLATE_NOOP, where the translation tools find it.
struct EditorPage {
  const char* caption;
  int helpContext;
};
inline constexpr EditorPage kEditorPages[] = {
    {VEL_TRANSLATE_NOOP("vel::editor::TDataEditForm", "Simulationsfall"), 4012},
    {VEL_TRANSLATE_NOOP("vel::editor::TDataEditForm", "Gleis"), 4011},
    {VEL_TRANSLATE_NOOP("vel::editor::TDataEditForm", "Zirivo"), 4010},
    {VEL_TRANSLATE_NOOP("vel::editor::TDataEditForm", "Neigung"), 4003},
    {VEL_TRANSLATE_NOOP("vel::editor::TDataEditForm", "Bremsen"), 4008},
    {VEL_TRANSLATE_NOOP("vel::editor::TDataEditForm", "Bogen"), 4004},
    {VEL_TRANSLATE_NOOP("vel::editor::TDataEditForm", "Weichen"), 4005},
    {VEL_TRANSLATE_NOOP("vel::editor::TDataEditForm", "Rollwiderstand"), 4006},
    {VEL_TRANSLATE_NOOP("vel::editor::TDataEditForm", "Luftwiderstand"), 4007},
    {VEL_TRANSLATE_NOOP("vel::editor::TDataEditForm", "Wirkzonen"), 4009},
    {VEL_TRANSLATE_NOOP("vel::editor::TDataEditForm", "Bremsen Katalog"), 4002},
    {VEL_TRANSLATE_NOOP("vel::editor::TDataEditForm", "Wagen Katalog"), 4001},
};
inline constexpr const char* kDeleteQuestion =
    VEL_TRANSLATE_NOOP("vel::editor::TDataEditForm", "Soll wirklich gelöscht werden?");

class TDataEditForm : public shell::TChildAncestorForm {
  Q_OBJECT

 public:
  // Positions the edit view on the current database and project of the main
  // window and builds the pages. The window is shown by its opener.
  explicit TDataEditForm(shell::TMainForm& main, QWidget* parent = nullptr);
  ~TDataEditForm() override;

  // Brings the open editor to the front, or creates and shows it.
  static TDataEditForm* ShowEditForm(shell::TMainForm& main);

  // The load hooks of the pages; only ZirivoLoad and GleisLoad do anything
  // (the main window calls SimulationsfallLoad after every selection change).
  void SimulationsfallLoad() {}
  void GleisLoad();
  void ZirivoLoad();
  void NeigungLoad() {}
  void BremsenLoad() {}
  void BogenLoad() {}
  void WeichenLoad() {}
  void RollWiderLoad() {}
  void LuftWidLoad() {}
  void WirkZonenLoad() {}
  void BremsKatalogLoad() {}
  void WagenKatalogLoad() {}

  // Posts every pending edit of the edit view and tells the run window when
  // the input data changed (SimLaufDatenGeaendert). False when a post was
  // refused (the error has been shown; the row stays in edit).
  bool DataSave();

  // The window's help context and the current page's.
  int HelpContext() const;

  // ---- for the main window and the tests ---------------------------------------
  QTabWidget* Pages() const { return pages_; }
  void ShowPage(const QString& caption);
  // The grid showing a table ("NeigAbsch", "Wagen", ...); nullptr when none.
  DataGrid* Grid(const std::string& tableName) const;
  const std::vector<DataGrid*>& Grids() const { return grids_; }
  // The grid that has the focus (or holds it in a cell editor); nullptr when none.
  DataGrid* ActiveGrid() const;
  EditorClipboard& Clipboard() { return clipboard_; }
  // Opens the grid's popup menu state as the user's right click does, without
  // showing the menu.
  void PreparePopupMenu(DataGrid* grid);

  // Popup menu of every grid.
  QMenu* PopupMenu1 = nullptr;
  QAction* CopyZelle1 = nullptr;  // "Copy Cell" Ctrl+C
  QAction* Paste1 = nullptr;      // "Paste" Ctrl+V
  QAction* Copy1 = nullptr;       // "Copy Row" Ctrl+L
  QAction* Delete1 = nullptr;     // "Delete Row" Ctrl+Del

  // Track page.
  std::vector<QPushButton*> OhneButtons;  // in the order of kTrackVariantButtons
  // Run page.
  QLineEdit* GrundwiderstandEdit = nullptr;
  QPushButton* FuerAlleWagenBtn = nullptr;
  QPushButton* KatalogwerteBtn = nullptr;
  // Retarder page.
  QWidget* BremsWertPanel = nullptr;
  QLabel* BremsWertCaption = nullptr;
  QLabel* BremsWertAktuell = nullptr;
  QLineEdit* BremsWertEdit = nullptr;
  QPushButton* ApplyToAllRetardersBtn = nullptr;
  // Retarder-type catalogue page.
  QWidget* Type8Group = nullptr;
  QLabel* HemmschuhLabel = nullptr;
  QLabel* KraefteHeading = nullptr;
  QTabWidget* KraftTabs = nullptr;
  QWidget* LeerlaufTab = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  using Col = CursorTableModel::Column;
  data::TEditDataModule& View() { return state_.Modules().EditDataModule; }
  QWidget* AddPage(const EditorPage& page);
  DataGrid* MakeGrid(data::Cursor& cursor, std::vector<Col> columns, int rows = 0);
  DataEdit* MakeEdit(data::Cursor& cursor, const char* field, int width);
  void BuildPopupMenu();
  void BuildPages();
  void SizeForThePages();
  void ConnectPageKeys();
  void BuildSimulationsfall(QWidget* page);
  void BuildGleis(QWidget* page);
  void BuildZirivo(QWidget* page);
  void BuildVariantPage(QWidget* page, data::Cursor& variants, std::vector<Col> variantColumns,
                        data::Cursor& sections, std::vector<Col> sectionColumns, const QString& note = {});
  void BuildBremsen(QWidget* page);
  void BuildBremsKatalog(QWidget* page);
  void BuildWagenKatalog(QWidget* page);

  void OnPageChanged(int index);
  // Shows the page `step` pages on (wrapping round) with the focus in its
  // first grid.
  void TurnPage(int step);
  void OnGridExited(DataGrid* grid);
  void OnPopupMenu(DataGrid* grid, const QPoint& globalPos);
  void RunMenuCommand(QAction* action);
  void DeleteRow(DataGrid* grid);
  void RefreshBasicResistanceField();
  void RefreshRetarderPanel();
  void ApplyCataloguePanels(const CataloguePanels& panels);
  void OnCatalogueScrolled();
  void OnCatalogueClicked();
  void FormActivate();
  void FormDeactivate();
  void InstallHooks();
  void RemoveHooks();
  GridTarget TargetOf(DataGrid* grid) const;
  double Scale() const { return scale_; }

  // SimLaufDatenGeaendert: the input data changed.
  void InputDataChanged();

  shell::TMainForm& main_;
  shell::AppState& state_;
  double scale_ = 1.0;
  EditorClipboard clipboard_;
  QTabWidget* pages_ = nullptr;
  std::vector<DataGrid*> grids_;
  bool hooksInstalled_ = false;
  bool closed_ = false;
  bool popupFromMenu_ = false;
  QPointer<DataGrid> menuGrid_;  // the grid whose popup menu is open
};

// Registers the editor with the main window as the child window "Eingabe"
// (ChildWindowKind::DataEdit): its input action then opens it.
void RegisterDataEditForm(shell::TMainForm& main);

}  // namespace vel::editor
