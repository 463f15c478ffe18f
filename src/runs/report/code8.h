// The retarder code-8 view of the numeric results window, without its
// widgets: for one retarder of a stored experiment, the steps during which
// the wagon group stands on it with the number of axles inside and braked,
// and for a chosen step the axles inside with the switching speed above
// which the retarder brakes each of them.
//
// Everything comes from what was stored with the experiment: the wagon
// group's and the retarders' input-data protocols (resWagGr, resBrems), read
// back as plain lines, and the step rows. Positions in a protocol line are
// 1-based characters; a token starts after blanks and tabs and runs to the
// next blank or tab; numbers are read with StrToFloatComma. Distances in m,
// speeds in m/s, wheel diameters in mm, axle loads in t.
//
// Code8State is the view's process-wide state: it outlives the results
// window (only the step list is released when the window closes) and a test
// creates it fresh.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runs/report/stored_experiment.h"

namespace vel::report {

inline constexpr int kMaxVyslAchsen = 600;  // axles of a wagon group
inline constexpr int kMaxVyslBremsen = 50;  // retarders of a track
inline constexpr int kFirstWagonLine = 22;  // index of the first wagon row in resWagGr

// One stored integration step.
struct TVyslDat {
  std::int32_t Schritt = 0;
  double DistSpitze = 0;  // distance of the group's front
  double Geschwind = 0;
};

// One retarder of the retarder protocol.
struct VyslBremse {
  std::string Name;  // the retarder's type name
  int Kod = 0;       // type code
  double Xu = 0, Xo = 0, Vaus = 0;
  double B0 = 0, B1 = 0, B2 = 0;  // axle-load coefficients
  double C0 = 0, C1 = 0;          // wheel-diameter coefficients
};

// One axle of the wagon group, in the order of the group.
struct VyslAchse {
  double Abstand = 0;  // behind the group's front
  double Mdw = 0;      // wheel diameter of its wagon
  double G = 0;        // axle load of its wagon
  double Vschalt = 0;  // switching speed for the retarder shown
};

// ---- reading the protocols -----------------------------------------------------

// The token found from the 1-based position `start` ("" when none), and all
// tokens from there.
std::string_view ProtocolToken(std::string_view line, std::size_t start);
std::vector<std::string_view> ProtocolTokens(std::string_view line, std::size_t start);
// The number of a protocol line: its first six characters read as a number
// and rounded (0 for anything that is no number in the 32-bit range).
int ProtocolLineNumber(std::string_view line);

// The axles of the wagon rows (from line index 22 up to the first line whose
// number is not above 0), at most kMaxVyslAchsen.
std::vector<VyslAchse> ReadVyslAchsen(const std::vector<std::string>& wagonLines);
// The retarders, read backwards from the last line: their count is the
// number of the last retarder row, bounded by kMaxVyslBremsen and by the
// lines there are. Entry 0 is retarder 1.
std::vector<VyslBremse> ReadVyslBremsen(const std::vector<std::string>& retarderLines);

// The switching speed of an axle on a retarder: for a type name beginning
// with "8", Vaus x P x K with P = (B0 + B1 G + B2 G²) / 4.25 and
// K = (D (C0 + C1 D) + 100) / 100, D = 920 - Mdw (0 when Mdw is 0); else Vaus.
double Vschalt(const VyslBremse& bremse, const VyslAchse& achse);

// ---- the view ----------------------------------------------------------------------

// One row of the step grid: columns 1 to 5 as shown (column 0 stays empty).
struct Code8StepRow {
  std::array<std::string, 5> cells;
};
// One row of the axle grid: columns 1 and 2.
struct Code8AxleRow {
  std::array<std::string, 2> cells;
};

// What the panel shows after btnCode8Click.
struct Code8Display {
  bool shown = false;  // false: the result is not computed or has no protocol
  int upDownMax = 0;   // the up-down's maximum (its minimum is 1)
  int bremse = 0;      // the retarder shown (Code8Bremse), 0 when none
  std::string edit;    // the text of the retarder-number edit
  std::string name;    // the retarder's type name (Label97)
  std::vector<Code8StepRow> steps;
  std::vector<Code8AxleRow> axles;  // for step row 0
};

class Code8State {
 public:
  std::vector<VyslBremse> VyslBremsen;
  std::vector<VyslAchse> VyslAchsen;
  std::vector<int> Code8Liste;                        // retarder numbers (1-based) offered by the up-down
  int Code8Auswahl = 0;                               // the up-down position chosen last
  int Code8Bremse = 0;                                // the retarder shown
  int Code8ErsteZeile = 0;                            // index in the step list of the first grid row
  std::optional<std::vector<TVyslDat>> VyslDatListe;  // absent until the first fill

  // CtiVysl: reads the two protocols of a computed result and its steps;
  // the list of offered retarders is built with the check box "nur für
  // Bremse Code 8" as it stands now.
  void CtiVysl(const StoredExperiment& e, bool code8Only);
  // ZrusVysl: releases the step list (the window closes).
  void ZrusVysl() { VyslDatListe.reset(); }

  // btnCode8Click without the widgets, for a result that is computed and
  // has a protocol row (else nothing is shown); q: the speed tolerance
  // (the iteration accuracy of the simulation data, m/s).
  Code8Display Show(bool shown, bool code8Only, double q);
  // StringGrid2Click: the axles inside the retarder at the step of grid row
  // `row` of `steps` (as Show gave them); empty for a row outside them.
  std::vector<Code8AxleRow> AxlesAt(const std::vector<Code8StepRow>& steps, int row) const;

  // The up-down's maximum and the edit's text for a position.
  int UpDownMax(bool code8Only) const;
  std::string EditText(bool code8Only, int position) const;

 private:
  const VyslBremse& Shown() const;
  int Inside(double x) const;
  int Active(double x, double speed, double q) const;
  bool IsInside(const VyslAchse& a, double x) const;
};

}  // namespace vel::report
