/*
 * Turns the run mode into the group and the experiment's nominal start and end, setting
 * ZielEingegeben on the displayed result as a side effect. It then draws that result and rewinds
 * the animation.
 */
#include "graphics/run_show.h"

#include "graphics/run_animation.h"
#include "graphics/run_diagram.h"
#include "sim/codes.h"

namespace vel::graphics {

ShowRunArguments ShowRunArgumentsFor(sim::SimulationStore& store, const sim::TSimExperiment& e) {
  const double xnull = e.Gleis().Xnull;
  switch (store.SimModus) {
    case sim::kModeZielbremsung:
      store.ResultatAnzeige.ZielEingegeben = true;
      // Only the normal run and target braking start at _Xstart shifted by the track's Xnull; the
      // run-in start is used as stored.
      return {&store.Wagengruppe1, e._Xstart + xnull, e._Vab, e._XZielbrems, e._VZielbrems};
    case sim::kModeZulauf:
      store.ResultatAnzeige.ZielEingegeben = true;
      return {&store.WagengruppeZulauf, e._XZulaufStart, e._VZulaufStart, e._XZulaufEnde, e._VZulaufEnde};
    default:
      store.ResultatAnzeige.ZielEingegeben = false;
      return {&store.Wagengruppe1, e._Xstart + xnull, e._Vab, e._Xtot, -1.0};
  }
}

void ShowRun(GraphContext& context, const ShowRunArguments& a) {
  sim::TVysledky& shown = context.Store().ResultatAnzeige;
  context.Diagram().ZeichneZirivo(*a.Group, shown, a.XStart, a.VStart, a.XEnd, a.VEnd);
  if (context.Flags.ShowAnim && shown.NumVyst() > 0) context.Animation().GotoStart();
}

}  // namespace vel::graphics
