/*
 * Builds the modal "Projekt Export" dialog over the data-load module's read view. The constructor
 * clones the main project data into that view with CloneFromMainCDS and shows its ProjektCDS in
 * the grid through a CursorColumnModel. The destructor deletes the model and then closes the view.
 * BrowseClick fills the file field from a save dialog. ExportClick takes the field text, the read
 * cursor's current project and the four option boxes, then hands them to TProjektExport with the
 * progress box. The dialog is accepted on every path, including when there is nothing to export
 * and when the exporter throws.
 */
#include "shell/project_export_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "models/cursor_column_model.h"
#include "platform/paths.h"
#include "shell/app_state.h"
#include "shell/exception_handler.h"
#include "shell/file_dialogs.h"
#include "shell/frm_routines.h"
#include "shell/help.h"

namespace vel::shell {

TProjektExportForm::TProjektExportForm(AppState& state, FileDialogs& files, QWidget* parent)
    : QDialog(parent), state_(state), files_(files), progress_(parent) {
  setWindowTitle(tr("Projekt Export"));
  setObjectName("ProjektExportForm");
  SetHelpContext(this, kHelpProjektExport);
  data::TDataLoadDM& read = state_.Modules().DataLoadDM;
  read.CloneFromMainCDS();

  auto* target = new QGroupBox(tr("Export in"), this);
  // The default target is AppDataDir plus "Export.vlr". BrowseClick's ExtractFileDir on this text
  // gives AppDataDir without its last character, which the test checks with chopped(1).
  file_ = new QLineEdit(QString::fromStdString(state_.AppDataDir + "Export.vlr"), target);
  file_->setObjectName("FileEdit");
  auto* browse = new QPushButton(tr("---"), target);
  browse->setObjectName("BrowseBtn");
  browse->setAutoDefault(false);
  // Wide enough for "----" plus 16 pixels of margin.
  browse->setFixedWidth(browse->fontMetrics().horizontalAdvance("----") + 16);
  // Like Export, the click runs through Guarded, so an exception from BrowseClick does not leave
  // the lambda unhandled.
  connect(browse, &QPushButton::clicked, this, [this] { Guarded([this] { BrowseClick(); }); });
  auto* targetRow = new QHBoxLayout(target);
  targetRow->addWidget(file_, 1);
  targetRow->addWidget(browse);

  auto* project = new QGroupBox(tr("Export Projekt"), this);
  model_ = new models::CursorColumnModel(read.ProjektCDS, "ProjektName",
                                         TranslatedHeading(kProjectListHeading), this);
  grid_ = new QTableView(project);
  grid_->setObjectName("ProjectGrid");
  ShowCursorList(grid_, model_);
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setStretchLastSection(true);
  auto* note = new QLabel(tr("Optionen ( nur benutzte oder: )"), project);
  alleAblaeufe_ = new QCheckBox(tr("Alle Abläufe "), project);
  alleBremsen_ = new QCheckBox(tr("Alle Bremsen aus Katalog "), project);
  alleWagen_ = new QCheckBox(tr("Alle Wagen aus Katalog "), project);
  ohneResultaten_ = new QCheckBox(tr("Ohne Resultaten"), project);
  auto* options = new QVBoxLayout;
  options->addWidget(note);
  for (QCheckBox* box : {alleAblaeufe_, alleBremsen_, alleWagen_, ohneResultaten_}) options->addWidget(box);
  options->addStretch();
  auto* projectRow = new QHBoxLayout(project);
  projectRow->addWidget(grid_, 1);
  projectRow->addLayout(options);

  auto* exportButton = new QPushButton(tr("Export"), this);
  exportButton->setObjectName("ExportBtn");
  exportButton->setDefault(true);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName("CancelBtn");
  cancel->setAutoDefault(false);
  connect(exportButton, &QPushButton::clicked, this, [this] { Guarded([this] { ExportClick(); }); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(target);
  layout->addWidget(project, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(exportButton);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  // Client size of 338 x 257, scaled by the dialog scale factor.
  ScaleClientSize(this, 338, 257, DialogScaleFactor());
}

TProjektExportForm::~TProjektExportForm() {
  delete model_;  // before the cursor it observes closes
  model_ = nullptr;
  // This pairs with CloneFromMainCDS in the constructor, so the view stays open exactly as long as
  // the dialog lives. The test checks IsOpen before and after the dialog is destroyed.
  state_.Modules().DataLoadDM.CloseView();
}

void TProjektExportForm::BrowseClick() {
  FileDialogOptions o;
  o.filter = kDatabaseFilter;
  o.defaultExtension = ".vlr";
  // The save dialog starts in the folder of whatever the field holds now, which is AppDataDir for
  // the default text.
  o.startFolder = ExtractFileDir(file_->text().toStdString());
  o.confirmOverwrite = true;
  // A cancelled save dialog returns no value and leaves the field unchanged.
  if (std::optional<std::string> file = files_.SaveFile(o)) file_->setText(QString::fromStdString(*file));
}

void TProjektExportForm::ExportClick() {
  // This is stored before any check, so ExportFile reports the field text even when the export is
  // refused.
  exportFile_ = file_->text().toStdString();
  data::Cursor& projects = state_.Modules().DataLoadDM.ProjektCDS;
  // With no active cursor or no current row there is nothing to export. The user gets an error box
  // and the dialog is accepted without creating an exporter.
  if (!projects.Active() || !projects.CurrentRow()) {
    state_.Dialogs().Error(tr("Nichts zu exportieren!").toStdString());
    accept();
    return;
  }
  data::ProjectExportOptions options;
  options.alleAblaeufe = alleAblaeufe_->isChecked();
  options.alleBremsen = alleBremsen_->isChecked();
  options.alleWagen = alleWagen_->isChecked();
  options.ohneResultaten = ohneResultaten_->isChecked();
  // The grid's current index moves this cursor. The test selects row 2 and the written file holds
  // Gamma, not the main window's current Alpha.
  const std::int32_t id = projects.FieldByName("ID_Projekt").AsInteger();
  data::TProjektExport exporter(state_.Modules(), state_.Dialogs(), progress_);
  // If the export throws, the progress box is closed and the dialog accepted before the exception
  // is rethrown to Guarded, so no progress window is left open.
  try {
    exporter.ExportProjekt(exportFile_, id, options);
  } catch (...) {
    progress_.CloseProgress();
    accept();
    throw;
  }
  // On success the exporter reports the outcome itself; the test sees "Export beendet." as the
  // last dialog text.
  accept();
}

}  // namespace vel::shell
