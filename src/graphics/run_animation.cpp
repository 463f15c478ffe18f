/*
 * Drives the run diagram's animation. It places the wagon groups at a time, redraws only the
 * stretch of track they cover, scrolls the distance window along with the first group, and shows
 * the values and event marker for the current row. Play starts a host frame timer whose Tick turns
 * elapsed clock seconds into simulation time through the time scale. Play stops when the epoch
 * changes, AnimStop is set or the end is reached. Stepping, going to the start or end and zooming
 * either move the animation or, when it is not shown, shift the window of eight steps. Group and
 * cursor markers are Xor lines whose columns are kept in state, so drawing them again removes
 * them.
 */
#include "graphics/run_animation.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "graphics/graph_context.h"
#include "platform/checked.h"
#include "platform/number_text.h"
#include "sim/codes.h"
#include "sim/result_protocol.h"

namespace vel::graphics {

// Re-spaces the event text with single spaces, adding a leading and a trailing space when there is
// any word: "a  b" becomes " a b ". Code 7 gives an empty text.
std::string EventActionText(int code, double parameter) {
  if (code == 7) return {};
  std::istringstream words(sim::EreignisText(code, parameter, sim::EventTextUse::Shown));
  std::string word, text;
  while (words >> word) text += " " + word;
  return text.empty() ? text : text + " ";
}

RunAnimation::RunAnimation(RunDiagram& diagram, const AnimationClock& clock) : d_(diagram), clock_(clock) {}

ViewFlags& RunAnimation::Flags() { return d_.Context().Flags; }

WagonPainter RunAnimation::Wagons() {
  const sim::TWagenGruppeN& g1 = *d_.AktGruppe;
  // The first wagon's Sx of the current group is the reference, or 0 for a group without wagons.
  const double reference = g1.WagenAnzahl() > 0 ? g1.ReadWagen(1).Sx : 0.0;
  GraphContext& ctx = d_.Context();
  return WagonPainter(ctx.Draw, Graph(), d_.Heights, ctx.Colours.Background, d_.XSchritt, reference);
}

bool RunAnimation::Ready() const {
  // Ready needs a host, an installed diagram, at least one result row and a canvas to draw on.
  return d_.Host() != nullptr && d_.Installed() && d_.AktResult->NumVyst() > 0 &&
         d_.Context().Draw.CurrentCanvas != nullptr;
}

double RunAnimation::TickPeriod() const {
  const GraphRanges& ranges = d_.Ranges();
  // The negated comparisons also reject NaN. For example, an interval of 0.1 at scale 2 gives a
  // period of 0.025. The floor of 0.001 keeps the period from reaching zero.
  if (!(ranges.AnimIntervall > 0.0) || !(ranges.AnimZeitMasstab > 0.0)) return 0.0;
  // Twice per frame: a late tick still lands in the frame it belongs to.
  return std::max(0.001, ranges.AnimIntervall / ranges.AnimZeitMasstab / 2.0);
}

double RunAnimation::GetDist2WGAtZeit(double t) const {
  const sim::TWagenGruppeN& g1 = *d_.AktGruppe;
  const sim::VelData& g = d_.Store().data;
  // Without a push-off speed the second group has no lead to close.
  const double e = g.Vab > 0.0 ? g1.Sx / g.Vab : 0.0;
  // Before zv - e the second group stands at s0, one first-group length behind the first result
  // distance. In the e seconds up to zv it moves at Vab and covers g1.Sx. From zv on, its own
  // results apply at time t - zv. For example, with Sx 20, Vab 2 and zv 30, e is 10 and at t 25
  // the group is at s0 + 10.
  const double s0 = d_.AktResult->Dist1() - g1.Sx;
  const double zv = g.Zeitversatz;
  if (t < zv - e) return s0;
  if (t < zv) return s0 + (t - (zv - e)) * g.Vab;
  return d_.SecondGroup().Resultate.GetDistAtZeit(t - zv);
}

void RunAnimation::UpdateBackButtons() {
  const sim::VelData& g = Graph();
  const GraphRanges& ranges = d_.Ranges();
  // Going back is possible when the window starts more than Q past the full range start, or when
  // the animation is shown and has moved past time 0.
  d_.Host()->SetBackButtonsEnabled(ranges.DistVon > d_.XVollVon + g.Q ||
                                   (Flags().ShowAnim && d_.Anim.AnimT > 0.0));
}

// ---- window --------------------------------------------------------------------------

void RunAnimation::Repaint() {
  d_.InitZirivoDiagramm(false);
  if (d_.Host() != nullptr) d_.Host()->RefreshObraz();
}

void RunAnimation::SetWindowStart(double xmin, bool clipStart, bool clipEnd) {
  // The window is eight steps wide. The end clip runs before the start clip, so on a full range
  // narrower than the window the start wins.
  const double width = 8.0 * d_.XSchritt;
  if (clipEnd && xmin + width > d_.XVollBis) xmin = d_.XVollBis - width;
  if (clipStart && xmin < d_.XVollVon) xmin = d_.XVollVon;
  d_.Ranges().DistVon = xmin;
  d_.Ranges().DistBis = xmin + width;
  Repaint();
}

bool RunAnimation::Scroll(double x) {
  const sim::VelData& g = Graph();
  GraphRanges& ranges = d_.Ranges();
  const double xs = d_.XSchritt;
  double xmin = ranges.DistVon;
  const double xmax = ranges.DistBis;
  // Scrolling back needs x before the window, room before the window start, and a window start
  // beyond Xs[1] + Xnull. The window moves two steps back, or straight to x when x is further
  // back.
  if (x < xmin && xmin > d_.XVollVon && xmin > g.Xs[1] + g.Xnull) {
    xmin -= 2.0 * xs;
    if (x < xmin) xmin = x;
  } else if (x > xmax - xs && xmax < d_.XVollBis) {
    // Forward scrolling begins once x is within the last step. The start moves three steps, but no
    // further than leaves GroupSpan behind x, and at least far enough to keep x inside the eight
    // steps. With xs 10, xmin 0, x 75 and GroupSpan 20: min(30, 55) = 30 and max(30, -5) = 30.
    xmin = std::max(std::min(xmin + 3.0 * xs, x - d_.GroupSpan), x - 8.0 * xs);
  } else {
    return false;
  }
  // On a full range narrower than eight steps the second clamp wins, and the start can fall before
  // XVollVon.
  xmin = std::max(xmin, d_.XVollVon);
  xmin = std::min(xmin, d_.XVollBis - 8.0 * xs);
  ranges.DistVon = xmin;
  ranges.DistBis = xmin + 8.0 * xs;
  // A true result tells the caller the window moved and the picture has to be refreshed.
  return true;
}

// ---- frames ----------------------------------------------------------------------------

void RunAnimation::MoveGroups(double t, double x) {
  sim::TWagenGruppeN& g1 = *d_.AktGruppe;
  sim::TWagenGruppeN& g2 = d_.SecondGroup();
  const sim::VelData& g = Graph();
  const bool shown2 = Flags().ShowSecond && d_.SecondDrawable();
  // The second group moves while its results last past the current animation time less the offset.
  // Otherwise it is drawn at its last WegA, if it was drawn before.
  const bool moves2 = shown2 && g2.Resultate.SimZeitEnd >= d_.Anim.AnimT - g.Zeitversatz;
  const bool draws2 = moves2 || (shown2 && g2.Gezeichnet);
  const double x2 = moves2 ? GetDist2WGAtZeit(t) : g2.WegA;
  // The stretch of track the groups covered and cover now.
  double von = x - g1.Sx, bis = x;
  // cover widens [von, bis] to take in a group whose head is at head and which reaches length
  // behind it, so the stretch spans both the old and the new places.
  auto cover = [&](double head, double length) {
    von = std::min(von, head - length);
    bis = std::max(bis, head);
  };
  if (g1.Gezeichnet) cover(g1.WegA, g1.Sx);
  if (draws2) cover(x2, g2.Sx);
  if (g2.Gezeichnet) cover(g2.WegA, g2.Sx);

  // Erased first, then the profile there, then the groups at their new
  // place: the frame leaves the same pixels as a full picture, which draws
  // the groups over the profile. Going back in time the second group is
  // drawn first, going forward the first.
  WagonPainter wagons = Wagons();
  wagons.EraseWagenGruppe(g1);
  wagons.EraseWagenGruppe(g2);
  GraphContext& ctx = d_.Context();
  ProfilePainter profile(ctx.Draw, ctx.Rot, ctx.Colours, g, d_.Ranges(), d_.Heights, d_.Layout, Flags(), false);
  // The profile is redrawn with a one-pixel pen, whatever width the canvas had.
  ctx.Draw.Target().pen.Width = 1;
  // The stretch is shifted by Xnull, in the same way EventPosition adds Xnull to profile
  // positions.
  profile.RedrawUnderGroups(von - g.Xnull, bis - g.Xnull);
  const bool back = t < d_.Anim.AnimT;
  if (back && draws2) wagons.DrawWagenGruppeAt(g2, x2);
  wagons.DrawWagenGruppeAt(g1, x);
  if (!back && draws2) wagons.DrawWagenGruppeAt(g2, x2);
}

void RunAnimation::SetAnimationZeit(bool vorwaerts, double t) { ShowFrame(vorwaerts, t, nullptr); }

void RunAnimation::ShowFrame(bool vorwaerts, double t, const sim::TIndexR* at) {
  // Ready is checked first, since everything below dereferences the host and the canvas.
  if (!Ready()) return;
  GraphContext& ctx = d_.Context();
  sim::TWagenGruppeN& g1 = *d_.AktGruppe;
  // A valid profile window is applied before drawing, and again after a scroll has refreshed the
  // picture.
  if (d_.ProfileWindow.Valid) d_.ProfileWindow.ApplyTo(ctx.Draw);
  UpdateBackButtons();
  // The Xor group markers come off before the groups move and are drawn again over the finished
  // frame.
  RemoveGruppenMarken();

  sim::TVysledky& r = Result();
  // A given row places the group exactly and moves IkAkt with it. Otherwise the index is searched
  // by time, with the search chosen by vorwaerts.
  if (at != nullptr) {
    g1.IndZeit = *at;
    r.IkAkt = at->Ik;
  } else {
    g1.IndZeit = vorwaerts ? r.GetIndAtZeitAnimZpet(t) : r.GetIndAtZeitAnim(t);
  }
  const double x = r.GetDistAtInd(g1.IndZeit);
  if (Scroll(x)) {
    d_.Host()->RefreshObraz();
    if (d_.ProfileWindow.Valid) d_.ProfileWindow.ApplyTo(ctx.Draw);
  }
  MoveGroups(t, x);

  ShowAlfanumWerte(t);
  if (Flags().DiagrammeAn()) DrawGruppenMarken();
  // AnimT is updated only after the frame, because MoveGroups compares t with the previous AnimT
  // to tell the direction.
  d_.Anim.AnimT = t;
  d_.Host()->ShowChanges();
}

void RunAnimation::PlayAnimation() {
  // Play needs the animation shown and a positive tick period; the value panel replaces the action
  // panel while it runs.
  if (!Ready() || !Flags().ShowAnim || TickPeriod() <= 0.0) return;
  AnimationState& a = d_.Anim;
  a.AnimStop = false;
  ClearCursor();
  d_.Host()->ShowValuePanel(true);
  d_.Host()->ShowActionPanel(false);
  d_.Host()->RefreshObraz();
  if (a.AnimStop) return;  // the picture stopped it (no animation shown)
  playing_ = true;
  // The epoch is remembered, so any change of Anim.Epoch ends this play at the next tick.
  playEpoch_ = a.Epoch;
  // A negative AnimT starts in the Before phase, which runs up to time 0 before the main phase
  // restarts its clock.
  phase_ = a.AnimT < 0.0 ? Phase::Before : Phase::Main;
  startClock_ = clock_.Seconds();
  startT_ = a.AnimT;
  d_.Host()->StartFrameTimer(TickPeriod());
}

void RunAnimation::Tick() {
  AnimationState& a = d_.Anim;
  if (!playing_) return;
  // A play that is no longer current stops its timer and leaves the animation state alone.
  if (a.Epoch != playEpoch_ || a.AnimStop || !Ready()) {
    playing_ = false;
    if (d_.Host() != nullptr) d_.Host()->StopFrameTimer();
    return;
  }
  const GraphRanges& ranges = d_.Ranges();
  const double interval = ranges.AnimIntervall;
  // If the period has become non-positive, play ends through Finish.
  if (TickPeriod() <= 0.0) {
    Finish();
    return;
  }
  const double now = clock_.Seconds();
  // Simulation time is the start time plus elapsed seconds times the scale: start 0, 1.5 seconds
  // elapsed and scale 2 give t = 3.
  double t = startT_ + (now - startClock_) * ranges.AnimZeitMasstab;
  // The frame is due when the time has moved on by one interval; the
  // tolerance keeps a sum of clock readings from missing it by a rounding.
  const double due = interval * (1.0 - 1e-9);
  if (phase_ == Phase::Before) {
    // Before time 0 the frames follow t directly. Once AnimT reaches 0 or more, the start clock
    // and the start time are rebased on it.
    if (a.AnimT < 0.0 && t - a.AnimT >= due) SetAnimationZeit(true, t);
    if (a.AnimT >= 0.0) {
      phase_ = Phase::Main;
      startClock_ = now;
      startT_ = a.AnimT;
    }
    return;
  }
  const double end = Result().SimZeitEnd;
  if (a.AnimT < end && std::fabs(t - a.AnimT) >= due) {
    // In the main phase t is rounded to a whole number of intervals, halves to even, and capped at
    // the end. For example, interval 0.2 and t 1.29 give 6.45, then 6, then 1.2.
    t = std::min(static_cast<double>(RoundHalfEven<std::int64_t>(t / interval)) * interval, end);
    SetAnimationZeit(true, t);
  }
  // playing_ and the epoch are checked again because the frame just shown made host calls.
  if (a.AnimT >= end && playing_ && a.Epoch == playEpoch_) Finish();
}

void RunAnimation::Finish() {
  playing_ = false;
  StopAnimation();
}

void RunAnimation::StopAnimation() {
  playing_ = false;
  d_.HaltAnimation();
  if (!Ready()) return;
  GraphContext& ctx = d_.Context();
  if (d_.ProfileWindow.Valid) d_.ProfileWindow.ApplyTo(ctx.Draw);
  UpdateBackButtons();
  // AktZeile 0 stands for no event row, so no marker is drawn.
  d_.Anim.AktZeile = 0;
  ShowAlfanumWerte(d_.Anim.AnimT);
  if (Flags().DiagrammeAn()) DrawGruppenMarken();
  d_.Host()->ShowChanges();
}

// ---- stepping ------------------------------------------------------------------------

void RunAnimation::Step(int direction) {
  // Steps one result row at a time, not one time step; AnimZeitSchritt only decides whether there
  // is room.
  sim::TVysledky& r = Result();
  const std::int32_t n = r.NumVyst();
  AnimationState& a = d_.Anim;
  sim::TIndexR& at = d_.AktGruppe->IndZeit;
  // IkAkt is brought back to the group's row when the two are more than one row apart, so the step
  // starts from where the group is drawn.
  if (std::abs(r.IkAkt - at.Ik) > 1) r.IkAkt = at.Ik;
  const double step = d_.Ranges().AnimZeitSchritt;
  // There is room when one step stays strictly inside (0, SimZeitEnd); otherwise the step jumps to
  // that end.
  const bool room = direction > 0 ? a.AnimT + step < r.SimZeitEnd : a.AnimT - step > 0.0;
  if (room) {
    // A row that only ends a step with events is passed over.
    std::int32_t row = std::clamp(r.IkAkt + direction, 1, n);
    if (r.ReadTeilSchr(row) == sim::kEventStepEnd) row = std::clamp(row + direction, 1, n);
    // AktZeile keeps the row only when its code has any of its low three bits set; otherwise no
    // event is shown for it.
    a.AktZeile = (r.ReadTeilSchr(row) & 7) != 0 ? row : 0;
    a.AnimT = r.ReadZeit(row);
    // The group stands on the row itself: a search by its time would find
    // the first of several rows of that time (the release point at time 0
    // shares it with the start) and the step would never get past them.
    const sim::TIndexR on{row, 0.0};
    ShowFrame(direction > 0, a.AnimT, &on);
  } else {
    a.AnimT = direction > 0 ? r.SimZeitEnd : 0.0;
    SetAnimationZeit(direction > 0, a.AnimT);
  }
}

void RunAnimation::StepVorwaerts() {
  playing_ = false;
  d_.HaltAnimation();
  if (!d_.Installed()) return;
  if (!Flags().ShowAnim) {
    // Without animation the buttons move the window instead: two steps forward, clipped at the end
    // here, and one step back, clipped at the start, in StepRueckwaerts.
    SetWindowStart(d_.Ranges().DistVon + 2.0 * d_.XSchritt, false, true);
    return;
  }
  if (Ready()) Step(+1);
}

void RunAnimation::StepRueckwaerts() {
  playing_ = false;
  d_.HaltAnimation();
  if (!d_.Installed()) return;
  if (!Flags().ShowAnim) {
    SetWindowStart(d_.Ranges().DistVon - d_.XSchritt, true, false);
    return;
  }
  if (Ready()) Step(-1);
}

void RunAnimation::GotoStart() {
  playing_ = false;
  d_.HaltAnimation();
  if (!d_.Installed()) return;
  if (!Flags().ShowAnim) {
    SetWindowStart(d_.XVollVon, false, false);
    return;
  }
  if (!Ready()) return;
  sim::TVysledky& r = Result();
  d_.Anim.AnimT = r.ReadZeit(1);
  r.IkAkt = 1;
  // A second group goes back to one first-group length behind the first result distance, the
  // standing place GetDist2WGAtZeit also uses.
  if (Graph().ZweiteWG) d_.SecondGroup().WegA = r.Dist1() - d_.AktGruppe->Sx;
  d_.Anim.AktZeile = 0;
  SetAnimationZeit(true, d_.Anim.AnimT);
}

void RunAnimation::GotoEnde() {
  playing_ = false;
  d_.HaltAnimation();
  if (!d_.Installed()) return;
  if (!Flags().ShowAnim) {
    SetWindowStart(d_.XVollBis - 8.0 * d_.XSchritt, false, false);
    return;
  }
  if (!Ready()) return;
  d_.Anim.AnimT = Result().SimZeitEnd;
  if (d_.SecondShown()) {
    sim::TVysledky& r2 = d_.SecondGroup().Resultate;
    // The second group is put where its own results end.
    d_.SecondGroup().WegA = r2.GetDistAtZeit(r2.SimZeitEnd);
  }
  d_.Anim.AktZeile = 0;
  SetAnimationZeit(true, d_.Anim.AnimT);
}

// ---- zoom --------------------------------------------------------------------------

void RunAnimation::ZoomIn() {
  // Zooming in stops once the group spans two steps, a quarter of the eight-step window.
  if (!d_.Installed() || d_.GroupSpan >= 2.0 * d_.XSchritt) return;
  // A group of no length would halve the step without end.
  const double halved = std::max(d_.XSchritt / 2.0, kMinXSchritt);
  // When kMinXSchritt is not below the current step, halved is not smaller and nothing changes.
  if (!(halved < d_.XSchritt)) return;
  d_.XSchritt = halved;
  // The new window starts midway between the first group's head and the old window start, clipped
  // at the end.
  SetWindowStart((d_.AktGruppe->WegA + d_.Ranges().DistVon) / 2.0, false, true);
}

void RunAnimation::ZoomOut() {
  if (!d_.Installed() || d_.XSchrittVoll <= d_.XSchritt) return;
  GraphRanges& ranges = d_.Ranges();
  // Doubling is capped at XSchrittVoll. The start moves back by half the group's distance into the
  // window: DistVon 100 and WegA 140 give 80.
  d_.XSchritt = std::min(2.0 * d_.XSchritt, d_.XSchrittVoll);
  double xmin = ranges.DistVon - (d_.AktGruppe->WegA - ranges.DistVon) / 2.0;
  const double width = 8.0 * d_.XSchritt;
  if (xmin + width > d_.XVollBis) xmin = d_.XVollBis - width;
  if (xmin < d_.XVollVon) xmin = d_.XVollVon;
  ranges.DistVon = xmin;
  ranges.DistBis = std::min(xmin + width, d_.XVollBis);
  Repaint();
}

void RunAnimation::SetXBereich(double von, double bis) {
  if (!d_.Installed()) return;
  GraphRanges& ranges = d_.Ranges();
  ranges.DistVon = von;
  // The range is at least 10 wide and the step is an eighth of it, so 0 to 4 becomes 0 to 10 with
  // a step of 1.25.
  ranges.DistBis = std::max(bis, von + 10.0);
  d_.XSchritt = (ranges.DistBis - ranges.DistVon) / 8.0;
  Repaint();
}

// ---- values and markers ------------------------------------------------------------------

ValueTexts RunAnimation::ValuesAt(double t) const {
  const sim::TWagenGruppeN& g1 = *d_.AktGruppe;
  const sim::TVysledky& r = *d_.AktResult;
  const sim::TIndexR& at = g1.IndZeit;
  ValueTexts v;
  v.Colour1 = g1.Barva;
  // The first group's values are read at its drawn row index, not at t. Only the second group is
  // looked up by time, less the offset.
  v.Weg1 = FloatToStrRight(7, 2, r.GetDistAtInd(at));
  v.Beschl1 = FloatToStrRight(6, 2, r.GetBeschlAtInd(at));
  v.Geschw1 = FloatToStrRight(6, 2, r.GetGeschAtInd(at));
  v.Zeit = FloatToStrRight(6, 2, r.GetZeitAtInd(at));
  if (d_.SecondShown()) {
    const sim::TWagenGruppeN& g2 = d_.SecondGroup();
    const sim::TVysledky& r2 = g2.Resultate;
    const sim::TIndexR at2 = r2.GetIndAtZeit(t - d_.Store().data.Zeitversatz);
    v.Second = true;
    v.Colour2 = g2.Barva;
    v.Weg2 = FloatToStrRight(7, 2, r2.GetDistAtInd(at2));
    v.Beschl2 = FloatToStrRight(6, 2, r2.GetBeschlAtInd(at2));
    v.Geschw2 = FloatToStrRight(6, 2, r2.GetGeschAtInd(at2));
  }
  return v;
}

bool RunAnimation::EventPosition(std::int32_t row, double& position) const {
  const sim::TVysledky& r = *d_.AktResult;
  const sim::VelData& g = d_.Store().data;
  const int code = r.ReadTeilSchr(row);
  const double parameter = r.ReadVluft(row);
  // Switch events carry an index into Xbo. The clamp keeps Trunc within range, and an index
  // outside 1..Nxbr gives no position.
  if (code == sim::kEventSwitchOff || code == sim::kEventSwitchOn) {
    const std::int32_t k = Trunc(std::clamp(parameter, -1.0, 1e6));
    if (k < 1 || k > g.Nxbr) return false;
    position = g.Xbo[k] + g.Xnull;
    return true;
  }
  const sim::TWagenGruppeN& g1 = *d_.AktGruppe;
  // Other events carry an axle number. The position is the row's distance minus that axle's
  // Abszisse, or the distance itself for a number outside 1..NAchs.
  const std::int32_t axle = Trunc(std::clamp(parameter, -1.0, 1e6));
  position = r.ReadDist(row) - (axle >= 1 && axle <= g1.NAchs ? g1.Abszisse[axle] : 0.0);
  return true;
}

void RunAnimation::DrawEventMarker(double position, std::int32_t rad, std::int32_t scale, TColor colour) {
  DrawingState& draw = d_.Context().Draw;
  Canvas& c = draw.Target();
  const sim::VelData& g = d_.Store().data;
  const PixelPoint p = draw.WorldToPixel({position, d_.Heights.GetProfilHoeheAtDist(g, position - g.Xnull)});
  const std::int32_t half = scale * rad;
  // The triangle points down to an apex 6 or 8 radii above the profile point, with a base
  // half-width of scale * rad. With rad 2 and scale 1 the apex is 12 pixels up, and the base lies
  // 2 further up, from x - 2 to x + 2.
  const PixelPoint apex{p.X, p.Y - (scale == 1 ? 6 : 8) * rad};
  const PixelPoint triangle[3] = {apex, {apex.X - half, apex.Y - half}, {apex.X + half, apex.Y - half}};
  const Pen pen = c.pen;
  const Brush brush = c.brush;
  c.pen = Pen{colour, 1, PenStyle::Solid, PenMode::Copy};
  c.brush = Brush{colour, BrushStyle::Solid};
  c.Polygon(triangle);
  c.pen = pen;
  c.brush = brush;
  // Only the scale-1 marker is remembered; EraseEventMarker paints it over in the background
  // colour using this apex and half-width.
  if (scale == 1) {
    d_.Anim.EventMarker = apex;
    d_.Anim.EventMarkerRad = rad;
  }
}

void RunAnimation::EraseEventMarker() {
  AnimationState& a = d_.Anim;
  // An apex X of 0 stands for no marker; the apex is reset to it after erasing.
  if (a.EventMarker.X == 0) return;
  DrawingState& draw = d_.Context().Draw;
  Canvas& c = draw.Target();
  const PixelPoint apex = a.EventMarker;
  const std::int32_t half = a.EventMarkerRad;
  const PixelPoint triangle[3] = {apex, {apex.X - half, apex.Y - half}, {apex.X + half, apex.Y - half}};
  const TColor bg = d_.Context().Colours.Background;
  const Pen pen = c.pen;
  const Brush brush = c.brush;
  c.pen = Pen{bg, 1, PenStyle::Solid, PenMode::Copy};
  c.brush = Brush{bg, BrushStyle::Solid};
  c.Polygon(triangle);
  c.pen = pen;
  c.brush = brush;
  a.EventMarker = {};
}

void RunAnimation::ClearCursor() {
  if (d_.Host() != nullptr) d_.Host()->SetActionText("");
  if (d_.Context().Draw.CurrentCanvas != nullptr) EraseEventMarker();
}

void RunAnimation::ShowAlfanumWerte(double t) {
  ClearCursor();
  AnimationState& a = d_.Anim;
  // Values are shown only while stopped; during play this only clears the action text and the
  // marker.
  if (!a.AnimStop || !Ready()) return;
  GraphWindowHost& host = *d_.Host();
  host.SetValueTexts(ValuesAt(t));
  const sim::TVysledky& r = *d_.AktResult;
  if (a.AktZeile > 0 && a.AktZeile <= r.NumVyst()) {
    const int code = r.ReadTeilSchr(a.AktZeile);
    // Only codes from kEventAxleOn up to 7, and the two skid codes, get a marker.
    const bool marked = (code >= sim::kEventAxleOn && code <= 7) || code == sim::kEventSkidOn ||
                        code == sim::kEventSkidStandstill;
    double position = 0.0;
    if (marked && EventPosition(a.AktZeile, position)) {
      DrawEventMarker(position, d_.AktGruppe->Rad, 1, d_.Context().Colours.Axes);
      host.SetActionText(EventActionText(code, r.ReadVluft(a.AktZeile)));
      host.ShowActionPanel(true);
    }
  }
  a.ValuesShown = true;
  if (Flags().ShowAnim) host.ShowValuePanel(true);
}

void RunAnimation::ShowAlfanumAtZeit(double t) {
  // Draws the value panel straight onto the canvas as well as handing the texts to the host; the
  // canvas font and brush are restored at the end.
  if (!d_.Installed() || d_.AktResult->NumVyst() < 1) return;
  GraphContext& ctx = d_.Context();
  DrawingState& draw = ctx.Draw;
  Canvas& c = draw.Target();
  const AnimationState& a = d_.Anim;
  const std::int32_t cw = c.TextWidth("A"), th = c.TextHeight("Ay");
  const std::string heading = Translate("vel::graphics::TGrPlocha", kValuePanelHeading);
  // The panel starts left of the right edge X1 by the heading width plus four character widths. An
  // event row moves it down one text line, to leave room for the event text at y0.
  const std::int32_t x0 = draw.X1 - c.TextWidth(heading) - 4 * cw;
  const std::int32_t y0 = a.AktZeile > 0 ? th : 0;
  ValueTexts v = ValuesAt(t);
  if (d_.Host() != nullptr) d_.Host()->SetValueTexts(v);
  const Font font = c.font;
  const Brush brush = c.brush;
  c.brush.Style = BrushStyle::Clear;
  c.font.Color = colours::kBlack;
  c.TextOut(x0 + 2 * cw, y0 + th, heading);
  c.font.Color = v.Colour1;
  const std::string values[4] = {v.Weg1, v.Beschl1, v.Geschw1, v.Zeit};
  // The columns are counted in widths of the letter A from x0.
  const std::int32_t columns[4] = {2, 14, 25, 35};
  for (int i = 0; i < 4; ++i) c.TextOut(x0 + columns[i] * cw, y0 + 2 * th, values[i]);
  if (d_.Host() != nullptr) d_.Host()->SetActionText("");
  const sim::TVysledky& r = *d_.AktResult;
  if (a.AktZeile > 0 && a.AktZeile <= r.NumVyst()) {
    const int code = r.ReadTeilSchr(a.AktZeile);
    double position = 0.0;
    if (code >= sim::kEventAxleOn && code <= 7 && EventPosition(a.AktZeile, position)) {
      DrawEventMarker(position, d_.AktGruppe->Rad, 2, ctx.Colours.Axes);
      c.font.Color = colours::kRed;
      const std::string text = EventActionText(code, r.ReadVluft(a.AktZeile));
      if (!text.empty()) c.TextOut(x0 + cw, y0, text);
    }
  }
  c.font = font;
  c.brush = brush;
}

void RunAnimation::DrawGruppenMarke(sim::TWagenGruppeN& group) {
  DrawingState& draw = d_.Context().Draw;
  Canvas& c = draw.Target();
  const Pen pen = c.pen;
  // An Xor pen, so drawing the same line again removes it; WegPixel.X holds the drawn column, with
  // 0 for none.
  c.pen = Pen{group.Barva ^ 0x00FFFF, 1, PenStyle::Solid, PenMode::Xor};
  const std::int32_t top = d_.Layout.DiagramTop, bottom = d_.Layout.DiagramBottom;
  if (group.WegPixel.X != 0) draw.LinePx({group.WegPixel.X, bottom}, {group.WegPixel.X, top});
  group.WegPixel.X = 0;
  // A WegA of 0 leaves the group without a new marker.
  if (group.WegA != 0.0) {
    const std::int32_t x = draw.WorldToPixel({group.WegA, draw.Ymin}).X;
    draw.LinePx({x, bottom}, {x, top});
    group.WegPixel.X = x;
  }
  c.pen = pen;
}

void RunAnimation::DrawGruppenMarken() {
  DrawGruppenMarke(*d_.AktGruppe);
  if (Flags().ShowSecond && d_.SecondDrawable()) DrawGruppenMarke(d_.SecondGroup());
}

void RunAnimation::RemoveMarke(sim::TWagenGruppeN& group) {
  if (group.WegPixel.X == 0) return;
  DrawingState& draw = d_.Context().Draw;
  Canvas& c = draw.Target();
  const Pen pen = c.pen;
  c.pen = Pen{group.Barva ^ 0x00FFFF, 1, PenStyle::Solid, PenMode::Xor};
  draw.LinePx({group.WegPixel.X, d_.Layout.DiagramBottom}, {group.WegPixel.X, d_.Layout.DiagramTop});
  group.WegPixel.X = 0;
  c.pen = pen;
}

void RunAnimation::RemoveGruppenMarken() {
  RemoveMarke(*d_.AktGruppe);
  // The second group's marker is removed even when that group is not shown; RemoveMarke returns at
  // once for column 0.
  RemoveMarke(d_.SecondGroup());
}

void RunAnimation::DrawCursorLinie(std::int32_t x) {
  DrawingState& draw = d_.Context().Draw;
  Canvas& c = draw.Target();
  const Pen pen = c.pen;
  c.pen = Pen{colours::kYellow, 1, PenStyle::Solid, PenMode::Xor};
  std::int32_t& line = d_.Anim.CursorLineX;
  // The yellow cursor line is Xor too: the old column is drawn again to remove it before the new
  // one is drawn, and x 0 only removes.
  if (line != 0) draw.LinePx({line, d_.Layout.DiagramBottom}, {line, d_.Layout.DiagramTop});
  line = 0;
  if (x != 0) {
    draw.LinePx({x, d_.Layout.DiagramBottom}, {x, d_.Layout.DiagramTop});
    line = x;
  }
  c.pen = pen;
}

// A copy-mode line that is not remembered, so drawing it again does not remove it; x 0 draws
// nothing.
void RunAnimation::DrawVertikale(std::int32_t x) {
  if (x == 0) return;
  DrawingState& draw = d_.Context().Draw;
  Canvas& c = draw.Target();
  const Pen pen = c.pen;
  c.pen = Pen{colours::kBlue, 1, PenStyle::Solid, PenMode::Copy};
  draw.LinePx({x, d_.Layout.DiagramBottom}, {x, d_.Layout.DiagramTop});
  c.pen = pen;
}

}  // namespace vel::graphics
