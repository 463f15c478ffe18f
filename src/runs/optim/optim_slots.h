// The optimisation slots: up to four stored experiments of one simulation
// case and the gap group, each with the distance, time and speed curves of
// its nominal run and the distance and time curves of its runs with the exit
// speeds raised and lowered by the retarder types' tolerances.
//
// Slot 1 is the reference "Referenz (GS)", slots 2..4 the experiments
// "Exp. 2 (NS)", "Exp. 3 (NG)", "Exp. 4 (GG)", slot 5 the gap group "DUMMY"
// (never simulated; its length is entered by the user). Slot a works with
// the simulation store's experiment SimExperimente[a]. A slot counts as
// defined when its IDSimExp is above 0.
//
// Besides the working slots (SimFallOpt) there is a second set
// (SimFallOptKopie) that holds each slot's target-braking run; a slot and its
// copy share one wagon group, which this object owns. The ten records (about
// 17 MB) and the five groups are allocated once, when the object is made;
// records and groups live as long as it does.
//
// Curves hold table positions (m), times (s) and speeds (m/s) at steps
// 1..NVystF (NVystP, NVystM).
#pragma once

#include <memory>
#include <string>

#include "sim/model_arrays.h"
#include "sim/run_modes.h"
#include "sim/wagons.h"

namespace vel::optim {

constexpr int kExperimentSlots = 4;  // slots 1..4 hold stored experiments
constexpr int kGapSlot = 5;          // the gap group
constexpr int kSlots = 5;
inline constexpr char kGapGroupName[] = "DUMMY";
constexpr double kGapGroupLength = 10.0;  // m, until the user enters another

class OptimSlots {
 public:
  // Slots 1..4 empty, the gap group reset, every slot with its own group.
  OptimSlots();
  OptimSlots(const OptimSlots&) = delete;
  OptimSlots& operator=(const OptimSlots&) = delete;

  // SimFallOpt[a] and SimFallOptKopie[a], a = 1..5 (a range error otherwise).
  sim::TSimFallOpt& Slot(int a) { return records_->opt[a]; }
  const sim::TSimFallOpt& Slot(int a) const { return records_->opt[a]; }
  sim::TSimFallOpt& Kopie(int a) { return records_->kopie[a]; }
  const sim::TSimFallOpt& Kopie(int a) const { return records_->kopie[a]; }

  bool Defined(int a) const { return Slot(a).IDSimExp > 0; }
  bool IsGapGroup(int a) const { return Slot(a).SimExpName == kGapGroupName; }

  // Gap group: ids 0, length 10 m, name "DUMMY", no steps, start distance 0.
  void ResetGapGroup();
  // Marks slots 1..4 of both sets empty (IDSimExp -1); their curves stay.
  void ClearSlots();
  // Slot a (1..4) of both sets empty: ids -1, no name, no steps, every curve 0.
  void EmptySlot(int a);

 private:
  struct Records {
    sim::CheckedArray<sim::TSimFallOpt, 1, kSlots> opt;
    sim::CheckedArray<sim::TSimFallOpt, 1, kSlots> kopie;
  };
  std::unique_ptr<Records> records_;
  sim::CheckedArray<std::unique_ptr<sim::TWagenGruppeN>, 1, kSlots> groups_;
};

// The slot of a stored experiment's name: the upper-case name containing
// "GS" goes to slot 1, else "NS" to 2, "NG" to 3, "GG" to 4, each only while
// that slot is still free (free[k] for k = 1..4, index 0 unused); 0 = none.
int SlotForName(const std::string& name, const bool (&free)[kExperimentSlots + 1]);

}  // namespace vel::optim
