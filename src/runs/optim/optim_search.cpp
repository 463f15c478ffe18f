#include "runs/optim/optim_search.h"

#include <cmath>

namespace vel::optim {

namespace {

constexpr double kStep = 0.2;  // m/s for an exit speed, kg/t for W0

// One trial whose reserves become the state's reserves.
Trial MainTrial(OptimState& st, const SearchCallbacks& cb, double value) {
  const Trial t = cb.trial(value);
  st.ReserveVorne = t.R1;
  st.ReserveHinten = t.R2;
  return t;
}

// The correction of the start value from the time form of the reserves.
// False when a stop was requested.
bool CorrectVaus(OptimState& st, sim::Pole50& vk, const VausSearchSetup& s, const SearchCallbacks& cb,
                 const std::function<std::array<double, 2>()>& timeForm) {
  for (;;) {
    // The first pass compares with the reserve the last evaluation left (m).
    const double r1old = st.ReserveVorne;
    st.VausOpt = vk[s.ibrOpt];
    MainTrial(st, cb, st.VausOpt);
    if (cb.stop()) return false;
    const auto [r1, r2] = timeForm();
    st.ReserveVorne = r1;
    st.ReserveHinten = r2;
    if (std::fabs(r1old - r1) > s.q) {
      const double sum = vk[s.ibrOpt] + vk[s.ibrRicht];
      vk[s.ibrOpt] += sum * sum * (r1 - r2) / 4.0 / s.gap / 2.0;
    }
    if (!(std::fabs(r1 - r2) >= s.q && std::fabs(r1old - r1) >= s.q)) return true;
  }
}

}  // namespace

SearchEnd OptimizeVausSteps(OptimState& st, sim::Pole50& vk, const VausSearchSetup& s,
                            const SearchCallbacks& cb,
                            const std::function<std::array<double, 2>()>& timeForm) {
  const int opt = s.ibrOpt;
  const bool canCorrect = s.ibrRicht > 0 && std::isfinite(s.gap) && s.gap != 0.0;
  if (canCorrect && !CorrectVaus(st, vk, s, cb, timeForm)) return SearchEnd::Stopped;

  st.VausOpt = vk[opt];
  const double d0 = MainTrial(st, cb, st.VausOpt).D;
  if (cb.stop()) return SearchEnd::Stopped;

  // Upward while |D| shrinks strictly and the test group still keeps its
  // time ahead of the reference.
  double vHi = 0.0, dHi = 0.0, dPrev = d0;
  bool further = false;
  do {
    vk[opt] += kStep;
    vHi = vk[opt];
    dHi = cb.trial(vHi).D;
    if (cb.stop()) return SearchEnd::Stopped;
    further = std::fabs(dHi) < std::fabs(dPrev) && st.DWeg1 >= 0.0;
    dPrev = dHi;
  } while (further);
  vk[opt] = vHi - kStep;

  // Downward while |D| does not grow, down to 0.2 m/s.
  double vLo = 0.0, dLo = 0.0;
  dPrev = d0;
  do {
    vk[opt] -= kStep;
    vLo = vk[opt];
    dLo = cb.trial(vLo).D;
    if (cb.stop()) return SearchEnd::Stopped;
    further = std::fabs(dLo) <= std::fabs(dPrev) && vk[opt] >= kStep;
    dPrev = dLo;
  } while (further);
  vk[opt] = vLo + kStep;

  st.VausOpt = vk[opt];
  double d = MainTrial(st, cb, st.VausOpt).D;
  if (cb.stop()) return SearchEnd::Stopped;
  if (st.ReserveVorne < 0.0 || st.ReserveHinten < 0.0) return SearchEnd::NotAdmissible;

  for (;;) {
    if (dLo * d < 0.0) {
      vHi = st.VausOpt;
      dHi = d;
    } else {
      vLo = st.VausOpt;
      dLo = d;
    }
    if (!(dLo * dHi > 0.0)) vk[opt] = (vLo + vHi) / 2.0;
    // Both halves of a double retarder get the same exit speed.
    if (s.ibrOptPaar > 0) vk[s.ibrOptPaar] = vk[opt];
    st.VausOpt = vk[opt];
    d = MainTrial(st, cb, st.VausOpt).D;
    if (cb.stop()) return SearchEnd::Stopped;
    cb.display();
    if (!(std::fabs(d) > s.q && std::fabs(vHi - vLo) >= s.q / 10.0 && dLo * dHi <= 0.0))
      return SearchEnd::Finished;
  }
}

SearchEnd OptimizeW0Steps(OptimState& st, double w, double q, const SearchCallbacks& cb) {
  const double d0 = MainTrial(st, cb, w).D;
  if (cb.stop()) return SearchEnd::Stopped;

  double wHi = w, dHi = d0, dPrev = d0, dBest = d0;
  bool further = false;
  do {
    w += kStep;
    dHi = cb.trial(w).D;
    if (cb.stop()) return SearchEnd::Stopped;
    wHi = w;
    further = std::fabs(dHi) < std::fabs(dPrev);
    if (further) dBest = dHi;
    dPrev = dHi;
  } while (further);
  w -= kStep;

  // Downward; a basic resistance of 0 or below is never tried.
  double wLo = w, dLo = dBest;
  if (w - kStep > 0.0) {
    dPrev = d0;
    do {
      w -= kStep;
      dLo = cb.trial(w).D;
      if (cb.stop()) return SearchEnd::Stopped;
      wLo = w;
      further = std::fabs(dLo) < std::fabs(dPrev) && w - kStep > 0.0;
      dPrev = dLo;
    } while (further);
    w += kStep;
  }

  double d = MainTrial(st, cb, w).D;
  if (cb.stop()) return SearchEnd::Stopped;
  for (;;) {
    if (dLo * d < 0.0) {
      wHi = w;
      dHi = d;
    } else {
      wLo = w;
      dLo = d;
    }
    w = (wLo + wHi) / 2.0;
    d = MainTrial(st, cb, w).D;
    if (cb.stop()) return SearchEnd::Stopped;
    st.W0Optimiert = w;
    cb.display();
    if (!(std::fabs(d) > q && std::fabs(wHi - wLo) >= q / 10.0 && dLo * dHi <= 0.0))
      return SearchEnd::Finished;
  }
}

}  // namespace vel::optim
