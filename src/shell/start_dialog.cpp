/*
 * The start dialog lets the user pick a database, a project and a simulation case, then either
 * start the run window (Ja) or simply close (Nein). The constructor builds the widgets and may
 * show the lists early by probing the stored database file. It then opens the stored database or
 * asks for one, and refills the lists from the opened tables. The chosen IDs go straight into
 * AppState's Ini and Aktual fields. The host's UpdateForm runs after the opening and after either
 * answer, and closed_ lets only the first answer count.
 */
#include "shell/start_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/project_list_probe.h"
#include "platform/paths.h"
#include "platform/shown_text.h"
#include "shell/about_box.h"
#include "shell/app_state.h"
#include "shell/exception_handler.h"
#include "shell/file_dialogs.h"
#include "shell/frm_routines.h"
#include "shell/help.h"
#include "shell/shell_state.h"

namespace vel::shell {

TSplashForm::TSplashForm(AppState& state, StartDialogHost& host, FileDialogs& files,
                         const AppVersionInfo& info)
    : QDialog(host.HostWindow()), state_(state), host_(host), files_(files) {
  // The window is frameless, so paintEvent draws the border itself.
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  SetHelpContext(this, kHelpStartDialog);

  panel_ = new VersionPanel(info, this);
  auto* group = new QGroupBox(this);
  auto* grid = new QGridLayout(group);
  projects_ = new QComboBox(group);
  projects_->setObjectName("ProjektLookup");
  cases_ = new QComboBox(group);
  cases_->setObjectName("SimFallLookup");
  projects_->setMinimumContentsLength(24);
  cases_->setMinimumContentsLength(24);
  grid->addWidget(new QLabel(tr("Projekt: "), group), 0, 0);
  grid->addWidget(projects_, 0, 1);
  grid->addWidget(new QLabel(tr("Simulationsfall: "), group), 1, 0);
  grid->addWidget(cases_, 1, 1);
  auto* question = new QLabel(tr("Simulation laufen lassen?"), group);
  QFont bold = question->font();
  bold.setBold(true);
  question->setFont(bold);
  ja_ = new QPushButton(tr("Ja"), group);
  ja_->setObjectName("JaBtn");
  nein_ = new QPushButton(tr("Nein"), group);
  nein_->setObjectName("NeinBtn");
  ja_->setDefault(true);
  auto* answer = new QHBoxLayout;
  answer->addWidget(question);
  answer->addStretch();
  answer->addWidget(ja_);
  answer->addWidget(nein_);
  grid->addLayout(answer, 2, 0, 1, 2);
  grid->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel_);
  layout->addStretch();
  layout->addWidget(group);

  // Every handler runs inside Guarded, as does reject().
  connect(projects_, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { Guarded([&] { ProjectChosen(i); }); });
  connect(cases_, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { Guarded([&] { CaseChosen(i); }); });
  connect(ja_, &QPushButton::clicked, this, [this] { Guarded([this] { JaClick(); }); });
  connect(nein_, &QPushButton::clicked, this, [this] { Guarded([this] { NeinClick(); }); });

  // An empty or old template version means the current one.
  ScaleClientSize(this, 507, 373, DialogScaleFactor());
  CentreOn(this, host.HostWindow());
  // An empty or "15" file version becomes "17" before any database is opened.
  if (state_.FileVersion().empty() || state_.FileVersion() == "15") state_.SetFileVersion("17");
  // Ja stays off while the database is being opened; only Preselect's UpdateJa can enable it.
  ja_->setEnabled(false);
  ShowListsBeforeLoading();
  OpenStartDatabase();
  // Hides the dialog that was shown early when no database ended up open, for example after a
  // cancelled file dialog.
  if (!state_.DatabaseOpen() && isVisible()) hide();
  host_.UpdateForm(true);
  // Disabled again after UpdateForm(true), so it stays off when no database is open.
  ja_->setEnabled(false);
  // Preselect reads the opened tables and replaces any probed rows.
  if (state_.DatabaseOpen()) Preselect();
}

