/*
 * A modal dialog that writes the copied experiment as RTF or as ".exc" text, either in full or
 * over a typed range of steps. The constructor calls SetEnabled2 while What is still 0, which
 * disables the text choice and the range. The caller sets What and calls SetEnabled2 again.
 * ExportClicked turns the choices into ExportState and range_ through ExportStateFor, then runs
 * ExportRtf or ExportExcel. Each of these asks for a file and writes it through Write, and any
 * std::exception on the way becomes a single error box.
 */
#include "runs/report/widgets/export_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>

#include "platform/file_ops.h"
#include "runs/report/widgets/report_auswahl_form.h"
#include "shell/help.h"
#include "shell/main_window.h"

namespace vel::report {

namespace {
// The dialog's design size in pixels before scaling. The resize below grows it to sizeHint so that
// larger fonts are not clipped.
constexpr int kDesignWidth = 256;
constexpr int kDesignHeight = 202;
}  // namespace

TFrmExport::TFrmExport(shell::TMainForm& main, StoredExperiment experiment, QWidget* parent)
    : QDialog(parent), main_(main), experiment_(std::move(experiment)) {
  setWindowTitle(tr("Export"));
  shell::SetHelpContext(this, kHelpExport);
  // The save dialogs start in the application data folder, and the proposed file name is appended
  // to it.
  ImplicitnyAdresar = main_.State().AppDataDir;

  auto* kind = new QGroupBox(this);
  auto* kindLayout = new QVBoxLayout(kind);
  RadioRtf = new QRadioButton(tr("Export RTF"), kind);
  RadioExcel = new QRadioButton(tr("Export Excel"), kind);
  // The defaults are RTF over all steps.
  RadioRtf->setChecked(true);
  kindLayout->addWidget(RadioRtf);
  kindLayout->addWidget(RadioExcel);

  auto* steps = new QGroupBox(this);
  auto* stepsLayout = new QGridLayout(steps);
  RadioAlle = new QRadioButton(tr("Alle Schritte"), steps);
  RadioRange = new QRadioButton(tr("von <-> bis"), steps);
  RadioAlle->setChecked(true);
  EditVon = new QLineEdit(steps);
  EditBis = new QLineEdit(steps);
  stepsLayout->addWidget(RadioAlle, 0, 0, 1, 2);
  stepsLayout->addWidget(RadioRange, 1, 0, 1, 2);
  stepsLayout->addWidget(new QLabel(tr("von Zeile"), steps), 2, 0);
  stepsLayout->addWidget(EditVon, 2, 1);
  stepsLayout->addWidget(new QLabel(tr("bis Zeile"), steps), 3, 0);
  stepsLayout->addWidget(EditBis, 3, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ExportButton = new QPushButton(tr("Export"), this);
  ExportButton->setDefault(true);
  CancelButton = new QPushButton(tr("Cancel"), this);
  buttons->addWidget(ExportButton);
  buttons->addWidget(CancelButton);

  auto* v = new QVBoxLayout(this);
  auto* groups = new QHBoxLayout;
  groups->addWidget(kind);
  groups->addWidget(steps, 1);
  v->addLayout(groups, 1);
  v->addLayout(buttons);

  const double factor = shell::ScaleFactor(13, main_.State().ScreenScale);
  resize(QSize(shell::ScaledLength(kDesignWidth, factor), shell::ScaledLength(kDesignHeight, factor))
             .expandedTo(sizeHint()));

  connect(RadioRange, &QRadioButton::toggled, this, [this] { UpdateRangeEdits(); });
  connect(ExportButton, &QPushButton::clicked, this, [this] { ExportClicked(); });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  SetEnabled2();
}

// When text and range are disabled, the choices go back to RTF and all steps, so a selection left
// from another view cannot be used.
void TFrmExport::SetEnabled2() {
  const bool on = ExcelAndRangeEnabled(What);
  RadioExcel->setEnabled(on);
  RadioRange->setEnabled(on);
  if (!on) {
    RadioRtf->setChecked(true);
    RadioAlle->setChecked(true);
  }
  UpdateRangeEdits();
}

// The edits work only while the range is both enabled and checked. The toggled signal calls this
// again.
void TFrmExport::UpdateRangeEdits() {
  const bool on = RadioRange->isEnabled() && RadioRange->isChecked();
  EditVon->setEnabled(on);
  EditBis->setEnabled(on);
}

void TFrmExport::ExportClicked() {
  try {
    // A radio that is disabled but checked counts as unchecked, here and in the Excel argument.
    const bool withRange = RadioRange->isEnabled() && RadioRange->isChecked();
    ExportState = ExportStateFor(RadioExcel->isEnabled() && RadioExcel->isChecked(), withRange,
                                 EditVon->text().toStdString(), EditBis->text().toStdString(), range_);
    // The typed texts are kept only when ExportStateFor produced a range.
    if (range_) {
      SchOd = EditVon->text().toStdString();
      SchPo = EditBis->text().toStdString();
    }
    // A range that is not two whole numbers exports nothing: the dialog stays.
    if (ExportState == kExportNothing) return;
    if (ExportState == kExportRtf || ExportState == kExportRtfRange)
      ExportRtf();
    else
      ExportExcel();
    accept();
  } catch (const std::exception&) {
    main_.State().Dialogs().Show(DialogKind::Error, tr("Velmarot Export").toStdString(),
                                 tr("Export war nicht erfolgreich!").toStdString(), kButtonOk);
  }
}

void TFrmExport::Write(const std::string& file, const std::string& bytes, const std::string& done) {
  // The information box follows only when the write returns without throwing.
  WriteFileAtomically(file, bytes);
  main_.State().Dialogs().Information(done);
}

void TFrmExport::ExportRtf() {
  // The selection dialog is preset from the view and shown modally. If it is not confirmed,
  // nothing is written.
  TReportAuswahlForm selection(main_.State().ScreenScale, this);
  selection.Preset(ExportPreset(What));
  selection.SetAsExport();
  selection.exec();
  if (!selection.ExportAuswahlOK()) return;
  const TExportAuswahl auswahl = selection.StoreSettings().exportAuswahl;
  shell::FileDialogOptions o;
  o.title = tr("Export RTF").toStdString();
  o.filter = QT_TRANSLATE_NOOP("FileDialogs", "RTF files (*.rtf *.RTF)");
  o.defaultExtension = ".rtf";
  // The proposed name comes from the experiment's name; the test shows "/" turned into "_".
  o.startFolder = ImplicitnyAdresar + ProposedFileName(experiment_.SimExpName);
  o.confirmOverwrite = true;
  const std::optional<std::string> file = main_.Files().SaveFile(o);
  if (!file) return;
  Write(*file, report::ExportRtf(experiment_, auswahl, range_, CurrentFormatSettings()),
        tr("Export RTF beendet").toStdString());
}

void TFrmExport::ExportExcel() {
  // Text export exists only for What 2 and 4.
  if (!ExcelAndRangeEnabled(What)) return;
  // What 2 exports the step table (RESULT); What 4 exports the retarder table (BKINA).
  const bool steps = What == 2;
  shell::FileDialogOptions o;
  o.title = tr("Export Excel").toStdString();
  o.filter = QT_TRANSLATE_NOOP("FileDialogs", "Excel files (*.exc)");
  o.defaultExtension = ".exc";
  o.startFolder = ImplicitnyAdresar + (steps ? "RESULT" : "BKINA");
  o.confirmOverwrite = true;
  const std::optional<std::string> file = main_.Files().SaveFile(o);
  if (!file) return;
  Write(*file,
        report::ExportExcel(experiment_, steps ? ExcTable::Result : ExcTable::BKINA, range_,
                            CurrentFormatSettings()),
        (steps ? tr("Export RESULT beendet") : tr("Export BKINA beendet")).toStdString());
}

}  // namespace vel::report
