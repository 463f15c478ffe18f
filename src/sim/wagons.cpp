/*
 * Keeps each wagon of a group in its own heap allocation and numbers the wagons from 1.
 * ResetValues empties the group down to one axle at 0.
 */
#include "sim/wagons.h"

namespace vel::sim {

TWagenGruppeN::TWagenGruppeN() {
  Abszisse.Reset(2);
  AchsenLast.Reset(2);
  RadDurchMesser.Reset(2);
}

TWagenN& TWagenGruppeN::ReadWagen(int i) {
  if (i < 1 || i > WagenAnzahl()) ThrowIndexError(i, 1, WagenAnzahl());
  // Wagon i is element i-1; 0 or any index above the count throws with the valid bounds.
  return *WagenListe[static_cast<std::size_t>(i - 1)];
}

const TWagenN& TWagenGruppeN::ReadWagen(int i) const {
  if (i < 1 || i > WagenAnzahl()) ThrowIndexError(i, 1, WagenAnzahl());
  return *WagenListe[static_cast<std::size_t>(i - 1)];
}

TWagenN& TWagenGruppeN::AddWagen() {
  // A returned reference stays valid when later wagons are appended.
  WagenListe.push_back(std::make_unique<TWagenN>());
  return *WagenListe.back();
}

void TWagenGruppeN::ResetValues() {
  Sx = 0.0;
  // With NAchs 1 and two zeroed entries, Ok1 and Ok9 both read Abszisse[1] = 0.
  NAchs = 1;
  Abszisse.Reset(2);
  AchsenLast.Reset(2);
  RadDurchMesser.Reset(2);
  // Nothing of the previous run may survive in a group whose data are missing.
  WagenListe.clear();
  Sg = 0.0;
  WGMasse = 0.0;
  Oq = 0.0;
  Fmq = 0.0;
}

}  // namespace vel::sim
