/*
 * Keeps one SimulationStore per process in a function-local owner. Current creates the store on
 * first use, and Replace swaps it for another. ScopedSimulationStore installs a fresh store and
 * puts the previous one back when it ends. GetResultModeText turns the displayed result's state
 * and the run mode into a caption suffix.
 */
#include "sim/sim_store.h"

#include "platform/translation.h"
#include "sim/codes.h"

namespace vel::sim {

namespace {
std::unique_ptr<SimulationStore>& ProcessStore() {
  // A single owner shared by Current, Replace and the scoped store; it starts empty.
  static std::unique_ptr<SimulationStore> store;
  return store;
}
}  // namespace

SimulationStore::SimulationStore() {
  // Fills elements 1 to 10, so every experiment slot holds an object from the start.
  for (int i = 1; i <= 10; ++i) SimExperimente[i] = std::make_unique<TSimExperiment>();
}

SimulationStore::~SimulationStore() = default;

SimulationStore& SimulationStore::Current() {
  auto& store = ProcessStore();
  // Also covers the case after Replace(nullptr): the next call creates a new store.
  if (!store) store = std::make_unique<SimulationStore>();
  return *store;
}

std::unique_ptr<SimulationStore> SimulationStore::Replace(std::unique_ptr<SimulationStore> store) {
  // Moved out before the new store is stored, so the caller gets the old store back instead of it
  // being destroyed.
  auto previous = std::move(ProcessStore());
  ProcessStore() = std::move(store);
  return previous;
}

ScopedSimulationStore::ScopedSimulationStore() {
  auto fresh = std::make_unique<SimulationStore>();
  // The pointer is taken before ownership moves to the process owner.
  store_ = fresh.get();
  previous_ = SimulationStore::Replace(std::move(fresh));
}

// Replace hands back the scoped store, which is destroyed here.
ScopedSimulationStore::~ScopedSimulationStore() { SimulationStore::Replace(std::move(previous_)); }

std::string GetResultModeText(const SimulationStore& store) {
  // Without a computed result the mode is ignored.
  if (!store.ResultatAnzeige.Berechnet) return Translate("SimulationStore", " - keine Resultate");
  switch (store.SimModus) {
    case kModeNormalerLauf:
      return Translate("SimulationStore", " - normal Lauf");
    case kModeZielbremsung:
      return Translate("SimulationStore", " - Zielbremsung");
    case kModeZulauf:
      return Translate("SimulationStore", " - Zulaufprozess");
    default:
      // Any mode outside 0..2, for example 3, gives an empty suffix.
      return "";
  }
}

}  // namespace vel::sim
