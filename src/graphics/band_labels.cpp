#include "graphics/band_labels.h"

#include <algorithm>
#include <limits>

#include "platform/checked.h"

namespace vel::graphics {

namespace {

// The working arrays, indexed 1..n+1 as in the layout rule (index 0 is the
// shift before the first label, 0).
struct Layout {
  std::int32_t n, b, r, x1;
  std::vector<std::int64_t> P, G, S;
  std::vector<std::int32_t> V;

  std::int64_t Limit(std::int64_t s) const { return std::clamp<std::int64_t>(s, -r, r); }

  // The gap after the last label: 2r, or what is left up to the pane's edge.
  void CloseAfterLast() {
    G[n + 1] = 2 * r;
    if (P[n] + 2 * r > x1) G[n + 1] = x1 - P[n];
    // The shift after the last label is formed like every other shift.
    S[n + 1] = Limit(S[n] + G[n + 1]);
  }

  // Balances the shifts of the cluster c..s-1 (s may be n+1).
  void Balance(int c, int s) {
    if (S[s - 1] * S[c] < 0) {
      const std::int64_t f = ((P[s - 1] - S[s - 1] - P[c] + S[c]) % b) / 2;
      S[s - 1] += f;
      S[c] -= f;
    }
    if (S[s - 1] * S[c] < 0) {
      std::int64_t sum = 0;
      for (int k = c; k <= s - 1; ++k) sum += S[k];
      std::int64_t m = sum / (s - c);
      if (m < 0) {
        m = S[c] - S[c - 1] < G[c] ? G[c] - (S[c] - S[c - 1]) : 0;
      } else if (m > 0) {
        if (S[s] - S[s - 1] >= G[s]) {
          m = 0;
        } else {
          const std::int64_t room = G[s] - (S[s] - S[s - 1]);
          if (room < m) m = room / 2;
        }
      }
      for (int k = c; k <= s - 1; ++k) S[k] -= m;
    }
  }

  // Places the labels of the cluster c..s-1 from the right.
  void Place(int c, int s) {
    std::int64_t v = S[s - 1] < 0 ? P[s - 1] - S[s - 1] : P[s - 1];
    V[s - 1] = CheckedNarrow<std::int32_t>(v);
    std::int64_t cur = v - b;
    for (int k = s - 2; k >= c; --k) {
      V[k] = -1;
      if (S[k] < 0 && P[k] <= cur && cur <= P[k] - S[k]) {
        V[k] = CheckedNarrow<std::int32_t>(cur);
        cur -= b;
      } else if (S[k] >= 0 && cur >= P[k] - S[k]) {
        const std::int64_t placed = std::min(P[k], cur);
        V[k] = CheckedNarrow<std::int32_t>(placed);
        cur = placed - b;
      }
    }
  }
};

}  // namespace

std::vector<std::int32_t> LayoutBandLabels(std::span<const std::int32_t> marks, std::int32_t b,
                                           std::int32_t x1) {
  const int n = static_cast<int>(marks.size());
  if (n == 0) return {};
  if (b <= 0) return {marks.begin(), marks.end()};
  Layout L{n, b, RoundHalfEven(1.5 * b), x1, {}, {}, {}, {}};
  L.P.assign(n + 2, 0);
  L.G.assign(n + 2, 0);
  L.S.assign(n + 2, 0);
  L.V.assign(n + 2, -1);
  for (int i = 1; i <= n; ++i) L.P[i] = marks[i - 1];

  L.G[1] = std::min<std::int64_t>(L.P[1] - b / 2, L.r);
  L.S[1] = L.G[1];
  int c = 1;
  if (n == 1) {
    L.CloseAfterLast();
    L.Balance(c, 2);
    L.Place(c, 2);
  }
  for (int s = 2; s <= n; ++s) {
    L.G[s] = L.P[s] - L.P[s - 1] - b;
    L.S[s] = L.Limit(L.S[s - 1] + L.G[s]);
    int end = 0;
    if (s == n) {
      L.CloseAfterLast();
      end = n + 1;
    } else if (L.S[s - 1] < 0 && 0 <= L.S[s]) {
      end = s;
    }
    if (end == 0) continue;
    L.Balance(c, end);
    L.Place(c, end);
    c = end;
  }
  // The balancing of a cluster's ends can move its last label onto the first
  // label of the next cluster: such a label is left out rather than drawn
  // over its neighbour.
  std::int64_t right = std::numeric_limits<std::int64_t>::max();
  for (int k = n; k >= 1; --k) {
    if (L.V[k] < 0) continue;
    if (right - L.V[k] < b) {
      L.V[k] = -1;
    } else {
      right = L.V[k];
    }
  }
  return {L.V.begin() + 1, L.V.begin() + 1 + n};
}

}  // namespace vel::graphics