void TSplashForm::ShowListsBeforeLoading() {
  const std::string& file = state_.IniDBFile;
  // Nothing is shown early without a stored file that exists; Access files are not probed, and a
  // failed probe shows nothing either.
  if (file.empty() || !FileExists(file)) return;
  const std::string ext = ExtractFileExt(file);
  if (ext == ".accdb" || ext == ".mdb") return;
  std::optional<std::vector<data::ProbedProject>> probed = data::ProbeProjectList(file);
  if (!probed) return;
  projectRows_.clear();
  for (data::ProbedProject& p : *probed) {
    StartProject row{p.id, std::move(p.name), {}};
    for (data::ProbedCase& c : p.cases) row.cases.push_back({c.id, std::move(c.name)});
    projectRows_.push_back(std::move(row));
  }
  StartSelectionInput in;
  in.iniProjektID = state_.IniProjektID;
  in.iniSimFallID = state_.IniSimFallID;
  in.projects = projectRows_;
  // After the open the project table stands on its first project.
  in.standingProject = projectRows_.empty() ? -1 : 0;
  // The preselection here comes from the stored Ini IDs and the probed rows, before the database
  // opens.
  preselection_ = PreselectStart(in);
  FillLists();
  // Modal from the start: exec() does not make an already visible window modal.
  setWindowModality(Qt::ApplicationModal);
  show();
  // Lets the dialog paint before the database is opened, while user input stays queued.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TSplashForm::OpenStartDatabase() {
  // A stored database file is opened directly without asking; otherwise the file dialog starts in
  // the Database folder under AppDataDir.
  if (!state_.IniDBFile.empty()) {
    state_.OpenDatabase(state_.IniDBFile, true);
    return;
  }
  FileDialogOptions o;
  o.title = tr("Auswahl der Velmarot Datenbank").toStdString();
  o.filter = kDatabaseFilter;
  o.defaultExtension = ".vlr";
  o.startFolder = state_.AppDataDir + "Database/";
  if (std::optional<std::string> file = files_.OpenFile(o)) {
    // The previous selection is reset only when a file is picked by hand.
    state_.ResetSelection();
    state_.OpenDatabase(*file, true);
  }
}

void TSplashForm::Preselect() {
  data::Cursor& projects = state_.Main().ProjektCDS;
  data::Cursor& cases = state_.Main().SimulationsFallCDS;
  // Cleared first; both are set from the preselection below.
  state_.AktualProjektID = -1;
  state_.AktualSimFallID = -1;
  StartSelectionInput in;
  in.iniProjektID = state_.IniProjektID;
  in.iniSimFallID = state_.IniSimFallID;
  in.standingProject = -1;
  projectRows_.clear();
  data::Row* standing = projects.CurrentRow();
  for (int i = 0; i < projects.RecordCount(); ++i) {
    data::Row* row = projects.RowAt(i);
    // Remembers where the cursor stood so it can be put back after the scan.
    if (row == standing) in.standingProject = i;
    // Moving to each project makes the case cursor show that project's cases, which the inner loop
    // copies.
    projects.GotoRow(row);
    StartProject p;
    p.id = projects.FieldByName("ID_Projekt").AsInteger();
    p.name = projects.FieldByName("ProjektName").AsString();
    const int idField = cases.FindFieldIndex("ID_Simulationsfall");
    const int nameField = cases.FindFieldIndex("Name");
    for (int c = 0; c < cases.RecordCount(); ++c) {
      data::Row* caseRow = cases.RowAt(c);
      p.cases.push_back({static_cast<std::int32_t>(cases.ValueOf(*caseRow, idField).AsInt()),
                         cases.ValueOf(*caseRow, nameField).AsText()});
    }
    projectRows_.push_back(std::move(p));
  }
  // Restores the row that stood before the scan; with no current row the cursor stays on the last
  // project visited.
  if (standing) projects.GotoRow(standing);

  in.projects = projectRows_;
  preselection_ = PreselectStart(in);
  // PreselectStart may adjust the stored IDs, so they are written back along with the current
  // selection.
  state_.IniProjektID = preselection_.iniProjektID;
  state_.IniSimFallID = preselection_.iniSimFallID;
  state_.AktualProjektID = preselection_.projektID;
  state_.AktualProjektName = preselection_.projektName;
  state_.AktualSimFallID = preselection_.simFallID;

  // Moves the project table to the preselected project so that it matches the list.
  if (preselection_.projectIndex >= 0)
    projects.Locate("ID_Projekt", data::Value::Int(preselection_.projektID));
  FillLists();
  UpdateJa();
}

