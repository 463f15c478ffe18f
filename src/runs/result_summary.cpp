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

namespace {

// One summary being filled from one run: the run shown, the retarders of
// the rows (row 1 the last found, furthest down the track) and the lookups
// the columns of every mode use.
class SummaryRows {
 public:
  SummaryRows(ResultSummary& s, const SummaryInputs& in)
      : s_(s),
        in_(in),
        g_(in.gleis),
        a_(in.anzeige),
        n_(a_.NumVyst()),
        hasSteps_(n_ > 0),
        distEnd_(a_.DistEnd()),
        shown_(FindShownRetarders(in)) {
    for (int k = 0; k < shown_.count; ++k)
      row_[static_cast<std::size_t>(k)] = shown_.number[static_cast<std::size_t>(shown_.count - 1 - k)];
  }

  // Which rows are shown and their captions.
  void ShowRetarderRows() {
    s_.R[2].colour = s_.R[7].colour = LabelColour::WindowText;
    for (int k = 0; k < 3; ++k) {
      const bool on = shown_.count > k;
      s_.Rp[2 + k].visible = s_.R[2 + k].visible = s_.R[7 + k].visible = on;
      s_.B[2 + k].visible = s_.B[7 + k].visible = on;
    }
    s_.Label10.visible = s_.Label11.visible = false;
    for (int k = 0; k < shown_.count; ++k) {
      const std::string name = TypeName(g_, row_[static_cast<std::size_t>(k)]);
      if (shown_.count == 3) {
        static const char* kDown[3] = {VEL_TRANSLATE_NOOP("ResultSummary", "Richtungsbremse "),
                                       VEL_TRANSLATE_NOOP("ResultSummary", "Talbremse "),
                                       VEL_TRANSLATE_NOOP("ResultSummary", "Hauptbremse ")};
        static const char* kRunIn[3] = {VEL_TRANSLATE_NOOP("ResultSummary", "Zulaufbremse "),
                                        VEL_TRANSLATE_NOOP("ResultSummary", "Hilfsbremse "),
                                        VEL_TRANSLATE_NOOP("ResultSummary", "Einlaufbremse ")};
        s_.Rp[2 + k].text =
            Translate("ResultSummary", in_.mode == sim::kModeZulauf ? kRunIn[k] : kDown[k]) + name;
      } else {
        s_.Rp[2 + k].text = FormatText(Translate("ResultSummary", "%1. Bremse  %2"),
                                       {std::to_string(shown_.count - k), name});
      }
    }
  }

  // A normal run: start, end, the speed at each row's retarder and at the
  // run's end, the entered exit speeds and the retarders' efficiencies.
  void ShowNormalRun() {
    if (hasSteps_) {
      s_.R[0].text = Dist(a_.ReadDist(1));
      s_.R[5].text = Speed(a_.ReadGesch(1));
      s_.R[1].text = Dist(distEnd_);
      s_.R[6].text = Speed(Geschw(a_, distEnd_));
    }
    for (int k = 0; k < shown_.count; ++k) {
      const double d = RowDist(k);
      s_.R[2 + k].text = Dist(d);
      s_.R[7 + k].text = d > distEnd_ ? std::string("-") : SpeedAt(d);
    }
    // Beyond the end of the run the lookup gives a negative (mirrored) speed,
    // and without steps the speed of an empty buffer: the group never got
    // there.
    const double atEnd = hasSteps_ ? Geschw(a_, in_.exp._Xtot) : -1.0;
    s_.B[6].text = atEnd < 0.0 ? std::string("-") : Entered(atEnd);
    s_.B[6].visible = true;
    s_.Bt7.text = Translate("ResultSummary", "\n\rWirkungsgrad der Bremse\n\r[%]");
    for (int k = 0; k < shown_.count; ++k) {
      s_.B[2 + k].text = Entered(EnteredVaus(k));
      s_.B[7 + k].text = Entered(g_.Wbr[row_[static_cast<std::size_t>(k)]]);
    }
  }

  // Target braking: the run up to the target and the exit speeds the search
  // found beside the entered ones.
  void ShowTargetBraking() {
    const sim::TVysledky& z = in_.ziel;
    if (hasSteps_) {
      s_.R[0].text = Dist(a_.ReadDist(1));
      s_.R[5].text = Speed(a_.ReadGesch(1));
      for (int k = 0; k < shown_.count; ++k) s_.R[2 + k].text = Dist(RowDist(k));
      if (shown_.count > 0)
        s_.R[2].colour = RowDist(0) > distEnd_ ? LabelColour::WindowText : LabelColour::Red;
      if (z.Bereit) {
        s_.B[6].visible = true;
        const double xz = in_.exp._XZielbrems;
        const double endX = xz > distEnd_ ? distEnd_ : xz;
        s_.R[1].text = Dist(endX);
        s_.R[6].text = Speed(Geschw(z, endX));
        for (int k = 0; k < shown_.count; ++k) {
          const double d = RowDist(k);
          s_.R[7 + k].text = SpeedAt(k == 0 && d > distEnd_ ? distEnd_ : d);
        }
        if (shown_.count > 0) s_.R[7].colour = s_.R[2].colour;
      } else {
        s_.B[6].visible = false;
      }
    }
    for (int k = 0; k < shown_.count; ++k) s_.B[2 + k].text = Entered(EnteredVaus(k));
    s_.Bt7.text = Translate("ResultSummary", "Ermittelte Auslauf- geschwindigkeit [m/s]");
    if (z.Bereit) {
      s_.B[6].text = Entered(in_.exp._VZielbrems);
      const int inxbr = g_.Inxbr;
      s_.B[7].enabled = shown_.count > 0 && inxbr >= 0 && Differs(z, inxbr, 0);
      s_.B[8].enabled = shown_.count > 1 && Differs(z, inxbr - 1, 1);
      s_.B[9].enabled = shown_.count > 2 && Differs(z, inxbr - 2, 2);
      ShowFoundExitSpeeds(z);
    } else {
      s_.B[6].text = "-";
      for (int k = 0; k < shown_.count; ++k) s_.B[7 + k].text = "-";
    }
  }

