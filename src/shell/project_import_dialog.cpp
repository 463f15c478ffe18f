/*
 * Builds the modal "Import Projekt" dialog: a source file field, and a choice between a new
 * project with a name of at most 12 characters and an existing project picked from a combo filled
 * from the main module's ProjektCDS. UpdateChoice keeps only the control of the checked choice
 * enabled. ImportClick gathers the file, the choice, the name and the chosen project's ID into
 * ProjectImportChoice and runs TProjektImport with the progress box. When the outcome names a
 * project, that project becomes current in AppState with no simulation case. The dialog is
 * accepted on every path, including refusals and exceptions.
 */
#include "shell/project_import_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/paths.h"
#include "platform/shown_text.h"
#include "shell/app_state.h"
#include "shell/exception_handler.h"
#include "shell/file_dialogs.h"
#include "shell/frm_routines.h"
#include "shell/help.h"

namespace vel::shell {

namespace {

// This is also the limit given to the name field's setMaxLength, which the test checks as 12.
constexpr int kNameLength = 12;  // characters of ProjektName

}  // namespace

TProjektImportForm::TProjektImportForm(AppState& state, FileDialogs& files, QWidget* parent)
    : QDialog(parent), state_(state), files_(files), progress_(parent) {
  setWindowTitle(tr("Import Projekt"));
  setObjectName("ProjektImportForm");
  SetHelpContext(this, kHelpProjektImport);

  auto* fileLabel = new QLabel(tr("Name und Weg zu importierten Daten"), this);
  file_ = new QLineEdit(this);
  file_->setObjectName("FileEdit");
  fileLabel->setBuddy(file_);
  auto* browse = new QPushButton(tr("..."), this);
  browse->setObjectName("BrowseBtn");
  browse->setAutoDefault(false);
  browse->setFixedWidth(browse->fontMetrics().horizontalAdvance("....") + 16);
  connect(browse, &QPushButton::clicked, this, [this] { Guarded([this] { BrowseClick(); }); });

  auto* group = new QGroupBox(tr(" Einspeichern ins Projekt: "), this);
  newProject_ = new QRadioButton(tr("Neues Projekt"), group);
  newProject_->setObjectName("NewProjectChoice");
  existingProject_ = new QRadioButton(tr("Existierendes Projekt"), group);
  existingProject_->setObjectName("ExistingProjectChoice");
  name_ = new QLineEdit(group);
  name_->setObjectName("NameEdit");
  name_->setMaxLength(kNameLength);
  projects_ = new QComboBox(group);
  projects_->setObjectName("ProjectList");
  // The main module's projects in its order (by name); none chosen at first.
  data::Cursor& rows = state_.Main().ProjektCDS;
  if (rows.Active()) {
    // Both field indices are looked up once, then used for every row by index.
    const int name = rows.FindFieldIndex("ProjektName"), id = rows.FindFieldIndex("ID_Projekt");
    for (int i = 0; i < rows.RecordCount(); ++i) {
      const data::Row& row = *rows.RowAt(i);
      // Each item shows the name through ShownText and carries the project ID as item data, which
      // ImportClick reads back.
      projects_->addItem(QString::fromStdString(ShownText(rows.ValueOf(row, name).AsText())),
                         static_cast<int>(rows.ValueOf(row, id).AsInt()));
    }
  }
  // No project is chosen at first, so picking "Existing" without choosing one leads to the "Kein
  // Projekt ausgewählt!" refusal.
  projects_->setCurrentIndex(-1);
  auto* choices = new QGridLayout(group);
  choices->addWidget(newProject_, 0, 0);
  choices->addWidget(name_, 0, 1);
  choices->addWidget(existingProject_, 1, 0);
  choices->addWidget(projects_, 1, 1);
  choices->setColumnStretch(1, 1);
  // New project is checked before the signal is connected, so its toggled signal is not delivered
  // here. The explicit UpdateChoice call below sets the initial enabled states instead.
  newProject_->setChecked(true);
  // Only one signal is needed. Both radio buttons share the group as parent, so checking either
  // one toggles newProject_.
  connect(newProject_, &QRadioButton::toggled, this, [this] { UpdateChoice(); });
  UpdateChoice();

  auto* import = new QPushButton(tr("Import"), this);
  import->setObjectName("ImportBtn");
  import->setDefault(true);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName("CancelBtn");
  cancel->setAutoDefault(false);
  connect(import, &QPushButton::clicked, this, [this] { Guarded([this] { ImportClick(); }); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fileLabel);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(file_, 1);
  fileRow->addWidget(browse);
  layout->addLayout(fileRow);
  layout->addWidget(group);
  layout->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(import);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  // Client size of 322 x 186, scaled by the dialog scale factor.
  ScaleClientSize(this, 322, 186, DialogScaleFactor());
}

void TProjektImportForm::UpdateChoice() {
  name_->setEnabled(newProject_->isChecked());
  // Exactly one of the name field and the project list is enabled at any time.
  projects_->setEnabled(!newProject_->isChecked());
}

void TProjektImportForm::BrowseClick() {
  FileDialogOptions o;
  // QT_TRANSLATE_NOOP only marks the string for translation. The raw text is passed on, and the
  // test compares against it.
  o.filter = QT_TRANSLATE_NOOP("FileDialogs", "Velmarot XML Datei (*.vlr)");
  // ".vlr" exactly: on a case-sensitive file system ".VLR" names another file.
  o.defaultExtension = ".vlr";
  const std::string current = file_->text().toStdString();
  // With an empty field the open dialog starts in the folder of the current database file.
  o.startFolder = ExtractFileDir(current.empty() ? state_.AktualDBFile : current);
  // A cancelled open dialog leaves the field unchanged, as the test checks.
  if (std::optional<std::string> file = files_.OpenFile(o)) file_->setText(QString::fromStdString(*file));
}

void TProjektImportForm::ImportClick() {
  data::ProjectImportChoice choice;
  choice.fileName = file_->text().toStdString();
  choice.newProject = newProject_->isChecked();
  // The name is passed even when Existing is chosen; `newProject` tells the importer which field
  // applies.
  choice.newProjectName = name_->text().toStdString();
  // The ID is set only when Existing is chosen and an item is selected. Otherwise
  // existingProjectId keeps its default from ProjectImportChoice.
  if (!choice.newProject && projects_->currentIndex() >= 0)
    choice.existingProjectId = projects_->currentData().toInt();
  data::TProjektImport import(state_.Modules(), state_.Dialogs(), progress_);
  data::ProjectImportOutcome outcome;
  try {
    // If the import throws, the progress box is closed and the dialog accepted before the
    // exception is rethrown to Guarded.
    outcome = import.Import(choice);
  } catch (...) {
    progress_.CloseProgress();
    accept();
    throw;
  }
  // A projektId of -1 means nothing was imported, as with refusals and files that cannot be
  // opened. In that case the current project stays as it was.
  if (outcome.projektId != -1) {
    state_.AktualProjektID = outcome.projektId;
    state_.AktualProjektName = outcome.projektName;
    // The new current project has no simulation case selected yet.
    state_.AktualSimFallID = -1;
  }
  accept();
}

}  // namespace vel::shell
