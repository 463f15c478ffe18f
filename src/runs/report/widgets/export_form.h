// TFrmExport, the export dialog ("Export"): writes the stored experiment
// shown in the results window as RTF (the sections chosen in the selection
// dialog) or, for the step table and the retarder table, as ".exc" text,
// optionally only the steps of a typed range. The files are written whole
// or not at all. The results window creates it with a copy of the
// experiment and the view shown (What), and shows it modally.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "runs/report/result_export.h"
#include "runs/report/stored_experiment.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vel::shell {
class TMainForm;
}

namespace vel::report {

inline constexpr int kHelpExport = 8009;

class TFrmExport : public QDialog {
  Q_OBJECT
 public:
  TFrmExport(shell::TMainForm& main, StoredExperiment experiment, QWidget* parent = nullptr);

  // The view of the results window: 1 overall protocol, 2 step table, 3 step
  // table with air values, 4 retarder table, 5 to 13 the input sections, 14
  // events.
  int What = 0;
  // 0 nothing to do, 1 RTF, 2 RTF with a step range, 3 text, 4 text with a
  // step range (result_export.h).
  int ExportState = kExportNothing;
  std::string SchOd, SchPo;       // the typed range
  std::string ImplicitnyAdresar;  // start folder of the save dialogs

  // "Export Excel" and "von <-> bis" only for What 2 and 4.
  void SetEnabled2();
  void ExportClicked();
  void ExportRtf();
  void ExportExcel();

  QRadioButton* RadioRtf = nullptr;    // "Export RTF"
  QRadioButton* RadioExcel = nullptr;  // "Export Excel"
  QRadioButton* RadioAlle = nullptr;   // "Alle Schritte"
  QRadioButton* RadioRange = nullptr;  // "von <-> bis"
  QLineEdit* EditVon = nullptr;
  QLineEdit* EditBis = nullptr;
  QPushButton* ExportButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  void UpdateRangeEdits();
  void Write(const std::string& file, const std::string& bytes, const std::string& done);

  shell::TMainForm& main_;
  StoredExperiment experiment_;
  std::optional<StepRange> range_;
};

}  // namespace vel::report
