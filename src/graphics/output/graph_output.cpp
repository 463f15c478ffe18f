/*
 * Turns the graph window's picture into a printed page, an Enhanced Metafile, a PNG or a PDF. Each
 * public GraphOutput method sets the page set-up's preset and file flag, then calls
 * RenderMetafile. RenderMetafile asks the prompt and derives the page with PageFor. It then points
 * the shared DrawingState at a RecordingCanvas and runs the paint procedure once, returning the
 * recorded DisplayList with its page. A ScreenLayout guard, held only while painting, puts the
 * screen state back and calls OutputPicture::EndPage, also when painting throws. The recording
 * then goes to the printer, or to PngBytes, PdfBytes or the metafile writer, and files are written
 * through WriteFileAtomically.
 */
#include "graphics/output/graph_output.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <QPageLayout>
#include <QPdfWriter>
#include <stdexcept>

#include "graphics/painter_canvas.h"
#include "graphics/text_metrics.h"
#include "platform/checked.h"
#include "platform/file_ops.h"
#include "platform/translation.h"

namespace vel::graphics {

namespace {

// Keeps the screen layout while a picture is drawn on a page and puts it
// back when the drawing ends, whether it ends normally or by an exception.
class ScreenLayout {
 public:
  // saved_ copies the whole drawing state here, before SetDrawTarget changes it. The destructor
  // assigns that copy back.
  ScreenLayout(DrawingState& draw, OutputPicture& picture)
      : draw_(draw), picture_(picture), saved_(draw), cursor_(picture.Cursor()) {
    // The cursor point is read now, in screen pixels, because RenderMetafile later overwrites it
    // with the point's position on the page.
    if (cursor_ != nullptr) cursorPoint_ = cursor_->KursorPt;
    // With no current canvas the pen, brush and font keep their defaults. The destructor then
    // writes nothing back, because the restored state has no canvas either.
    if (Canvas* screen = draw.CurrentCanvas) {
      pen_ = screen->pen;
      brush_ = screen->brush;
      font_ = screen->font;
    }
  }
  // The drawing state is restored first so that CurrentCanvas is the screen canvas again before
  // its pen, brush and font are written. EndPage runs last, so the window sees the screen state.
  ~ScreenLayout() {
    draw_ = saved_;
    if (Canvas* screen = draw_.CurrentCanvas) {
      screen->pen = pen_;
      screen->brush = brush_;
      screen->font = font_;
    }
    if (cursor_ != nullptr) cursor_->KursorPt = cursorPoint_;
    // EndPage is declared noexcept, so this destructor does not throw while an exception from
    // painting unwinds through it.
    picture_.EndPage();
  }
  // A copy would restore the state twice and call EndPage twice.
  ScreenLayout(const ScreenLayout&) = delete;
  ScreenLayout& operator=(const ScreenLayout&) = delete;

