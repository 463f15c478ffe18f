// Timing against an anchor on a busy machine: each iteration runs our code
// and the anchor once, one right after the other (the order alternating), so
// both see the same load; the medians of both and the median of the
// per-pair ratios go into the counters "ours_ms", "anchor_ms" and "ratio"
// (ours / anchor: below 1 is faster than the anchor).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace vel::bench {

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// `afterPair` runs after each pair, untimed: what both sides leave behind
// (a tree, a document) is taken apart there, outside either time.
template <typename Ours, typename Anchor, typename AfterPair>
void TimeAgainstAnchor(benchmark::State& state, Ours&& ours, Anchor&& anchor, AfterPair&& afterPair) {
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
  };
  std::vector<double> oursTimes, anchorTimes, ratios;
  bool oursFirst = true;
  for (auto _ : state) {
    double o = 0.0, a = 0.0;
    const auto t0 = Clock::now();
    if (oursFirst)
      ours();
    else
      anchor();
    const auto t1 = Clock::now();
    if (oursFirst)
      anchor();
    else
      ours();
    const auto t2 = Clock::now();
    (oursFirst ? o : a) = seconds(t0, t1);
    (oursFirst ? a : o) = seconds(t1, t2);
    oursFirst = !oursFirst;
    afterPair();
    oursTimes.push_back(o);
    anchorTimes.push_back(a);
    if (a > 0.0) ratios.push_back(o / a);
  }
  state.counters["ours_ms"] = Median(oursTimes) * 1e3;
  state.counters["anchor_ms"] = Median(anchorTimes) * 1e3;
  state.counters["ratio"] = Median(ratios);
}

template <typename Ours, typename Anchor>
void TimeAgainstAnchor(benchmark::State& state, Ours&& ours, Anchor&& anchor) {
  TimeAgainstAnchor(state, std::forward<Ours>(ours), std::forward<Anchor>(anchor), [] {});
}

}  // namespace vel::bench
