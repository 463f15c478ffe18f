// The printer as the page set-up and the printing of a graph see it: the
// number of installed printers, the current printer's sheet and printable
// area in its own dots for an orientation, and one page printed from a
// recorded picture. The program implements it on Qt's printer classes;
// tests inject a printer of their own.
#pragma once

#include <cstdint>
#include <optional>

#include "graphics/canvas.h"

namespace vel::graphics {

struct DisplayList;
class TextMetrics;

enum class PageOrientation : std::uint8_t { Portrait, Landscape };

// The current printer's page in device dots, for the orientation set last.
struct PrinterPage {
  std::int32_t DotsPerInchX = 0;
  std::int32_t DotsPerInchY = 0;
  std::int32_t PhysicalWidth = 0;  // the whole sheet
  std::int32_t PhysicalHeight = 0;
  std::int32_t OffsetX = 0;  // top-left corner of the printable area on the sheet
  std::int32_t OffsetY = 0;
  std::int32_t PrintableWidth = 0;
  std::int32_t PrintableHeight = 0;
};

class PrinterAccess {
 public:
  virtual ~PrinterAccess() = default;

  virtual int PrinterCount() const = 0;
  virtual void SetOrientation(PageOrientation orientation) = 0;
  // The current printer's page; none when there is no printer or the query
  // fails.
  virtual std::optional<PrinterPage> Page() const = 0;
  // Prints one page in the orientation set last: the picture stretched into
  // target, in dots of the printable area (its origin is the area's
  // top-left corner). Throws std::runtime_error when the job cannot be
  // started or finished; a failed job is aborted first.
  virtual void PrintPage(const DisplayList& picture, const TextMetrics& metrics, const PixelRect& target) = 0;
};

// No printer installed: no page, and printing fails.
class NoPrinter : public PrinterAccess {
 public:
  int PrinterCount() const override { return 0; }
  void SetOrientation(PageOrientation) override {}
  std::optional<PrinterPage> Page() const override { return std::nullopt; }
  void PrintPage(const DisplayList&, const TextMetrics&, const PixelRect&) override;
};

}  // namespace vel::graphics
