// TReportAuswahlForm, the report selection dialog ("Report Auswahl"): which
// pages the printed report shows, or, as "Export RTF Auswahl", which
// sections the RTF export writes. It stays on top of the main window; as
// the report's dialog it is shown without waiting and frees itself when
// closed, as the export's it is shown modally by its owner. The rules of
// its choices are those of report_setting.h.
#pragma once

#include <QDialog>
#include <array>

#include "runs/report/report_setting.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace vel::report {

inline constexpr int kHelpReportAuswahl = 8008;

class TReportAuswahlForm : public QDialog {
  Q_OBJECT
 public:
  // screenScale: the screen's pixels per inch / 96 (the design size is
  // scaled by it, rounded to thirteenths).
  explicit TReportAuswahlForm(double screenScale, QWidget* parent = nullptr);

  // The dialog of the printed report: "Resultate zusammen" hidden, the boxes
  // below it moved up into its place.
  void SetAsReport();
  // The dialog of the RTF export, "Resultate zusammen" shown.
  void SetAsExport();
  // Enables the two input-data choices (and the nine boxes when "Nur
  // gewählte" is chosen).
  void SetEingabe(bool on);
  void SetEnableEingabeCheckBoxes(bool on);
  // Sets the boxes and choices (the input-data controls enabled to match).
  void Preset(const ReportChoices& choices);
  ReportChoices Choices() const;
  StoredSettings StoreSettings() const { return report::StoreSettings(Choices()); }
  bool ExportAuswahlOK() const { return ok_; }
  bool IsReport() const { return report_; }

  QCheckBox* CheckBoxGesamt = nullptr;     // "Gesamte Ausgabe"
  QCheckBox* CheckBoxResultate = nullptr;  // "Resultate Ereignisse"
  QCheckBox* CheckBoxDetail = nullptr;     // "Resultate-Detail"
  QCheckBox* CheckBoxBKINA = nullptr;      // "Resultate BKINA"
  QCheckBox* CheckBoxZusammen = nullptr;   // "Resultate zusammen"
  QCheckBox* CheckBoxEingabe = nullptr;    // "Eingabe Daten"
  QRadioButton* RadioAlle = nullptr;       // "Alle Eingabe Daten"
  QRadioButton* RadioGewaehlt = nullptr;   // "Nur gewählte"
  std::array<QCheckBox*, kInputSections> SectionBoxes{};
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 signals:
  // OK in the report dialog: the choice is stored and the preview is wanted.
  void reportChosen(const vel::report::StoredSettings& settings);

 private:
  void UpdateEnabling();

  QGroupBox* eingabeGroup_ = nullptr;
  bool report_ = false;
  bool ok_ = false;
};

}  // namespace vel::report

Q_DECLARE_METATYPE(vel::report::StoredSettings)
