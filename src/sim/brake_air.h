// Brake characteristics and the air model of the rolling engine.
//
// The characteristics turn a retarder type's force curves into braking and
// idle force (kg per axle) at a speed (m/s) and an axle load (t); the air
// model turns the wind zones and curves of the track into the air
// deceleration (m/s^2, positive retards) of a wagon group. Both work on the
// global simulation data and the engine state of the store; they show no
// messages and raise nothing of their own.
#pragma once

#include <array>

#include "sim/model_arrays.h"
#include "sim/sim_store.h"
#include "sim/wagons.h"

namespace vel::sim {

// Speed nodes 1..9 of the characteristics (m/s); index 0 unused.
inline constexpr std::array<double, 10> kSpeedNodes = {0.0, 0.0, 0.2, 0.4, 0.6, 1.0, 2.0, 4.0, 6.0, 10.0};
// Attack-angle nodes 1..11 of the air coefficient (rad, seven significant
// digits: 0 degrees a hair below zero, then 10 degree steps up to 100).
inline constexpr std::array<double, 12> kAngleNodes = {0.0,       -1e-07,    0.1745329, 0.3490659,
                                                       0.5235988, 0.6981317, 0.8726646, 1.047198,
                                                       1.22173,   1.396263,  1.570797,  1.745329};

// atan(y / x) for y, x >= 0 (pi/2 for x = 0 < y) within two units in the
// last place, through a table and the addition theorem instead of the
// library's arctangent; other arguments go to std::atan(y / x).
double ArcTanQuotient(double y, double x);
// The same value to the bit, with the table node kept in `memo` from call to
// call (the air model's arctangent).
double ArcTanQuotient(double y, double x, AirMemo& memo);

// Arcsine mapped onto [0, 2 pi), with the seven-digit constants 1.570796,
// 4.712389 and 6.283185.
double ArcSinVoll(double a);

// Node interval m (2..8) of a speed: node[m-1] <= v < node[m] below 4 m/s,
// 8 from 4 m/s on, 2 for v <= 0.
int KennlinieStufe(double v);

// Braking force and idle force (kg per axle) of retarder type typ (1..50 in
// BremsArten) for axle load masse at speed v, by the parabola through the
// nodes kennStufe-1..kennStufe+1 of the mass step that holds masse. A type
// that does not exist, or has no mass step, gives 0.
void BremsKennlinie(const VelData& d, int kennStufe, double& kraft, double& leer, int typ, double masse,
                    double v);
// The same with the parabolas kept in memo (the same values, each parabola
// computed again only when its nodes' forces change).
void BremsKennlinie(const VelData& d, int kennStufe, double& kraft, double& leer, int typ, double masse,
                    double v, KennlinienMemo& memo);
// The braking force alone, the kraft of BremsKennlinie (for the codes that
// use no idle force).
double BremsKraft(const VelData& d, int kennStufe, int typ, double masse, double v, KennlinienMemo& memo);

// Air coefficient at an attack angle (rad); negative for wind from behind.
double CtBeiWinkel(const Pole11& ct, double winkel);

// |a| with the sign of b; a unchanged when b = 0.
double MitVorzeichen(double a, double b);

// Follows the track direction and the air zones to XWind: updates BetaAkt,
// BogenIdx, LuftIdx, WindWinkel and VWind of the engine state.
void WindAmOrt(SimulationStore& store);

// AnstroemWinkel, VRel, BLuft and BOhneBrems of the engine state for the
// group at speed v (needs WindWinkel and VWind of the same step and BOhneLuft).
void LuftWiderstand(SimulationStore& store, const TWagenGruppeN& group, double v);

}  // namespace vel::sim
