/*
 * Implements the graph window's tools. Measuring drives the Measuring boxes through a MeasureView
 * rebuilt from the window and the context on each call, with no curves when no diagram is
 * installed. Output runs the context's installed paint procedure through GraphOutput with a
 * WindowPicture, which switches the context to the page and back, puts the measuring boxes on the
 * page and repaints the screen, keeping a repaint failure to rethrow once the output has returned.
 * The settings host passes OK's requests to the context's run diagram or to the window's shown
 * diagram.
 */
#include "graphics/output/graph_tools.h"

#include <algorithm>
#include <cctype>

#include "graphics/run_animation.h"
#include "graphics/run_diagram.h"

namespace vel::graphics {

namespace {

// The text from the last dot on, lowercased, e.g. "Pic.PNG" gives ".png"; empty when there is no
// dot or the last dot lies before the last '/', as in "out/a.b/pic". Only '/' counts as a
// separator.
std::string LowerExtension(const std::string& file) {
  const std::size_t slash = file.find_last_of('/');
  const std::size_t dot = file.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = file.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

}  // namespace

// The axis ranges and steps of the graph settings: a picture laid out on a
// page widens them to the page's steps, and the screen gets its own back.
struct ContextPagePicture::AxisRanges {
  // Exactly these fifteen members are saved and restored around a page, in this order; any other
  // member of GraphRanges keeps what the page left in it.
  static constexpr double GraphRanges::*kFields[] = {
      &GraphRanges::DistVon,   &GraphRanges::DistBis,     &GraphRanges::DistSchritt,
      &GraphRanges::GeschwVon, &GraphRanges::GeschwBis,   &GraphRanges::GeschwSchritt,
      &GraphRanges::BeschlVon, &GraphRanges::BeschlBis,   &GraphRanges::BeschlSchritt,
      &GraphRanges::ZeitVon,   &GraphRanges::ZeitBis,     &GraphRanges::ZeitSchritt,
      &GraphRanges::ProfilMin, &GraphRanges::ProfilMax,   &GraphRanges::ProfilSchritt};
  explicit AxisRanges(const GraphRanges& g) {
    for (std::size_t i = 0; i < std::size(kFields); ++i) values[i] = g.*kFields[i];
  }
  void ApplyTo(GraphRanges& g) const {
    for (std::size_t i = 0; i < std::size(kFields); ++i) g.*kFields[i] = values[i];
  }
  double values[std::size(kFields)];
};

// E.g. "a.EMF" is a metafile, while "a.jpg" and "a" both count as PNG.
GraphFileKind KindOfGraphFile(const std::string& file) {
  const std::string ext = LowerExtension(file);
  if (ext == ".emf") return GraphFileKind::Metafile;
  if (ext == ".pdf") return GraphFileKind::Pdf;
  return GraphFileKind::Png;
}

std::string GraphFileName(const std::string& chosen) {
  const std::string ext = LowerExtension(chosen);
  // E.g. "pic.PDF" is kept, while "pic.jpg" becomes "pic.jpg.png" and so is saved as PNG.
  if (ext == ".png" || ext == ".emf" || ext == ".pdf") return chosen;
  return chosen + ".png";
}

GraphTools::GraphTools(GraphContext& context, PageSetup& setup, PageSetupPrompt& prompt, PrinterAccess& printer,
                       UserDialogs& dialogs)
    : ctx_(context),
      output_(context.Draw, context.Metrics(), setup, prompt, printer, dialogs),
      settingsHost_(context) {}

// ---- measuring ------------------------------------------------------------------------------

MeasureView GraphTools::View(GraphSurface& w, const OutputPage* page) {
  // On a page the view has no screen and its R10 is the page's pixels per millimetre, at least 1;
  // on the screen it uses the screen picture and kMessR10Screen.
  MeasureView v;
  v.Draw = &ctx_.Draw;
  v.Screen = page != nullptr ? nullptr : &w.Screen();
  v.R10 = page != nullptr ? std::max(1, page->PixelsPerMm) : kMessR10Screen;
  const ViewFlags& f = ctx_.Flags;
  v.ShowTime = f.ShowTime;
  v.ShowLength = f.ShowLength;
  v.Scene.ShowSpeed = f.ShowSpeed;
  v.Scene.ShowAccel = f.ShowAccel;
  v.Scene.Track = &ctx_.Store().data;
  // Curves stay null unless a diagram is shown and installed; every caller takes a null Curves as
  // nothing to measure.
  if (ShownDiagram* d = w.Shown(); d != nullptr && d->Installed()) {
    v.Scene.Curves = &d->Curves();
    v.Scene.Transforms = TransformsOf(d->Scales());
    v.Scene.OptimAktiv = d->TolerancesCount();
    v.Scene.Drawn = d->TimeCurvesDrawn();
    v.DiagramTop = d->DiagramTop();
  }
  if (page == nullptr && w.RunDiagramShown()) {
    // Only on the screen with the run diagram shown; the callbacks keep this and w by reference,
    // so a view is used only while both exist.
    v.EraseCursorLine = [this] {
      if (ctx_.Diagram().Anim.CursorLineX > 0) ctx_.Animation().DrawCursorLinie(0);
    };
  }
  if (page == nullptr) v.ShowChanges = [&w] { w.ShowChanges(); };
  return v;
}

void GraphTools::SetMeasuring(GraphSurface& w, bool down) {
  // The reset comes first in either direction; going up also erases the moving boxes, and
  // ShowChanges puts the result on the screen.
  boxes_.MessReset(View(w));
  measuring_ = down;
  RubberBand& band = w.Band();
  if (down) {
    // An up hook that does nothing: the band's own up handling stays as it is.
    band.MouseUpHook = [] {};
    band.MouseMoveHook = [this, &w] { MouseMove(w); };
  } else {
    // The moving boxes go with the mode.
    boxes_.MessErase(View(w));
    band.MouseUpHook = {};
    band.MouseMoveHook = {};
  }
  w.ShowChanges();
}

void GraphTools::ResumeMeasuring(GraphSurface& w) {
  // The hooks are installed again only while measuring_ is set, since the flag, not the hooks,
  // records the mode.
  if (!measuring_) return;
  boxes_.MessClearPick();
  RubberBand& band = w.Band();
  band.MouseUpHook = [] {};
  band.MouseMoveHook = [this, &w] { MouseMove(w); };
}

void GraphTools::Forget() {
  measuring_ = false;
  // Each box's IFall is set to -1 and the preferred point is cleared.
  boxes_.MessBox.IFall = boxes_.MessBoxFix.IFall = boxes_.MessDiff.IFall = -1;
  boxes_.MessClearPick();
}

void GraphTools::MouseMove(GraphSurface& w) {
  if (!measuring_) return;
  const MeasureView v = View(w);
  // No installed diagram, nothing to measure at the mouse.
  if (v.Scene.Curves == nullptr) return;
  boxes_.MessMouseMove(v, w.Band().KursorPt);
}

void GraphTools::Click(GraphSurface& w) {
  const MeasureView v = View(w);
  if (!measuring_ || v.Scene.Curves == nullptr) return;
  boxes_.MessFix(v, w.Band().KursorPt, true);
}

std::string GraphTools::MenuCaption() const {
  // The moving box's caption wins over the fixed one; with neither shown the entry is disabled by
  // the empty caption.
  const bool moving = measuring_ && boxes_.MessShown();
  if (!moving && !boxes_.MessFixedShown()) return {};
  return moving ? kMessFixieren : kMessLoeschen;
}

void GraphTools::MenuFix(GraphSurface& w) {
  const MeasureView v = View(w);
  if (!measuring_ || v.Scene.Curves == nullptr) return;
  boxes_.MessFix(v, w.Band().KursorPt, false);
}

void GraphTools::EraseBoxes(GraphSurface& w) { boxes_.MessErase(View(w)); }

void GraphTools::BeforeRefresh(GraphSurface& w) { boxes_.MessEraseFixed(View(w)); }

void GraphTools::AfterRefresh(GraphSurface& w) {
  const MeasureView v = View(w);
  // With no diagram installed the boxes belong to an old picture and are dropped; otherwise they
  // are drawn into the new one.
  if (v.Scene.Curves == nullptr) {
    boxes_.NewPicture();
    return;
  }
  boxes_.MessRedraw(v);
}

// ---- output ------------------------------------------------------------------------------------

ContextPagePicture::ContextPagePicture(GraphContext& context) : context_(context) {}
ContextPagePicture::~ContextPagePicture() = default;

void ContextPagePicture::BeginPage(const OutputPage& page) {
  // The screen's ranges and frame switch are saved before the page's frame replaces them, so
  // EndPage can put them back.
  screenRanges_ = std::make_unique<AxisRanges>(context_.Ranges);
  screenFrameOn_ = context_.PageFrameOn;
  context_.Printing = true;
  context_.PageFrame = page.Frame;
  context_.PageFrameOn = page.FrameOn;
}

void ContextPagePicture::EndPage() noexcept {
  context_.Printing = false;
  context_.PageFrameOn = screenFrameOn_;
  // Restored only when BeginPage saved them; the reset keeps a second EndPage from applying them
  // again.
  if (screenRanges_) screenRanges_->ApplyTo(context_.Ranges);
  screenRanges_.reset();
}

GraphTools::WindowPicture::WindowPicture(GraphTools& tools, GraphSurface& w)
    : ContextPagePicture(tools.ctx_), tools_(tools), w_(w) {}

void GraphTools::WindowPicture::DrawOverPage(const OutputPage& page) {
  ShownDiagram* d = w_.Shown();
  if (d == nullptr || !d->Installed()) return;
  // When measuring, the boxes' screen state is saved and they are drawn at their point in the
  // page's view; boxesSaved_ tells EndPage to restore it.
  if (tools_.measuring_) {
    tools_.boxes_.SaveScreenState();
    boxesSaved_ = true;
    tools_.boxes_.MessAtPoint(tools_.View(w_, &page));
  }
  d->DrawOverPage();
}

void GraphTools::WindowPicture::EndPage() noexcept {
  // The context is put back to the screen first, so the repaint below lays out for the screen.
  ContextPagePicture::EndPage();
  if (boxesSaved_) tools_.boxes_.RestoreScreenState();
  boxesSaved_ = false;
  try {
    w_.RefreshObraz();
    // The moving boxes stand at the mouse again, as before the output.
    if (tools_.measuring_ && tools_.boxes_.MessShown()) tools_.MouseMove(w_);
  } catch (...) {
    // EndPage is noexcept, so a failing repaint is kept here rather than thrown.
    failure = std::current_exception();
  }
}

template <typename Output>
bool GraphTools::Run(GraphSurface& w, Output output) {
  WindowPicture picture(*this, w);
  // The paint procedure is copied from the context before the output begins.
  const GraphOutput::PaintProcedure paint = ctx_.Draw.PaintProc;
  const bool done = output(paint, picture);
  // The picture came back to the screen; a failure of that repaint is told
  // now that nothing else is under way.
  if (picture.failure) std::rethrow_exception(picture.failure);
  return done;
}

bool GraphTools::Print(GraphSurface& w) {
  return Run(w, [this](const GraphOutput::PaintProcedure& paint, OutputPicture& picture) {
    return output_.PrintGraph(paint, picture);
  });
}

bool GraphTools::Save(GraphSurface& w, const std::string& file) {
  return Run(w, [&](const GraphOutput::PaintProcedure& paint, OutputPicture& picture) {
    // The Png case leaves the switch, so a PNG is saved by the return after it.
    switch (KindOfGraphFile(file)) {
      case GraphFileKind::Metafile:
        return output_.SaveGraphMetafile(file, paint, picture);
      case GraphFileKind::Pdf:
        return output_.SaveGraphPdf(file, paint, picture);
      case GraphFileKind::Png:
        break;
    }
    return output_.SaveGraphPng(file, paint, picture);
  });
}

// ---- graph settings ---------------------------------------------------------------------------

bool GraphTools::SettingsHostOfWindow::RunDiagramInstalled() const {
  // False whenever no window is set, as outside the settings dialog.
  return window != nullptr && window->RunDiagramShown();
}

void GraphTools::SettingsHostOfWindow::DeriveRunRanges() { ctx.Diagram().InitZirivoDiagramm(false); }

void GraphTools::SettingsHostOfWindow::LayoutRunDiagram() { ctx.Diagram().LayoutZirivoDiagramm(); }

void GraphTools::SettingsHostOfWindow::LayoutOptimDiagram() {
  // The optimisation layout applies only to a window that shows a diagram other than the run
  // diagram, and only when it is installed.
  if (window == nullptr || window->RunDiagramShown()) return;
  if (ShownDiagram* d = window->Shown(); d != nullptr && d->Installed()) d->LayoutAfterSettings();
}

}  // namespace vel::graphics
