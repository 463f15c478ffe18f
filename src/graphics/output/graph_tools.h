// The tools of the graph window without its widgets: the measuring mode
// (the boxes that follow the mouse, the fixed point, the context menu's
// entry), the output of the picture (printing, PNG, PDF and Enhanced
// Metafile files, with the measuring boxes and the animation values placed
// on the page), and what the graph settings dialog asks of the window on OK.
//
// The window passes itself as a GraphSurface with every call: its screen
// picture with the back bitmap, its rubber band (whose current point is the
// mouse), the diagram it shows and its full repaint. The measuring mode is
// kept here as a flag of its own (the mouse hooks are only its consequence),
// so the output knows whether the boxes belong on the page.
//
// Pixels are those of the screen picture, or of the page while a picture is
// rendered for output.
#pragma once

#include <exception>
#include <memory>
#include <string>

#include "graphics/graph_context.h"
#include "graphics/measure_boxes.h"
#include "graphics/output/graph_output.h"
#include "graphics/output/graph_settings.h"
#include "graphics/rubber_band.h"
#include "graphics/screen_image.h"
#include "graphics/shown_diagram.h"
#include "platform/translation.h"

namespace vel::graphics {

// What the tools need of the graph window.
class GraphSurface {
 public:
  virtual ~GraphSurface() = default;
  virtual ScreenImage& Screen() = 0;
  // The band's current point is the mouse on the drawing.
  virtual RubberBand& Band() = 0;
  // The diagram shown; null while the window shows none.
  virtual ShownDiagram* Shown() = 0;
  // The run diagram is the diagram shown.
  virtual bool RunDiagramShown() const = 0;
  // A full picture (the tools' BeforeRefresh and AfterRefresh around it).
  virtual void RefreshObraz() = 0;
  // Shows what was drawn on the screen picture since the last refresh.
  virtual void ShowChanges() = 0;
};

// The file kinds a picture is saved as, by the file's extension.
enum class GraphFileKind : std::uint8_t { Png, Metafile, Pdf };

// The save dialog's filter (one entry per kind, PNG first).
inline constexpr const char* kGraphFileFilter =
    VEL_TRANSLATE_NOOP("FileDialogs", "PNG Image (*.png);;Enhanced Metafile (*.emf);;PDF (*.pdf)");

// The kind of a file by its extension (ignoring case): ".emf" a metafile,
// ".pdf" a PDF, anything else PNG.
GraphFileKind KindOfGraphFile(const std::string& file);
// The name a picture is saved under: the name itself for ".png", ".emf" and
// ".pdf" (in any case), else the name with ".png" appended.
std::string GraphFileName(const std::string& chosen);

// The caption of the context menu's first entry.
inline constexpr const char* kMessFixieren = "Messpunkt fixieren";
inline constexpr const char* kMessLoeschen = "Messpunkt löschen";

// The graph context's side of a page output: while the page is drawn the
// context's diagrams lay themselves out on its frame (printing on, the
// page's frame and frame switch); afterwards the screen's frame switch and
// the graph settings' axis ranges and steps come back (a picture laid out
// on a page widens them to the page's steps).
class ContextPagePicture : public OutputPicture {
 public:
  explicit ContextPagePicture(GraphContext& context);
  ~ContextPagePicture() override;
  void BeginPage(const OutputPage& page) override;
  void EndPage() noexcept override;

 private:
  struct AxisRanges;
  GraphContext& context_;
  bool screenFrameOn_ = true;
  std::unique_ptr<AxisRanges> screenRanges_;
};

class GraphTools {
 public:
  GraphTools(GraphContext& context, PageSetup& setup, PageSetupPrompt& prompt, PrinterAccess& printer,
             UserDialogs& dialogs);
  GraphTools(const GraphTools&) = delete;
  GraphTools& operator=(const GraphTools&) = delete;

  // ---- Measuring
  // "Messen" clicked: no preferred point, the fixed box taken out; down, the
  // mouse moves measure; up, the mouse hooks do nothing.
  void SetMeasuring(GraphSurface& w, bool down);
  bool Measuring() const { return measuring_; }
  // The measuring hooks again after another tool used the mouse (the
  // preferred point cleared); nothing when measuring is off.
  void ResumeMeasuring(GraphSurface& w);
  // The mouse moved to the band's current point.
  void MouseMove(GraphSurface& w);
  // A plain click on the drawing: the point there becomes the preferred one.
  void Click(GraphSurface& w);
  // The context menu's first entry: kMessFixieren while the moving box is
  // shown (measuring), else kMessLoeschen while the fixed box is; "" when it
  // is disabled.
  std::string MenuCaption() const;
  // The entry chosen: fixes the point at the mouse, or removes the fixed box
  // when no curve point is near (measuring only).
  void MenuFix(GraphSurface& w);
  // The mouse over the button bar: the moving boxes erased.
  void EraseBoxes(GraphSurface& w);
  // Around a full repaint: the fixed box erased when no diagram pane is
  // shown; afterwards dropped or drawn into the new picture.
  void BeforeRefresh(GraphSurface& w);
  void AfterRefresh(GraphSurface& w);
  // A new diagram replaces the picture.
  void NewPicture() { boxes_.NewPicture(); }
  // The window closed: measuring off, no box shown, no preferred point.
  void Forget();
  graphics::Measuring& Boxes() { return boxes_; }

  // ---- Output of the installed paint procedure
  // Prints; false when cancelled or the printer failed (it said so).
  bool Print(GraphSurface& w);
  // Saves as the kind of the file's extension; false when cancelled. A
  // failure to write (or to repaint the screen afterwards) throws.
  bool Save(GraphSurface& w, const std::string& file);

  // ---- Graph settings
  // The host of the settings dialog: OK lays out the diagram of the window
  // that opened it (SetSettingsWindow around the dialog).
  GraphSettingsHost& SettingsHost() { return settingsHost_; }
  // The window for the settings host while the dialog is shown (null after).
  void SetSettingsWindow(GraphSurface* w) { settingsHost_.window = w; }

 private:
  // The window's screen while a picture is drawn on a page: beside the
  // context's side, the measuring boxes and the animation values on the
  // page, and the screen repainted afterwards.
  class WindowPicture : public ContextPagePicture {
   public:
    WindowPicture(GraphTools& tools, GraphSurface& w);
    void DrawOverPage(const OutputPage& page) override;
    void EndPage() noexcept override;
    RubberBand* Cursor() override { return &w_.Band(); }
    std::exception_ptr failure;  // of the screen's repaint after the page

   private:
    GraphTools& tools_;
    GraphSurface& w_;
    bool boxesSaved_ = false;
  };

  class SettingsHostOfWindow : public GraphSettingsHost {
   public:
    explicit SettingsHostOfWindow(GraphContext& context) : ctx(context) {}
    bool RunDiagramInstalled() const override;
    void DeriveRunRanges() override;
    void LayoutRunDiagram() override;
    void LayoutOptimDiagram() override;
    GraphContext& ctx;
    GraphSurface* window = nullptr;
  };

  // The measuring's view of the window; page: the page being drawn (none:
  // the screen).
  MeasureView View(GraphSurface& w, const OutputPage* page = nullptr);
  template <typename Output>
  bool Run(GraphSurface& w, Output output);

  GraphContext& ctx_;
  GraphOutput output_;
  graphics::Measuring boxes_;
  SettingsHostOfWindow settingsHost_;
  bool measuring_ = false;
};

}  // namespace vel::graphics
