#include "sim/takeover.h"

#include <algorithm>
#include <cmath>

#include "platform/number_text.h"
#include "platform/translation.h"
#include "sim/codes.h"

namespace vel::sim {

namespace {

// Copies a track's per-retarder array 0..50 into the global one; the
// sentinel slot 51 is cleared.
template <class Global, class Track>
void CopyRetarderArray(Global& dst, const Track& src) {
  for (long i = Track::kLow; i <= Track::kHigh; ++i) dst[i] = src[i];
  dst[kSentinelRetarder] = typename Global::value_type{};
}

// Index of the last non-zero point of a chain whose points start at 0: the
// switch chain keeps no point count of its own.
long LastNonZeroPoint(const Pole50& points) {
  for (long i = Pole50::kHigh; i >= 1; --i) {
    if (points[i] != 0.0) return i;
  }
  return 1;
}

}  // namespace

void GleisDatenUebernehmen(SimulationStore& store, const TGleis& g) {
  VelData& d = store.data;
  d.NNeig = g.NNeig;
  d.NBogn = g.NBogn;
  d.NWeich = g.NWeich;
  d.NRolw = g.NRolw;
  d.NLuft = g.NLuft;
  d.NBrems = g.NBrems;
  d.NWirk = g.NWirk;
  d.Xgipf = g.Xgipf;
  d.Xnull = g.Xnull;
  CopyRetarderArray(d.A1, g.A1);
  CopyRetarderArray(d.A2, g.A2);
  CopyRetarderArray(d.A3, g.A3);
  CopyRetarderArray(d.FaB0, g.FaB0);
  CopyRetarderArray(d.FaB1, g.FaB1);
  CopyRetarderArray(d.FaB2, g.FaB2);
  CopyRetarderArray(d.FaB3, g.FaB3);
  CopyRetarderArray(d.FdC0, g.FdC0);
  CopyRetarderArray(d.FdC1, g.FdC1);
  CopyRetarderArray(d.Vaus, g.Vaus);
  CopyRetarderArray(d.VausGleis, g.VausGleis);
  CopyRetarderArray(d.Vaus_plus, g.Vaus_plus);
  CopyRetarderArray(d.Vaus_minus, g.Vaus_minus);
  d.VausKopie = g.Vaus;
  d.VausResultat = g.VausGleis;
  d.Beta10 = g.Beta10;
  d.Beta0 = g.Beta0;
  d.Nxs = g.Nxs;
  d.S1 = g.S1;
  d.S2 = g.S2;
  d.X = g.X;
  d.Xs = g.Xs;
  d.Nxr = g.Nxr;
  d.Nbog = g.Nbog;
  d.Xr = g.Xr;
  d.Rb = g.Rb;
  d.Epsio = g.Epsio;
  d.Epsi1 = g.Epsi1;
  d.Nxw = g.Nxw;
  d.Xw = g.Xw;
  d.Xgrenz = g.Xgrenz;
  d.W = g.W;
  d.Nxwr = g.Nxwr;
  d.Xrw = g.Xrw;
  d.W1 = g.W1;
  d.W2 = g.W2;
  d.Nxl = g.Nxl;
  d.Vlg = g.Vlg;
  d.Xl = g.Xl;
  d.Vlu = g.Vlu;
  d.Vlo = g.Vlo;
  d.Nxwi = g.Nxwi;
  d.XwiE = g.XwiE;
  d.XwiA = g.XwiA;
  d.Inxbr = g.Inxbr;
  d.IbrStart = g.IbrStart;
  d.Io1 = g.IbrStart;
  d.Io2 = g.IbrStart + 1;
  d.Io3 = g.IbrStart + 2;
  d.Io4 = g.IbrStart + 3;
  d.Nxbr = g.Nxbr;
  CopyRetarderArray(d.Xbu, g.Xbu);
  CopyRetarderArray(d.Xbo, g.Xbo);
  CopyRetarderArray(d.Wbr, g.Wbr);
  CopyRetarderArray(d.Wir, g.Wir);
  CopyRetarderArray(d.Xein, g.Xein);
  CopyRetarderArray(d.Kod, g.Kod);
  CopyRetarderArray(d.Kodd, g.Kodd);
  CopyRetarderArray(d.Lbr, g.Lbr);
  d.KommWeich = g.KommWeich;
  d.KommRoll = g.KommRoll;
  d.KommBrems = g.KommBrems;
  d.KommentWirk = g.KommentWirk;
  d.KommWirk = g.KommWirk;
  d.NBremsArt = g.NBremsArt;

  // Every section cursor of the engine and the run preparation walks its
  // chain forward without an end test: a chain that stops early (a missing
  // or empty variant) must not leave zeros behind its last point.
  const double xEnd = g.Xend;
  CloseChain(d.X, std::clamp(g.Nxs + 1, 1, 101), xEnd);
  CloseChain(d.Xr, std::clamp(g.Nbog, 1, 50), xEnd);
  CloseChain(d.Xw, g.Nxw > 0 ? LastNonZeroPoint(g.Xw) : 1, xEnd);
  CloseChain(d.Xrw, std::clamp(g.Nxwr + 1, 1, 50), xEnd);
  CloseChain(d.Xl, std::clamp(g.Nxl + 1, 1, 21), xEnd);

  for (int i = 1; i <= kSentinelRetarder; ++i) {
    d.Bauart[i].clear();
    d.BremsArtNo[i] = 0;
  }
  const int n = std::clamp(g.Nxbr, 0, kMaxRetarders);
  for (int i = 1; i <= n; ++i) {
    d.Bauart[i] = FirstChars(g.Bauart[i], 5);
    const int b = g.BremsArtNo[i];
    if (g.IDBauart[i] != 0 && g.Bremsen.Contains(b) && g.Bremsen[b]) {
      const TBremsArt& from = *g.Bremsen[b];
      auto& to = d.BremsArten[b];
      if (!to) to = std::make_unique<TBremsArt>();
      to->Name = FirstChars(from.Name, 5);
      to->NKraft = from.NKraft;
      to->NLeer = from.NLeer;
      for (int j = 1; j <= std::clamp(from.NKraft, 0, 10); ++j) to->Kraft[j] = from.Kraft[j];
      for (int j = 1; j <= std::clamp(from.NLeer, 0, 10); ++j) to->Leer[j] = from.Leer[j];
    }
    d.BremsArtNo[i] = b;
  }
}

void SimExperimentUebernehmen(SimulationStore& store, const TSimExperiment& exp) {
  VelData& d = store.data;
  GleisDatenUebernehmen(store, exp.Gleis());
  d.NSimExperiment = exp._NSimExperiment;
  d.TxtTime = exp._TxtTime;
  d.TxtDatum = exp._TxtDatum;
  d.Vab = exp._Vab;
  d.Xtot = exp._Xtot;
  d.Ddx = exp._Ddx0;
  d.Q = exp._Q;
  d.Xstart = exp._Xstart;
  d.IDWG1 = exp._IDWG1;
  d.IDWG2 = exp._IDWG2;
  d.ZweiteWG = d.IDWG2 > 0;
  d.Zeitversatz2WG = exp._Zeitversatz2WG;
  if (store.SimModus == kModeNormalerLauf || store.SimModus == kModeZielbremsung)
    d.Zeitversatz = d.Zeitversatz2WG;
  if (store.SimModus == kModeZielbremsung || store.SimModus == kModeZulauf) d.Xtot = exp.Gleis().XtotNeig;
  d.IDWGZug = exp._IDWGZug;
  d.XZielbrems = exp._XZielbrems;
  d.VZielbrems = exp._VZielbrems;
  d.XZulaufStart = exp._XZulaufStart;
  d.VZulaufStart = exp._VZulaufStart;
  d.XZulaufEnde = exp._XZulaufEnde;
  d.VZulaufEnde = exp._VZulaufEnde;
  d.VausGleisRespect = exp._VausGleisRespect;
}

namespace {

bool Refuse(SimulationStore& store, TWagenGruppeN& group, const std::string& text) {
  store.Dialogs().Error(text);
  group.ResetValues();
  return false;
}

// Why a new group's front area or air coefficients cannot be taken; empty
// when they can.
std::string AirRefusal(const AblaufDaten& ablauf) {
  bool finite = std::isfinite(ablauf.Fl) && ablauf.Fl >= 0.0;
  for (double c : ablauf.ct) finite = finite && std::isfinite(c);
  if (finite) return {};
  return FormatText(Translate("Takeover",
                              "Die Wagengruppe %1 hat eine ungültige Stirnfläche Fl oder ungültige "
                              "Luftwiderstandskoeffizienten ct !"),
                    {ablauf.Name});
}

// Why wagon `row` (`wagon`: "Der Wagen Nr. n der Wagengruppe ...") cannot be
// taken with the axle load `load`; empty when it can.
std::string WagonRefusal(const WagenZeile& row, const std::string& wagon, double load) {
  if (!row.Typ) {
    return FormatText(
        Translate("Takeover", "%1 hat den Wagentyp %2, der im Wagenkatalog nicht vorhanden ist !"),
        {wagon, std::to_string(row.IDWagenTyp)});
  }
  const WagenTypDaten& typ = *row.Typ;
  if (typ.Naw < 1 || typ.Naw > kMaxWagonAxles) {
    return FormatText(Translate("Takeover", "%1 hat %2 Achsen; möglich sind 1 bis %3 Achsen !"),
                      {wagon, std::to_string(typ.Naw), std::to_string(kMaxWagonAxles)});
  }
  // The axles follow each other at the gaps Dx1 .. Dx(Naw-1); a gap that
  // is not positive puts axles onto or behind each other, and the
  // retarders would no longer see them in order.
  for (int j = 1; j < typ.Naw; ++j) {
    const double gap = typ.Dx[static_cast<std::size_t>(j - 1)];
    if (!(gap > 0.0) || !std::isfinite(gap)) {
      return FormatText(Translate("Takeover",
                                  "%1 (Wagentyp %2) hat den Achsabstand Dx%3 = %4; die "
                                  "Achsabstände müssen grösser als Null sein !"),
                        {wagon, typ.Name, std::to_string(j), FloatToStr(gap)});
    }
  }
  if (!(load > 0.0) || !std::isfinite(load))
    return FormatText(Translate("Takeover", "%1 hat die Achslast %2 !"), {wagon, FloatToStr(load)});
  if (!(row.W0grund >= 0.0 && row.W0grund <= kMaxGrundwiderstand)) {
    return FormatText(Translate("Takeover",
                                "%1 hat den Grundwiderstand W0grund = %2 kg/t; möglich sind 0 "
                                "bis %3 kg/t !"),
                      {wagon, FloatToStr(row.W0grund), FloatToStr(kMaxGrundwiderstand)});
  }
  const std::pair<const char*, double> lengths[] = {
      {"Vu", typ.Vu}, {"Hu", typ.Hu}, {"Achs", typ.Achs}, {"Rho", typ.Rho}, {"Mdw", typ.Mdw}};
  for (const auto& [field, value] : lengths) {
    if (!(value >= 0.0) || !std::isfinite(value)) {
      return FormatText(Translate("Takeover",
                                  "%1 (Wagentyp %2) hat den Wert %3 = %4; der Wert muss "
                                  "endlich und nicht negativ sein !"),
                        {wagon, typ.Name, field, FloatToStr(value)});
    }
  }
  return {};
}

// Why the run cannot join the group (`axlesBefore`: the axles the group
// keeps); empty when it can. Every wagon is checked before the group
// changes, so a refused group never holds a part of the run.
std::string RunRefusal(const AblaufDaten& ablauf, bool neueGruppe, int axlesBefore, double gVorgabe) {
  const std::string& name = ablauf.Name;
  if (ablauf.Wagen.empty())
    return FormatText(Translate("Takeover", "Die Wagengruppe %1 enthält keine Wagen !"), {name});
  if (neueGruppe)
    if (std::string refusal = AirRefusal(ablauf); !refusal.empty()) return refusal;
  int axles = axlesBefore;
  for (std::size_t n = 0; n < ablauf.Wagen.size(); ++n) {
    const WagenZeile& row = ablauf.Wagen[n];
    const std::string wagon = FormatText(Translate("Takeover", "Der Wagen Nr. %1 der Wagengruppe %2"),
                                         {std::to_string(n + 1), name});
    if (std::string refusal = WagonRefusal(row, wagon, gVorgabe != 0.0 ? gVorgabe : row.G); !refusal.empty())
      return refusal;
    axles += row.Typ->Naw;
  }
  if (axles > kMaxGroupAxles) {
    return FormatText(Translate("Takeover", "Die Wagengruppe %1 hat mehr als %2 Achsen !"),
                      {name, std::to_string(kMaxGroupAxles)});
  }
  return {};
}

// Appends the run's wagons to the group (a new group: in place of its
// wagons and air data), each with its axles placed from the group's front.
void AddWagons(TWagenGruppeN& group, const AblaufDaten& ablauf, bool neueGruppe, double gVorgabe,
               TColor farbe) {
  group.NameWG = ablauf.Name;
  if (neueGruppe) {
    group.Cct = ablauf.Cct;
    group.Fl = ablauf.Fl;
    for (int i = 0; i < 10; ++i) group.Ct[i] = ablauf.ct[static_cast<std::size_t>(i)];
    group.Ct[10] = ablauf.ct[8];  // 100 degrees mirror 80 degrees about 90
  }
  group.Barva = farbe;
  double s = 0.0;  // running length: the front of the next wagon
  if (neueGruppe) {
    group.ClearWagen();
    group.Sx = 0.0;
  } else {
    s = group.Sx;
  }
  for (const WagenZeile& row : ablauf.Wagen) {
    const WagenTypDaten& typ = *row.Typ;
    TWagenN& w = group.AddWagen();
    group.G = row.G;
    w.AchsLast = gVorgabe != 0.0 ? gVorgabe : row.G;
    w.Wr0 = row.W0grund;
    w.NAchs = typ.Naw;
    w.Vu = typ.Vu;
    w.Hu = typ.Hu;
    w.Achs = typ.Achs;
    w.Rho = typ.Rho;
    w.Mdw = typ.HatMdw ? (typ.Mdw == 0.0 ? 920.0 : typ.Mdw) : 0.0;
    w.Barva = farbe;
    w.AbszisseWagen[0] = s;
    w.AbszisseWagen[1] = w.Vu;
    for (int j = 2; j <= w.NAchs; ++j) {
      w.AbszisseWagen[j] = w.AbszisseWagen[j - 1] + typ.Dx[static_cast<std::size_t>(j - 2)];
    }
    w.Sg = w.NAchs * w.AchsLast;
    w.Sx = w.AbszisseWagen[w.NAchs] + w.Hu;
    w.Sax = w.AbszisseWagen[w.NAchs] - w.AbszisseWagen[1];
    s += w.Sx;
    w.WagenMasse = w.NAchs * w.AchsLast;
    w.Fm = (1.0 + 0.01 * w.Rho) * 101.9368;
    w.Fmq = w.Fm;
  }
}

// The group's axle arrays and totals from its wagons, and the run data
// that follow them.
void SumUpGroup(VelData& d, TWagenGruppeN& group) {
  const int count = group.WagenAnzahl();
  d.AnzahlWagen = count;
  group.NAchs = 0;
  for (int i = 1; i <= count; ++i) group.NAchs += group.ReadWagen(i).NAchs;
  const auto size = static_cast<std::size_t>(group.NAchs + 2);
  group.Abszisse.Reset(size);
  group.AchsenLast.Reset(size);
  group.RadDurchMesser.Reset(size);

  int k = 1;
  d.MaxAchsLast = 0.0;
  double sumSg = 0.0, sumMoment = 0.0, sumSgFm = 0.0;
  for (int i = 1; i <= count; ++i) {
    TWagenN& w = group.ReadWagen(i);
    double moment = 0.0;
    for (int j = 1; j <= w.NAchs; ++j, ++k) {
      w.AbszisseWG[j] = w.AbszisseWagen[0] + w.AbszisseWagen[j];
      group.Abszisse[k] = w.AbszisseWG[j];
      group.AchsenLast[k] = w.AchsLast;
      group.RadDurchMesser[k] = w.Mdw;
      moment += w.AchsLast * w.AbszisseWagen[j];
      sumMoment += group.Abszisse[k] * group.AchsenLast[k];
    }
    w.Oq = moment / w.Sg;
    d.MaxAchsLast = std::max(d.MaxAchsLast, w.AchsLast);
    sumSg += w.Sg;
    sumSgFm += w.Sg * w.Fm;
  }
  const TWagenN& first = group.ReadWagen(1);
  const TWagenN& last = group.ReadWagen(count);
  group.Vu = first.Vu;
  group.Hu = last.Hu;
  group.Abszisse[group.NAchs + 1] = 1000000.0;  // end marker behind the last axle
  group.Sx = last.AbszisseWagen[0] + last.Sx;
  group.Sg = sumSg;
  group.WGMasse = sumSg;
  group.Oq = sumMoment / sumSg;
  group.Fmq = sumSgFm / sumSg;
  d.LaengeWG = group.Sx;
  for (int i = 1; i <= 10; ++i) d.W0Wagen[i] = i <= count ? group.ReadWagen(i).Wr0 : 0.0;
}

}  // namespace

bool WagenGruppeEinlesen(SimulationStore& store, TWagenGruppeN& group, const AblaufDaten* ablauf,
                         bool neueGruppe, double gVorgabe, TColor farbe) {
  if (ablauf == nullptr)
    return Refuse(store, group, Translate("Takeover", "Daten der Wagengruppe sind nicht vorhanden !"));
  int axlesBefore = 0;
  if (!neueGruppe)
    for (int w = 1; w <= group.WagenAnzahl(); ++w) axlesBefore += group.ReadWagen(w).NAchs;
  if (const std::string refusal = RunRefusal(*ablauf, neueGruppe, axlesBefore, gVorgabe); !refusal.empty())
    return Refuse(store, group, refusal);
  store.data.NameWG = ablauf->Name;
  AddWagons(group, *ablauf, neueGruppe, gVorgabe, farbe);
  SumUpGroup(store.data, group);
  return true;
}

}  // namespace vel::sim
