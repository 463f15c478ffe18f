#include "runs/report/widgets/report_page_setup.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace vel::report {

namespace {

QPageSize SizeOf(const ReportPaper& p) {
  // QPageSize is portrait; a standard size within a point is taken by name.
  return QPageSize(QSizeF(std::min(p.widthPt, p.heightPt), std::max(p.widthPt, p.heightPt)), QPageSize::Point,
                   QString(), QPageSize::FuzzyMatch);
}

QPageLayout::Orientation OrientationOf(const ReportPaper& p) {
  return p.widthPt > p.heightPt ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

QPageLayout PageLayoutOf(const ReportPaper& p) {
  QPageLayout layout(SizeOf(p), OrientationOf(p), QMarginsF(0, 0, 0, 0), QPageLayout::Point);
  layout.setMode(QPageLayout::StandardMode);
  layout.setMargins(QMarginsF(p.leftPt, p.topPt, p.rightPt, p.bottomPt));
  return layout;
}

QPageLayout FullPageLayoutOf(const ReportPaper& p) {
  return QPageLayout(SizeOf(p), OrientationOf(p), QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

ReportPaper PaperOf(const QPageLayout& layout) {
  // In the layout's points: fractions where it is in points (as PageLayoutOf
  // makes it), whole points where Qt converts from another unit.
  const QRectF full = layout.fullRect(QPageLayout::Point);
  const QMarginsF m = layout.margins(QPageLayout::Point);
  ReportPaper p;
  p.widthPt = full.width();
  p.heightPt = full.height();
  p.leftPt = m.left();
  p.topPt = m.top();
  p.rightPt = m.right();
  p.bottomPt = m.bottom();
  return p;
}

std::optional<ReportPaper> QtReportPageSetup::Ask(const ReportPaper& current, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  if (QPrinterInfo::availablePrinters().isEmpty()) printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageLayout(PageLayoutOf(current));
  QPageSetupDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return PaperOf(printer.pageLayout());
}

}  // namespace vel::report
