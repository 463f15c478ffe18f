/*
 * Prints one recorded picture on the system's default printer through Qt, and reports that
 * printer's page geometry in device pixels. Printer creates a single QPrinter on first use and
 * every later call reuses it, so paper and other choices made in the set-up dialog carry over to
 * later pages. Each public member first asks how many printers the system lists, and does nothing,
 * returns no page or throws when there are none.
 */
#include "graphics/dialogs/qt_printer.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinterInfo>
#include <stdexcept>

#include "graphics/output/graph_output.h"
#include "graphics/recording_canvas.h"

namespace vel::graphics {

QtPrinter::QtPrinter() = default;
QtPrinter::~QtPrinter() = default;

// Asked afresh on each call, so a printer added or removed while the program runs is seen by the
// next call.
int QtPrinter::PrinterCount() const { return static_cast<int>(QPrinterInfo::availablePrinterNames().size()); }

QPrinter& QtPrinter::Printer() const {
  if (!printer_)
    printer_ = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
  return *printer_;
}

void QtPrinter::SetOrientation(PageOrientation orientation) {
  orientation_ = orientation;
  // Without a printer only the field changes; PrintPage applies the field to the printer before
  // each job.
  if (PrinterCount() > 0)
    Printer().setPageOrientation(orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait);
}

std::optional<PrinterPage> QtPrinter::Page() const {
  if (PrinterCount() == 0) return std::nullopt;
  QPrinter& p = Printer();
  if (!p.isValid()) return std::nullopt;
  // Both rectangles are in device pixels; the offsets are their difference, e.g. paper left 0 and
  // printable left 50 give OffsetX 50.
  const QRectF paper = p.paperRect(QPrinter::DevicePixel);
  const QRectF printable = p.pageRect(QPrinter::DevicePixel);
  if (paper.isEmpty() || printable.isEmpty()) return std::nullopt;
  PrinterPage page;
  page.DotsPerInchX = p.logicalDpiX();
  page.DotsPerInchY = p.logicalDpiY();
  page.PhysicalWidth = qRound(paper.width());
  page.PhysicalHeight = qRound(paper.height());
  page.OffsetX = qRound(printable.left() - paper.left());
  page.OffsetY = qRound(printable.top() - paper.top());
  page.PrintableWidth = qRound(printable.width());
  page.PrintableHeight = qRound(printable.height());
  return page;
}

void QtPrinter::PrintPage(const DisplayList& picture, const TextMetrics& metrics, const PixelRect& target) {
  if (PrinterCount() == 0) throw std::runtime_error("no printer is installed");
  if (picture.Width <= 0 || picture.Height <= 0) throw std::runtime_error("the picture is empty");
  QPrinter& p = Printer();
  // Applied again here because the set-up dialog can change the printer's orientation in between.
  SetOrientation(orientation_);
  QPainter painter;
  if (!painter.begin(&p)) throw std::runtime_error("the print job cannot be started");
  try {
    // The painter's origin is the printable area's corner; the picture is
    // stretched onto the rectangle from (Left, Top) to (Right, Bottom).
    painter.translate(target.Left, target.Top);
    // Separate factors per axis, e.g. a 4000 x 3000 target for an 800 x 600 picture gives 5.0 and
    // 5.0.
    DrawPicture(picture, painter, metrics, static_cast<double>(target.Width()) / picture.Width,
                static_cast<double>(target.Height()) / picture.Height);
  } catch (...) {
    // Any failure while drawing cancels the job before the painter is closed, and the exception
    // goes on to the caller.
    p.abort();
    painter.end();
    throw;
  }
  // end sends the page; a job that cannot be finished is cancelled as well.
  if (!painter.end()) {
    p.abort();
    throw std::runtime_error("the print job cannot be finished");
  }
}

void QtPrinter::ShowSetupDialog(QWidget* parent) {
  if (PrinterCount() == 0) return;
  // Paper and printer are taken over; the orientation of an output is the
  // page set-up's, set again before every output.
  QPageSetupDialog dialog(&Printer(), parent);
  dialog.exec();
}

}  // namespace vel::graphics
