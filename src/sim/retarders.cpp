/*
 * Sums the deceleration of the retarders currently under a wagon group and appends the code-6
 * retarder records. BremsBeschl resets the step's outputs in the engine state, then walks the
 * retarders IBremsVon..IBremsBis. For each switched-on candidate it sums a force over the axles on
 * it, by characteristic curves or by the skid's friction, and combines that force by type code.
 * BKINAZeile copies the engine's code-6 state and totals into the next record. Both read and write
 * the shared VelData and EngineState of the store.
 */
#include "sim/retarders.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "platform/translation.h"
#include "sim/brake_air.h"
#include "sim/codes.h"

namespace vel::sim {

namespace {

// Force at speed node 1 of the first braking-force step of a type: the skid's
// friction force.
double SkidForce(const VelData& d, int typ) {
  // Gives 0 when the type is not stored, its record is null or it has no force step, so a skid
  // with such a type brakes with no force.
  if (!d.BremsArten.Contains(typ) || !d.BremsArten[typ] || d.BremsArten[typ]->NKraft < 1) return 0.0;
  return d.BremsArten[typ]->Kraft[1][1];
}

}  // namespace

void BremsBeschl(SimulationStore& store, const TWagenGruppeN& group, double v) {
  EngineState& e = store.engine;
  const VelData& d = store.data;
  const double q = d.Q;
  // Every output is reset on each call, so a retarder that stops acting leaves nothing from the
  // previous trial speed.
  e.BBrems = 0.0;
  e.BremseAktiv = false;
  e.Typ6Aktiv = false;
  e.IBremsVausMax = 0;
  e.VausMaxAktiv = -1.0;
  e.KennStufe = KennlinieStufe(v);

  for (int i = e.IBremsVon; i <= e.IBremsBis; ++i) {
    // Cleared before the checks, so a skipped code-6 retarder reports 0 instead of an old force.
    e.BTyp6[i] = 0.0;
    const int n = e.AchsenAufBremse[i];
    // A retarder with no axles on it is skipped and does not set BremseAktiv.
    if (n <= 0) continue;
    const int c = d.Kod[i];
    const double vaus = d.Vaus[i];
    // A skid whose exit speed was raised to 1000 when the group reached it
    // holds the group until it stands.
    const bool candidate = v > vaus + q || c == kKodSpeedControlled6 || c == kKodIdleForce7 ||
                           c == kKodPerAxle8 || (c == kKodConveyor9 && e.VAkt < vaus - q) ||
                           (c == kKodSkid && vaus >= 1000.0);
    if (!candidate || !e.BremseEin[i] || !e.EinschaltErreicht[i]) continue;
    e.BremseAktiv = true;

    double sk = 0.0, sl = 0.0, s8 = 0.0;
    if (c != kKodSkid) {
      // Only the regulator, the idle-force code and the per-axle code read the idle force.
      const bool idleForce = c == kKodRegulator5 || c == kKodIdleForce7 || c == kKodPerAxle8;
      double f = 0.0, l = 0.0;
      double lastLoad = std::nan("");
      // The axles on the retarder, checked once for the loop.
      const int firstAxle = e.NaechsteAchse[i] - n, lastAxle = e.NaechsteAchse[i] - 1;
      if (firstAxle < 0 || static_cast<std::size_t>(lastAxle) >= group.AchsenLast.size()) {
        ThrowIndexError(firstAxle < 0 ? firstAxle : lastAxle, 0,
                        static_cast<long>(group.AchsenLast.size()) - 1);
      }
      const double* loads = group.AchsenLast.data();
      for (int a = firstAxle; a <= lastAxle; ++a) {
        const double load = loads[a];
        // lastLoad starts as NaN, which compares unequal to any load, so the first axle always
        // computes. Consecutive axles with equal loads reuse the last f and l.
        if (!(load == lastLoad)) {
          if (idleForce) {
            BremsKennlinie(d, e.KennStufe, f, l, d.BremsArtNo[i], load, v, e.Kennlinien[i]);
          } else {
            f = BremsKraft(d, e.KennStufe, d.BremsArtNo[i], load, v, e.Kennlinien[i]);
          }
          lastLoad = load;
        }
        if (c != kKodPerAxle8) {
          sk += f;
          sl += l;
        } else {
          // Load polynomial scaled by 1/4.25. In the test, 20 t gives P about 1.0357, so the
          // braking threshold is 3 * 1.0357 = 3.107 m/s.
          const double p = (d.FaB0[i] + load * (d.FaB1[i] + load * (d.FaB2[i] + load * d.FaB3[i]))) / 4.25;
          const double diameter = group.RadDurchMesser[a];
          const double dd = diameter == 0.0 ? 0.0 : 920.0 - diameter;  // 0: nominal wheel
          // With dd 0 (a nominal 920 wheel or diameter 0), k is exactly 1.
          const double k = (dd * (d.FdC0[i] + d.FdC1[i] * dd) + 100.0) / 100.0;
          if (e.VAkt > vaus * p * k + q) {
            s8 += f * d.Wbr[i] / 100.0;
          } else {
            s8 += l * d.Wir[i] / 100.0;
          }
        }
      }
    } else {
      // A skid uses only the load of axle 1. In the test: 20 * 1000 * 9.81 * 80 = 15,696,000 kg,
      // divided by 8000, gives 1962.
      sk = group.AchsenLast[1] * SkidForce(d, d.BremsArtNo[i]) * 9.81 * d.Wbr[i];
    }

    // Axle polynomial times 100. For example, A1 1, A2 0.5 and n 2 give (1 + 2 * 0.5) * 100 = 200.
    const double z = (d.A1[i] + n * (d.A2[i] + n * d.A3[i])) * 100.0;
    switch (c) {
      case kKodSkid:
        e.BBrems -= sk;
        break;
      case kKodPlain1:
      case kKodPlain3:
        e.BBrems -= sk * d.Wbr[i] / 100.0;
        break;
      case kKodAxlePolynomial2:
      case kKodAxlePolynomial4:
        if (z > 0.0) {
          e.BBrems -= sk * d.Wbr[i] / z;
        } else if (!e.PolynomNullGemeldet[i]) {
          e.PolynomNullGemeldet[i] = true;
          e.Warnungen += FormatText(Translate("Retarders",
                                              "Die Bremse %1 (%2) wirkt nicht: ihr "
                                              "Verminderungspolynom ist bei %3 Achsen nicht "
                                              "positiv.\r\r"),
                                    {std::to_string(i), d.Bauart[i], std::to_string(n)});
        }
        break;
      case kKodRegulator5:
        if (e.VAkt > vaus + q) {
          e.BBrems -= sk * d.Wbr[i] / 100.0;
        } else if (e.VAkt <= vaus - q) {
          e.BBrems += sl * d.Wir[i] / 100.0;
        }
        break;
      case kKodSpeedControlled6:
        // The code-6 force goes into BTyp6 for its own control and never into BBrems.
        e.BTyp6[i] = -sk;
        e.Typ6Aktiv = true;
        break;
      case kKodIdleForce7:
        if (e.VAkt > vaus + q) {
          e.BBrems -= sk * d.Wbr[i] / 100.0;
        } else {
          e.BBrems -= sl * d.Wir[i] / 100.0;
        }
        break;
      case kKodPerAxle8:
        e.BBrems -= s8;
        break;
      case kKodConveyor9:
        // Below the exit speed the conveyor's force is added with a positive sign and accelerates
        // the group.
        if (e.VAkt <= vaus - q && z != 0.0) e.BBrems += sk * d.Wbr[i] / z;  // the conveyor pushes
        break;
      default:
        break;
    }

    // The highest exit speed among the acting retarders; a skid held to
    // standstill (1000) has none.
    if (e.BremseEin[i] && vaus > e.VausMaxAktiv && vaus < 1000.0 &&
        (c < kKodRegulator5 || (c == kKodIdleForce7 && e.VAkt > vaus + q))) {
      e.VausMaxAktiv = vaus;
      e.IBremsVausMax = i;
    }
  }
  // No retarder acting leaves exactly 0, which the division by the group's
  // positive mass values keeps: the calls with the group between retarders
  // spare the two divisions on the step's chain.
  if (e.BBrems != 0.0) e.BBrems = e.BBrems / group.Sg / group.Fmq;
}

void BKINAZeile(SimulationStore& store) {
  VelData& d = store.data;
  EngineState& e = store.engine;
  // Records beyond kMaxBKINA are dropped without notice.
  if (d.IvBKINA >= kMaxBKINA) return;
  ++d.IvBKINA;
  d.BKINAFilled = std::max(d.BKINAFilled, d.IvBKINA + 1);
  TBKINA& rec = (*d.BKINARes)[d.IvBKINA];
  rec.Kv = e.NZeilen;
  rec.X = e.XKopf;
  for (int j = 1; j <= 4; ++j) {
    // Slot j describes retarder BKINABasis + j. A slot counts only a code-6 retarder that has
    // reached switch-on and lies under the group. Every other slot gets 0 axles and 99.
    const int r = d.BKINABasis + j;
    if (r >= 1 && r <= d.Nxbr && d.Kod[r] == kKodSpeedControlled6 && e.EinschaltErreicht[r] &&
        e.IBremsVon <= r && r <= e.IBremsBis) {
      rec.Nb[j] = e.AchsenAufBremse[r];
      // The target value is taken only while the actual deceleration is nonzero; otherwise the
      // slot shows 99.
      rec.Bki[j] = e.BIst[r] != 0.0 ? e.BSoll[r] : 99.0;
    } else {
      rec.Nb[j] = 0;
      rec.Bki[j] = 99.0;
    }
  }
  rec.Bki0 = e.BMittelOhne6;
  rec.Sbkb = e.BSumme6;
  rec.Sbkm = e.BMittel6;
  rec.VSoll = e.VSoll;
}

}  // namespace vel::sim
