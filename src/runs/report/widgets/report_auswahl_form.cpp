/*
 * Builds the report selection dialog in code. The left column has the result checkboxes and the
 * input-data checkbox with its two radio choices. The right column has one checkbox per input
 * section, with OK and Cancel below. Toggling the input-data box or the radio choice reruns
 * UpdateEnabling, which asks EnabledInputControls which choices and section boxes to enable.
 * Preset writes a ReportChoices into the controls and Choices reads them back; OK stores the
 * choice, signals it only in the report mode set by SetAsReport, and accepts.
 */
#include "runs/report/widgets/report_auswahl_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shell/help.h"
#include "shell/shell_state.h"

namespace vel::report {

namespace {
// The size in pixels at design scale; the constructor scales it and never lets it fall below the
// layout's size hint.
constexpr int kDesignWidth = 306;
constexpr int kDesignHeight = 298;
}  // namespace

TReportAuswahlForm::TReportAuswahlForm(double screenScale, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  setWindowTitle(tr("Report Auswahl"));
  shell::SetHelpContext(this, kHelpReportAuswahl);

  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  // Adds each checkbox to the left column in call order, which is the order shown.
  auto box = [this, left](const char* text) {
    auto* b = new QCheckBox(tr(text), this);
    left->addWidget(b);
    return b;
  };
  // QT_TR_NOOP only marks the text for the translation tools; tr inside the lambda translates it
  // at run time.
  CheckBoxGesamt = box(QT_TR_NOOP("Gesamte Ausgabe"));
  CheckBoxZusammen = box(QT_TR_NOOP("Resultate zusammen"));
  CheckBoxResultate = box(QT_TR_NOOP("Resultate Ereignisse"));
  CheckBoxDetail = box(QT_TR_NOOP("Resultate-Detail"));
  CheckBoxBKINA = box(QT_TR_NOOP("Resultate BKINA"));
  left->addSpacing(8);
  CheckBoxEingabe = box(QT_TR_NOOP("Eingabe Daten"));
  eingabeGroup_ = new QGroupBox(this);
  auto* choices = new QVBoxLayout(eingabeGroup_);
  RadioAlle = new QRadioButton(tr("Alle Eingabe Daten"), eingabeGroup_);
  RadioGewaehlt = new QRadioButton(tr("Nur gewählte"), eingabeGroup_);
  // Both radios share the group box, so exactly one stays checked; all input data is the default.
  RadioAlle->setChecked(true);
  choices->addWidget(RadioAlle);
  choices->addWidget(RadioGewaehlt);
  left->addWidget(eingabeGroup_);
  left->addStretch(1);
  columns->addLayout(left);

  auto* right = new QVBoxLayout;
  // Labels come from kInputSectionBoxes in index order, so SectionBoxes[i] matches sections[i] in
  // Preset and Choices.
  for (int i = 0; i < kInputSections; ++i) {
    auto* b = new QCheckBox(tr(kInputSectionBoxes[static_cast<std::size_t>(i)]), this);
    SectionBoxes[static_cast<std::size_t>(i)] = b;
    right->addWidget(b);
  }
  right->addStretch(1);
  columns->addLayout(right);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  OkButton = new QPushButton(tr("OK"), this);
  OkButton->setDefault(true);
  CancelButton = new QPushButton(tr("Cancel"), this);
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);

  auto* v = new QVBoxLayout(this);
  v->addLayout(columns, 1);
  v->addLayout(buttons);

  const double factor = shell::ScaleFactor(13, screenScale);
  // expandedTo keeps the dialog from shrinking below what its layout needs.
  resize(QSize(shell::ScaledLength(kDesignWidth, factor), shell::ScaledLength(kDesignHeight, factor))
             .expandedTo(sizeHint()));

  connect(CheckBoxEingabe, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
  connect(RadioAlle, &QRadioButton::toggled, this, [this] { UpdateEnabling(); });
  connect(OkButton, &QPushButton::clicked, this, [this] {
    // Taken while the controls still show the user's choice, before accept closes the dialog.
    const StoredSettings settings = StoreSettings();
    ok_ = true;
    // Only the report dialog signals; the export dialog just records ok_ for ExportAuswahlOK.
    if (report_) emit reportChosen(settings);
    accept();
  });
  connect(CancelButton, &QPushButton::clicked, this, [this] {
    ok_ = false;
    reject();
  });
  // On creation the input-data choices and the nine boxes are disabled.
  SetEingabe(false);
  SetEnableEingabeCheckBoxes(false);
}

void TReportAuswahlForm::SetAsReport() {
  report_ = true;
  // Shown without waiting for it: it frees itself when closed.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("Report Auswahl"));
  CheckBoxZusammen->hide();  // the layout moves the boxes below it up
}

void TReportAuswahlForm::SetAsExport() {
  report_ = false;
  setWindowTitle(tr("Export RTF Auswahl"));
  CheckBoxZusammen->show();
}

// Disabling the group box as well greys its frame along with the two radios.
void TReportAuswahlForm::SetEingabe(bool on) {
  RadioAlle->setEnabled(on);
  RadioGewaehlt->setEnabled(on);
  eingabeGroup_->setEnabled(on);
}

void TReportAuswahlForm::SetEnableEingabeCheckBoxes(bool on) {
  for (QCheckBox* b : SectionBoxes) b->setEnabled(on);
}

// Both kinds of control are set every time from the two current states, so the order of toggles
// does not matter.
void TReportAuswahlForm::UpdateEnabling() {
  const InputControlsEnabled e = EnabledInputControls(CheckBoxEingabe->isChecked(), RadioAlle->isChecked());
  SetEingabe(e.choices);
  SetEnableEingabeCheckBoxes(e.sections);
}

void TReportAuswahlForm::Preset(const ReportChoices& c) {
  CheckBoxGesamt->setChecked(c.gesamteAusgabe);
  CheckBoxResultate->setChecked(c.resultateEreignisse);
  CheckBoxDetail->setChecked(c.resultateDetail);
  CheckBoxBKINA->setChecked(c.resultateBKINA);
  CheckBoxZusammen->setChecked(c.resultateZusammen);
  (c.alleEingabeDaten ? RadioAlle : RadioGewaehlt)->setChecked(true);
  for (int i = 0; i < kInputSections; ++i)
    SectionBoxes[static_cast<std::size_t>(i)]->setChecked(c.sections[static_cast<std::size_t>(i)]);
  // The input-data box is set last and UpdateEnabling is then called directly: toggled fires only
  // on a change, so an unchanged state would leave the enabling stale.
  CheckBoxEingabe->setChecked(c.eingabeDaten);
  UpdateEnabling();
}

ReportChoices TReportAuswahlForm::Choices() const {
  ReportChoices c;
  c.gesamteAusgabe = CheckBoxGesamt->isChecked();
  c.resultateEreignisse = CheckBoxResultate->isChecked();
  c.resultateDetail = CheckBoxDetail->isChecked();
  c.resultateBKINA = CheckBoxBKINA->isChecked();
  // In the report dialog the hidden combined-results box always counts as off, whatever its check
  // state.
  c.resultateZusammen = report_ ? false : CheckBoxZusammen->isChecked();
  c.eingabeDaten = CheckBoxEingabe->isChecked();
  c.alleEingabeDaten = RadioAlle->isChecked();
  for (int i = 0; i < kInputSections; ++i)
    c.sections[static_cast<std::size_t>(i)] = SectionBoxes[static_cast<std::size_t>(i)]->isChecked();
  return c;
}

}  // namespace vel::report
