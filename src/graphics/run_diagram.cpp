/*
 * Sets up and paints the diagram of one simulated run. ZeichneZirivo stores the group and its
 * result and derives the start and end values. It then builds a sequence of two positions,
 * installs PaintZirivoDiagramm as the drawing state's paint procedure, derives the ranges, lays
 * the picture out and puts both groups back at the start before asking the host to refresh.
 * InitZirivoDiagramm writes the distance, speed, acceleration and time ranges into the context's
 * ranges, and LayoutZirivoDiagramm turns them into pixels. PaintZirivoDiagramm runs the layout
 * again on each call and attaches the label room, the curve pixels and the cached acceleration
 * range only while it paints. The nested TwoGroupSource reads the diagram live: position 1 is the
 * displayed run, position 2 the second group.
 */
#include "graphics/run_diagram.h"

#include <algorithm>
#include <stdexcept>

#include "graphics/graph_context.h"
#include "graphics/plotters.h"
#include "graphics/run_animation.h"
#include "graphics/wagon_painter.h"
#include "platform/scope_exit.h"

namespace vel::graphics {

// ---- helpers -------------------------------------------------------------------------

SavedWindow SavedWindow::Of(const DrawingState& d) {
  // Valid is set to true here, so a window that was really saved can be told apart from a
  // default-constructed one, which keeps Valid false.
  return {d.X0, d.Y0, d.X1, d.Y1, d.Xmin, d.Ymin, d.Xmax, d.Ymax, d.ScaleX, d.ScaleY, true};
}

// Copies back the pixel rectangle, the world window and both scales exactly as they were saved,
// without recomputing the scales, and leaves Valid untouched.
void SavedWindow::ApplyTo(DrawingState& d) const {
  d.X0 = X0;
  d.Y0 = Y0;
  d.X1 = X1;
  d.Y1 = Y1;
  d.Xmin = Xmin;
  d.Ymin = Ymin;
  d.Xmax = Xmax;
  d.Ymax = Ymax;
  d.ScaleX = ScaleX;
  d.ScaleY = ScaleY;
}

LabelAnchor VausLabelAnchor(bool hasPrevious, double prevEnd, double lower, double upper, bool hasNext,
                            double nextStart) {
  // The previous retarder is tested first, so a label that is close on both sides anchors Left.
  // Example: prevEnd 100 and lower 103 leave a gap of 3, which is below 5, so the result is Left.
  // An overlap gives a negative gap and counts as close too.
  if (hasPrevious && lower - prevEnd < 5.0) return LabelAnchor::Left;
  if (hasNext && nextStart - upper < 5.0) return LabelAnchor::Right;
  return LabelAnchor::Centre;
}

// ---- the curve source of the two groups ------------------------------------------------------

class RunDiagram::TwoGroupSource : public CurveSource {
 public:
  // The source holds a reference to the diagram, so every query reads the diagram's current group,
  // result and sequence. The diagram owns the source through source_, so the source does not
  // outlive it.
  explicit TwoGroupSource(const RunDiagram& d) : d_(d) {}

  const sim::SequenceState& Sequence() const override { return d_.Sequence; }

  CurveSet Curves(int pos, TolRun run) const override {
    const sim::TVysledky* r = Result(pos);
    // Only the nominal tolerance run has curves. Any other run, or a position without a result,
    // yields an empty set.
    if (r == nullptr || run != TolRun::Nominal) return {};
    const sim::StepArrays& s = r->Steps();
    // The set points into the step arrays of the result, so it stays valid only while that result
    // lives.
    return {r->NumVyst(), &s.Dist, &s.Zeit, &s.Gesch, &s.Besch};
  }
  // A position without a result gives 0 for the group length and for both offsets below.
  double GroupLength(int pos) const override { return Result(pos) ? Result(pos)->Sx() : 0.0; }
  double Ok1(int pos) const override { return Result(pos) ? Result(pos)->Ok1() : 0.0; }
  double Ok9(int pos) const override { return Result(pos) ? Result(pos)->Ok9() : 0.0; }
  double StartTime(int pos) const override {
    // Unlike the other queries, this one reads the sequence directly. Any position from 1 to
    // kMaxPositions therefore gets its start time even when Result has nothing there.
    return sim::SequenceState::kMaxPositions >= pos && pos >= 1 ? d_.Sequence.ZFolgeStart[pos] : 0.0;
  }
  std::string Name(int pos) const override {
    if (Result(pos) == nullptr) return {};
    // Position 1 takes the displayed group's name. Any other position with a result, which can
    // only be 2, takes the second group's name.
    return pos == 1 ? d_.AktGruppe->NameWG : d_.SecondGroup().NameWG;
  }

