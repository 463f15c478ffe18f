// The two searches of the Einfaedeln sequence: the exit speed of one
// retarder, or the basic resistance W0 common to the test group's wagons,
// such that the test group leaves as much room ahead of itself as behind
// itself (difference D = ReserveVorne - ReserveHinten of a trial brought to
// zero within the accuracy Q).
//
// Both step from the start value by 0.2 upwards and downwards while |D|
// shrinks, then bisect the bracket found; the exit-speed search first
// corrects the start value from the reserves' time form. The steps of the
// exit speed compare strictly upwards and with "<=" downwards (and stop at
// 0.2 m/s); the W0 steps compare strictly both ways and never go to 0 or
// below.
//
// The trial runs, the check for a stop request and the display of the
// bisection are callbacks, so the searches run on the real engine and on a
// synthetic trial function alike. The stop check follows every trial; once
// it answers true the search ends at once, without a further display, and
// leaves the values as the last trial left them.
#pragma once

#include <array>
#include <functional>

#include "runs/optim/optim_state.h"
#include "sim/model_arrays.h"

namespace vel::optim {

// One trial: the room ahead of (R1) and behind (R2) the test group in m and
// D = R1 - R2. A trial also stores DWeg1, DWeg2, XTest and TTest in the state.
struct Trial {
  double R1 = 0.0;
  double R2 = 0.0;
  double D = 0.0;
};

enum class SearchEnd {
  Finished,       // converged, or the bracket stopped holding a sign change
  Stopped,        // the stop check answered true (STOP or the trial limit)
  NotAdmissible,  // a reserve is negative after the step phases: the caller tells the user
                  // and shows the best values found
  Refused,        // not started (the user was told why)
};

struct SearchCallbacks {
  std::function<Trial(double value)> trial;  // one trial run with the value tried
  std::function<bool()> stop;                // asked after every trial
  std::function<void()> display;             // the bisection shows its state
};

// The retarders and the track values of the exit-speed search.
struct VausSearchSetup {
  int ibrOpt = 0;      // varied retarder (> 0)
  int ibrOptPaar = 0;  // its double-retarder partner, 0 = none
  int ibrRicht = 0;    // direction-track retarder, 0 = none
  double gap = 0.0;    // Xbu[ibrRicht] - Xbo[ibrOpt] (m)
  double q = 0.001;    // accuracy
};

// The exit-speed search on vausKopie (the base exit speeds of every trial):
// the correction phase (skipped without a direction-track retarder or when
// the two retarders leave no gap), the steps, the bisection. timeForm gives
// (r1, r2) of the last trial in time form (s).
SearchEnd OptimizeVausSteps(OptimState& st, sim::Pole50& vausKopie, const VausSearchSetup& setup,
                            const SearchCallbacks& cb,
                            const std::function<std::array<double, 2>()>& timeForm);

// The W0 search from w (kg/t). The bisection stores each tried value in
// W0Optimiert before its display.
SearchEnd OptimizeW0Steps(OptimState& st, double w, double q, const SearchCallbacks& cb);

}  // namespace vel::optim
