// The printer of the program: the system's default printer through Qt's
// print support (the printer list, its page in device dots for an
// orientation, and the printing of one recorded page).
#pragma once

#include <QPrinter>
#include <memory>

#include "graphics/output/printer_access.h"

namespace vel::graphics {

class QtPrinter : public PrinterAccess {
 public:
  QtPrinter();
  ~QtPrinter() override;

  int PrinterCount() const override;
  void SetOrientation(PageOrientation orientation) override;
  std::optional<PrinterPage> Page() const override;
  void PrintPage(const DisplayList& picture, const TextMetrics& metrics, const PixelRect& target) override;
  // The printer set-up dialog of the platform for the current printer;
  // nothing without a printer.
  void ShowSetupDialog(QWidget* parent);

 private:
  // Made when first needed: a printer of the default printer at its own resolution.
  QPrinter& Printer() const;
  mutable std::unique_ptr<QPrinter> printer_;
  PageOrientation orientation_ = PageOrientation::Portrait;
};

}  // namespace vel::graphics
