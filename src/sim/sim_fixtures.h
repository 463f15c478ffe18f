// Builders for tracks and wagon runs in code, for the tests and benchmarks of
// the simulation core: they fill a TGleis the way the database readers do
// (track positions = table position - Xnull, chains closed at Xend) without a
// project database. Positions passed in are table positions (m, summit 0).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/tree.h"
#include "data/views.h"
#include "platform/user_dialogs.h"
#include "sim/clock.h"
#include "sim/codes.h"
#include "sim/run_modes.h"
#include "sim/takeover.h"
#include "sim/track.h"

namespace vel::sim::fixtures {

// A clock that always shows the same moment, so that stamped output can be
// compared.
class FixedClock : public ProtocolClock {
 public:
  explicit FixedClock(std::string date = "16.12.2026", std::string time = "05:42")
      : date_(std::move(date)), time_(std::move(time)) {}
  std::string DateText() const override { return date_; }
  std::string TimeText() const override { return time_; }

 private:
  std::string date_, time_;
};

// A project tree opened in fresh data modules, with a fresh store and the
// run modes computing on it through the store's engine, as the run window
// wires them; `dialogs` answers the questions of all of them.
struct ProjectRuns {
  ProjectRuns(UserDialogs& dialogs, data::Tree& tree)
      : modules(dialogs), engine(store, modules.DataLoadDM), modes(store, engine, dialogs, views) {
    modules.DataLoadDM.OpenOn(tree);
    store.SetDialogs(&dialogs);
  }
  data::DataModules modules;
  SimulationStore store;
  StoreEngine engine;
  ResultViews views;
  RunModes modes;
};

struct Gradient {
  double xu, xo;  // table positions
  double su, so;  // gradient at the bounds (per mille, positive rises)
};

// The gradient table: sets the frame (Xnull = first xu, Xend, Xgipf,
// XtotNeig = Xend - Xgipf) and marks the track ready.
inline void SetGradients(TGleis& g, const std::vector<Gradient>& sections) {
  g.Xnull = sections.front().xu;
  g.Nxs = static_cast<int>(sections.size());
  for (int i = 1; i <= g.Nxs; ++i) {
    const Gradient& s = sections[static_cast<std::size_t>(i - 1)];
    g.S1[i] = s.su;
    g.S2[i] = s.so;
    g.X[i] = s.xu - g.Xnull;
  }
  g.Xend = sections.back().xo - g.Xnull;
  g.X[g.Nxs + 1] = g.Xend;
  g.X[0] = g.Nxs;
  g.Xs = g.X;
  g.Xgipf = -g.Xnull;
  g.XtotNeig = g.Xend - g.Xgipf;
  // An empty curve chain from the origin to the end of the track.
  g.Xr[1] = 0.0;
  g.Xr[2] = g.Xend;
  g.Nbog = 2;
  g.SetDatenBereit(true);
}

struct Rolling {
  double xu;      // table position; a section reaches to the next one
  double w1, w2;  // per cent of the basic resistance at its bounds
};

inline void SetRolling(TGleis& g, const std::vector<Rolling>& sections) {
  g.Nxwr = static_cast<int>(sections.size());
  for (int i = 1; i <= g.Nxwr; ++i) {
    const Rolling& s = sections[static_cast<std::size_t>(i - 1)];
    g.Xrw[i] = s.xu - g.Xnull;
    g.W1[i] = s.w1;
    g.W2[i] = s.w2;
  }
  g.Xrw[g.Nxwr + 1] = g.Xend;
}

struct Curve {
  double xu, xo, radius;  // table positions, radius in m (0 = straight)
};

// The curve chain as the reader builds it, straights inserted in the gaps.
inline void SetCurves(TGleis& g, const std::vector<Curve>& curves, double eps0, double eps1) {
  g.Epsio = eps0;
  g.Epsi1 = eps1;
  int k = 1;
  g.Xr[1] = 0.0;
  for (const Curve& c : curves) {
    const double xu = c.xu - g.Xnull, xo = c.xo - g.Xnull;
    if (g.Xr[k] < xu) {
      g.Rb[k] = 0.0;
      g.Xr[++k] = xu;
    }
    g.Rb[k] = c.radius == 0.0 ? 0.0 : 1.0 / c.radius;
    g.Xr[++k] = xo;
  }
  g.Nxr = static_cast<int>(curves.size());
  g.Rb[k] = 0.0;
  g.Nbog = k + 1;
  g.Xr[g.Nbog] = g.Xend;
}

struct Switch {
  double xu, xo;  // table positions
  double ww;      // switch resistance (kg/t)
};

// The switch chain as the reader builds it: a between-piece before every
// switch (of length 0 when it starts where the previous one ended).
inline void SetSwitches(TGleis& g, const std::vector<Switch>& switches) {
  int k = 1;
  g.Xw[1] = 0.0;
  g.W[0] = 0.0;
  for (const Switch& w : switches) {
    const double xu = w.xu - g.Xnull, xo = w.xo - g.Xnull;
    if (g.Xw[k] <= xu) {
      g.W[k] = 0.0;
      ++k;
      g.Xgrenz[k] = 0.0;
      g.Xw[k] = xu;
    }
    g.W[k] = w.ww;
    ++k;
    g.Xw[k] = xo;
    g.Xgrenz[k] = xo;
  }
  g.Nxw = static_cast<int>(switches.size());
  if (g.Nxw > 0) {
    g.W[k] = 0.0;
    g.Xw[k + 1] = g.Xend;
  }
}

struct AirZone {
  double xu;        // table position
  double vlu, vlo;  // wind in per cent of Vlg at the bounds
};

inline void SetAir(TGleis& g, double windSpeed, double beta0Degrees, const std::vector<AirZone>& zones) {
  g.Vlg = windSpeed;
  g.Beta0 = beta0Degrees;
  g.Nxl = static_cast<int>(zones.size());
  for (int i = 1; i <= g.Nxl; ++i) {
    const AirZone& z = zones[static_cast<std::size_t>(i - 1)];
    g.Xl[i] = z.xu - g.Xnull;
    g.Vlu[i] = z.vlu;
    g.Vlo[i] = z.vlo;
  }
  g.Xl[g.Nxl + 1] = g.Xend;
  g.Beta10 = 3.14159265358979323846 * g.Beta0 / 180.0 + g.Beta1g;
}

// A retarder type with one mass step up to go (t): force (kg per axle) at the
// nine speed nodes, and the same idle force at all nodes.
inline int AddRetarderType(TGleis& g, const std::string& name, double go, const std::vector<double>& force,
                           double idle = 0.0) {
  const int slot = ++g.NBremsArt;
  g.IDBremsTyp[slot] = 100 + slot;
  auto type = std::make_unique<TBremsArt>();
  type->Name = name.substr(0, 5);
  type->NKraft = 1;
  type->Kraft[1][0] = go;
  for (int j = 1; j <= 9; ++j) type->Kraft[1][j] = force[static_cast<std::size_t>(j - 1)];
  type->NLeer = 1;
  type->Leer[1][0] = go;
  for (int j = 1; j <= 9; ++j) type->Leer[1][j] = idle;
  g.Bremsen[slot] = std::move(type);
  return slot;
}

inline std::vector<double> ConstantForce(double f) { return std::vector<double>(9, f); }

struct Retarder {
  double xu, xo;       // table positions
  double vaus;         // exit speed (m/s)
  int slot;            // type slot from AddRetarderType
  double wbr = 100.0;  // braking efficiency (%)
  double wir = 100.0;  // idle efficiency (%)
  double xein = 0.0;   // switch-on point (table position), 0 = none
};

// Retarder sections in order, with the frame values the reader derives.
inline void SetRetarders(TGleis& g, const std::vector<Retarder>& retarders) {
  g.Nxbr = static_cast<int>(retarders.size());
  for (int i = 1; i <= g.Nxbr; ++i) {
    const Retarder& r = retarders[static_cast<std::size_t>(i - 1)];
    g.Xbu[i] = r.xu - g.Xnull;
    g.Xbo[i] = r.xo - g.Xnull;
    g.Vaus[i] = g.VausGleis[i] = r.vaus;
    g.Wbr[i] = r.wbr;
    g.Wir[i] = r.wir;
    g.Xein[i] = r.xein != 0.0 ? r.xein - g.Xnull : 0.0;
    g.BremsArtNo[i] = r.slot;
    g.IDBauart[i] = g.IDBremsTyp[r.slot];
    const TBremsArt& type = *g.Bremsen[r.slot];
    g.Bauart[i] = type.Name;
    g.Kod[i] = TypCodeAusName(type.Name);
    g.Lbr[i] = type.NKraft;
    g.Lcbr[i] = type.NLeer;
    g.A1[i] = 1.0;
    if (g.Kod[i] == kKodPerAxle8) {
      g.FaB0[i] = 3.6467;
      g.FaB1[i] = 0.05409;
      g.FaB2[i] = -0.0008172;
      g.FdC0[i] = -0.06469;
      g.FdC1[i] = -3.6208e-05;
    }
  }
  g.Inxbr = g.Nxbr > 0 && g.Kod[g.Nxbr] == kKodConveyor9 ? g.Nxbr - 1 : g.Nxbr;
  g.IbrStart = 0;
  if (g.Nxbr > 0) {
    g.IbrStart = g.Nxbr + 1;
    for (int i = 1; i <= g.Nxbr; ++i) {
      if (g.Xbo[i] > g.Xgipf) {
        g.IbrStart = i;
        break;
      }
    }
  }
  g.Io1 = g.IbrStart;
  g.Io2 = g.IbrStart + 1;
  g.Io3 = g.IbrStart + 2;
  g.Io4 = g.IbrStart + 3;
}

// A run of n equal wagons: Naw axles, axle load g (t), overhangs vu/hu, equal
// axle gaps dx (m), supplement rho (%), basic resistance w0 (kg/t).
struct WagonSpec {
  std::string type = "Eaos";  // type name
  int naw = 4;
  double g = 20.0;
  double vu = 2.0, hu = 2.0;
  std::vector<double> dx{1.8, 6.0, 1.8};
  double rho = 5.0;
  double w0 = 0.0;
  double achs = 7.8;
  double mdw = 920.0;
};

inline AblaufDaten Run(const std::string& name, int wagons, const WagonSpec& spec, double fl = 0.0,
                       double ct = 0.0) {
  AblaufDaten run;
  run.Name = name;
  run.Fl = fl;
  run.ct.fill(ct);
  for (int i = 0; i < wagons; ++i) {
    WagenZeile row;
    row.G = spec.g;
    row.W0grund = spec.w0;
    row.IDWagenTyp = 1;
    WagenTypDaten typ;
    typ.Name = spec.type;
    typ.Naw = spec.naw;
    typ.Vu = spec.vu;
    typ.Hu = spec.hu;
    for (std::size_t j = 0; j < spec.dx.size() && j < 5; ++j) typ.Dx[j] = spec.dx[j];
    typ.Achs = spec.achs;
    typ.Rho = spec.rho;
    typ.HatMdw = true;
    typ.Mdw = spec.mdw;
    row.Typ = typ;
    run.Wagen.push_back(row);
  }
  return run;
}

}  // namespace vel::sim::fixtures
