// TRepPreviewForm, the report preview: a child window of the main frame, not
// modal, that shows the pages of one report and prints them (through the
// printer chosen in the print dialog; without a printer it says so) or
// saves them as a PDF file (without a printer too). It owns its report.
#pragma once

#include <QPrinter>
#include <memory>

#include "runs/report/report_pages.h"
#include "shell/child_window.h"

class QAction;
class QLabel;
class QPrintPreviewWidget;

namespace vel::shell {
class TMainForm;
}

namespace vel::report {

class TRepComposite;

class TRepPreviewForm : public shell::TChildAncestorForm {
  Q_OBJECT
 public:
  TRepPreviewForm(shell::TMainForm& main, TRepComposite& composite, std::unique_ptr<ReportLayout> layout,
                  QWidget* parent = nullptr);
  ~TRepPreviewForm() override;

  // Shows another report.
  void SetReport(std::unique_ptr<ReportLayout> layout);
  const ReportLayout& Report() const { return *layout_; }

  // The commands of the tool bar.
  void Print();
  void ExportPdf();
  void ShowPage(int page);  // 1-based, kept within the pages
  int CurrentPage() const;

  QPrintPreviewWidget* Preview() const { return preview_; }
  QAction* PrintAct = nullptr;
  QAction* PdfAct = nullptr;

 private:
  void UpdateCaption();

  shell::TMainForm& main_;
  TRepComposite& composite_;
  std::unique_ptr<ReportLayout> layout_;
  QPrinter printer_;  // the paper of the preview
  QPrintPreviewWidget* preview_ = nullptr;
  QLabel* pageLabel_ = nullptr;
};

// The text of the box when no printer is installed.
inline constexpr const char* kNoPrinterMessage =
    "Kein Drucker installiert,\n\rdas Report kann nicht gedruckt werden.";

}  // namespace vel::report
