// Storing the full results of a run under a stored experiment: one ResVstup
// row with the input-data protocol and the experiment and results summary
// (section 0), one ResTracing row per trace row of the last run, one ResBKINA
// row per retarder record and one ResBremsTyp row, all nested under the
// simulation view's current SimFallResult row and taken from the global
// simulation data of the last run. Also the texts of the run's event codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/views.h"
#include "platform/user_dialogs.h"
#include "sim/clock.h"
#include "sim/input_protocol.h"
#include "sim/sim_store.h"
#include "sim/wagons.h"

namespace vel::sim {

// The text of event code 1..13 of a trace row with its parameter x ("" for
// other codes): for codes 1 and 2 the axle Trunc(x) and the retarder
// Round(Frac(x) * 100), for codes 3 and 4 the retarder Trunc(x).
// Stored: the German text of the protocols; Shown: in the interface language.
enum class EventTextUse { Stored, Shown };
std::string EreignisText(int code, double x, EventTextUse use = EventTextUse::Stored);

// Section 0 (resAlg): experiment, track variants, group values and the
// release, standstill and buffering points of the run.
void ProtokollSimExperiment(SaveForm& form, const SimulationStore& store, const TWagenGruppeN& group,
                            const TextMeasurer& measurer, const ProtocolClock& clock);

// Appends the result rows through the simulation view. A row that cannot be
// posted is dropped; the failures of a table are reported once per table
// (with their count and the first error) when the table is done.
class ResultRowWriter {
 public:
  ResultRowWriter(data::TSimDM& sim, UserDialogs& dialogs) : sim_(sim), dialogs_(dialogs) {}

  void VlozTracing(std::int32_t idResult, double schritt, double distanzSpitze, double beschlGesamt,
                   double beschlBO, double beschlBrems, double geschwind, double zeit, double beschlLuft,
                   double geschwLuft, double geschwRelLuft, const std::string& udalost);
  // A Bremse / AnzahlAchs column is set only when its value is given.
  void VlozBKINA(std::int32_t idResult, double schritt, double distanzSpitze, std::optional<double> bremse1,
                 std::optional<double> bremse2, std::optional<double> bremse3, std::optional<double> bremse4,
                 std::optional<double> anzahl1, std::optional<double> anzahl2, std::optional<double> anzahl3,
                 std::optional<double> anzahl4, double beschlOhneBKINA, double zulasVerBschl,
                 double verwBeschl);
  // A BremsName column is set only when its name is not empty.
  void VlozBremsTyp(std::int32_t idResult, const std::string& name1, const std::string& name2,
                    const std::string& name3, const std::string& name4);

  // Shows the failures collected for a table since the last report.
  void ReportFailures(const char* table);

 private:
  template <class Fill>
  void Append(data::Cursor& cds, std::int32_t idResult, Fill fill);

  data::TSimDM& sim_;
  UserDialogs& dialogs_;
  int failures_ = 0;
  std::string firstError_;
};

// Stores protocol and rows of the last run of group under the simulation
// view's current SimFallResult row (the run window has written the header
// row and removed its older nested rows). Returns the row's ID_Result. Event
// rows get the wind interpolated between the neighbouring plain rows (written
// back into the global trace) and their event text cut to the width of the
// column. Errors of the protocol reach the caller; the ResVstup row is then
// not kept.
std::int32_t ResultateSpeichern(SimulationStore& store, data::TSimDM& sim, const TWagenGruppeN& group,
                                const TextMeasurer& measurer, const ProtocolClock& clock,
                                UserDialogs& dialogs);

}  // namespace vel::sim
