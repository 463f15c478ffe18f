// The result export: the stored experiment written for other programs as an
// RTF document (the protocol texts and tab-separated tables of the chosen
// sections) or, for the step table and the retarder table, as
// semicolon-separated text (".exc"). Both writers return the file's bytes:
// code page 1250, lines ending CR LF.
//
// Numbers are written in fixed notation with the decimal separator of the
// given settings: step-table accelerations with 7 decimals (precision 15),
// distances with 2 and speeds and times with 4 decimals (precision 10); a
// value with more digits before the decimal point than its precision is
// written in exponential form. A retarder deceleration of exactly 99 (no
// value) is written "-", an axle count is rounded half to even and 0 is
// written "-".
//
// Texts from the database (experiment name, date, time, retarder names,
// event texts) are written as text: in the RTF "\", "{" and "}" are escaped
// and characters outside code page 1250 become "\uN?"; in the ".exc" they
// become "?". The stored protocol texts are RTF documents and are embedded
// with their outermost group opened: the text after the first "{" up to the
// last "}".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/number_text.h"
#include "runs/report/report_setting.h"
#include "runs/report/stored_experiment.h"

namespace vel::report {

// A range of steps, both ends included (rows whose Schritt lies in it).
struct StepRange {
  std::int32_t from = 0;
  std::int32_t to = 0;
  bool Contains(std::int32_t schritt) const { return schritt >= from && schritt <= to; }
};

// The RTF document of the chosen sections, in the order 0, 4 to 12, 13, 1,
// 2, a "\par " line, 3; the range restricts the tables.
std::string ExportRtf(const StoredExperiment& e, const TExportAuswahl& auswahl,
                      const std::optional<StepRange>& range, const FormatSettings& settings);

// The six lines that open a table of the RTF: title, experiment, date, time.
void WriteRtfSectionHeader(std::string& out, const StoredExperiment& e, std::string_view title);

// The tables of the ".exc" export.
enum class ExcTable { Result = 2, BKINA = 4 };
std::string ExportExcel(const StoredExperiment& e, ExcTable table, const std::optional<StepRange>& range,
                        const FormatSettings& settings);

// A UTF-8 text as RTF text in code page 1250.
std::string RtfText(std::string_view utf8);
// A stored protocol text as the export embeds it (see above); a text that is
// no RTF document is written as escaped text, a "\par " after each line.
std::string EmbeddedProtocol(std::string_view stored);

// ---- the export dialog ------------------------------------------------------

// ExportState: 0 nothing to do, 1 RTF, 2 RTF with a step range, 3 text,
// 4 text with a step range.
inline constexpr int kExportNothing = 0, kExportRtf = 1, kExportRtfRange = 2, kExportExcel = 3,
                     kExportExcelRange = 4;

// The state for the dialog's choices: RTF or text, and with "von <-> bis"
// the two typed step numbers, which must both be integers (else nothing is
// exported). range receives them.
int ExportStateFor(bool excel, bool withRange, std::string_view von, std::string_view bis,
                   std::optional<StepRange>& range);

// "Export Excel" and "von <-> bis" are offered only for the step table (What
// 2) and the retarder table (What 4).
bool ExcelAndRangeEnabled(int what);

// The name the save dialog proposes for the RTF: the experiment's name with
// characters that cannot stand in a file name ("/", "\", ":", "*", "?", '"',
// "<", ">", "|" and control characters) replaced by "_".
std::string ProposedFileName(std::string_view simExpName);

}  // namespace vel::report
