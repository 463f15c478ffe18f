/*
 * Builds the four project dialogs around the main data module's project cursor ProjektCDS and the
 * selection fields of AppState, where -1 means no current project or case. The selection dialog
 * browses a cloned cursor, so moving its grid leaves ProjektCDS alone until OK locates the chosen
 * row. Creation and rename change ProjektCDS inside Append or Edit and Post blocks that cancel on
 * an exception and rethrow. The deletion dialog binds its grid directly to ProjektCDS and, in
 * done(), moves the table back to the current project. Every OK handler and Delete runs through
 * Guarded.
 */
#include "shell/project_dialogs.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "models/cursor_column_model.h"
#include "platform/shown_text.h"
#include "shell/app_state.h"
#include "shell/exception_handler.h"
#include "shell/frm_routines.h"
#include "shell/help.h"
#include "shell/shell_state.h"

namespace vel::shell {

namespace {

// Used as the line edits' maximum length, so longer typed text is cut at 12 characters.
constexpr int kNameLength = 12;  // characters of ProjektName typed in the dialogs

// The project list: its current row is the cursor's, both ways.
QTableView* MakeProjectGrid(QWidget* parent, models::CursorColumnModel* model) {
  auto* grid = new QTableView(parent);
  ShowCursorList(grid, model);
  // Rows are six pixels taller than a line of the grid's font.
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  grid->verticalHeader()->hide();
  grid->setColumnWidth(0, ScaledLength(250, DialogScaleFactor()));
  grid->horizontalHeader()->setStretchLastSection(false);
  // The grid is kept at least 40 pixels wider than its single name column.
  grid->setMinimumWidth(grid->columnWidth(0) + 40);
  return grid;
}

// "OK" as the default button and "Cancel".
QHBoxLayout* OkCancel(QDialog* dialog, const std::function<void()>& ok) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  auto* okButton = new QPushButton(QObject::tr("OK"), dialog);
  auto* cancel = new QPushButton(QObject::tr("Cancel"), dialog);
  okButton->setDefault(true);
  okButton->setAutoDefault(true);
  cancel->setAutoDefault(false);
  okButton->setObjectName("OKBtn");
  cancel->setObjectName("CancelBtn");
  // OK runs its handler through Guarded and closes only if the handler calls accept, so a handler
  // that returns early keeps the dialog open. Cancel rejects directly.
  QObject::connect(okButton, &QPushButton::clicked, dialog, [ok] { Guarded(ok); });
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  row->addWidget(okButton);
  row->addWidget(cancel);
  return row;
}

std::int32_t CurrentProjectId(data::Cursor& projects) {
  // Yields -1, the value meaning "no project", when the cursor has no current row.
  return projects.CurrentRow() ? projects.FieldByName("ID_Projekt").AsInteger() : -1;
}

}  // namespace

// ---- selection ------------------------------------------------------------------

TProjektAuswahlForm::TProjektAuswahlForm(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setWindowTitle(tr("Projekt Auswahl"));
  SetHelpContext(this, kHelpProjektAuswahl);
  data::Cursor& projects = state_.Main().ProjektCDS;
  if (projects.Active()) {
    // A second cursor over the same rows lets the grid move without moving ProjektCDS. With an
    // inactive table, rows_ stays closed and OkClick sees it inactive.
    rows_.CloneCursor(projects);
    // Starts the grid on the project the main table stands on.
    if (data::Row* current = projects.CurrentRow()) rows_.GotoRow(current);
  }
  model_ = new models::CursorColumnModel(rows_, "ProjektName", TranslatedHeading(kProjectListHeading), this);
  grid_ = MakeProjectGrid(this, model_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_);
  layout->addLayout(OkCancel(this, [this] { OkClick(); }));
  // Keeps the natural width but makes the height at least 300 scaled pixels.
  resize(sizeHint().width(), std::max(sizeHint().height(), ScaledLength(300, DialogScaleFactor())));
}

TProjektAuswahlForm::~TProjektAuswahlForm() {
  delete model_;  // before the cursor it observes
  model_ = nullptr;
  // Closed after the model is deleted, so the model never observes a closed cursor.
  rows_.Close();
}

