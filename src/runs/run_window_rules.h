// The small rules of the simulation-run window that do not need its state:
// reading a number typed into one of its edits, which experiment field an
// edit shows in which run mode, the suggested experiment name and the cut of
// a name to its column.
//
// Positions in metres: the experiment keeps _Xstart as a track position
// (table position - Xnull); the edits show table positions. Speeds m/s.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sim/codes.h"
#include "sim/experiment.h"

namespace vel::runs {

// The decimal separator of the program's number format and the other one of
// '.' and ',' (the "foreign" separator that a user may type by habit).
struct Separators {
  char decimal = '.';
  char foreign = ',';
};
// Found by formatting 1.1 with the current number format.
Separators FindSeparators();

// The seven numeric edits of the run window.
enum class NumEdit { XStart, VStart, XZiel, VZiel, IterationSchritt, IterationGenau, Zeitversatz2WG };
inline constexpr int kNumEditCount = 7;

struct ValueRange {
  double min = 0.0;
  double max = 0.0;
};

// The track of an experiment in table positions: from its origin Xnull to its
// end (the summit at 0 lies inside).
ValueRange TrackRange(const sim::TGleis& gleis);

// The accepted range of an edit in a run mode (sim::RunMode); none when the
// edit sets no field in that mode (the target speed of the normal run, the
// time offset of the run-in). The end of a run-in must lie on the track:
// `track` is TrackRange of the experiment's track.
std::optional<ValueRange> EditRange(NumEdit edit, int mode, const ValueRange& track);

// The outcome of reading an edit.
struct EditReading {
  bool accepted = false;
  double value = 0.0;
  std::string text;  // the text as read: the first foreign separator replaced
};

// An empty text or "-" is 0 without a message. Otherwise the first foreign
// separator becomes the decimal one and the text must be a number of the
// current format within [min, max] (bounds included).
EditReading ReadEditValue(std::string_view text, const ValueRange& range, const Separators& separators);

// The message of a rejected reading.
std::string RejectedInputMessage(const EditReading& reading);

// The experiment value an edit shows in a mode; xnull is the track's origin
// (the start position of modes 0 and 1 is shown as a table position).
// Not defined (0) for an edit without a field in that mode.
double ExperimentValue(const sim::TSimExperiment& exp, NumEdit edit, int mode, double xnull);
// Stores an accepted value into the experiment field of the edit in a mode;
// nothing for an edit without a field in that mode.
void SetExperimentValue(sim::TSimExperiment& exp, NumEdit edit, int mode, double value, double xnull);

// The suggested experiment name: the case name, then "/wg:" and the name of
// group 1 when there is one, then "/zg:" and the train group's name when
// there is one.
std::string SuggestedExperimentName(const std::string& simFallName, const std::string* group1Name,
                                    const std::string* trainName);

// The longest prefix of a UTF-8 text with at most `width` UTF-16 code units
// (the unit in which the database counts text widths), never splitting a
// character. width <= 0 leaves the text whole.
std::string CutToWidth(const std::string& text, int width);

}  // namespace vel::runs