 private:
  DrawingState& draw_;
  OutputPicture& picture_;
  const DrawingState saved_;
  RubberBand* cursor_;
  PixelPoint cursorPoint_;
  Pen pen_;
  Brush brush_;
  Font font_;
};

// QByteArray::size is signed, so it is cast for std::string's (pointer, length) constructor.
// Embedded zero bytes in PNG or PDF data are kept.
std::string Bytes(const QByteArray& a) {
  return std::string(a.constData(), static_cast<std::size_t>(a.size()));
}

}  // namespace

// All divisions are integer and truncate. Example with A4 at 600 dpi, printable 4720 x 6736 dots
// and gain 5: width 944, printed height 1347.
OutputPage PageFor(const PageSetup& s) {
  const std::int32_t z = s.Zesileni;
  // A zero gain would divide by zero, and a negative one would give negative page sizes.
  if (z <= 0) throw RangeError("the page set-up's gain must be positive");
  OutputPage page;
  page.Width = s.RectPrintable.Right / z;
  // A file export uses the frame's bottom, while printing uses the printable area's bottom. With
  // A4 at 600 dpi and gain 1 that is 6709 versus 6736.
  page.Height = (s.ExportDoWMF ? s.RectPrinter.Bottom : s.RectPrintable.Bottom) / z;
  page.Frame = {s.RectPrinter.Right / z, s.RectPrinter.Bottom / z, s.RectPrinter.Left / z,
                s.RectPrinter.Top / z};
  // A 3 mm letter at 600 dpi and gain 1 is 3 * 600 / 25.4 = 70.87, which rounds to 71. With gain 5
  // it is 14.17, which rounds to 14.
  page.FontSize = RoundHalfEven(s.VyskaPisma * s.LogY / 25.4 / z);
  // 600 / 25.4 = 23.6 rounds to 24; divided by gain 5 it is 4.72, which rounds to 5.
  page.PixelsPerMm = RoundHalfEven(s.LogY / 25.4 / z);
  page.FrameOn = s.FrameOn;
  page.Scale = {s.LogX, s.LogY, z};
  return page;
}

void DrawPicture(const DisplayList& picture, QPainter& painter, const TextMetrics& metrics, double scaleX,
                 double scaleY) {
  // save/restore keeps the scale from reaching later drawing on the same painter.
  painter.save();
  painter.scale(scaleX, scaleY);
  PainterCanvas canvas(painter, metrics, false);
  Replay(picture, canvas);
  painter.restore();
}

std::string PngBytes(const DisplayList& picture, const TextMetrics& metrics) {
  ImageCanvas canvas(metrics, picture.Width, picture.Height);
  // A page of zero width or height gives a null image, so this fails before replaying onto it.
  if (canvas.Image().isNull()) throw std::runtime_error("the picture has no pixels");
  Replay(picture, canvas);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "PNG");
  // Diagrams are flat colours: light compression (quality 80 is zlib's
  // level 1) is nearly as small as the default and faster on a
  // printer-sized page. (The writer's compression option of 1 stores the
  // pixels uncompressed.)
  writer.setQuality(80);
  // Write errors carry the writer's own message.
  if (!writer.write(canvas.Image()))
    throw std::runtime_error("the picture cannot be written as PNG: " + writer.errorString().toStdString());
  return Bytes(bytes);
}

std::string PdfBytes(const DisplayList& picture, const TextMetrics& metrics, const PageSetup& setup) {
  // LogX, LogY and the gain are all divisors below.
  if (setup.LogX <= 0 || setup.LogY <= 0 || setup.Zesileni <= 0)
    throw RangeError("the page set-up has no resolution");
  // Sheet dots become millimetres: 2976 dots at 360 dpi is 2976 * 25.4 / 360 = 209.97 mm.
  const double widthMm = setup.RectPapir.Width() * 25.4 / setup.LogX;
  const double heightMm = setup.RectPapir.Height() * 25.4 / setup.LogY;
  const bool landscape = widthMm > heightMm;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // The writer and painter live in this block so the PDF is finished and flushed into bytes
    // before Bytes copies them.
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Velmarot"));
    writer.setTitle(QStringLiteral("Grafik"));
    // At LogX dots per inch, one painter unit is one horizontal printer dot.
    writer.setResolution(setup.LogX);
    // The size is given short side first; landscape comes only from the orientation passed with
    // it.
    const QPageSize size(QSizeF(std::min(widthMm, heightMm), std::max(widthMm, heightMm)),
                         QPageSize::Millimeter);
    // Zero margins put the picture at the sheet's top-left corner.
    if (!writer.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                          QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter)))
      throw std::runtime_error("the PDF page cannot take the sheet's size");
    QPainter painter;
    if (!painter.begin(&writer)) throw std::runtime_error("the PDF cannot be started");
    // A picture pixel spans Zesileni dots across. The vertical factor, Zesileni * LogX / LogY,
    // makes it span Zesileni of the sheet's vertical dots as well. At 360 x 360 dpi and gain 5
    // both factors are 5.
    DrawPicture(picture, painter, metrics, setup.Zesileni,
                setup.Zesileni * static_cast<double>(setup.LogX) / setup.LogY);
    if (!painter.end()) throw std::runtime_error("the PDF cannot be finished");
  }
  return Bytes(bytes);
}

// Only references are stored, so every collaborator must outlive this object.
GraphOutput::GraphOutput(DrawingState& draw, const TextMetrics& metrics, PageSetup& setup,
                         PageSetupPrompt& prompt, PrinterAccess& printer, UserDialogs& dialogs)
    : draw_(draw), metrics_(metrics), setup_(setup), prompt_(prompt), printer_(printer), dialogs_(dialogs) {}

