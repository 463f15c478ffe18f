// The stored results of one experiment, copied out of the project database:
// the header values (SimExpName, Datum, Zeit), the protocol texts of its
// ResVstup rows, its step rows (ResTracing) and retarder records (ResBKINA),
// both ordered by Schritt (rows of equal Schritt in stored order), and the
// names of the speed-controlled retarders (ResBremsTyp).
//
// The report, the exports and the code-8 view work on such a copy and hold
// no row or cursor of the database: a recompute or a delete of the
// experiment while a preview is open cannot reach them. Values are read
// loosely, as the data views read them (a null number is 0, a null text "").
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tree.h"

namespace vel::report {

// The ten protocol sections of a ResVstup row: 0 the experiment and its
// results, 1 to 9 the input sections, in the order of their columns.
inline constexpr int kProtocolSections = 10;
inline constexpr std::array<const char*, kProtocolSections> kProtocolColumns = {
    "resAlg",  "resWagGr", "resNeig",  "resBogen",   "resWeich",
    "resRoll", "resLuft",  "resBrems", "resBremBau", "resWirk"};
enum ProtocolSection : int { kResAlg = 0, kResWagGr = 1, kResBrems = 7 };

using ProtocolTexts = std::array<std::string, kProtocolSections>;

// One ResTracing row. Distances in m (table positions), speeds m/s,
// accelerations m/s², time s.
struct TracingRow {
  std::int32_t Schritt = 0;
  double DistanzSpitze = 0, BeschlGesamt = 0, BeschlBO = 0, BeschlBrems = 0, Geschwind = 0, Zeit = 0,
         BeschlLuft = 0, GeschwLuft = 0, GeschwRelLuft = 0;
  std::string Udalost;  // the event text ("" or " " on a plain step)
};

// One ResBKINA row: the decelerations of the four recorded retarders (99: no
// value) and their axle counts, m/s² and axles.
struct BkinaRow {
  std::int32_t Schritt = 0;
  double DistanzSpitze = 0;
  std::array<double, 4> Bremse{};
  std::array<double, 4> AnzahlAchs{};
  double BeschlOhneBKINA = 0, ZulasVerBschl = 0, VerwBeschl = 0;
};

struct StoredExperiment {
  std::string SimExpName, Datum, Zeit;
  std::vector<ProtocolTexts> vstup;  // one entry per ResVstup row, in stored order
  std::vector<TracingRow> tracing;
  std::vector<BkinaRow> bkina;
  std::array<std::string, 4> BremsName;  // of the first ResBremsTyp row

  bool HasProtocol() const { return !vstup.empty(); }
  // Section n of the first ResVstup row; "" without one.
  const std::string& Protocol(int n) const;
};

// Copies the experiment stored under a SimFallResult row. The row's table
// must have the columns of the current structure (names are looked up; a
// missing column reads as null).
StoredExperiment CopyStoredExperiment(const data::Row& simFallResultRow);

// The SimFallResult row named `name` (exact comparison) under the simulation
// case with ID_Simulationsfall `caseId` in any project of the tree; nullptr
// when there is none.
const data::Row* FindStoredExperiment(const data::Tree& tree, std::int32_t caseId, std::string_view name);

}  // namespace vel::report
