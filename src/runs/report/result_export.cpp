/*
 * Turns a StoredExperiment into the bytes of an export file, either an RTF document or
 * semicolon-separated text. Lines collects each line and ends it with CR LF, and Numbers appends
 * the formatted values. The row writers AppendStepCells and AppendBkinaCells serve both the RTF
 * tables (separator "\tab ") and the text export (separator ";"), so both formats share the same
 * columns and number formats. ExportRtf writes the font table and the chosen protocol texts, then
 * the step tables and the retarder table, each opened by WriteRtfSectionHeader. The dialog helpers
 * at the end turn the user's choices into an export state, a step range and a file name.
 */
#include "runs/report/result_export.h"

#include <charconv>

#include "platform/checked.h"
#include "platform/rtf.h"

namespace vel::report {

namespace {

// Appended by Lines after every line, in both the RTF and the text export.
constexpr std::string_view kEol = "\r\n";
// Compared with ==, so only exactly 99 is written "-"; a stored 99.0000001 is written as a number.
constexpr double kNoValue = 99.0;  // a retarder record's "no deceleration"

// Builds the file line by line.
class Lines {
 public:
  // The reserve is only a capacity hint; out_ grows past it as needed.
  explicit Lines(std::size_t reserve = 0) { out_.reserve(reserve); }
  // One line of RTF or text that is already in its file form.
  Lines& operator<<(std::string_view line) {
    out_ += line;
    out_ += kEol;
    return *this;
  }
  // Returns the builder's own string, so WriteRtfSectionHeader can append to it directly and the
  // exporters can move it out at the end. After that move, the Lines object is no longer used for
  // output.
  std::string& Out() { return out_; }

 private:
  std::string out_;
};

// The number formats of the exports, appended to the line being built.
class Numbers {
 public:
  // Holds a reference to the settings, so a Numbers must not outlive the FormatSettings it was
  // made from; each exporter builds one locally from its own parameter.
  explicit Numbers(const FormatSettings& s) : s_(s) {}
  void Acceleration(std::string& out, double v) const { AppendFloatToStrF(out, v, 15, 7, s_); }
  void Distance(std::string& out, double v) const { AppendFloatToStrF(out, v, 10, 2, s_); }
  void Speed(std::string& out, double v) const { AppendFloatToStrF(out, v, 10, 4, s_); }
  void Retarder(std::string& out, double v) const {
    if (v == kNoValue)
      out += '-';
    else
      Acceleration(out, v);
  }
  // Static because an integer needs no decimal separator: the value is rounded and written with
  // AppendInteger, and a count that rounds to 0 is written "-". For example, 4.0 gives "4" and 0.0
  // gives "-".
  static void Count(std::string& out, double v) {
    const std::int32_t n = RoundHalfEven(v);
    if (n == 0)
      out += '-';
    else
      AppendInteger(out, n);
  }
  // An int32 needs at most 11 characters ("-2147483648"), so 16 bytes always suffice and the
  // to_chars error code is not checked; ptr - buffer is the number of characters written.
  static void AppendInteger(std::string& out, std::int32_t n) {
    char buffer[16];
    out.append(buffer,
               static_cast<std::size_t>(std::to_chars(buffer, buffer + sizeof buffer, n).ptr - buffer));
  }

