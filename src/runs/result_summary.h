// The result summary of the run window for the run on display: distance and
// speed at the start and the end of the simulation, at up to three retarders
// (their entered exit speed beside the braking efficiency in the normal run,
// or the exit speed found in target braking and run-in), the speed at the
// end or target, and in the run-in the overhang of the group beyond the last
// retarder.
//
// ShowResultSummary is a pure function: it takes the label states of the
// previous call (some labels keep their state in some modes) and returns the
// new ones. Distances in m (table positions), speeds in m/s.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "sim/experiment.h"
#include "sim/result_buffer.h"
#include "sim/sim_data.h"
#include "sim/track.h"

namespace vel::runs {

enum class LabelColour : std::uint8_t { WindowText, Red, Green };

struct LabelState {
  std::string text;
  LabelColour colour = LabelColour::Red;
  bool visible = true;
  bool enabled = true;
  bool operator==(const LabelState&) const = default;
};

// The labels of the summary panel, named as in the window: row captions
// Rp0 (start), Rp1 (end), Rp2..Rp4 (retarder rows 1..3); distances R0..R4;
// speeds R5..R9; entered exit speeds B2..B4; second column B7..B9 (braking
// efficiency or found exit speed) with its column caption Bt7; the end or
// target speed B6 in the parameter group; the overhang row Label10/Label11.
struct ResultSummary {
  std::array<LabelState, 5> Rp;
  std::array<LabelState, 10> R;
  std::array<LabelState, 10> B;  // indices 2..4 and 6..9 used
  LabelState Bt7;
  LabelState Label10;
  LabelState Label11;

  // The labels as the window is created.
  static ResultSummary Initial();
  bool operator==(const ResultSummary&) const = default;
};

struct SummaryInputs {
  int mode = 0;                    // SimModus of the run on display
  const sim::TVysledky& anzeige;   // ResultatAnzeige
  const sim::TVysledky& ziel;      // ResultatZiel
  const sim::TVysledky& zulauf;    // ResultatZulauf
  const sim::TSimExperiment& exp;  // the run window's experiment
  const sim::TGleis& gleis;        // its track
  const sim::VelData& data;        // grid step, accuracy, target-braking plan
};

// The retarders a mode shows (track numbers, nearest the summit first), at
// most three; count 0..3.
struct ShownRetarders {
  int count = 0;
  std::array<int, 3> number{};
};
ShownRetarders FindShownRetarders(const SummaryInputs& in);

ResultSummary ShowResultSummary(const ResultSummary& previous, const SummaryInputs& in);

}  // namespace vel::runs
