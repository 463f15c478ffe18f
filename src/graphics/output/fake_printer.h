// A printer for tests: one sheet given for portrait (turned for landscape),
// the orientation asked for, and the pages "printed" kept as their pictures.
#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

#include "graphics/output/printer_access.h"
#include "graphics/recording_canvas.h"

namespace vel::graphics {

class FakePrinter : public PrinterAccess {
 public:
  struct Printed {
    DisplayList picture;
    PixelRect target;
    PageOrientation orientation;
  };

  // A sheet of width x height dots at dpi, with its printable area offset by
  // (offsetX, offsetY) and as large as given, in portrait.
  static PrinterPage Sheet(std::int32_t dpi, std::int32_t width, std::int32_t height, std::int32_t offsetX,
                           std::int32_t offsetY, std::int32_t printableWidth, std::int32_t printableHeight) {
    return {dpi, dpi, width, height, offsetX, offsetY, printableWidth, printableHeight};
  }
  // An A4 sheet at 600 dots per inch (4960 x 7016) with 100 / 120 dots of
  // unprintable border on the left / top and 140 / 160 on the right / bottom.
  static PrinterPage A4At600() { return Sheet(600, 4960, 7016, 100, 120, 4720, 6736); }

  explicit FakePrinter(PrinterPage portrait, int count = 1) : portrait_(portrait), count_(count) {}

  int PrinterCount() const override { return count_; }
  void SetOrientation(PageOrientation orientation) override { orientation_ = orientation; }
  std::optional<PrinterPage> Page() const override {
    if (failQueries) return std::nullopt;
    if (orientation_ == PageOrientation::Portrait) return portrait_;
    PrinterPage p = portrait_;
    std::swap(p.DotsPerInchX, p.DotsPerInchY);
    std::swap(p.PhysicalWidth, p.PhysicalHeight);
    std::swap(p.OffsetX, p.OffsetY);
    std::swap(p.PrintableWidth, p.PrintableHeight);
    return p;
  }
  void PrintPage(const DisplayList& picture, const TextMetrics&, const PixelRect& target) override {
    if (failPrinting) throw std::runtime_error("the printer is off line");
    printed.push_back({picture, target, orientation_});
  }

  PageOrientation Orientation() const { return orientation_; }

  bool failQueries = false;
  bool failPrinting = false;
  std::vector<Printed> printed;

 private:
  PrinterPage portrait_;
  int count_;
  PageOrientation orientation_ = PageOrientation::Portrait;
};

}  // namespace vel::graphics