  // The run-in: the run up to the run-in's end, the overhang after the last
  // retarder and the exit speeds the search found beside the entered ones.
  void ShowRunIn() {
    const sim::TVysledky& z = in_.zulauf;
    s_.Bt7.text = Translate("ResultSummary", "Ermittelte Auslauf- geschwindigkeit [m/s]");
    for (int k = 0; k < shown_.count; ++k) s_.R[2 + k].text = Dist(RowDist(k));
    if (hasSteps_) {
      s_.R[0].text = Dist(a_.Dist1());
      s_.R[5].text = Speed(a_.ReadGesch(1));
      for (int k = 0; k < shown_.count; ++k) s_.B[2 + k].text = Entered(EnteredVaus(k));
      s_.B[7].enabled = shown_.count > 0 && Differs(z, shown_.count, 0);
      s_.B[8].enabled = shown_.count > 1 && Differs(z, row_[1], 1);
      s_.B[9].enabled = shown_.count > 2 && Differs(z, row_[2], 2);
      if (z.Bereit) {
        s_.R[1].text = Dist(in_.exp._XZulaufEnde);
        s_.R[6].text = Speed(Geschw(a_, in_.exp._XZulaufEnde));
        s_.B[6].visible = s_.Label10.visible = s_.Label11.visible = true;
        if (shown_.count > 0) s_.Label11.text = Dist(distEnd_ - (g_.Xbo[row_[0]] + g_.Xnull));
        for (int k = 0; k < shown_.count; ++k) s_.R[7 + k].text = SpeedAt(RowDist(k));
        s_.B[6].text = Entered(in_.exp._VZulaufEnde);
        ShowFoundExitSpeeds(z);
      }
    }
    if (!z.Bereit) {
      s_.B[6].visible = false;
      s_.B[6].text = "-";
      for (int k = 0; k < shown_.count; ++k) s_.B[7 + k].text = "-";
    }
  }

 private:
  double Geschw(const sim::TVysledky& r, double x) const { return sim::GeschwBeiDist(in_.data, r, x); }

  std::string SpeedAt(double x) const {
    double v = Geschw(a_, x);
    // Beyond the end the lookup gives the speed mirrored at the end point,
    // negated; where the mirror meets a speed of 0 (a start at rest) that is
    // no negative number, so beyond the end is also told by the position.
    if (v < 0.0 || (hasSteps_ && x > distEnd_ + in_.data.Q))
      v = a_.ReadGesch(std::clamp(n_, 0, sim::kMaxStepIndex));
    return v < 0.0 ? std::string("-") : Speed(v);
  }

  // The position of row k's retarder on the run's distance scale.
  double RowDist(int k) const { return g_.Xbo[row_[static_cast<std::size_t>(k)]] + g_.Xnull + a_.Ok9(); }

  double EnteredVaus(int k) const { return g_.VausGleis[row_[static_cast<std::size_t>(k)]]; }

  // Target braking and run-in: whether the exit speed that mode's buffer
  // found for retarder r differs from the one entered for row k's retarder.
  bool Differs(const sim::TVysledky& z, int r, int k) const {
    return r >= 0 && r <= 50 && z.ReadVaus(r) != EnteredVaus(k);
  }

  // The found exit speeds of the rows (row 1 shown as 0 below 0.1).
  void ShowFoundExitSpeeds(const sim::TVysledky& z) {
    for (int k = 0; k < shown_.count; ++k) {
      const double v = z.ReadVaus(row_[static_cast<std::size_t>(k)]);
      s_.B[7 + k].text = v >= kOutOfServiceVaus ? std::string("-") : Speed(k == 0 && v < 0.1 ? 0.0 : v);
    }
  }

  ResultSummary& s_;
  const SummaryInputs& in_;
  const sim::TGleis& g_;
  const sim::TVysledky& a_;
  const int n_;
  const bool hasSteps_;
  const double distEnd_;
  const ShownRetarders shown_;
  std::array<int, 3> row_{};  // track number of retarder row 1..3 (index 0..2)
};

}  // namespace

ResultSummary ShowResultSummary(const ResultSummary& previous, const SummaryInputs& in) {
  ResultSummary s = previous;
  SummaryRows rows(s, in);
  rows.ShowRetarderRows();
  for (int i : {1, 6, 7, 8, 9}) s.R[i].text = "-";
  if (in.mode == sim::kModeNormalerLauf) {
    rows.ShowNormalRun();
  } else if (in.mode == sim::kModeZielbremsung) {
    rows.ShowTargetBraking();
  } else if (in.mode == sim::kModeZulauf) {
    rows.ShowRunIn();
  }
  return s;
}

}  // namespace vel::runs