 private:
  const FormatSettings& s_;
};

// No range means every row is exported. A range includes both ends, and a range whose from is
// greater than its to matches no row.
bool InRange(const std::optional<StepRange>& range, std::int32_t schritt) {
  return !range || range->Contains(schritt);
}

// The cells of a step row, each followed by the separator; the event text
// (when wanted) last without one.
enum class StepColumns { Full, Events, Air };

// Writes 10 cells for Full and Air, and 7 for Events (step, distance, three accelerations, speed,
// time). Each cell is followed by sep, so the caller's event text can follow directly, while an
// Air row ends with a trailing separator. With ";" and Full this gives the ten semicolons that
// precede the event text in the text export.
void AppendStepCells(std::string& line, const TracingRow& r, StepColumns columns, std::string_view sep,
                     const Numbers& n) {
  Numbers::AppendInteger(line, r.Schritt);
  line += sep;
  n.Distance(line, r.DistanzSpitze);
  line += sep;
  for (double a : {r.BeschlGesamt, r.BeschlBO, r.BeschlBrems}) {
    n.Acceleration(line, a);
    line += sep;
  }
  for (double v : {r.Geschwind, r.Zeit}) {
    n.Speed(line, v);
    line += sep;
  }
  // Events leaves out the three air columns; Full and Air both write them.
  if (columns != StepColumns::Events) {
    n.Acceleration(line, r.BeschlLuft);
    line += sep;
    for (double v : {r.GeschwLuft, r.GeschwRelLuft}) {
      n.Speed(line, v);
      line += sep;
    }
  }
}

// The cells of a retarder row joined by the separator.
void AppendBkinaCells(std::string& line, const BkinaRow& r, std::string_view sep, const Numbers& n) {
  // Unlike the step cells, each separator comes before its cell. A row thus has 13 cells (step,
  // distance, four retarder values, four axle counts, three accelerations) and 12 separators, with
  // none trailing.
  Numbers::AppendInteger(line, r.Schritt);
  line += sep;
  n.Distance(line, r.DistanzSpitze);
  // line += sep returns line itself, so the separator is appended first and the cell is then
  // appended to the same string.
  for (double b : r.Bremse) n.Retarder(line += sep, b);
  for (double a : r.AnzahlAchs) Numbers::Count(line += sep, a);
  for (double a : {r.BeschlOhneBKINA, r.ZulasVerBschl, r.VerwBeschl}) n.Acceleration(line += sep, a);
}

// ---- RTF tables ------------------------------------------------------------

constexpr std::string_view kFullHeader1 =
    "{\\b\\f0\\fs16 \\par \\par SCHRITT\\tab DISTANZ\\tab BESCHLEUN.\\tab BESCHLEUN.\\tab BESCHLEUN.\\tab "
    "GESCH.\\tab ZEIT\\tab BESCHLEUN.\\tab GESCH.\\tab GESCHW.\\tab EREIGNISSE}";
constexpr std::string_view kAirHeader1 =
    "{\\b\\f0\\fs16 \\par \\par SCHRITT\\tab DISTANZ\\tab BESCHLEUN.\\tab BESCHLEUN.\\tab BESCHLEUN.\\tab "
    "GESCH.\\tab ZEIT\\tab BESCHLEUN.\\tab GESCH.\\tab GESCHW.}";
constexpr std::string_view kFullHeader2 =
    "{\\b\\f0\\fs16 \\par \\tab SPITZE\\tab GESAMT\\tab     BO\\tab von BREMSE\\tab \\tab \\tab von "
    "LUFT\\tab "
    "d. LUFT\\tab rel.d.LUFT}";
constexpr std::string_view kFullHeader3 =
    "{\\b\\f0\\fs16 \\par [Nr.]\\tab [m]\\tab [m/sec^2]\\tab [m/sec^2]\\tab [m/sec^2]\\tab [m/sec]\\tab "
    "[sec]\\tab [m/sec^2]\\tab [m/sec]\\tab [m/sec]}";
constexpr std::string_view kEventsStops =
    "\\tqc\\tx1350\\tqc\\tx2425\\tqc\\tx3675\\tqc\\tx4925\\tqc\\tx6000\\tqc\\tx6825\\tx7400";
constexpr std::string_view kEventsHeader1 =
    "{\\b\\f0\\fs16 \\par \\par SCHRITT\\tab DISTANZ\\tab BESCHLEUN.\\tab BESCHLEUN.\\tab BESCHLEUN.\\tab "
    "GESCH.\\tab ZEIT\\tab EREIGNISSE}";
constexpr std::string_view kEventsHeader2 =
    "{\\b\\f0\\fs16 \\par \\tab SPITZE\\tab GESAMT\\tab     BO\\tab von BREMSE\\tab \\tab \\tab }";
constexpr std::string_view kEventsHeader3 =
    "{\\b\\f0\\fs16 \\par [Nr.]\\tab [m]\\tab [m/sec^2]\\tab [m/sec^2]\\tab [m/sec^2]\\tab [m/sec]\\tab "
    "[sec]\\tab }";

// Writes the section header and the column headers of the chosen kind. Then comes one "\par " line
// per tracing row inside the range, all within a single "{\f0\fs16 " group that the closing "}"
// ends, followed by two "\par " lines before the next section.
void WriteStepTable(Lines& lines, const StoredExperiment& e, StepColumns columns,
                    const std::optional<StepRange>& range, const Numbers& n) {
  WriteRtfSectionHeader(lines.Out(), e, columns == StepColumns::Air ? "RESULTATE WIND" : "RESULTATE TRACING");
  switch (columns) {
    case StepColumns::Full:
      lines << kFullHeader1 << kFullHeader2 << kFullHeader3;
      break;
    case StepColumns::Events:
      // Only the Events table writes tab stops of its own, after those of the section header; Full
      // and Air use the header's.
      lines << kEventsStops << kEventsHeader1 << kEventsHeader2 << kEventsHeader3;
      break;
    case StepColumns::Air:
      lines << kAirHeader1 << kFullHeader2 << kFullHeader3;
      break;
  }
  lines << "{\\f0\\fs16 ";
  std::string line;
  for (const TracingRow& r : e.tracing) {
    if (!InRange(range, r.Schritt)) continue;
    line.assign("\\par ");
    AppendStepCells(line, r, columns, "\\tab ", n);
    // Air has no event column; Full and Events end each row with the row's event text, escaped for
    // RTF.
    if (columns != StepColumns::Air) line += RtfText(r.Udalost);
    lines << line;
  }
  lines << "}"
        << "\\par "
        << "\\par ";
}

// The header rows use 9 tab stops for 10 columns, with a single ANZAHL column. The body then opens
// a new paragraph (\pard) with 12 stops for its 13 cells, one per axle count. The brake-name line
// takes e.BremsName in order, each name escaped and followed by "\tab ".
void WriteBkinaTable(Lines& lines, const StoredExperiment& e, const std::optional<StepRange>& range,
                     const Numbers& n) {
  WriteRtfSectionHeader(lines.Out(), e, "RESULTATE BKINA");
  lines << "\\pard\\tqc\\tx1020\\tqc\\tx1925\\tqc\\tx2950\\tqc\\tx3950\\tqc\\tx4950\\tqc\\tx6050\\tqc\\tx7300"
           "\\tqc"
           "\\tx8575\\tqc\\tx9900";
  lines << "{\\b\\f0\\fs16 \\par \\par SCHR.\\tab DIST.\\tab BREM.TYP\\tab BREM.TYP\\tab BREM.TYP\\tab "
           "BREM.TYP\\tab ANZAHL\\tab BESCHLEUN.\\tab ZULLASIGE\\tab VERWENDETE}";
  std::string names = "{\\b\\f0\\fs16 \\par \\tab SPITZE\\tab ";
  for (const std::string& name : e.BremsName) (names += RtfText(name)) += "\\tab ";
  names += "ACHSEN\\tab ohne BKINA\\tab Verlngtbschl\\tab BESCHLEUNIG}";
  lines << names;
  lines << "{\\b\\f0\\fs16 \\par [Nr.]\\tab [m]\\tab [m/sec^2]\\tab [m/sec^2]\\tab [m/sec^2]\\tab "
           "[m/sec^2]\\tab \\tab [m/sec^2]\\tab [m/sec^2]\\tab [m/sec^2]}";
  lines << "\\par "
        << "{\\f0\\fs16 ";
  lines << "\\pard\\tqc\\tx1020\\tqc\\tx1925\\tqc\\tx2950\\tqc\\tx3950\\tqc\\tx4950\\tqc\\tx5600\\tqc\\tx5900"
           "\\tqc\\tx6200\\tqc\\tx6500\\tqc\\tx7300\\tqc\\tx8575\\tqc\\tx9900";
  std::string line;
  for (const BkinaRow& r : e.bkina) {
    if (!InRange(range, r.Schritt)) continue;
    line.assign("\\par ");
    AppendBkinaCells(line, r, "\\tab ", n);
    lines << line;
  }
  // Closes the "{\f0\fs16 " group opened before the rows.
  lines << "\\par }";
}

// Bytes from 0x80 upward pass, so the UTF-8 bytes of letters such as "ö" stay in the proposed
// name.
bool IsForbiddenInFileName(unsigned char c) {
  return c < 0x20 || c == 0x7F ||
         std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string RtfText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = NextUtf8CodePoint(utf8, pos);
    if (cp == '\\' || cp == '{' || cp == '}') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (const int byte = EncodeCp1250(cp); byte >= 0) {
      out += static_cast<char>(byte);
    } else {
      AppendRtfUnicodeEscape(out, cp);
    }
  }
  return out;
}

std::string EmbeddedProtocol(std::string_view stored) {
  // Leading spaces, tabs, CR and LF are skipped to find the first real character; a text that is
  // empty or only whitespace gives an empty string.
  const std::size_t open = stored.find_first_not_of(" \t\r\n");
  if (open == std::string_view::npos) return {};
  // Not an RTF group: each plain line that RtfReader yields is escaped like any inserted text and
  // ended with "\par ". For example, "plain {text}\nzwei" gives "plain \{text\}\par zwei\par ".
  if (stored[open] != '{') {
    std::string out;
    for (const std::string& line : RtfReader(stored).PlainLines()) (out += RtfText(line)) += "\\par ";
    return out;
  }
  // The last "}" in the whole text closes the outer group, so anything after it, such as a
  // trailing CR LF, is dropped. With no closing brace, the content runs to the end of the text.
  const std::size_t close = stored.rfind('}');
  const std::string_view content = close != std::string_view::npos && close > open
                                       ? stored.substr(open + 1, close - open - 1)
                                       : stored.substr(open + 1);
  // The text is RTF already: only characters outside ASCII need their code
  // page 1250 byte or a Unicode escape.
  std::string out;
  out.reserve(content.size());
  for (std::size_t pos = 0; pos < content.size();) {
    const char32_t cp = NextUtf8CodePoint(content, pos);
    // Unlike RtfText, backslashes and braces are copied unchanged, since here they are the
    // document's own control words and groups.
    if (const int byte = EncodeCp1250(cp); byte >= 0)
      out += static_cast<char>(byte);
    else
      AppendRtfUnicodeEscape(out, cp);
  }
  return out;
}

// Builds the header in its own Lines and then appends it to out, which lets it add to the string
// of any Lines through Out(). Every text passes through RtfText, so braces or backslashes in a
// name cannot break the groups.
void WriteRtfSectionHeader(std::string& out, const StoredExperiment& e, std::string_view title) {
  Lines lines;
  // \pard resets the paragraph properties, so each table starts from these tab stops instead of
  // inheriting those of the text before it.
  lines << "\\deflang1033\\pard";
  lines << "\\tqc\\tx1350\\tqc\\tx2425\\tqc\\tx3675\\tqc\\tx4925\\tqc\\tx6000\\tqc\\tx6825\\tqc\\tx7850\\tqc"
           "\\tx8950"
           "\\tqc\\tx9950\\tx10500";
  lines << "{\\b\\f0\\fs24 " + RtfText(title) + "}";
  lines << "{\\f0\\fs24 \\par \\par SIMEXPERIMENT: }{\\b\\f0\\fs24 " + RtfText(e.SimExpName) + "}";
  lines << "{\\f0\\fs24 \\par DATUM: }{\\b\\f0\\fs24 " + RtfText(e.Datum) + "}";
  lines << "{\\f0\\fs24 \\par ZEIT: }{\\b\\f0\\fs24 " + RtfText(e.Zeit) + "}";
  out += lines.Out();
}

std::string ExportRtf(const StoredExperiment& e, const TExportAuswahl& auswahl,
                      const std::optional<StepRange>& range, const FormatSettings& settings) {
  const Numbers n(settings);
  // The guess allows 160 bytes per tracing row for each of the three step tables; tables that are
  // not chosen leave it unused, and a longer document simply grows.
  Lines lines(256 + 160 * e.tracing.size() * 3);
  lines << "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1051{\\fonttbl{\\f0\\fnil "
           "Tahoma;}{\\f1\\fswiss\\fcharset0 "
           "Tahoma;}}";
  // Each chosen protocol text is followed by two "\par " lines. A section that Protocol returns
  // empty still writes an empty line and both "\par " lines.
  auto protocol = [&](int section) {
    lines << EmbeddedProtocol(e.Protocol(section)) << "\\par "
          << "\\par ";
  };
  if (auswahl[kAuswahlGesamt]) protocol(kResAlg);
  // Input choice kAuswahlFirstInput + i selects protocol section kResWagGr + i, so the input boxes
  // and the protocol sections must stay in the same order.
  for (int i = 0; i < kInputSections; ++i)
    if (auswahl[static_cast<std::size_t>(kAuswahlFirstInput + i)]) protocol(kResWagGr + i);
  // The tables follow all protocol texts in this fixed order, whatever order the choices were made
  // in, and the one range applies to every table.
  if (auswahl[kAuswahlZusammen]) WriteStepTable(lines, e, StepColumns::Full, range, n);
  if (auswahl[kAuswahlEreignisse]) WriteStepTable(lines, e, StepColumns::Events, range, n);
  if (auswahl[kAuswahlWind]) WriteStepTable(lines, e, StepColumns::Air, range, n);
  // Written even when no table is chosen, so an export with no section still has the font table,
  // this line and the closing bytes.
  lines << "\\par ";
  if (auswahl[kAuswahlBKINA]) WriteBkinaTable(lines, e, range, n);
  // The file ends "}", CR LF, a zero byte and the line's own CR LF.
  lines << std::string_view("}\r\n\0", 4);
  // Moves the string out of the builder instead of copying it; lines is not used afterwards.
  return std::move(lines.Out());
}

std::string ExportExcel(const StoredExperiment& e, ExcTable table, const std::optional<StepRange>& range,
                        const FormatSettings& settings) {
  const Numbers n(settings);
  // Text cells of the ".exc" are converted to code page 1250, with "?" for each character it
  // lacks, and get no RTF escaping.
  auto text = [](std::string_view utf8) { return Utf8ToCp1250(utf8, '?'); };
  // Any table value other than Result writes the retarder table, and the capacity guess follows
  // that table's row count.
  Lines lines(256 + 140 * (table == ExcTable::Result ? e.tracing.size() : e.bkina.size()));
  lines << (table == ExcTable::Result ? "RESULT TRACING" : "RESULT BKINA");
  lines << "SIMEXPERIMENT: " + text(e.SimExpName) << "DATUM: " + text(e.Datum) << "ZEIT: " + text(e.Zeit);
  std::string line;
  if (table == ExcTable::Result) {
    lines
        << "SCHRITT;DISTANZ;BESCHLEUN.;BESCHLEUN.;BESCHLEUN.;GESCHWIND.;ZEIT;BESCHLEUN.;GESCHWIND.;GESCHWIND;"
           "EREIGNISSE";
    lines << ";SPITZE;GESAMT;BO;von BREMSE;;;von LUFT;der LUFT;rel.d.LUFT";
    lines << "[Nr.];[m];[m/sec^2];[m/sec^2];[m/sec^2];[m/sec];[sec];[m/sec^2];[m/sec];[m/sec];";
    for (const TracingRow& r : e.tracing) {
      if (!InRange(range, r.Schritt)) continue;
      line.clear();
      // Always uses the Full column set, so every row has ten numbers, each followed by ";", and
      // then the event text.
      AppendStepCells(line, r, StepColumns::Full, ";", n);
      line += text(r.Udalost);
      lines << line;
    }
  } else {
    lines << "SCHRITT;DISTANZ;BREMSE TYP;BREMSE TYP;BREMSE TYP;BREMSE TYP; ANZAHL;;;;BESCHLEUN.;ZULLASIGE;"
             "VERWENDETE";
    std::string names = ";SPITZE;";
    for (const std::string& name : e.BremsName) (names += text(name)) += ';';
    names += "ACHSEN;;;;ohne BKINA;VERLNGTBSCHL;BESCHLEUNIG";
    lines << names;
    lines << "[Nr.];[m];[m/sec^2];[m/sec^2];[m/sec^2];[m/sec^2];;;;;[m/sec^2];[m/sec^2];[m/sec^2]";
    for (const BkinaRow& r : e.bkina) {
      if (!InRange(range, r.Schritt)) continue;
      line.clear();
      AppendBkinaCells(line, r, ";", n);
      lines << line;
    }
  }
  return std::move(lines.Out());
}

int ExportStateFor(bool excel, bool withRange, std::string_view von, std::string_view bis,
                   std::optional<StepRange>& range) {
  // Cleared first, so a failed parse or a choice without a range leaves no earlier range behind.
  range.reset();
  int state = excel ? kExportExcel : kExportRtf;
  if (withRange) {
    std::int32_t from = 0, to = 0;
    if (!TryStrToIntSafe(von, from) || !TryStrToIntSafe(bis, to)) return kExportNothing;
    range = StepRange{from, to};
    // Relies on each ranged state being one above its plain state: 1 becomes 2 and 3 becomes 4.
    // The early return above means both typed numbers must parse, so "1O" or "10,5" exports
    // nothing.
    ++state;
  }
  return state;
}

// 2 and 4 are also the values of ExcTable::Result and ExcTable::BKINA.
bool ExcelAndRangeEnabled(int what) { return what == 2 || what == 4; }

// Replaces byte by byte, so the result is as long as the name and multi-byte UTF-8 characters pass
// through unchanged.
std::string ProposedFileName(std::string_view simExpName) {
  std::string name(simExpName);
  for (char& c : name)
    if (IsForbiddenInFileName(static_cast<unsigned char>(c))) c = '_';
  return name;
}

}  // namespace vel::report
