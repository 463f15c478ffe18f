// Output of the picture in the graph window: printing, and saving as an
// Enhanced Metafile, a PNG image or a PDF page. Every output asks the page
// set-up first, then runs the window's installed paint procedure once more
// into a recording of the page's size; printer, metafile, PNG and PDF all
// come from that one recording.
//
// The page: a picture pixel is `Zesileni` printer dots. The picture is as
// wide as the printable area and, for a file, as high as the bottom of the
// frame (for the printer: the printable area), both divided by Zesileni; the
// drawing lies in the frame (RectPrinter divided by Zesileni). Its letter
// height (mm) becomes the canvas font size Round(VyskaPisma * LogY / 25.4 /
// Zesileni), and a millimetre of the page is Round(LogY / 25.4 / Zesileni)
// pixels.
//
// While the paint procedure draws on the page, the drawing state targets the
// recording; afterwards the whole screen layout comes back, also when
// painting fails: the drawing state as it was (canvas, client size,
// transforms, pen position, metrics), the screen canvas's pen, brush and
// font, the rubber band's cursor point, and whatever the window keeps of its
// own (the printing flag, the measuring boxes: OutputPicture::EndPage). A
// failure then propagates to the caller.
#pragma once

#include <QPainter>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "graphics/diagram_layout.h"
#include "graphics/drawing_state.h"
#include "graphics/output/emf_writer.h"
#include "graphics/output/page_setup.h"
#include "graphics/recording_canvas.h"
#include "graphics/rubber_band.h"
#include "platform/user_dialogs.h"

namespace vel::graphics {

// The page a picture is drawn for, in picture pixels.
struct OutputPage {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  // The drawing's size and margins: the frame divided by Zesileni.
  PageFrame Frame;
  std::int32_t FontSize = 0;     // points, as the diagrams use them
  std::int32_t PixelsPerMm = 0;  // of the page
  bool FrameOn = false;          // frames are drawn ("mit Rahmen")
  MetafileScale Scale;
};

// The page of the page set-up's current fields.
OutputPage PageFor(const PageSetup& setup);

// The page set-up form, shown modally before an output; true for OK. Either
// way the form keeps every change the user made.
class PageSetupPrompt {
 public:
  virtual ~PageSetupPrompt() = default;
  virtual bool Confirm(PageSetup& setup) = 0;
};

// The window whose picture is output: what its screen layout holds beyond
// the drawing state.
class OutputPicture {
 public:
  virtual ~OutputPicture() = default;
  // Before the paint procedure draws on page: the printing flag on.
  virtual void BeginPage(const OutputPage& /*page*/) {}
  // After it, on the page (the cursor point is in page pixels): measuring
  // boxes and animation values.
  virtual void DrawOverPage(const OutputPage& /*page*/) {}
  // The drawing state is the screen's again (also after a failure): the
  // printing flag off, the measuring boxes placed for the screen, the window
  // repainted. Must not throw.
  virtual void EndPage() noexcept {}
  // The rubber band whose cursor point is carried onto the page; none.
  virtual RubberBand* Cursor() { return nullptr; }
};

struct RenderedPicture {
  DisplayList List;
  OutputPage Page;
};

// The picture drawn with its top-left corner at the origin of painter,
// pixel (x, y) at (x * scaleX, y * scaleY) of the painter's coordinates.
void DrawPicture(const DisplayList& picture, QPainter& painter, const TextMetrics& metrics, double scaleX,
                 double scaleY);
// The picture on a white image of its size, as PNG bytes.
std::string PngBytes(const DisplayList& picture, const TextMetrics& metrics);
// A PDF of one page of the sheet (RectPapir at LogX x LogY dots per inch)
// with the picture at the sheet's top-left corner, a pixel Zesileni dots.
std::string PdfBytes(const DisplayList& picture, const TextMetrics& metrics, const PageSetup& setup);

class GraphOutput {
 public:
  using PaintProcedure = std::function<void()>;

  GraphOutput(DrawingState& draw, const TextMetrics& metrics, PageSetup& setup, PageSetupPrompt& prompt,
              PrinterAccess& printer, UserDialogs& dialogs);

  // The page set-up from the printer and the prompt; then the recording of
  // paint on the page. None when the user cancels the page set-up.
  std::optional<RenderedPicture> RenderMetafile(const PaintProcedure& paint, OutputPicture& picture);
  // With the standard preset for the printer: the recording stretched into
  // the printable area. A printer failure shows "Drucker ist nicht bereit!".
  // False when cancelled or failed.
  bool PrintGraph(const PaintProcedure& paint, OutputPicture& picture);
  // With the full page for a file: the file written (replacing one of that
  // name only when complete). False when cancelled; a failure to write
  // throws std::runtime_error.
  bool SaveGraphMetafile(const std::string& file, const PaintProcedure& paint, OutputPicture& picture);
  bool SaveGraphPng(const std::string& file, const PaintProcedure& paint, OutputPicture& picture);
  bool SaveGraphPdf(const std::string& file, const PaintProcedure& paint, OutputPicture& picture);

 private:
  std::optional<RenderedPicture> RenderForFile(const PaintProcedure& paint, OutputPicture& picture);

  DrawingState& draw_;
  const TextMetrics& metrics_;
  PageSetup& setup_;
  PageSetupPrompt& prompt_;
  PrinterAccess& printer_;
  UserDialogs& dialogs_;
};

}  // namespace vel::graphics