std::optional<RenderedPicture> GraphOutput::RenderMetafile(const PaintProcedure& paint,
                                                           OutputPicture& picture) {
  RubberBand* cursor = picture.Cursor();
  // The cursor's world point is taken under the screen transform before anything changes, so it
  // can be placed at the same world point on the page.
  const TPointR cursorWorld = draw_.PixelToWorld(cursor != nullptr ? cursor->KursorPt : PixelPoint{});
  // This runs before the prompt, so the prompt shows its result.
  setup_.NastavDefaultRozm();
  // On cancel nothing is painted, and BeginPage and EndPage are never called.
  if (!prompt_.Confirm(setup_)) return std::nullopt;

  RenderedPicture rendered;
  rendered.Page = PageFor(setup_);
  const OutputPage& page = rendered.Page;
  RecordingCanvas canvas(metrics_, page.Width, page.Height);
  // The font size is set before painting starts, so the paint procedure finds the page's letter
  // size on the canvas.
  canvas.font.SetSize(page.FontSize);
  {
    // The guard is built before SetDrawTarget, so it saves the screen layout rather than the
    // page's.
    const ScreenLayout keep(draw_, picture);
    draw_.SetDrawTarget(&canvas, page.Width, page.Height, draw_.PaintProc);
    picture.BeginPage(page);
    if (paint) paint();
    // By now the paint procedure has set the page's world window, so WorldToPixel gives page
    // pixels. The guard later restores the screen point.
    if (cursor != nullptr) cursor->KursorPt = draw_.WorldToPixel(cursorWorld);
    picture.DrawOverPage(page);
  }
  // The list is taken after the guard's destructor has run, so the screen layout and EndPage come
  // back before any output is written.
  rendered.List = canvas.TakeList();
  return rendered;
}

bool GraphOutput::PrintGraph(const PaintProcedure& paint, OutputPicture& picture) {
  // Printing always uses the standard preset. ExportDoWMF false makes PageFor use the printable
  // height.
  setup_.CheckPreset(PagePreset::Standard);
  setup_.ExportDoWMF = false;
  const std::optional<RenderedPicture> rendered = RenderMetafile(paint, picture);
  if (!rendered) return false;
  // Only the printer stage is caught; exceptions from rendering propagate to the caller.
  try {
    printer_.SetOrientation(setup_.PrintOrient);
    printer_.PrintPage(rendered->List, metrics_, setup_.RectPrintable);
    return true;
  } catch (const std::exception&) {
    // Any std::exception from the printer becomes one warning box, and the method returns false.
    dialogs_.Show(DialogKind::Warning, "", Translate("GraphOutput", "Drucker ist nicht bereit!"), kButtonOk);
    return false;
  }
}

std::optional<RenderedPicture> GraphOutput::RenderForFile(const PaintProcedure& paint,
                                                          OutputPicture& picture) {
  // Every file format uses the full-page preset, with the frame-bottom height.
  setup_.CheckPreset(PagePreset::Voll);
  setup_.ExportDoWMF = true;
  return RenderMetafile(paint, picture);
}

bool GraphOutput::SaveGraphMetafile(const std::string& file, const PaintProcedure& paint,
                                    OutputPicture& picture) {
  const std::optional<RenderedPicture> rendered = RenderForFile(paint, picture);
  if (!rendered) return false;
  // A throw from rendering or encoding comes before WriteFileAtomically, so an existing file is
  // left as it was.
  WriteFileAtomically(file, WriteEnhancedMetafile(rendered->List, metrics_, rendered->Page.Scale));
  return true;
}

bool GraphOutput::SaveGraphPng(const std::string& file, const PaintProcedure& paint, OutputPicture& picture) {
  const std::optional<RenderedPicture> rendered = RenderForFile(paint, picture);
  if (!rendered) return false;
  WriteFileAtomically(file, PngBytes(rendered->List, metrics_));
  return true;
}

bool GraphOutput::SaveGraphPdf(const std::string& file, const PaintProcedure& paint, OutputPicture& picture) {
  const std::optional<RenderedPicture> rendered = RenderForFile(paint, picture);
  if (!rendered) return false;
  // PdfBytes reads the set-up as the prompt left it: the sheet size, the resolution and the gain.
  WriteFileAtomically(file, PdfBytes(rendered->List, metrics_, setup_));
  return true;
}

}  // namespace vel::graphics
