/*
 * Builds the slot records and wagon groups once, in the constructor, then resets or empties them
 * in place. Each slot and its copy point at the same wagon group. ClearSlots only marks slots 1..4
 * empty, while EmptySlot also wipes names and curves in both sets through ClearCurves. SlotForName
 * maps a name to the first free slot whose part it contains.
 */
#include "runs/optim/optim_slots.h"

#include <algorithm>
#include <cctype>

namespace vel::optim {

namespace {

// Zeroes all seven curve arrays and the three step counts, so a reused slot shows no stale steps.
void ClearCurves(sim::TSimFallOpt& s) {
  for (sim::TPole3000* a : {&s.GeschF, &s.DistF, &s.ZeitF, &s.DistP, &s.ZeitP, &s.DistM, &s.ZeitM})
    a->Fill(0.0);
  s.NVystF = s.NVystP = s.NVystM = 0;
  s.Ok1 = s.Ok9 = s.SxF = 0.0;
}

}  // namespace

// The groups are made before the records take their pointers; the records never own them.
OptimSlots::OptimSlots() : records_(std::make_unique<Records>()) {
  for (int a = 1; a <= kSlots; ++a) {
    groups_[a] = std::make_unique<sim::TWagenGruppeN>();
    records_->opt[a].WGAkt = groups_[a].get();
    records_->kopie[a].WGAkt = groups_[a].get();
  }
  ResetGapGroup();
  ClearSlots();
}

void OptimSlots::ResetGapGroup() {
  sim::TSimFallOpt& g = Slot(kGapSlot);
  g.IDSimExp = g.IDWagn = g.IDGleis = 0;
  g.SxF = kGapGroupLength;
  g.SimExpName = kGapGroupName;
  g.DistF[1] = 0.0;
  g.NVystF = 0;
}

void OptimSlots::ClearSlots() {
  for (int a = 1; a <= kExperimentSlots; ++a) Slot(a).IDSimExp = Kopie(a).IDSimExp = -1;
}

void OptimSlots::EmptySlot(int a) {
  for (sim::TSimFallOpt* s : {&Slot(a), &Kopie(a)}) {
    s->IDSimExp = s->IDWagn = s->IDGleis = -1;
    s->SimExpName.clear();
    ClearCurves(*s);
  }
}

// The part's index decides, not its place in the name: "x NS GG" with all slots free gives 2,
// because NS (k=2) is checked before GG (k=4).
int SlotForName(const std::string& name, const bool (&free)[kExperimentSlots + 1]) {
  std::string upper = name;
  // The cast to unsigned char keeps std::toupper defined for bytes above 127.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const char* parts[kExperimentSlots + 1] = {nullptr, "GS", "NS", "NG", "GG"};
  for (int k = 1; k <= kExperimentSlots; ++k)
    if (free[k] && upper.find(parts[k]) != std::string::npos) return k;
  return 0;
}

}  // namespace vel::optim