void TSplashForm::FillLists() {
  projects_->clear();
  for (const StartProject& p : projectRows_)
    projects_->addItem(QString::fromStdString(ShownText(p.name)), p.id);
  // An index of -1 leaves the combo box without a selection; cases are filled only for a chosen
  // project.
  projects_->setCurrentIndex(preselection_.projectIndex);
  cases_->clear();
  if (preselection_.projectIndex >= 0) {
    FillCases(preselection_.projectIndex);
    cases_->setCurrentIndex(preselection_.caseIndex);
  }
}

void TSplashForm::FillCases(int projectIndex) {
  cases_->clear();
  // An out-of-range index leaves the case list empty.
  if (projectIndex < 0 || projectIndex >= static_cast<int>(projectRows_.size())) return;
  for (const StartCase& c : projectRows_[static_cast<std::size_t>(projectIndex)].cases)
    cases_->addItem(QString::fromStdString(ShownText(c.name)), c.id);
}

// Ja needs a real project (positive ID) and a run window the host can open.
void TSplashForm::UpdateJa() { ja_->setEnabled(state_.AktualProjektID > 0 && host_.CanOpenSimLauf()); }

void TSplashForm::ProjectChosen(int index) {
  if (index >= 0 && index < static_cast<int>(projectRows_.size())) {
    const StartProject& p = projectRows_[static_cast<std::size_t>(index)];
    state_.AktualProjektID = p.id;
    state_.AktualProjektName = p.name;
    state_.Main().ProjektCDS.Locate("ID_Projekt", data::Value::Int(p.id));
    FillCases(index);
    // Choosing a project also selects its first case, shown as index 0, or -1 when the project has
    // no cases.
    state_.AktualSimFallID = FirstCaseOf(p);
    cases_->setCurrentIndex(p.cases.empty() ? -1 : 0);
  } else {
    // An out-of-range choice clears the project but leaves the case ID as it was.
    state_.AktualProjektID = -1;
  }
  UpdateJa();
}

void TSplashForm::CaseChosen(int index) {
  // Stores the case ID held in the item's data, or -1 for an invalid index.
  state_.AktualSimFallID = index >= 0 && index < cases_->count() ? cases_->itemData(index).toInt() : -1;
}

void TSplashForm::JaClick() {
  // closed_ makes any second answer a no-op, such as a reject arriving after accept.
  if (closed_) return;
  closed_ = true;
  hide();
  QDialog::accept();
  host_.UpdateForm(true);
  // The run window opens only after the main window has been updated, and only for a positive
  // project ID.
  if (state_.AktualProjektID > 0) host_.OpenSimLaufForm();
}

void TSplashForm::NeinClick() {
  if (closed_) return;
  closed_ = true;
  QDialog::reject();
  host_.UpdateForm(true);
}

// Escape and closing the window arrive here, so they act like Nein.
void TSplashForm::reject() {
  Guarded([this] { NeinClick(); });
}

void TSplashForm::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter p(this);
  p.setPen(QColor(128, 128, 128));
  // Shrunk by one pixel so the right and bottom edges of the grey frame fall inside the widget.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace vel::shell