void TProjektAuswahlForm::OkClick() {
  // With no active rows or no current row, OK only accepts, and every selection field, including
  // the case, stays as it was.
  if (rows_.Active() && rows_.CurrentRow()) {
    const std::int32_t id = rows_.FieldByName("ID_Projekt").AsInteger();
    state_.AktualProjektID = id;
    state_.AktualProjektName = rows_.FieldByName("ProjektName").AsString();
    // A newly chosen project has no case chosen yet.
    state_.AktualSimFallID = -1;
    // Moves the main table onto the chosen project, so windows opened afterwards read it.
    state_.Main().ProjektCDS.Locate("ID_Projekt", data::Value::Int(id));
  }
  accept();
}

// ---- new project ----------------------------------------------------------------

TProjektNeuesForm::TProjektNeuesForm(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setWindowTitle(tr("Neues Projekt"));
  SetHelpContext(this, kHelpProjektNeues);
  auto* label = new QLabel(tr("Projekt Name"), this);
  name_ = new QLineEdit(this);
  name_->setMaxLength(kNameLength);
  name_->setObjectName("NameEdit");
  label->setBuddy(name_);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(name_, 1);
  layout->addLayout(row);
  layout->addStretch();
  layout->addLayout(OkCancel(this, [this] { OkClick(); }));
  ScaleClientSize(this, 240, 72, DialogScaleFactor());
  name_->setFocus();
}

void TProjektNeuesForm::OkClick() {
  const std::string name = name_->text().toStdString();
  // An empty name shows the error and returns without accept, so the dialog stays open for another
  // try.
  if (name.empty()) {
    state_.Dialogs().Show(DialogKind::Error, "", tr("Kein Name").toStdString(), kButtonOk);
    return;
  }
  data::TVelmarotDataModule& main = state_.Main();
  data::Cursor& projects = main.ProjektCDS;
  // The id is taken before the append, so the row is posted with it.
  const std::int32_t id = main.GetNextAutoIncValue();
  try {
    projects.Append();
    projects.FieldByName("ProjektName").SetString(name);
    projects.FieldByName("ID_Projekt").SetInteger(id);
    projects.Post();
  } catch (...) {
    // Cancels the half-built row so the table is not left in insert state, then rethrows for
    // Guarded to handle.
    if (projects.State() == data::DataSetState::Insert) projects.Cancel();
    throw;
  }
  // The new project is written to the file at once. Rename and delete do not save here.
  main.SaveInfoCDS();
  state_.AktualProjektID = id;
  state_.AktualProjektName = name;
  state_.AktualSimFallID = -1;
  accept();
}

// ---- rename ---------------------------------------------------------------------

TProjektRenameForm::TProjektRenameForm(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setWindowTitle(tr("Projekt Name ändern"));
  SetHelpContext(this, kHelpProjektRename);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(tr("alten Projekt Name"), this), 0, 0);
  auto* oldRow = new QHBoxLayout;
  oldRow->setSpacing(0);
  oldName_ = new QLabel(QString::fromStdString(ShownText(state_.AktualProjektName)), this);
  oldName_->setObjectName("OldNameLabel");
  QFont bold = oldName_->font();
  bold.setBold(true);
  oldName_->setFont(bold);
  oldRow->addWidget(oldName_);
  oldRow->addWidget(new QLabel(tr("  ändern auf "), this));
  oldRow->addStretch();
  grid->addLayout(oldRow, 0, 1);
  grid->addWidget(new QLabel(tr("neuer Projekt Name "), this), 1, 0);
  name_ = new QLineEdit(this);
  name_->setMaxLength(kNameLength);
  name_->setObjectName("NameEdit");
  grid->addWidget(name_, 1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addStretch();
  layout->addLayout(OkCancel(this, [this] { OkClick(); }));
  ScaleClientSize(this, 274, 100, DialogScaleFactor());
  name_->setFocus();
}

