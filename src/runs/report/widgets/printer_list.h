// Whether the platform lists a printer: behind an interface so that the
// report can be tested with and without one. The report and its PDF work
// without a printer; only printing needs one.
#pragma once

namespace vel::report {

class PrinterList {
 public:
  virtual ~PrinterList() = default;
  virtual bool HasPrinter() const = 0;
};

// The printers Qt's print support finds.
class QtPrinterList : public PrinterList {
 public:
  bool HasPrinter() const override;
};

}  // namespace vel::report
