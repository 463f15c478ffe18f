#include "runs/result_summary.h"

#include <algorithm>

#include "platform/number_text.h"
#include "platform/translation.h"
#include "sim/target_braking.h"

namespace vel::runs {

namespace {

std::string Dist(double v) { return FloatToStrF(v, 9, 2); }
std::string Speed(double v) { return FloatToStrF(v, 11, 4); }
std::string Entered(double v) { return FloatToStrF(v, 9, 2); }

bool ValidRetarder(int r) { return r >= 1 && r <= sim::kMaxRetarders; }

// The exit speed (m/s) with which the engine marks a retarder it took out of
// service: it did not brake the group to an exit speed, so none is shown.
constexpr double kOutOfServiceVaus = 1000.0;

std::string TypeName(const sim::TGleis& g, int r) {
  if (!ValidRetarder(r)) return "";
  const int slot = g.BremsArtNo[r];
  if (slot < 1 || slot > 50 || !g.Bremsen[slot]) return "";
  return g.Bremsen[slot]->Name;
}

// The next retarder of the range after r: the one after it, or the one after
// that when it is the first of an adjacent pair.
int NextShown(const sim::TGleis& g, int r) {
  int n = r + 1;
  if (ValidRetarder(n) && g.Kodd[n] == 1) n = r + 2;
  return n;
}

}  // namespace

ResultSummary ResultSummary::Initial() {
  ResultSummary s;
  s.Rp[0] = {Translate("ResultSummary", "Simulationsstart"), LabelColour::WindowText};
  s.Rp[1] = {Translate("ResultSummary", "Simulationsende"), LabelColour::WindowText};
  for (int k = 2; k <= 4; ++k) s.Rp[k] = {"", LabelColour::WindowText, false};
  for (int i = 0; i < 10; ++i) s.R[i] = {"-", LabelColour::Red};
  for (int i = 0; i < 10; ++i) s.B[i] = {"", LabelColour::Red};
  for (int k = 2; k <= 4; ++k)
    s.R[k].visible = s.R[k + 5].visible = s.B[k].visible = s.B[k + 5].visible = false;
  s.R[2].colour = s.R[7].colour = LabelColour::WindowText;
  s.B[6] = {"-", LabelColour::Red};
  s.Bt7 = {Translate("ResultSummary", "\n\rWirkungsgrad der Bremse\n\r[%]"), LabelColour::WindowText};
  s.Label10 = {Translate("ResultSummary", "Überhang nach der letzten Bremse"), LabelColour::WindowText,
               false};
  s.Label11 = {"", LabelColour::Red, false};
  return s;
}

ShownRetarders FindShownRetarders(const SummaryInputs& in) {
  const sim::TGleis& g = in.gleis;
  int lo = 1, hi = 0;
  if (in.mode == sim::kModeZulauf) {
    lo = 1;
    hi = g.IbrStart - 1;
  } else {
    lo = g.IbrStart;
    hi = g.Inxbr;
  }
  ShownRetarders s;
  lo = std::max(lo, 1);
  hi = std::min(hi, sim::kMaxRetarders);
  if (lo > hi) return s;
  int first = lo;
  const bool pairPlanned = sim::kMaxRetarders >= lo && in.data.ZielPlan[lo].Paar == 1.0;
  if (g.Kodd[lo] == 1 || pairPlanned) first = lo + 1;
  if (!ValidRetarder(first)) return s;
  s.number[0] = first;
  s.count = 1;
  int last = first;
  while (s.count < 3 && last < hi) {
    const int next = NextShown(g, last);
    if (!ValidRetarder(next)) break;
    s.number[static_cast<std::size_t>(s.count++)] = next;
    last = next;
  }
  return s;
}

ResultSummary ShowResultSummary(const ResultSummary& previous, const SummaryInputs& in) {
  ResultSummary s = previous;
  const sim::TGleis& g = in.gleis;
  const sim::TVysledky& a = in.anzeige;
  const int n = a.NumVyst();
  const bool hasSteps = n > 0;
  const double distEnd = a.DistEnd();
  auto geschw = [&in](const sim::TVysledky& r, double x) { return sim::GeschwBeiDist(in.data, r, x); };
  auto speedAt = [&](double x) -> std::string {
    double v = geschw(a, x);
    // Beyond the end the lookup gives the speed mirrored at the end point,
    // negated; where the mirror meets a speed of 0 (a start at rest) that is
    // no negative number, so beyond the end is also told by the position.
    if (v < 0.0 || (hasSteps && x > distEnd + in.data.Q))
      v = a.ReadGesch(std::clamp(n, 0, sim::kMaxStepIndex));
    return v < 0.0 ? std::string("-") : Speed(v);
  };

  // The retarders shown, row 1 the last found (furthest down the track).
  const ShownRetarders shown = FindShownRetarders(in);
  std::array<int, 3> row{};  // track number of retarder row 1..3 (index 0..2)
  for (int k = 0; k < shown.count; ++k)
    row[static_cast<std::size_t>(k)] = shown.number[static_cast<std::size_t>(shown.count - 1 - k)];
  auto rowDist = [&](int k) { return g.Xbo[row[static_cast<std::size_t>(k)]] + g.Xnull + a.Ok9(); };

  s.R[2].colour = s.R[7].colour = LabelColour::WindowText;
  for (int k = 0; k < 3; ++k) {
    const bool on = shown.count > k;
    s.Rp[2 + k].visible = s.R[2 + k].visible = s.R[7 + k].visible = on;
    s.B[2 + k].visible = s.B[7 + k].visible = on;
  }
  s.Label10.visible = s.Label11.visible = false;

  // Row captions.
  for (int k = 0; k < shown.count; ++k) {
    const std::string name = TypeName(g, row[static_cast<std::size_t>(k)]);
    if (shown.count == 3) {
      static const char* kDown[3] = {VEL_TRANSLATE_NOOP("ResultSummary", "Richtungsbremse "),
                                     VEL_TRANSLATE_NOOP("ResultSummary", "Talbremse "),
                                     VEL_TRANSLATE_NOOP("ResultSummary", "Hauptbremse ")};
      static const char* kRunIn[3] = {VEL_TRANSLATE_NOOP("ResultSummary", "Zulaufbremse "),
                                      VEL_TRANSLATE_NOOP("ResultSummary", "Hilfsbremse "),
                                      VEL_TRANSLATE_NOOP("ResultSummary", "Einlaufbremse ")};
      s.Rp[2 + k].text =
          Translate("ResultSummary", in.mode == sim::kModeZulauf ? kRunIn[k] : kDown[k]) + name;
    } else {
      s.Rp[2 + k].text =
          FormatText(Translate("ResultSummary", "%1. Bremse  %2"), {std::to_string(shown.count - k), name});
    }
  }

  for (int i : {1, 6, 7, 8, 9}) s.R[i].text = "-";

  auto enteredVaus = [&](int k) { return g.VausGleis[row[static_cast<std::size_t>(k)]]; };
  // Target braking and run-in: whether the exit speed that mode's buffer
  // found for retarder r differs from the one entered for row k's retarder,
  // and the found exit speeds of the rows (row 1 shown as 0 below 0.1).
  auto differs = [&](const sim::TVysledky& z, int r, int k) {
    return r >= 0 && r <= 50 && z.ReadVaus(r) != enteredVaus(k);
  };
  auto foundExitSpeeds = [&](const sim::TVysledky& z) {
    for (int k = 0; k < shown.count; ++k) {
      const double v = z.ReadVaus(row[static_cast<std::size_t>(k)]);
      s.B[7 + k].text = v >= kOutOfServiceVaus ? std::string("-") : Speed(k == 0 && v < 0.1 ? 0.0 : v);
    }
  };

  if (in.mode == sim::kModeNormalerLauf) {
    if (hasSteps) {
      s.R[0].text = Dist(a.ReadDist(1));
      s.R[5].text = Speed(a.ReadGesch(1));
      s.R[1].text = Dist(distEnd);
      s.R[6].text = Speed(geschw(a, distEnd));
    }
    for (int k = 0; k < shown.count; ++k) {
      const double d = rowDist(k);
      s.R[2 + k].text = Dist(d);
      s.R[7 + k].text = d > distEnd ? std::string("-") : speedAt(d);
    }
    // Beyond the end of the run the lookup gives a negative (mirrored) speed,
    // and without steps the speed of an empty buffer: the group never got
    // there.
    const double atEnd = hasSteps ? geschw(a, in.exp._Xtot) : -1.0;
    s.B[6].text = atEnd < 0.0 ? std::string("-") : Entered(atEnd);
    s.B[6].visible = true;
    s.Bt7.text = Translate("ResultSummary", "\n\rWirkungsgrad der Bremse\n\r[%]");
    for (int k = 0; k < shown.count; ++k) {
      s.B[2 + k].text = Entered(enteredVaus(k));
      s.B[7 + k].text = Entered(g.Wbr[row[static_cast<std::size_t>(k)]]);
    }
  } else if (in.mode == sim::kModeZielbremsung) {
    const sim::TVysledky& z = in.ziel;
    if (hasSteps) {
      s.R[0].text = Dist(a.ReadDist(1));
      s.R[5].text = Speed(a.ReadGesch(1));
      for (int k = 0; k < shown.count; ++k) s.R[2 + k].text = Dist(rowDist(k));
      if (shown.count > 0) s.R[2].colour = rowDist(0) > distEnd ? LabelColour::WindowText : LabelColour::Red;
      if (z.Bereit) {
        s.B[6].visible = true;
        const double xz = in.exp._XZielbrems;
        const double endX = xz > distEnd ? distEnd : xz;
        s.R[1].text = Dist(endX);
        s.R[6].text = Speed(geschw(z, endX));
        for (int k = 0; k < shown.count; ++k) {
          const double d = rowDist(k);
          s.R[7 + k].text = speedAt(k == 0 && d > distEnd ? distEnd : d);
        }
        if (shown.count > 0) s.R[7].colour = s.R[2].colour;
      } else {
        s.B[6].visible = false;
      }
    }
    for (int k = 0; k < shown.count; ++k) s.B[2 + k].text = Entered(enteredVaus(k));
    s.Bt7.text = Translate("ResultSummary", "Ermittelte Auslauf- geschwindigkeit [m/s]");
    if (z.Bereit) {
      s.B[6].text = Entered(in.exp._VZielbrems);
      const int inxbr = g.Inxbr;
      s.B[7].enabled = shown.count > 0 && inxbr >= 0 && differs(z, inxbr, 0);
      s.B[8].enabled = shown.count > 1 && differs(z, inxbr - 1, 1);
      s.B[9].enabled = shown.count > 2 && differs(z, inxbr - 2, 2);
      foundExitSpeeds(z);
    } else {
      s.B[6].text = "-";
      for (int k = 0; k < shown.count; ++k) s.B[7 + k].text = "-";
    }
  } else if (in.mode == sim::kModeZulauf) {
    const sim::TVysledky& z = in.zulauf;
    s.Bt7.text = Translate("ResultSummary", "Ermittelte Auslauf- geschwindigkeit [m/s]");
    for (int k = 0; k < shown.count; ++k) s.R[2 + k].text = Dist(rowDist(k));
    if (hasSteps) {
      s.R[0].text = Dist(a.Dist1());
      s.R[5].text = Speed(a.ReadGesch(1));
      for (int k = 0; k < shown.count; ++k) s.B[2 + k].text = Entered(enteredVaus(k));
      s.B[7].enabled = shown.count > 0 && differs(z, shown.count, 0);
      s.B[8].enabled = shown.count > 1 && differs(z, row[1], 1);
      s.B[9].enabled = shown.count > 2 && differs(z, row[2], 2);
      if (z.Bereit) {
        s.R[1].text = Dist(in.exp._XZulaufEnde);
        s.R[6].text = Speed(geschw(a, in.exp._XZulaufEnde));
        s.B[6].visible = s.Label10.visible = s.Label11.visible = true;
        if (shown.count > 0) s.Label11.text = Dist(distEnd - (g.Xbo[row[0]] + g.Xnull));
        for (int k = 0; k < shown.count; ++k) s.R[7 + k].text = speedAt(rowDist(k));
        s.B[6].text = Entered(in.exp._VZulaufEnde);
        foundExitSpeeds(z);
      }
    }
    if (!z.Bereit) {
      s.B[6].visible = false;
      s.B[6].text = "-";
      for (int k = 0; k < shown.count; ++k) s.B[7 + k].text = "-";
    }
  }
  return s;
}

}  // namespace vel::runs