void TProjektRenameForm::OkClick() {
  const std::string name = name_->text().toStdString();
  data::Cursor& projects = state_.Main().ProjektCDS;
  // Only the current project is renamed: the table is put on it first.
  const bool current = state_.AktualProjektID != -1 && projects.Active() &&
                       projects.Locate("ID_Projekt", data::Value::Int(state_.AktualProjektID));
  if (!current) {
    state_.Dialogs().Show(DialogKind::Error, "",
                          tr("Wählen Sie, bitte, zuerst ein aktuelles Projekt").toStdString(), kButtonOk);
  } else if (name.empty()) {
    state_.Dialogs().Show(DialogKind::Error, "", tr("Bitte geben Sie eine neue Name ein").toStdString(),
                          kButtonOk);
  } else {
    try {
      projects.Edit();
      projects.FieldByName("ProjektName").SetString(name);
      projects.Post();
    } catch (...) {
      if (projects.State() == data::DataSetState::Edit) projects.Cancel();
      throw;
    }
    // The name is stored only after Post succeeds, so AppState stays unchanged if the edit throws.
    state_.AktualProjektName = name;
  }
  // Accepts in every branch, so after an error box the dialog still closes, unlike the new-project
  // dialog.
  accept();
}

// ---- deletion -------------------------------------------------------------------

TProjektDeleteForm::TProjektDeleteForm(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setWindowTitle(tr("Projekt löschen"));
  SetHelpContext(this, kHelpProjektDelete);
  // The model sits directly on ProjektCDS, so picking a grid row moves the main table itself;
  // done() later puts it back.
  model_ = new models::CursorColumnModel(state_.Main().ProjektCDS, "ProjektName",
                                         TranslatedHeading(kProjectListHeading), this);
  grid_ = MakeProjectGrid(this, model_);
  delete_ = new QPushButton(tr("Delete"), this);
  delete_->setObjectName("DeleteBtn");
  auto* close = new QPushButton(tr("Close"), this);
  close->setObjectName("CloseBtn");
  connect(delete_, &QPushButton::clicked, this, [this] { Guarded([this] { DeleteClick(); }); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // Re-evaluates the Delete button whenever the grid moves the cursor.
  connect(model_, &models::CursorColumnModel::cursorMoved, this, &TProjektDeleteForm::UpdateButtons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(delete_);
  row->addWidget(close);
  layout->addLayout(row);
  ScaleClientSize(this, 300, 320, DialogScaleFactor());
  UpdateButtons();
}

TProjektDeleteForm::~TProjektDeleteForm() {
  delete model_;
  model_ = nullptr;
}

void TProjektDeleteForm::UpdateButtons() {
  data::Cursor& projects = state_.Main().ProjektCDS;
  delete_->setEnabled(projects.Active() && !projects.IsEmpty());
}

void TProjektDeleteForm::DeleteClick() {
  data::TVelmarotDataModule& main = state_.Main();
  data::Cursor& projects = main.ProjektCDS;
  // Nothing to delete without an active table and a current row.
  if (!projects.Active() || !projects.CurrentRow()) return;
  const std::string name = projects.FieldByName("ProjektName").AsString();
  if (state_.Dialogs().Show(
          DialogKind::Confirmation, "",
          tr("Möchten Sie wirklich das Projekt %1 löschen?").arg(QString::fromStdString(name)).toStdString(),
          kButtonYes | kButtonNo) != kButtonYes)
    return;
  // The id is read before the delete, because afterwards the cursor stands on another row.
  const std::int32_t id = CurrentProjectId(projects);
  // The nested rows go first, while the project row still identifies them.
  main.DeleteNestedRecords(projects);
  projects.Delete();
  // Only deleting the current project clears the selection; deleting any other project keeps it.
  if (id == state_.AktualProjektID) {
    state_.AktualProjektID = -1;
    state_.AktualProjektName.clear();
    // The case belonged to the deleted project.
    state_.AktualSimFallID = -1;
  }
  UpdateButtons();
}

// accept, reject and closing all end in done(), so every exit moves the table back to the current
// project. Guarded lets the dialog close even if the locate throws.
void TProjektDeleteForm::done(int result) {
  Guarded([this] {
    data::Cursor& projects = state_.Main().ProjektCDS;
    if (state_.AktualProjektID != -1 && projects.Active())
      projects.Locate("ID_Projekt", data::Value::Int(state_.AktualProjektID));
  });
  QDialog::done(result);
}

}  // namespace vel::shell
