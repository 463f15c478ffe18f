// TRepComposite, the printed report of the program: the last choice of
// pages (ReportSetting), the paper of the page set-up and the last export's
// kind and folder (both kept until the program ends), the preview child
// window in which the report is shown, printed and exported, the printer
// list and the page set-up dialog. One instance lives
// with the main window (Install); the results window finds it there.
//
// StartPreview copies nothing from the database itself: it takes a copy of
// the stored experiment, so the preview stays valid while the experiment is
// computed again or deleted.
#pragma once

#include <QObject>
#include <memory>
#include <optional>
#include <string>

#include "runs/report/render/report_painter.h"
#include "runs/report/report_pages.h"
#include "runs/report/report_filters.h"
#include "runs/report/widgets/printer_list.h"
#include "runs/report/widgets/report_page_setup.h"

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
  // The paper of the page set-up: A4 portrait with 10 mm margins at start.
  ReportPaper Paper;
  // The kind and folder (ending with a separator) of the last export.
  struct LastExport {
    ReportFileKind kind = ReportFileKind::Pdf;
    std::string folder;
  };
  std::optional<LastExport> LastExportOf;

  // The page set-up dialog; nullptr restores Qt's. It must outlive its use.
  void SetPageSetup(ReportPageSetup* setup) { pageSetup_ = setup ? setup : &qtPageSetup_; }
  ReportPageSetup& PageSetup() { return *pageSetup_; }
  const ReportTextMetrics& Metrics() const { return metrics_; }

  // The printers; nullptr restores Qt's list. The list must outlive its use.
  void SetPrinterList(const PrinterList* printers) { printers_ = printers ? printers : &qtPrinters_; }
  const PrinterList& Printers() const { return *printers_; }

  // The pages of `experiment` chosen by ReportSetting, on Paper.
  std::unique_ptr<ReportLayout> ApplyReportSetting(StoredExperiment experiment) const;
  // The same report laid out again on Paper.
  std::unique_ptr<ReportLayout> LayOutAgain(const ReportLayout& report) const;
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
  QtReportPageSetup qtPageSetup_;
  ReportPageSetup* pageSetup_ = &qtPageSetup_;
  std::unique_ptr<ReportLayout> pending_;  // for the preview the main window makes
};

}  // namespace vel::report
