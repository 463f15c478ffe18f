// TRepPreviewForm, the report preview: a child window of the main frame, not
// modal, that shows the pages of one report with
//  - print (through the printer chosen in the print dialog; without a
//    printer it says so), export (PDF, RTF as the page looks, or
//    semicolon-separated text: the save dialog's extension decides; no
//    overwrite question, nothing opened afterwards) and quick export (the
//    last kind and folder again, named after the experiment);
//  - zoom in and out, the tools (zoom presets, two-page view), page set-up;
//  - find (Ctrl+F; F3 and Shift+F3 go to the next and previous hit) over the
//    texts as drawn, the hit marked on its page;
//  - the outline of the report beside the pages (it can be hidden) and the
//    navigator (first, previous, page number, next, last; PgUp, PgDn, Home,
//    End).
// It owns its report; the rules (find, outline, filters) are headless.
#pragma once

#include <memory>

#include "platform/translation.h"
#include "runs/report/report_filters.h"
#include "runs/report/report_find.h"
#include "runs/report/report_pages.h"
#include "shell/child_window.h"

class QAction;
class QLabel;
class QLineEdit;
class QSplitter;
class QTreeWidget;

namespace vel::shell {
class TMainForm;
}

namespace vel::report {

class TRepComposite;
class ReportPageView;
class ReportStatusLabel;

class TRepPreviewForm : public shell::TChildAncestorForm {
  Q_OBJECT
 public:
  TRepPreviewForm(shell::TMainForm& main, TRepComposite& composite, std::unique_ptr<ReportLayout> layout,
                  QWidget* parent = nullptr);
  ~TRepPreviewForm() override;

  // Shows another report from its first page.
  void SetReport(std::unique_ptr<ReportLayout> layout);
  const ReportLayout& Report() const { return *layout_; }

  // The commands of the tool bar.
  void Print();
  void Export();
  void QuickExport();
  void PageSetup();
  void FindNext();
  void FindPrevious();
  void ShowPage(int page);  // 1-based, kept within the pages
  int CurrentPage() const;  // 1-based

  ReportPageView* PageView() const { return view_; }
  QTreeWidget* Outline() const { return outline_; }
  QLineEdit* FindField() const { return findEdit_; }
  QLineEdit* PageField() const { return pageEdit_; }
  QString NavigatorText() const;  // "Seite 3 von 912"
  QString StatusText() const;     // "nicht gefunden", the file last written

  QAction* PrintAct = nullptr;
  QAction* ExportAct = nullptr;
  QAction* QuickExportAct = nullptr;
  QAction* PageSetupAct = nullptr;
  QAction* OutlineAct = nullptr;
  QAction* TwoPagesAct = nullptr;
  QAction* CaseSensitiveAct = nullptr;

 private:
  QWidget* MakeToolBar();
  void FillOutline();
  int OutlineWidthNeeded() const;  // pixels
  void UpdateNavigator();
  void Find(bool forward);
  // Writes the report as `kind` to `path`; false after an error (shown).
  bool Write(ReportFileKind kind, const std::string& path);

  shell::TMainForm& main_;
  TRepComposite& composite_;
  std::unique_ptr<ReportLayout> layout_;
  std::unique_ptr<ReportFinder> finder_;
  ReportPageView* view_ = nullptr;
  QTreeWidget* outline_ = nullptr;
  QSplitter* split_ = nullptr;
  QLineEdit* findEdit_ = nullptr;
  QLineEdit* pageEdit_ = nullptr;
  QLabel* pageLabel_ = nullptr;
  ReportStatusLabel* statusLabel_ = nullptr;
};

// The text of the box when no printer is installed.
inline constexpr const char* kNoPrinterMessage = VEL_TRANSLATE_NOOP(
    "vel::report::TRepPreviewForm", "Kein Drucker installiert,\n\rdas Report kann nicht gedruckt werden.");
// The filter of the export's save dialog.
inline constexpr const char* kReportExportFilter =
    VEL_TRANSLATE_NOOP("FileDialogs", "PDF files (*.pdf);;RTF files (*.rtf);;Text files (*.csv)");

}  // namespace vel::report
