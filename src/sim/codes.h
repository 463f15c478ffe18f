// The numeric codes of the simulation model, named once. The values are the
// ones stored in project files and result rows; they never change.
//
// The constants are plain unscoped enumerators over std::uint8_t so that they
// compare directly with the stored bytes (SimModus, TeilSchr, Kod).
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
  kKodSkid = 0,            // skid (Hemmschuh)
  kKodPlain1 = 1,          // plain retarder
  kKodAxlePolynomial2 = 2, // force divided by an axle-count polynomial
  kKodPlain3 = 3,          // plain retarder
  kKodAxlePolynomial4 = 4, // force divided by an axle-count polynomial
  kKodRegulator5 = 5,      // two-sided regulator
  kKodSpeedControlled6 = 6,// speed-controlled retarder with target-speed curve (BKINA)
  kKodIdleForce7 = 7,      // idle force below the exit speed
  kKodPerAxle8 = 8,        // per-axle speed-controlled retarder
  kKodConveyor9 = 9,       // conveyor
};

// Event code of a trace row (TeilSchr); 0 is a plain step row.
enum EventCode : std::uint8_t {
  kEventNone = 0,
  kEventAxleOn = 1,        // axle onto a retarder
  kEventAxleOff = 2,       // axle off a retarder
  kEventSwitchOff = 3,     // retarder switched off
  kEventSwitchOn = 4,      // retarder switched on
  kEventRelease = 5,       // release point
  kEventStandstill = 6,    // standstill
  kEventStepEnd = 8,       // end of a step with events
  kEventSkidOn = 11,       // head axle onto a skid
  kEventSkidStandstill = 12,  // standstill on a skid
  kEventTargetReached = 13,   // target position reached
};

}  // namespace vel::sim
