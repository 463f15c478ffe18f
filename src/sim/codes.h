// The numeric codes of the simulation model, named once. The values are the
// ones stored in project files and result rows; they never change.
//
// The constants are plain unscoped enumerators over std::uint8_t so that they
// compare directly with the stored bytes (SimModus, TeilSchr, Kod, Kodd).
#pragma once

#include <cstdint>

namespace vel::sim {

// Run mode of an experiment (SimModus; one byte in the header row).
enum RunMode : std::uint8_t {
  kModeNormalerLauf = 0,  // "Normaler Lauf"
  kModeZielbremsung = 1,  // target braking
  kModeZulauf = 2,        // run-in
};

// Retarder type code: the first character of a type name as a digit; a name
// beginning with the letter A is a skid (code 0).
enum RetarderCode : std::uint8_t {
  kKodSkid = 0,              // skid (Hemmschuh)
  kKodPlain1 = 1,            // plain retarder
  kKodAxlePolynomial2 = 2,   // force divided by an axle-count polynomial
  kKodPlain3 = 3,            // plain retarder
  kKodAxlePolynomial4 = 4,   // force divided by an axle-count polynomial
  kKodRegulator5 = 5,        // two-sided regulator
  kKodSpeedControlled6 = 6,  // speed-controlled retarder with target-speed curve (BKINA)
  kKodIdleForce7 = 7,        // idle force below the exit speed
  kKodPerAxle8 = 8,          // per-axle speed-controlled retarder
  kKodConveyor9 = 9,         // conveyor
};

// Kod of a retarder whose type the catalogue does not know: the track cannot
// be run.
constexpr std::int32_t kKodUnknown = -1;

// Pair marker of two retarders that act as one: Kodd of the two sections of a
// double code-6 retarder (controlled with one control length), and Paar of the
// target-braking plan (retarders less than 5 m apart, searched together).
// Plain integers, since Kodd is an integer and Paar a double.
constexpr std::int32_t kNoPair = 0;
constexpr std::int32_t kPairFirst = 1;   // the first of a pair: it holds the pair's values
constexpr std::int32_t kPairSecond = 2;  // the second: it follows the first

// Event code of a trace row (TeilSchr); 0 is a plain step row.
enum EventCode : std::uint8_t {
  kEventNone = 0,
  kEventAxleOn = 1,           // axle onto a retarder
  kEventAxleOff = 2,          // axle off a retarder
  kEventSwitchOff = 3,        // retarder switched off
  kEventSwitchOn = 4,         // retarder switched on
  kEventRelease = 5,          // release point
  kEventStandstill = 6,       // standstill
  kEventBuffering = 7,        // buffering (a text only, never written)
  kEventStepEnd = 8,          // end of a step with events
  kEventSwitchAxleOn = 9,     // axle onto a switch (a text only, never written)
  kEventSwitchAxleOff = 10,   // axle off a switch (a text only, never written)
  kEventSkidOn = 11,          // head axle onto a skid
  kEventSkidStandstill = 12,  // standstill on a skid
  kEventTargetReached = 13,   // target position reached
};

}  // namespace vel::sim