 private:
  // Position 1 is the displayed run, 2 the second group while the sequence
  // holds it.
  const sim::TVysledky* Result(int pos) const {
    // No installed run, or a position beyond the sequence's current length, gives no result. The
    // length is 1 after a paint that hides the second group.
    if (!d_.Installed() || pos < 1 || pos > d_.Sequence.ZugfolgeLaenge) return nullptr;
    if (pos == 1) return d_.AktResult;
    if (pos == 2) return &d_.SecondGroup().Resultate;
    return nullptr;
  }

  const RunDiagram& d_;
};

// ---- set-up ----------------------------------------------------------------------------------

RunDiagram::RunDiagram(GraphContext& context, sim::SimulationStore& store)
    : context_(context), store_(store), source_(std::make_unique<TwoGroupSource>(*this)) {}

// Defined here, where TwoGroupSource is a complete type, so that the unique_ptr can destroy it.
// The header only declares it.
RunDiagram::~RunDiagram() = default;

const CurveSource& RunDiagram::Curves() const { return *source_; }

// The flag is set before the timer stops. Without a host, only the flag changes.
void RunDiagram::HaltAnimation() {
  Anim.AnimStop = true;
  if (host_ != nullptr) host_->StopFrameTimer();
}

void RunDiagram::NewEpoch() {
  // The epoch is bumped before the stop, so a frame timer started under the old epoch ends at its
  // next tick even if that tick is already queued.
  ++Anim.Epoch;
  HaltAnimation();
}

void RunDiagram::SetAlleTeileSichtbar() {
  AutoTeilung& a = context_.Auto;
  a.AutoDistSchritt = a.AutoGeschwBereich = a.AutoGeschwSchritt = true;
  a.AutoBeschlBereich = a.AutoBeschlSchritt = a.AutoZeitBereich = a.AutoZeitSchritt = true;
  // Makes the next LayoutZirivoDiagramm recompute the axis steps from the automatic settings just
  // turned on. Without it, the layout keeps the old steps.
  AchsenNeuBerechnen = true;
}

void RunDiagram::SetUpSequence() {
  sim::SequenceState& s = Sequence;
  // Starts from a value-initialised sequence, so no entry of an earlier sequence survives.
  s = sim::SequenceState{};
  s.Zugfolge[1] = 1;
  s.Zugfolge[2] = 2;
  // The length is 2 even when the second group is hidden. PaintZirivoDiagramm shortens it to 1 in
  // that case.
  s.ZugfolgeLaenge = 2;
  s.ZugfolgeVon = 1;
  s.ZugfolgeBis = 2;
  s.ZFolgeStart[1] = 0.0;
  if (SecondShown()) {
    const double vab = store_.data.Vab;
    // The second group starts once the first has travelled its own length at speed Vab. For
    // example, Sx 60 m and Vab 2 m/s give 30 s. A Vab of zero or below falls back to
    // kFallbackZeitversatz.
    s.ZFolgeStart[2] = vab > 0.0 ? AktGruppe->Sx / vab : sim::kFallbackZeitversatz;
  }
}

void RunDiagram::ZeichneZirivo(sim::TWagenGruppeN& gruppe, sim::TVysledky& vysl, double xStart, double vStart,
                               double xEnd, double vEnd) {
  // Throws before any state changes, so a call made while the graph window is closed leaves the
  // diagram as it was.
  if (host_ == nullptr) throw std::logic_error("the run diagram needs the graph window");
  // The new epoch halts a playing animation and ends its pending ticks before the group and the
  // result are replaced under it.
  NewEpoch();
  AktGruppe = &gruppe;
  AktResult = &vysl;
  // With steps, the result's own first distance and speeds decide. The end reaches at least to
  // xEnd: a run stopping at 180 m with xEnd 200 m gets XEnd 200, so the target stays in view.
  // Without steps the nominal values are used, and XErst to VLetzt keep their earlier values.
  if (vysl.NumVyst() > 0) {
    XStart = vysl.Dist1();
    VStart = vStart;
    XEnd = std::max(vysl.DistEnd(), xEnd);
    VEnd = vEnd;
    XErst = vysl.Dist1();
    XLetzt = vysl.DistEnd();
    // Steps are read 1-based: step 1 is the first, NumVyst the last.
    VErst = vysl.ReadGesch(1);
    VLetzt = vysl.ReadGesch(vysl.NumVyst());
  } else {
    XStart = xStart;
    VStart = vStart;
    XEnd = xEnd;
    VEnd = vEnd;
  }

  // Frame() follows Printing, so clearing it makes this layout use the screen frame.
  context_.Printing = false;
  DrawingState& draw = context_.Draw;
  // The old paint procedure is dropped here; SetDrawTarget below takes PaintZirivoDiagramm in its
  // place.
  draw.PaintProc = {};
  host_->SetRunDiagramMode();
  host_->ShowValuePanel(false);
  host_->ShowActionPanel(false);
  Canvas& screen = host_->ScreenCanvas();
  // The pens are set up from the screen pen and the colour settings before anything is measured or
  // drawn.
  context_.Pens.InitPens(screen.pen, context_.Colours);

  // The sequence has to exist before the layout runs, because the layout writes its offsets.
  SetUpSequence();

  // The lambda captures this, so the drawing state must not call it after the diagram is
  // destroyed.
  draw.SetDrawTarget(&screen, host_->ClientWidth(), host_->ClientHeight(), [this] { PaintZirivoDiagramm(); });
  host_->NewPicture();
  host_->SetPosToPanelAlfanum();
  // The order matters. The viewport comes first, then the automatic settings, then the ranges with
  // reset (the whole run). The layout comes last because it needs the ranges and recomputes the
  // axis steps.
  draw.InitViewport();
  SetAlleTeileSichtbar();
  InitZirivoDiagramm(true);
  LayoutZirivoDiagramm();

  // The animation buttons are enabled only for a computed result that has steps.
  host_->NastavAnimationButtons(vysl.Berechnet && vysl.NumVyst() > 0);
  context_.Flags.ShowUp = true;
  // Recomputes the axis steps again after ShowUp is set, on top of the call made inside the
  // layout.
  SetAchsenTeilungen();

  // The groups stand at the start; the new picture draws them there.
  Anim.AnimT = 0.0;
  Anim.AktZeile = 0;
  Anim.EventMarker = {};
  Anim.CursorLineX = 0;
  // The first group stands at XStart and the second one first-group length behind it. For example,
  // XStart 0 and Sx 60 put the second group at -60.
  gruppe.WegA = XStart;
  gruppe.Gezeichnet = false;
  gruppe.WegPixel = {};
  if (SecondShown()) {
    SecondGroup().WegA = XStart - gruppe.Sx;
    SecondGroup().Gezeichnet = false;
    SecondGroup().WegPixel = {};
  }
  host_->RefreshObraz();
}

// ---- ranges ----------------------------------------------------------------------------------

GraphRanges& RunDiagram::Ranges() { return context_.Ranges; }
const GraphRanges& RunDiagram::Ranges() const { return context_.Ranges; }

void RunDiagram::InitDistanceWindow() {
  DrawingState& draw = context_.Draw;
  GraphRanges& ranges = Ranges();
  // The bounds come from the group's own result, while AktResult only decides which branch is
  // taken.
  const sim::TVysledky& r = AktGruppe->Resultate;
  draw.Xmin = 0.0;
  // Without steps, the nominal start and end span the window, and the nominal speeds set the y
  // window as well.
  if (AktResult->NumVyst() == 0) {
    draw.Xmin = XStart;
    draw.Ymin = VStart;
    draw.Xmax = XEnd;
    draw.Ymax = VEnd;
  } else {
    // The window always includes 0. A run starting at 15 m is shown from 0 m, and a run starting
    // behind 0 is shown from its first distance.
    draw.Xmin = std::min(0.0, r.Dist1());
    draw.Xmax = r.DistEnd();
    // A zero end with at least two steps falls back to the distance of the step before the last.
    if (draw.Xmax == 0.0 && r.NumVyst() >= 2) draw.Xmax = r.ReadDist(r.NumVyst() - 1);
    // A run ending at or near zero still gets a 10 m window.
    if (draw.Xmax < 1e-6) draw.Xmax = 10.0;
  }
  // An empty or reversed range shows the first ten metres.
  if (!(draw.Xmax - draw.Xmin > 1e-6)) {
    draw.Xmin = 0.0;
    draw.Xmax = 10.0;
  }
  // The whole run is kept in XVollVon and XVollBis apart from the ranges, which zooming can narrow
  // later. XSchrittVoll is derived from these two.
  XVollVon = ranges.DistVon = draw.Xmin;
  XVollBis = ranges.DistBis = draw.Xmax;
}

namespace {

// The extremes of a[1..n]; 0 and 0 without steps.
void Extremes(const sim::TVysledky& r, const sim::TPole3000& a, double& min, double& max) {
  if (r.NumVyst() < 1) {
    min = max = 0.0;
    return;
  }
  // Scans entries 1 to NumVyst of the given step array.
  MinMaxErgebnis(r.NumVyst(), a, min, max);
}

}  // namespace

void RunDiagram::InitValueRanges(bool reset) {
  const sim::VelData& g = store_.data;
  GraphRanges& ranges = Ranges();
  const AutoTeilung& automatic = context_.Auto;
  const sim::TVysledky& r = AktGruppe->Resultate;
  const sim::TVysledky& r2 = SecondGroup().Resultate;
  // Only the data flag and the computed state decide here, not the view flag ShowSecond. The
  // second group's values therefore widen the axes even while it is hidden.
  const bool second = g.ZweiteWG && r2.Berechnet;
  double lo = 0.0, hi = 0.0;
  if (automatic.AutoGeschwBereich) {
    // Without a computed result, VMin and VMax keep their previous values.
    if (AktResult->Berechnet) {
      Extremes(r, r.Steps().Gesch, VMin, VMax);
      if (VMin > 0.0) VMin = 0.0;
      // The speed range always spans 0 and reaches at least 5 m/s. For example, a run between 1.2
      // and 3.8 m/s gets 0 to 5.
      if (VMax < 5.0) VMax = 5.0;
    }
    // With reset, the lower bound becomes 0 even for a negative speed: a VMin of -0.4 becomes 0.
    if (reset) VMin = 0.0;
    if (second) {
      Extremes(r2, r2.Steps().Gesch, lo, hi);
      // The second group only raises the top; its lower speeds are not taken in.
      VMax = std::max(VMax, hi);
    }
    ranges.GeschwVon = VMin;
    ranges.GeschwBis = VMax;
    // Only Ymax of the drawing state follows the speed range. Ymin keeps whatever the distance
    // window left there.
    context_.Draw.Ymax = VMax;
  }
  if (automatic.AutoBeschlBereich) {
    // The acceleration range always spans 0. A pure braking run from -0.8 to -0.1 gets -0.8 to 0.
    // Without steps, Extremes yields 0 and 0.
    Extremes(r, r.Steps().Besch, AMin, AMax);
    if (AMin > 0.0) AMin = 0.0;
    if (AMax < 0.0) AMax = 0.0;
    if (second) {
      Extremes(r2, r2.Steps().Besch, lo, hi);
      AMin = std::min(AMin, lo);
      AMax = std::max(AMax, hi);
    }
    ranges.BeschlVon = AMin;
    ranges.BeschlBis = AMax;
  }
  // TMin and TMax are always derived, whatever AutoZeitBereich says, because SetTimeWindow uses
  // them when the time range is automatic.
  Extremes(r, r.Steps().Zeit, TMin, TMax);
  if (second) {
    Extremes(r2, r2.Steps().Zeit, lo, hi);
    TMax = std::max(TMax, hi);
  }
  // The offset is added first, then 5 % is added as headroom. For example, a latest time of 40 s
  // with Zeitversatz 10 s gives 52.5 s. The offset is added even without a second group.
  TMax = 1.05 * (TMax + g.Zeitversatz);
  TMin = 0.0;
  if (automatic.AutoZeitBereich) {
    ranges.ZeitVon = 0.0;
    ranges.ZeitBis = TMax;
  }
}

void RunDiagram::InitZirivoDiagramm(bool reset) {
  // Before a run is installed there is nothing to derive ranges from.
  if (!Installed()) return;
  DrawingState& draw = context_.Draw;
  const sim::VelData& g = store_.data;
  const GraphRanges& ranges = Ranges();
  if (reset) InitDistanceWindow();
  // The step comes from the current, possibly zoomed, window: a window from 0 to 200 m gives 25 m.
  XSchritt = (ranges.DistBis - ranges.DistVon) / 8.0;
  // One eighth of the whole run, whatever window is shown now.
  XSchrittVoll = (XVollBis - XVollVon) / 8.0;
  // The profile heights depend on the distance ranges just set, so they are computed after
  // InitDistanceWindow.
  Heights.Berechnen(g, Ranges());
  InitValueRanges(reset);
  // Any window top below 1e-6 becomes 10, including that of a run without steps standing at 0.
  if (draw.Xmax < 1e-6) draw.Xmax = 10.0;
  if (draw.Ymax < 1e-6) draw.Ymax = 10.0;
}

// ---- layout ----------------------------------------------------------------------------------

PageFrame RunDiagram::Frame() const {
  const DrawingState& draw = context_.Draw;
  // Printing decides the frame: the page frame held in the context while printing, otherwise the
  // screen frame built from the client size.
  return context_.Printing ? context_.PageFrame : ScreenFrame(draw.ClientWidth, draw.ClientHeight);
}

void RunDiagram::SetAchsenTeilungen() {
  const DrawingState& draw = context_.Draw;
  const ZirivoLayout& l = Layout;
  AxisExtents e;
  // All extents are in pixels. Speed and acceleration use PaneTop minus PaneBottom, and time uses
  // the opposite sign, matching its axis running down the screen. The gradient band counts 16
  // pixels above GradientTop.
  e.Distance = draw.X1 - draw.X0;
  e.Gradient = (l.GradientTop + 16) - l.GradientBottom;
  e.Speed = l.PaneTop - l.PaneBottom;
  e.Acceleration = l.PaneTop - l.PaneBottom;
  e.Time = l.PaneBottom - l.PaneTop;
  graphics::SetAchsenTeilungen(Ranges(), context_.Auto, e, draw.DrawWidth, draw.DrawHeight);
}

void RunDiagram::LayoutZirivoDiagramm() {
  if (!Installed()) return;
  DrawingState& draw = context_.Draw;
  const ViewFlags& flags = context_.Flags;
  const sim::VelData& g = store_.data;
  // Recomputed from the rotation, the flags, the frame and the ranges. Every paint calls this
  // first, so a new window size, a new page or changed flags take effect.
  Layout = graphics::LayoutZirivoDiagramm(draw, context_.Rot, flags, Frame(), context_.Printing, Ranges());

  // With the second group shown, the span is the distance the first group travels during the
  // offset plus the second group's length. For example, 10 s at 2 m/s plus 50 m gives 70 m.
  GroupSpan = SecondShown() ? g.Zeitversatz * g.Vab + SecondGroup().Sx : AktGruppe->Sx;
  if (flags.ShowAnim) {
    AktGruppe->WegPixel.X = 0;
    SecondGroup().WegPixel.X = 0;
  }

  if (host_ != nullptr && !context_.Printing) {
    // The panels are sized from the text height of the current target, so a font change moves
    // them.
    const std::int32_t th = draw.Target().TextHeight("Ay");
    // Stays at least 2 pixels from the left even when the drawing is narrower than the value
    // panel.
    const std::int32_t x = std::max(2, Layout.DrawWidth - kValuePanelWidth - Layout.LeftMargin - 4);
    // Leaves room for three lines of text with the second group, and two without it.
    const std::int32_t height = SecondShown() ? 3 * th + 12 : 2 * th + 8;
    host_->PlaceValuePanels(x, height, flags.ShowAnim);
    host_->PlaceLegend(draw.X1 - 8, Layout.DiagramTop + 42);
  }

  // The axis steps are recomputed only while AchsenNeuBerechnen is set; SetAlleTeileSichtbar sets
  // it.
  if (AchsenNeuBerechnen) SetAchsenTeilungen();
  // The offsets are written on every layout, so a changed Zeitversatz reaches the sequence at the
  // next paint.
  Sequence.ZFolgeVersatz[1] = g.Zeitversatz;
  Sequence.ZFolgeStart[2] = g.Zeitversatz;
}

// ---- the picture -------------------------------------------------------------------------------

bool RunDiagram::SecondShown() const { return context_.Flags.ShowSecond && SecondDrawable(); }

void RunDiagram::PaintZirivoDiagramm() {
  if (!Installed()) return;
  GraphContext& ctx = context_;
  DrawingState& draw = ctx.Draw;
  const ViewFlags& flags = ctx.Flags;
  const sim::VelData& g = store_.data;
  const GraphRanges& ranges = Ranges();
  Canvas& c = draw.Target();

  // The layout runs again on every paint because the frame differs between the screen and the
  // page.
  LayoutZirivoDiagramm();
  ProfilePainter profile(draw, ctx.Rot, ctx.Colours, g, ranges, Heights, Layout, flags, ctx.Printing);
  // The drawing area is cleared before anything else is drawn, together with the page frame when
  // it is on.
  profile.ClearZeichenflaeche(ctx.PageFrameOn);
  // Every text of this picture keeps clear of the ones drawn before it.
  labels_.Reset({0, 0, Layout.DrawWidth, Layout.DrawHeight});
  draw.Labels = &labels_;
  // The guard detaches the room on every exit, including an exception. No later drawing then
  // writes into the room of a finished picture.
  const ScopeExit noRoomAfter([&draw] { draw.Labels = nullptr; });
  // Curves are drawn and laid into the room from the same pixels.
  curves_.Forget();
  draw.Curves = &curves_;
  // The acceleration range is worked out afresh in each picture, at its first use.
  accelerationRange_.reset();
  const ScopeExit noCurvesAfter([this, &draw] {
    draw.Curves = nullptr;
    curves_.Forget();
    accelerationRange_.reset();
  });
  // The length follows the view on each paint. A length of 1 hides position 2 from the curve
  // source.
  Sequence.ZugfolgeLaenge = SecondShown() ? 2 : 1;
  Sequence.ZugfolgeVon = 1;
  Sequence.ZugfolgeBis = Sequence.ZugfolgeLaenge;

  // The buttons exist only on the screen with a host; printing and picture files leave them alone.
  if (host_ != nullptr && !ctx.Printing) {
    RunButtonStates b;
    b.ZoomEnabled = true;
    b.Zeit = flags.ShowTime;
    b.Geschw = flags.ShowSpeed;
    b.Beschl = flags.ShowAccel;
    b.Laenge = flags.ShowLength;
    b.ZweiteWG = flags.ShowSecond;
    b.Animation = flags.ShowAnim;
    b.Gleis = flags.ShowTrack;
    b.ArrowText = flags.ShowUp ? "↓" : "↑";
    b.ArrowVisible = flags.ShowTrack && flags.DiagrammeAn();
    host_->ShowRunButtons(b);
  }
  // Turning off the animation view also stops a playing animation.
  if (!flags.ShowAnim) HaltAnimation();
  c.font.Bold = false;

  // The distance axis places the x mapping, which Scales.Distance keeps for the measuring.
  PlaceDistanceAxis(draw, Layout, g, ranges, AktGruppe->Sx);
  Scales.Distance = {draw.ScaleX, draw.X0, draw.Xmin};
  // The profile view is drawn only with the animation or the track shown.
  if (flags.ShowAnim || flags.ShowTrack) profile.DrawProfilAnsicht();

  // The labels start at the window's left edge when it lies at or below 0, and at 0 otherwise. For
  // a window from 20 to 180 m this gives 0, which PaintDistanceAxis raises to 20.
  if (flags.DiagrammeAn()) PaintDistanceAxis(ranges.DistVon <= 0.0 ? ranges.DistVon : 0.0);
  // The time window is set even without the time pane, so Scales.Time is fresh after every paint.
  SetTimeWindow();
  // The time pane needs a computed result with steps. The speed and acceleration panes do not test
  // for this.
  if (flags.ShowTime && AktResult->Berechnet && AktResult->NumVyst() > 0) PaintTimePane();
  if (flags.ShowSpeed) PaintSpeedPane();
  if (flags.ShowAccel) PaintAccelerationPane();

  c.pen = ctx.Pens.Pens[0];
  // A page output carries the cursor over through the drawing state: it is
  // left in the whole transform of the first value pane shown (the
  // measuring takes each pane's own from Scales).
  const AxisMapping* y = flags.ShowTime    ? &Scales.Time
                         : flags.ShowSpeed ? &Scales.Speed
                         : flags.ShowAccel ? &Scales.Acceleration
                                           : nullptr;
  // A zero scale means the pane's mapping was never set. The drawing state then keeps the y
  // mapping the last pane left in it.
  if (y != nullptr && y->Scale != 0.0) {
    draw.Y0 = y->PixelOffset;
    draw.Ymin = y->WorldOffset;
    draw.ScaleY = y->Scale;
  }

  // The groups are placed last, over the panes.
  if (flags.ShowAnim) PlaceGroupsForAnimation();
}

void RunDiagram::PlaceGroupsForAnimation() {
  GraphContext& ctx = context_;
  DrawingState& draw = ctx.Draw;
  // The profile's world y runs from HMin to HMax plus 6200 and is mapped onto the rows from
  // ViewBottom to ViewTop.
  SetPaneWindow(Heights.HMin, Heights.HMax + 6200.0, Layout.ViewBottom, Layout.ViewTop);
  // Saved only on the screen, so printing never replaces the mapping the animation draws through.
  if (!ctx.Printing) ProfileWindow = SavedWindow::Of(draw);
  sim::TWagenGruppeN& g1 = *AktGruppe;
  sim::TWagenGruppeN& g2 = SecondGroup();
  // The span here runs head to tail over both lengths, without the offset that the layout's span
  // includes.
  GroupSpan = g1.Sx + (SecondShown() ? g2.Sx : 0.0);
  // The first wagon's length is passed to the painter as its reference; an empty group passes 0.
  const double reference = g1.WagenAnzahl() > 0 ? g1.ReadWagen(1).Sx : 0.0;
  WagonPainter wagons(draw, store_.data, Heights, ctx.Colours.Background, XSchritt, reference);
  g1.Gezeichnet = false;
  wagons.MoveWagenGruppe(g1, g1.WegA);
  if (SecondShown()) {
    // When the first group stands at 0 and the second is not at least one first-group length
    // behind, the second is put exactly that far behind. For example, Sx 60 puts it at -60.
    if (g1.WegA == 0.0 && g2.WegA > g1.WegA - g1.Sx) g2.WegA = g1.WegA - g1.Sx;
    g2.Gezeichnet = false;
    wagons.MoveWagenGruppe(g2, g2.WegA);
  }
}

void RunDiagram::SetPaneWindow(double ymin, double ymax, std::int32_t pixelOfYmin, std::int32_t pixelOfYmax) {
  DrawingState& draw = context_.Draw;
  draw.Ymin = ymin;
  draw.Ymax = ymax;
  draw.Y0 = pixelOfYmin;
  draw.Y1 = pixelOfYmax;
  // The row order sets the direction. The speed pane maps its minimum to PaneBottom; the time pane
  // maps it to PaneTop, so time runs down the screen.
  draw.UpdateScale();
}

}  // namespace vel::graphics
