// A small run for the tests of the run diagram and its animation, built in
// code: a track of two gradient sections (table positions -50 .. 450, the
// summit at 0) with two retarders 3 m apart and one effect zone, a group of
// two-axle wagons, and a result of n steps written as a run leaves it (the
// global step arrays stored by DataSpeichern), computed and displayed.
#pragma once

#include <cstdint>
#include <memory>

#include "graphics/canvas.h"
#include "sim/sim_store.h"
#include "sim/wagons.h"

namespace vel::graphics::testing {

// Appends a two-axle wagon of length sx (m) with overhangs vu, hu and axle
// load (t) to the group, keeping the group's length and axle abscissae.
inline void AddWagon(sim::TWagenGruppeN& group, double sx, double vu, double hu, double achsLast,
                     TColor colour) {
  sim::TWagenN& w = group.AddWagen();
  const double front = group.Sx;
  w.Sx = sx;
  w.Vu = vu;
  w.Hu = hu;
  w.NAchs = 2;
  w.AchsLast = achsLast;
  w.Barva = colour;
  w.AbszisseWagen[0] = front;
  w.AbszisseWagen[1] = front + vu;
  w.AbszisseWagen[2] = front + sx - hu;
  group.Sx += sx;
  group.Barva = colour;
  const int axles = group.NAchs + 2;
  sim::CheckedVector<double> old = group.Abszisse;
  group.Abszisse.Reset(static_cast<std::size_t>(axles) + 2);
  for (int k = 1; k <= group.NAchs; ++k) group.Abszisse[k] = old[k];
  group.Abszisse[axles - 1] = front + vu;
  group.Abszisse[axles] = front + sx - hu;
  group.Abszisse[axles + 1] = 1000000.0;
  group.NAchs = axles;
}

// Xnull -50: track positions are table positions + 50.
inline void SetTrack(sim::VelData& g) {
  g.Xnull = -50.0;
  g.Nxs = 2;
  g.Xs[1] = 0.0;
  g.Xs[2] = 50.0;
  g.Xs[3] = 500.0;
  g.S1[1] = g.S2[1] = 40.0;
  g.S1[2] = g.S2[2] = -20.0;
  g.Xr[1] = 0.0;
  g.Xr[2] = 500.0;
  g.Nbog = 2;
  g.Nxbr = 2;
  g.Xbu[1] = 150.0;
  g.Xbo[1] = 170.0;
  g.Xbu[2] = 173.0;
  g.Xbo[2] = 193.0;
  g.Kod[1] = g.Kod[2] = 1;
  g.Kodd[1] = g.Kodd[2] = 0;
  g.VausGleis[1] = 3.0;
  g.VausGleis[2] = 2.5;
  g.VausResultat[1] = 3.2;
  g.VausResultat[2] = 2.5;
  g.Inxbr = 2;
  g.Nxwi = 1;
  g.XwiE[1] = 150.0;
  g.XwiA[1] = 200.0;
  g.Vab = 1.2;
  g.Xstart = 50.0;
}

// n steps from table position x0 in steps of dx m, at v m/s rising by dv
// per step; every eventEvery-th row (0: none) has event code `event`.
struct RunSpec {
  int n = 200;
  double x0 = 0.0, dx = 1.0;
  double v = 1.5, dv = 0.01;
  int eventEvery = 0;
  std::uint8_t event = 1;
  double eventParameter = 1.01;
};

// The run of spec stored in group.Resultate (computed), as a run leaves it.
inline void StoreRun(sim::SimulationStore& store, sim::TWagenGruppeN& group, const RunSpec& spec) {
  sim::VelData& g = store.data;
  sim::StepArrays& a = *g.Trace;
  double t = 0.0;
  for (int i = 1; i <= spec.n + 1; ++i) {
    const double v = spec.v + spec.dv * (i - 1);
    a.Dist[i] = spec.x0 + spec.dx * (i - 1);
    a.Gesch[i] = v;
    a.Besch[i] = spec.dv * v / spec.dx;
    a.Zeit[i] = t;
    a.TeilSchr[i] = spec.eventEvery > 0 && i % spec.eventEvery == 0 ? spec.event : 0;
    a.Vluft[i] = a.TeilSchr[i] != 0 ? spec.eventParameter : 0.0;
    t += spec.dx / v;
  }
  g.NVyst = spec.n;
  g.TraceFilled = spec.n + 2;
  group.Resultate.DataSpeichern(g, group);
  group.Resultate.Berechnet = true;
  group.Resultate.ResXZiel = a.Dist[spec.n];
  group.Resultate.ResVZiel = -1.0;
}

// A store with the track, group 1 of two 15 m wagons (red) and its run
// displayed (ResultatAnzeige).
inline std::unique_ptr<sim::SimulationStore> MakeRunStore(const RunSpec& spec = {}) {
  auto store = std::make_unique<sim::SimulationStore>();
  SetTrack(store->data);
  AddWagon(store->Wagengruppe1, 15.0, 2.0, 2.0, 20.0, colours::kRed);
  AddWagon(store->Wagengruppe1, 15.0, 2.0, 2.0, 10.0, colours::kRed);
  StoreRun(*store, store->Wagengruppe1, spec);
  store->ResultatAnzeige.Assign(store->Wagengruppe1.Resultate);
  return store;
}

// The second group (blue, one wagon) with its own run, offset by zeitversatz.
inline void AddSecondGroup(sim::SimulationStore& store, double zeitversatz, const RunSpec& spec) {
  AddWagon(store.Wagengruppe2, 12.0, 2.0, 2.0, 15.0, colours::kBlue);
  StoreRun(store, store.Wagengruppe2, spec);
  store.data.ZweiteWG = true;
  store.data.Zeitversatz = zeitversatz;
}

}  // namespace vel::graphics::testing
