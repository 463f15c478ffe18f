// A curve source for the tests of the picking and the measuring boxes: up to
// 13 positions, each with its own arrays for the nominal, raised and lowered
// runs, a length, first and last axle, a start time and a name.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "graphics/curve_source.h"

namespace vel::graphics::testing {

class FakeCurves : public CurveSource {
 public:
  struct Run {
    // Made by Fill.
    std::unique_ptr<sim::TPole3000> Dist, Zeit, Gesch, Besch;
    std::int32_t N = 0;
  };
  struct Position {
    std::array<Run, 3> Runs;  // by TolRun
    double Length = 0.0, Ok1 = 0.0, Ok9 = 0.0;
    std::string Name;
  };

  FakeCurves() { sequence.ZugfolgeVon = 1; }

  // Position pos holds slot `slot` with a nominal run of n steps: step k at
  // distance dist(k), time time(k), speed speed(k), acceleration accel(k).
  Position& Set(int pos, int slot, int n, const std::function<double(int)>& dist,
                const std::function<double(int)>& time, const std::function<double(int)>& speed = {},
                const std::function<double(int)>& accel = {}) {
    Position& p = positions[static_cast<std::size_t>(pos)];
    Fill(p.Runs[0], n, dist, time, speed, accel);
    sequence.Zugfolge[pos] = slot;
    sequence.ZugfolgeLaenge = std::max(sequence.ZugfolgeLaenge, pos);
    sequence.ZugfolgeBis = sequence.ZugfolgeLaenge;
    if (p.Name.empty()) p.Name = "Exp " + std::to_string(pos);
    return p;
  }
  static void Fill(Run& r, int n, const std::function<double(int)>& dist,
                   const std::function<double(int)>& time, const std::function<double(int)>& speed = {},
                   const std::function<double(int)>& accel = {}) {
    r.N = n;
    for (auto* a : {&r.Dist, &r.Zeit, &r.Gesch, &r.Besch})
      if (!*a) *a = std::make_unique<sim::TPole3000>();
    for (int k = 1; k <= n; ++k) {
      (*r.Dist)[k] = dist(k);
      (*r.Zeit)[k] = time(k);
      (*r.Gesch)[k] = speed ? speed(k) : 0.0;
      (*r.Besch)[k] = accel ? accel(k) : 0.0;
    }
  }

  const sim::SequenceState& Sequence() const override { return sequence; }
  CurveSet Curves(int pos, TolRun run) const override {
    if (pos < 1 || pos > sim::SequenceState::kMaxPositions || sequence.Zugfolge[pos] == 0) return {};
    const Run& r = positions[static_cast<std::size_t>(pos)].Runs[static_cast<std::size_t>(run)];
    if (r.N == 0) return {};
    return {r.N, r.Dist.get(), r.Zeit.get(), r.Gesch.get(), r.Besch.get()};
  }
  double GroupLength(int pos) const override { return At(pos).Length; }
  double Ok1(int pos) const override { return At(pos).Ok1; }
  double Ok9(int pos) const override { return At(pos).Ok9; }
  double StartTime(int pos) const override { return sequence.ZFolgeStart[pos]; }
  std::string Name(int pos) const override { return At(pos).Name; }

  sim::SequenceState sequence;
  std::array<Position, sim::SequenceState::kMaxPositions + 1> positions;

 private:
  const Position& At(int pos) const { return positions.at(static_cast<std::size_t>(pos)); }
};

}  // namespace vel::graphics::testing
