// The page set-up of the printed report: paper size, orientation and margins
// for printing and the PDF, asked through the platform's page set-up dialog
// behind an interface (tests answer from a script). The report's pages carry
// their margins themselves: the printer and the PDF are used on the whole
// paper.
#pragma once

#include <QPageLayout>
#include <optional>

#include "runs/report/report_pages.h"

class QWidget;

namespace vel::report {

class ReportPageSetup {
 public:
  virtual ~ReportPageSetup() = default;
  // The paper chosen starting from `current`; nullopt when cancelled.
  virtual std::optional<ReportPaper> Ask(const ReportPaper& current, QWidget* parent) = 0;
};

// Qt's page set-up dialog (on a PDF printer when no printer is installed).
class QtReportPageSetup : public ReportPageSetup {
 public:
  std::optional<ReportPaper> Ask(const ReportPaper& current, QWidget* parent) override;
};

// The paper as a page layout with its margins (orientation landscape when
// it is wider than high), and back.
QPageLayout PageLayoutOf(const ReportPaper& paper);
ReportPaper PaperOf(const QPageLayout& layout);
// The paper without margins: what the printer and the PDF are set to.
QPageLayout FullPageLayoutOf(const ReportPaper& paper);

}  // namespace vel::report
