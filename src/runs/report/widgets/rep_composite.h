// TRepComposite, the printed report of the program: the last choice of
// pages (ReportSetting), the preview child window in which the report is
// shown, printed and saved as PDF, and the printer list. One instance lives
// with the main window (Install); the results window finds it there.
//
// StartPreview copies nothing from the database itself: it takes a copy of
// the stored experiment, so the preview stays valid while the experiment is
// computed again or deleted.
#pragma once

#include <QObject>
#include <memory>

#include "runs/report/render/report_painter.h"
#include "runs/report/report_pages.h"
#include "runs/report/widgets/printer_list.h"

namespace vel::shell {
class TMainForm;
}

namespace vel::report {

class TRepPreviewForm;

class TRepComposite : public QObject {
  Q_OBJECT
 public:
  // The instance of the main window, made and registered (the preview's
  // child-window kind) on the first call.
  static TRepComposite& Install(shell::TMainForm& main);
  // The installed instance; nullptr before Install.
  static TRepComposite* Of(shell::TMainForm& main);

  // The last choice of the report selection dialog.
  TReportSetting ReportSetting;

  // The printers; nullptr restores Qt's list. The list must outlive its use.
  void SetPrinterList(const PrinterList* printers) { printers_ = printers ? printers : &qtPrinters_; }
  const PrinterList& Printers() const { return *printers_; }

  // The pages of `experiment` chosen by ReportSetting.
  std::unique_ptr<ReportLayout> ApplyReportSetting(StoredExperiment experiment) const;
  // Shows the report of `experiment` in the preview (made, or brought to the
  // front and refilled); returns it.
  TRepPreviewForm* StartPreview(StoredExperiment experiment);

  shell::TMainForm& Main() { return main_; }

 private:
  explicit TRepComposite(shell::TMainForm& main);

  shell::TMainForm& main_;
  QtReportTextMetrics metrics_;
  QtPrinterList qtPrinters_;
  const PrinterList* printers_ = &qtPrinters_;
  std::unique_ptr<ReportLayout> pending_;  // for the preview the main window makes
};

}  // namespace vel::report
