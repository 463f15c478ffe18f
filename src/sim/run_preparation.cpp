#include "sim/run_preparation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/checked.h"
#include "platform/number_text.h"
#include "platform/translation.h"

namespace vel::sim {

namespace {

// Trunc of a quotient that may be huge: cut in the double domain first, so
// that no conversion of an unrepresentable value happens.
std::int32_t TruncClamped(double x) { return Trunc(std::clamp(x, -1.0e9, 1.0e9)); }

double GridPosition(const VelData& d, int r) { return d.Xgipf + d.Ddx * (d.RasterVersatz + r); }

// Largest axle load of the group.
double MaxAxleLoad(const TWagenGruppeN& group) {
  double m = 0.0;
  for (int i = 1; i <= group.WagenAnzahl(); ++i) m = std::max(m, group.ReadWagen(i).AchsLast);
  return m;
}

// Adds to out[0..rMax] the linear profile of one axle over a point chain:
// section k runs from x[k] to x[k+1] with the values lo[k] at its start and
// hi[k] at its end, times factor. The cursor moves forward over as many
// points as the axle passes (sections shorter than a grid step included) and
// stops at the chain's last entry; a section of length 0 has slope 0. On a
// point the value is the mean of the two sections meeting there.
template <class Chain>
void AxleWalk(TPole3000& out, const VelData& d, const Chain& x, const Chain& lo, const Chain& hi,
              double factor, double abscissa, int rMax) {
  constexpr long kLast = Chain::kHigh;
  long k = 1, c = 2;
  auto slope = [&] { return x[c] == x[k] ? 0.0 : factor * (hi[k] - lo[k]) / (x[c] - x[k]); };
  double a = lo[1] * factor;
  double m = slope();
  for (int r = 0; r <= rMax; ++r) {
    const double pos = GridPosition(d, r) - abscissa;
    if (c < kLast && pos > x[c]) {
      while (c < kLast && pos > x[c]) {
        k = c;
        ++c;
      }
      a = lo[k] * factor;
      m = slope();
    }
    if (pos == x[c]) {
      out[r] += (hi[k] + lo[c]) * 0.5 * factor;
    } else {
      out[r] += a + (pos - x[k]) * m;
    }
  }
}

// Subtracts from out[0..rEnd-1] the length-weighted mean of values under the
// wheelbase of one wagon (first axle at abscissa, wheelbase length), times
// factor; with absolute the magnitude of the mean.
void WheelbaseWalk(TPole3000& out, const VelData& d, const Pole50& x, const Pole50& values, double factor,
                   double abscissa, double length, int rEnd, bool absolute) {
  constexpr long kLast = Pole50::kHigh;
  long k = 1, c = 2;
  for (int r = 0; r < rEnd; ++r) {
    const double pos = GridPosition(d, r) - abscissa;
    const double hinten = pos - length;
    while (c < kLast && hinten > x[c]) {
      k = c;
      ++c;
    }
    double f;
    if (!(pos > x[c]) || !(length > 0.0)) {
      f = values[k];
    } else {
      f = (x[c] - hinten) / length * values[k];
      long n = c;
      while (n < kLast && pos > x[n + 1]) {
        f += (x[n + 1] - x[n]) / length * values[n];
        ++n;
      }
      f += (pos - x[n]) / length * values[n];
    }
    out[r] -= (absolute ? std::fabs(f) : f) * factor;
  }
}

void ClearWork(VelData& d) { d.Profil->Arbeit.Fill(0.0); }

// The tables as the messages name them.
const char kTableNeigung[] = VEL_TRANSLATE_NOOP("RunPreparation", "Neigung");
const char kTableBogen[] = VEL_TRANSLATE_NOOP("RunPreparation", "Bogen");
const char kTableWeichen[] = VEL_TRANSLATE_NOOP("RunPreparation", "Weichen");
const char kTableRollwiderstand[] = VEL_TRANSLATE_NOOP("RunPreparation", "Rollwiderstand");
const char kTableLuftwiderstand[] = VEL_TRANSLATE_NOOP("RunPreparation", "Luftwiderstand");
const char kTableBremsen[] = VEL_TRANSLATE_NOOP("RunPreparation", "Bremsen");

// The first value of a table that is not finite, as a message naming the
// table, its section and the field; empty when all are finite.
template <class Array>
std::string FirstNonFinite(const char* table, const char* field, const Array& values, long from, long to) {
  for (long i = from; i <= to; ++i) {
    if (!std::isfinite(values[i])) {
      return FormatText(
          Translate("RunPreparation",
                    "Die Strecke hat in der Tabelle %1 am Abschnitt %2 den ungültigen Wert %3 = %4 !"),
          {Translate("RunPreparation", table), std::to_string(i), field, FloatToStr(values[i])});
    }
  }
  return {};
}

// Values that no hump and no run can have, found before the run: numbers
// that are not finite in the run's values and the track's tables, and an
// integration step longer than the track.
std::string ImplausibleValue(const VelData& d, const TGleis& gleis) {
  const std::pair<const char*, double> run[] = {
      {"Vab", d.Vab},
      {"Xstart", d.Xstart},
      {"Xtot", d.Xtot},
      {"Q", d.Q},
      {"XZielbrems", d.XZielbrems},
      {"VZielbrems", d.VZielbrems},
      {"XZulaufStart", d.XZulaufStart},
      {"VZulaufStart", d.VZulaufStart},
      {"XZulaufEnde", d.XZulaufEnde},
      {"VZulaufEnde", d.VZulaufEnde},
      {"Zeitversatz2WG", d.Zeitversatz2WG},
  };
  for (const auto& [field, value] : run) {
    if (!std::isfinite(value)) {
      return FormatText(Translate("RunPreparation", "Das Experiment hat den ungültigen Wert %1 = %2 !"),
                        {field, FloatToStr(value)});
    }
  }
  if (d.Q < 0.0)
    return FormatText(Translate("RunPreparation", "Die Iterationsgenauigkeit Q= %1 ist ungültig !"),
                      {FloatToStr(d.Q)});
  if (d.Ddx < 0.0 || !std::isfinite(d.Ddx)) {
    return FormatText(Translate("RunPreparation", "Der Integrationsschritt Ddx= %1 ist ungültig !"),
                      {FloatToStr(d.Ddx)});
  }
  if (d.Ddx > gleis.XtotNeig) {
    return FormatText(
        Translate("RunPreparation", "Der Integrationsschritt Ddx= %1 ist länger als die Strecke (%2 m) !"),
        {FloatToStr(d.Ddx), FloatToStrF(gleis.XtotNeig, 4, 0)});
  }
  const int nxs = std::clamp(d.Nxs, 0, 100);
  const int nbr = std::clamp(d.Nxbr, 0, kMaxRetarders);
  const std::string found[] = {
      FirstNonFinite(kTableNeigung, "X", d.X, 1, nxs + 1),
      FirstNonFinite(kTableNeigung, "Su", d.S1, 1, nxs),
      FirstNonFinite(kTableNeigung, "So", d.S2, 1, nxs),
      FirstNonFinite(kTableBogen, "Xu", d.Xr, 1, std::clamp(d.Nbog, 0, 50)),
      FirstNonFinite(kTableBogen, "R", d.Rb, 1, std::clamp(d.Nbog, 0, 50)),
      FirstNonFinite(kTableWeichen, "Xu", d.Xw, 1, 50),
      FirstNonFinite(kTableWeichen, "Ww", d.W, 1, 50),
      FirstNonFinite(kTableRollwiderstand, "Xu", d.Xrw, 1, std::clamp(d.Nxwr + 1, 0, 50)),
      FirstNonFinite(kTableRollwiderstand, "Wru", d.W1, 1, std::clamp(d.Nxwr, 0, 50)),
      FirstNonFinite(kTableRollwiderstand, "Wro", d.W2, 1, std::clamp(d.Nxwr, 0, 50)),
      FirstNonFinite(kTableLuftwiderstand, "Xu", d.Xl, 1, std::clamp(d.Nxl + 1, 0, 21)),
      FirstNonFinite(kTableLuftwiderstand, "Vlu", d.Vlu, 1, std::clamp(d.Nxl, 0, 21)),
      FirstNonFinite(kTableLuftwiderstand, "Vlo", d.Vlo, 1, std::clamp(d.Nxl, 0, 21)),
      FirstNonFinite(kTableBremsen, "Xu", d.Xbu, 1, nbr),
      FirstNonFinite(kTableBremsen, "Xo", d.Xbo, 1, nbr),
      FirstNonFinite(kTableBremsen, "Vaus", d.VausGleis, 1, nbr),
      FirstNonFinite(kTableBremsen, "Xein", d.Xein, 1, nbr),
      FirstNonFinite(kTableBremsen, "Wbr", d.Wbr, 1, nbr),
      FirstNonFinite(kTableBremsen, "Wir", d.Wir, 1, nbr),
  };
  for (const std::string& message : found) {
    if (!message.empty()) return message;
  }
  if (!std::isfinite(d.Vlg) || !std::isfinite(d.Beta10)) {
    return FormatText(
        Translate("RunPreparation",
                  "Die Strecke hat in der Tabelle Luftwiderstand den ungültigen Wert Vl = %1 oder "
                  "Beta0 = %2 !"),
        {FloatToStr(d.Vlg), FloatToStr(d.Beta0)});
  }
  for (int t = 1; t <= std::clamp(d.NBremsArt, 0, 50); ++t) {
    const TBremsArt* type = d.BremsArten[t].get();
    if (type == nullptr) continue;
    auto finite = [](const TBremsKennlinie& curve) {
      return std::all_of(curve.data(), curve.data() + TBremsKennlinie::size(),
                         [](double f) { return std::isfinite(f); });
    };
    for (int j = 1; j <= std::clamp(type->NKraft, 0, 10); ++j) {
      if (!finite(type->Kraft[j]))
        return FormatText(Translate("RunPreparation", "Die Bremskräfte des Bremstyps %1 sind ungültig !"),
                          {type->Name});
    }
    for (int j = 1; j <= std::clamp(type->NLeer, 0, 10); ++j) {
      if (!finite(type->Leer[j]))
        return FormatText(Translate("RunPreparation", "Die Leerlaufkräfte des Bremstyps %1 sind ungültig !"),
                          {type->Name});
    }
  }
  return {};
}

}  // namespace

double ProfilAmRaster(const VelData& d, std::int32_t g) {
  long r = static_cast<long>(g) - d.RasterVersatz;
  // Grid point 0 lies up to one step after the track origin; the point one
  // step before it (at or just before the origin) takes its value, so that
  // a run can start at the origin itself.
  if (r == -1 && d.ProfilLetzter >= 0) r = 0;
  if (r < 0 || r > d.ProfilLetzter) {
    throw EVelmarot(
        FormatText(Translate("RunPreparation",
                             "Der Simulationsschritt %1 liegt ausserhalb des vorbereiteten Schrittrasters."),
                   {std::to_string(g)}));
  }
  return d.Profil->Summe[r];
}

double LetzterRasterpunkt(const VelData& d) {
  if (d.ProfilLetzter < 0) return -std::numeric_limits<double>::infinity();
  return d.DdxRaster * (static_cast<double>(d.RasterVersatz) + d.ProfilLetzter);
}

bool SimulationVorbereiten(SimulationStore& store, const TGleis& gleis, const TWagenGruppeN& group) {
  VelData& d = store.data;
  if (!gleis.DatenBereit()) return false;
  // An empty group (its run was missing or refused when it was read, which
  // the reader has reported) is never run.
  if (group.WagenAnzahl() == 0 || group.NAchs < 1 || !(group.Sg > 0.0) || !(group.WGMasse > 0.0) ||
      !(group.Fmq > 0.0)) {
    return false;
  }
  if (group.NAchs > kMaxGroupAxles) {
    store.Dialogs().Error(
        FormatText(Translate("RunPreparation", "Die Wagengruppe %1 hat mehr als %2 Achsen !"),
                   {group.NameWG, std::to_string(kMaxGroupAxles)}));
    return false;
  }
  if (const std::string message = ImplausibleValue(d, gleis); !message.empty()) {
    store.Dialogs().Error(message);
    return false;
  }

  // Mass-step check over the retarder types of this track, each with its own
  // type code. The global copies are widened; the track keeps its bounds.
  const double maxLoad = MaxAxleLoad(group);
  for (int t = 1; t <= std::clamp(d.NBremsArt, 0, 50); ++t) {
    TBremsArt* type = d.BremsArten[t].get();
    if (type == nullptr) continue;
    if (type->NKraft > 0 && maxLoad > type->Kraft[type->NKraft][0]) {
      if (TypCodeAusName(type->Name) != 0) {
        store.Dialogs().Error(FormatText(Translate("RunPreparation",
                                                   "Max. Massenstufe der Bremse %1 kleiner als "
                                                   "max. Achslast.\r\nWird auf %2 gesetzt."),
                                         {type->Name, FloatToStrF(maxLoad, 3, 0)}));
      }
      type->Kraft[type->NKraft][0] = maxLoad + 0.001;
    }
    if (type->NLeer > 0 && maxLoad > type->Leer[type->NLeer][0]) {
      store.Dialogs().Error(FormatText(Translate("RunPreparation",
                                                 "Max. Massenstufe des Leerlaufes %1 kleiner als "
                                                 "max. Achslast.\r\nWird auf %2 gesetzt."),
                                       {type->Name, FloatToStrF(maxLoad, 2, 0)}));
      type->Leer[type->NLeer][0] = maxLoad + 0.001;
    }
  }

  if (!SchrittRasterVorbereiten(store, gleis, group)) return false;
  d.Profil->Summe = d.Profil->Arbeit;
  d.Profil->Neigung = d.Profil->Arbeit;
  for (std::uint8_t variante : {2, 3, 4}) {
    WiderstandsProfilBerechnen(store, gleis, group, variante);
    TPole3000& target = variante == 2 ? d.Profil->Bogen : variante == 3 ? d.Profil->Weichen : d.Profil->Roll;
    target = d.Profil->Arbeit;
    ProfilAddieren(store);
  }
  return true;
}

bool SchrittRasterVorbereiten(SimulationStore& store, const TGleis& gleis, const TWagenGruppeN& group) {
  VelData& d = store.data;
  const double xtotNeig = gleis.XtotNeig;
  if (xtotNeig < d.Xtot) {
    store.Dialogs().Warning(
        FormatText(Translate("RunPreparation",
                             "Totallaufweg länger als Streckendefinition in Neigungsdatei\r\nwird "
                             "auf definierte Länge von %1 verkürzt !"),
                   {FloatToStrF(xtotNeig, 4, 0)}));
    d.Xtot = xtotNeig;
  }
  if (!(d.Xtot > 0.0)) d.Xtot = xtotNeig;
  if (d.Ddx == 0.0) d.Ddx = 1.0;

  d.Nschritte = std::min(TruncClamped(d.Xtot / d.Ddx + 1.0), kMaxSteps);
  d.NschritteNeig = TruncClamped(xtotNeig / d.Ddx + 1.0);
  d.DdxRaster = d.Ddx;
  d.RasterVersatz = TruncClamped(-d.Xgipf / d.Ddx);
  if (d.Nschritte - d.RasterVersatz > kMaxSteps) d.Nschritte = d.RasterVersatz + kMaxSteps - 1;
  d.ProfilLetzter = -1;
  if (d.NschritteNeig - d.RasterVersatz > kMaxSteps) {
    d.NschritteNeig = d.RasterVersatz + kMaxSteps - 1;
    if (d.NschritteNeig >= 1) {
      store.Dialogs().Error(FormatText(
          Translate("RunPreparation",
                    "Zu viele Simulationsschritte!\r\nWird auf maximale Anzahl von %1 Schritte begrenzt!"),
          {std::to_string(d.NschritteNeig)}));
    } else {
      store.Dialogs().Error(Translate(
          "RunPreparation", "Zu viele Simulationsschritte!\r\nSimulation wird nicht durchgeführt!"));
      return false;
    }
  }
  const int rMax = d.NschritteNeig - d.RasterVersatz;
  // A limited grid ends before the track: the run goes on to the grid's
  // last point (a table position), not beyond the prepared profile.
  const double gridEnd = d.Ddx * d.NschritteNeig;
  if (d.Xtot > gridEnd) {
    d.Xtot = gridEnd;
    d.Nschritte = std::min(d.Nschritte, TruncClamped(d.Xtot / d.Ddx + 1.0));
  }
  if (rMax < 0) {
    // The gradient table ends before the first grid point: nothing to run on.
    store.Dialogs().Error(
        Translate("RunPreparation", "Zu viele Simulationsschritte!\r\nSimulation wird nicht durchgeführt!"));
    return false;
  }
  d.XRaster0 = d.Xgipf - d.Ddx + d.Ddx * d.RasterVersatz;

  ClearWork(d);
  for (int i = 1; i <= group.WagenAnzahl(); ++i) {
    const TWagenN& w = group.ReadWagen(i);
    const double factor = -w.AchsLast / w.Fm / group.WGMasse;
    for (int j = 1; j <= w.NAchs; ++j) {
      AxleWalk(d.Profil->Arbeit, d, d.X, d.S1, d.S2, factor, w.AbszisseWG[j], rMax);
    }
  }
  d.ProfilLetzter = rMax;
  return true;
}

void WiderstandsProfilBerechnen(SimulationStore& store, const TGleis&, const TWagenGruppeN& group,
                                std::uint8_t variante) {
  switch (variante) {
    case 2:
      WiderstandsProfil2(store, group);
      break;
    case 3:
      WiderstandsProfil3(store, group);
      break;
    case 4:
      WiderstandsProfil4(store, group);
      break;
    default:
      break;
  }
}

void WiderstandsProfil2(SimulationStore& store, const TWagenGruppeN& group) {
  VelData& d = store.data;
  ClearWork(d);
  const int rEnd = d.Nschritte - d.RasterVersatz;
  for (int i = 1; i <= group.WagenAnzahl(); ++i) {
    const TWagenN& w = group.ReadWagen(i);
    const double factor = (d.Epsi1 * w.Achs + d.Epsio) * w.WagenMasse / group.WGMasse / w.Fm;
    WheelbaseWalk(d.Profil->Arbeit, d, d.Xr, d.Rb, factor, w.AbszisseWG[1], w.Sax, rEnd, true);
  }
}

void WiderstandsProfil3(SimulationStore& store, const TWagenGruppeN& group) {
  VelData& d = store.data;
  ClearWork(d);
  if (d.Nxw < 1) return;
  const int rEnd = d.Nschritte - d.RasterVersatz;
  for (int i = 1; i <= group.WagenAnzahl(); ++i) {
    const TWagenN& w = group.ReadWagen(i);
    const double factor = w.WagenMasse / group.WGMasse / w.Fm;
    WheelbaseWalk(d.Profil->Arbeit, d, d.Xw, d.W, factor, w.AbszisseWG[1], w.Sax, rEnd, false);
  }
}

void WiderstandsProfil4(SimulationStore& store, const TWagenGruppeN& group) {
  VelData& d = store.data;
  ClearWork(d);
  const int rMax = d.NschritteNeig - d.RasterVersatz;
  for (int i = 1; i <= group.WagenAnzahl(); ++i) {
    const TWagenN& w = group.ReadWagen(i);
    const double factor = -w.Wr0 * w.AchsLast / group.WGMasse / (w.Fm * 100.0);
    for (int j = 1; j <= w.NAchs; ++j) {
      AxleWalk(d.Profil->Arbeit, d, d.Xrw, d.W1, d.W2, factor, w.AbszisseWG[j], rMax);
    }
  }
}

void ProfilAddieren(SimulationStore& store) {
  VelData::Profiles& p = *store.data.Profil;
  for (int i = 0; i <= kMaxSteps; ++i) p.Summe[i] += p.Arbeit[i];
}

}  // namespace vel::sim
