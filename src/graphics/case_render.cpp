/*
 * Turns a project file's case into a computed run in a simulation store and then draws that run's
 * hump picture onto any Canvas. CaseRun reads and checks the file, opens the data view, sets up
 * the case's experiment and starts the one run mode that matches. It then copies the mode's result
 * into the store's displayed result. RenderHumpPicture reads only that displayed result and the
 * track data. It clears the canvas, picks a distance window, computes profile heights and layout,
 * and hands these to the profile painter.
 */
#include "graphics/case_render.h"

#include <algorithm>
#include <stdexcept>

#include "data/packet.h"
#include "data/project_schema.h"
#include "data/views.h"
#include "graphics/drawing_state.h"
#include "graphics/hump_profile.h"
#include "graphics/label_room.h"
#include "graphics/rotated_text.h"
#include "sim/experiment_setup.h"
#include "sim/run_modes.h"
#include "sim/takeover.h"

namespace vel::graphics {

CaseRun::CaseRun(sim::SimulationStore& store, const std::string& file, std::int32_t caseId, std::uint8_t mode,
                 UserDialogs& dialogs, const std::string& experiment)
    : store_(store), mode_(mode) {
  using namespace vel::sim;
  tree_ = data::ReadPacketFile(file);
  // An empty name means every column is present; any other name stops the constructor before a
  // data module is built.
  const std::string missing = data::FindMissingColumn(tree_->RootDef());
  if (!missing.empty())
    throw std::runtime_error("the file has an older structure (no column " + missing + ")");
  modules_ = std::make_unique<data::DataModules>(dialogs);
  data::TDataLoadDM& view = modules_->DataLoadDM;
  view.OpenOn(*tree_);

  // The destructor clears this pointer again, so the store does not keep these dialogs after the
  // run ends.
  store.SetDialogs(&dialogs);
  StoreEngine engine(store, view);
  ResultViews views;
  RunModes modes(store, engine, dialogs, views);
  TSimExperiment& exp = SetUpCaseExperiment(store, view, caseId, experiment, dialogs, modes.BarvaWG1);
  store.SimModus = mode;
  // At most one of these three starts runs; a mode matching none runs nothing.
  if (mode == kModeNormalerLauf) modes.LaufStart(exp);
  if (mode == kModeZielbremsung) modes.ZielbremsungStart(exp);
  if (mode == kModeZulauf) modes.ZulaufStart(exp);
  TVysledky& own = store.ResultOfMode(mode);
  // The displayed result is what RenderHumpPicture reads.
  if (own.Berechnet) store.ResultatAnzeige.Assign(own);
  // The track tables of the experiment, also when the run was refused.
  if (!own.Berechnet) SimExperimentUebernehmen(store, exp);
}

CaseRun::~CaseRun() { store_.SetDialogs(nullptr); }

bool CaseRun::Computed() const { return store_.ResultOfMode(mode_).Berechnet; }

void RenderHumpPicture(Canvas& canvas, std::int32_t clientWidth, std::int32_t clientHeight,
                       sim::SimulationStore& store, const HumpPictureOptions& options) {
  const sim::VelData& g = store.data;
  // The picture's own ranges: it draws without a graph context.
  GraphRanges ranges;
  const sim::TVysledky& r = store.ResultatAnzeige;
  ColourSet colours;
  colours.SetDefaultFarben(options.System);
  DrawingState draw;
  RotatedText rot(draw);
  canvas.font = Font{};
  canvas.font.Face = "Arial";
  canvas.font.SetSize(8);
  draw.SetDrawTarget(&canvas, clientWidth, clientHeight, {});
  draw.BackColor = colours.Background;
  draw.InitCharMetrics();
  draw.InitViewport();

  // The paint box is cleared white before every picture.
  canvas.brush = {colours::kWhite, BrushStyle::Solid};
  canvas.FillRect({0, 0, clientWidth, clientHeight});

  // The distance window of the whole run.
  if (r.NumVyst() > 0) {
    // Starts at 0 unless the run begins before it: a Dist1 of -12 gives -12, and a Dist1 of 5
    // gives 0.
    ranges.DistVon = std::min(0.0, r.Dist1());
    // A zero DistEnd with two or more steps falls back to the last step's distance.
    ranges.DistBis = r.DistEnd() != 0.0 || r.NumVyst() < 2 ? r.DistEnd() : r.ReadDist(r.NumVyst() - 1);
  } else {
    // With no steps, the track's ends at indices 1 and Nxs+1 are shifted by Xnull.
    ranges.DistVon = g.Xs[1] + g.Xnull;
    ranges.DistBis = g.Xs[g.Nxs + 1] + g.Xnull;
  }
  // A window end of zero or below is replaced by 10.
  if (ranges.DistBis < 1e-6) ranges.DistBis = 10.0;

  ProfileHeights heights;
  heights.Berechnen(g, ranges);
  ZirivoLayout layout = LayoutZirivoDiagramm(draw, rot, options.Flags, ScreenFrame(clientWidth, clientHeight),
                                             options.Printing, ranges);
  // The texts keep clear of each other and of the bands' lines, as in the
  // run diagram.
  LabelRoom labels;
  // Labels are kept within the layout's drawing area, not the whole client area.
  labels.Reset({0, 0, layout.DrawWidth, layout.DrawHeight});
  draw.Labels = &labels;
  ProfilePainter painter(draw, rot, colours, g, ranges, heights, layout, options.Flags, options.Printing);
  painter.ClearZeichenflaeche(options.FrameOn);
  PlaceDistanceAxis(draw, layout, g, ranges, store.Wagengruppe1.Sx);
  // Without the anim or track flag, the picture holds only the cleared area, the frames and the
  // distance axis.
  if (options.Flags.ShowAnim || options.Flags.ShowTrack) painter.DrawProfilAnsicht();
}

}  // namespace vel::graphics
