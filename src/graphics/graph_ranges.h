// The view state of the diagrams over the distance: the axis ranges and
// divisions of the graph settings, the animation values and the DXF scales.
//
// Contract:
// - One instance serves the program: the graph context's (GraphContext::
//   Ranges). The graph settings dialog edits it, the graph window's step and
//   zoom buttons move its distance window, and the run diagram and the
//   optimisation diagram both draw from it and write their derived ranges
//   back into it: the dialog shows what the diagram on screen derived, and
//   a range or step set by hand there holds for whichever diagram is shown.
// - The plotters, the painters and the layout take it by reference beside
//   the track data of the simulation store, which does not hold these
//   values; none keeps a copy. Only graph output keeps one: the screen's
//   axis ranges while a picture is laid out on a page, put back afterwards.
//   A picture drawn without a context (the hump picture of a case) makes
//   its own instance.
// - The start-up values are the ones below; GraphContext::InitZeich then sets
//   the animation values (frames every 0.1 s, steps of 1 s, 10 simulated
//   seconds per second).
// - The values are kept for the run of the program only: no project file and
//   no program setting stores them.
#pragma once

namespace vel::graphics {

struct GraphRanges {
  double DistVon = 0, DistBis = 0, DistSchritt = 0;        // distance axis: from, to, division (m)
  double GeschwVon = 0, GeschwBis = 0, GeschwSchritt = 0;  // speed axis (m/s)
  double BeschlVon = 0, BeschlBis = 0, BeschlSchritt = 0;  // acceleration axis (m/s^2)
  double ZeitVon = 0, ZeitBis = 0, ZeitSchritt = 0;        // time axis (s)
  double ProfilMin = 0, ProfilMax = 0, ProfilSchritt = 0;  // range and division of the profile band
  // Seconds of animation time between frames, seconds per animation step,
  // simulated seconds per second.
  double AnimIntervall = 0, AnimZeitSchritt = 0, AnimZeitMasstab = 0;
  double DxfMasstabX = 0.5, DxfMasstabY = 1.0;  // DXF scales of the distance and the time axis
};

}  // namespace vel::graphics
