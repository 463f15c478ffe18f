// The shared variables of the graph settings dialog for its tests: axis
// ranges and steps as a run diagram leaves them, the default view flags,
// three distinct pens, and a graph window that notes what OK asks of it.
#pragma once

#include <string>

#include "graphics/output/graph_settings.h"

namespace vel::graphics::testing {

class FakeGraphWindow : public GraphSettingsHost {
 public:
  bool RunDiagramInstalled() const override { return runDiagram; }
  void DeriveRunRanges() override { calls += "derive "; }
  void LayoutRunDiagram() override { calls += "run "; }
  void LayoutOptimDiagram() override { calls += "optim "; }
  bool runDiagram = true;
  std::string calls;
};

struct GraphSettingsFixture {
  GraphSettingsFixture() {
    g.DistVon = 0;
    g.DistBis = 480;
    g.DistSchritt = 50;
    g.GeschwVon = 0;
    g.GeschwBis = 6;
    g.GeschwSchritt = 1;
    g.BeschlVon = -1;
    g.BeschlBis = 1;
    g.BeschlSchritt = 0.2;
    g.ZeitVon = 0;
    g.ZeitBis = 90;
    g.ZeitSchritt = 10;
    g.AnimZeitMasstab = 10;
    g.AnimZeitSchritt = 0.1;
    flags.SetDefaultFlags();
    pens.Pens[1] = {colours::kRed, 1};
    pens.Pens[2] = {colours::kOlive, 2};
    pens.Pens[3] = {colours::kNavy, 1};
  }
  GraphSettingsTarget Target() {
    return {&g, &flags, &automatic, &pens, &xVollBis, &xSchritt, colours::kBlack, colours::kWhite};
  }

  GraphRanges g;
  ViewFlags flags;
  AutoTeilung automatic;
  GraphPens pens;
  double xVollBis = 480;
  double xSchritt = 60;
  FakeGraphWindow window;
};

}  // namespace vel::graphics::testing
