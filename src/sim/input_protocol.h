// The input-data protocol of a run: readable tables of every input group
// (wagon group, gradients, curves, switches, rolling and air resistance,
// retarders, retarder types, effect zones), written as rich texts into the
// ten protocol columns of a stored experiment's ResVstup row.
//
// A ProtocolText stands for one rich-text control: lines appended one after
// the other, each keeping the tab stops in force when it was appended and its
// runs of formatting; Rtf() gives the stored form (Tahoma, code page 1250).
// SaveForm holds the protocol texts of one storing, sections 0 to 9.
//
// Tab positions are given in points (1/72 inch); text widths come from a
// TextMeasurer (the programs measure with the protocol font, tests use a
// fixed width per character). Numbers are written with FloatToStrRight
// ({v:w,d}: w significant digits, d decimals, padded to w characters) and
// the current number format settings. Positions are shown as table
// positions (track position + Xnull).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtf.h"
#include "sim/sim_data.h"
#include "sim/wagons.h"

namespace vel::sim {

// Widths of texts in the protocol font, in points, rounded up.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual int TextBreitePt(std::string_view s) const = 0;
};

// The protocol font: Tahoma of 11 pixels; headings 5 pixels higher. In RTF
// half points at 96 pixels per inch.
inline constexpr int kProtocolFontHalfPoints = 16;
inline constexpr int kProtocolTitleHalfPoints = 24;

struct ProtocolLine {
  std::vector<TabStop> stops;
  std::vector<RtfSpan> spans;  // font size 0 = the protocol font
  std::string Text() const;
};

class ProtocolText {
 public:
  void Clear();
  // ProtokollZeile: appends s as a new line with the tab stops in force.
  void Zeile(std::string_view s);
  // ProtokollTitel: appends the heading s, then formats the whole text: from
  // the first "Ein" up to the first ":" five pixels higher, from two
  // characters after that colon to the end of its line bold and higher.
  void Titel(std::string_view s);
  // SetRichEditTabs: the tab stops of the lines appended from now on;
  // alignment codes 0 left, 1 centre, 2 right, 3 decimal; at most 32 stops.
  void SetTabs(std::initializer_list<int> positionsPt, std::initializer_list<std::uint8_t> alignments);
  void SetTabs(const std::vector<int>& positionsPt, const std::vector<std::uint8_t>& alignments);

  const std::vector<ProtocolLine>& Lines() const { return lines_; }
  std::vector<std::string> PlainLines() const;
  bool Empty() const { return lines_.empty(); }
  std::string Rtf() const;

 private:
  void Format(std::size_t from, std::size_t to, bool bold, int halfPoints);

  std::vector<TabStop> stops_;
  std::vector<ProtocolLine> lines_;
};

// The protocol texts of one storing (the save form): section 0 (experiment
// and results, column resAlg) and sections 1 to 9 (columns resWagGr, resNeig,
// resBogen, resWeich, resRoll, resLuft, resBrems, resBremBau, resWirk).
class SaveForm {
 public:
  // The text of section n, nullptr for any n outside 0..9.
  ProtocolText* ProtokollEdit(int n);
  void ProtokollLoeschen(int n);
  void ProtokollZeile(int n, std::string_view s);
  void ProtokollTitel(int n, std::string_view s);
  // The ResVstup column of section n ("" outside 0..9).
  static const char* ColumnOf(int n);

 private:
  ProtocolText sections_[10];
};

// The first 25 characters of s.
std::string NameKurz(const std::string& s);

// Writes sections 1 to 9 from the global simulation data of the last run.
class InputProtocol {
 public:
  InputProtocol(SaveForm& form, const VelData& data, const TextMeasurer& measurer)
      : form_(form), d_(data), m_(measurer) {}

  void ProtokollWagengruppen(const TWagenGruppeN& group);
  void ProtokollNeigungen();
  void ProtokollBogen();
  void ProtokollWeichen();
  void ProtokollRollwiderstand();
  void ProtokollLuftwiderstand();
  void ProtokollBremsen();
  void ProtokollBremsenBauarten();
  void ProtokollWirkzonen();
  // Sections 1 to 9 in this order.
  void All(const TWagenGruppeN& group);

 private:
  ProtocolText* Frame(int n, const std::string& title, const char* second);
  void Parameters(ProtocolText& t, const char* label, const char* mask1, const char* mask2, const char* unit);
  void Legend(ProtocolText& t, const char* key, std::initializer_list<const char*> lines);
  int W(std::string_view s) const { return m_.TextBreitePt(s); }
  double Table(double trackPosition) const { return trackPosition + d_.Xnull; }
  void ForceTable(ProtocolText& t, bool idle);

  SaveForm& form_;
  const VelData& d_;
  const TextMeasurer& m_;
};

}  // namespace vel::sim
