/*
 * Lays out the printed report of one stored experiment as pages. The ReportLayout constructor lays
 * out the chosen protocol RTF texts into RichLines with RichLayout and splits those lines and the
 * table rows into PageSpecs (kind, first, count). Build later turns one PageSpec into a
 * ReportPage: the header band, the title, the column captions for table kinds, and then either the
 * rows formatted by DisplayFormats or the stored rich lines moved down to the body top. Table
 * columns and the band are laid out for A4 and scaled by body width / A4 body width. Cells that
 * are too wide are shrunk by Fitted, and SurelyFits uses character widths measured once so most
 * cells need no measuring.
 */
#include "runs/report/report_pages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "data/project_schema.h"
#include "platform/errors.h"
#include "platform/rtf.h"
#include "platform/translation.h"

namespace vel::report {

namespace {

// The body of an A4 page: the tables' columns and the header band are laid
// out for it and scaled to the body of other paper.
constexpr double kA4BodyWidth = kA4WidthPt - 2 * kMarginPt;
constexpr double kLineFactor = 1.2;  // line height per font size
constexpr double kNoteFontPt = 8.0;  // the note under a text cut short
constexpr double kHeaderBandHeight = 22.0;
constexpr double kTitlePt = 12.0;
constexpr double kTitleHeight = kTitlePt * 1.6;
constexpr double kColumnHeaderLine = kTableFontPt * kLineFactor;
// Three caption lines of 9.9 pt (8.25 × 1.2) plus 6 pt gives 35.7 pt; the rule under the captions
// sits 3 pt above its end.
constexpr double kColumnHeaderHeight = 3 * kColumnHeaderLine + 6.0;
// 8.25 × 1.3 = 10.725 pt per table row; AddTablePages divides the body height by it and Build
// steps y by it.
constexpr double kRowHeight = kTableFontPt * 1.3;
constexpr double kDefaultTabPt = 36.0;  // RTF's default tab distance, 720 twips
// Space kept free at each side of a cell; Fitted gives the text a box as wide as the column less
// twice this.
constexpr double kCellPadding = 1.5;
// Fitted never shrinks a cell below this size, so a text still too wide at 4 pt runs past its
// column.
constexpr double kSmallestPt = 4.0;

// ---- tables ---------------------------------------------------------------------------

// A column caption over one column or a group of columns.
struct HeaderCell {
  // Index of the first column the caption covers; count is how many columns it spans; each entry
  // of lines is drawn kColumnHeaderLine below the one before.
  int first = 0;
  int count = 1;
  std::vector<std::string> lines;
};

// Widths are in pt for the A4 body until Scaled; AddRow indexes aligns by column, so aligns needs
// one entry for every width.
struct TableSpec {
  std::vector<double> widths;
  std::vector<HeaderCell> headers;
  std::vector<TextAlign> aligns;  // per column
};

// The display formats of a table's columns, as the main module shows them.
class DisplayFormats {
 public:
  // A table the schema does not know leaves formats_ empty, so every column of it is shown in the
  // general format.
  DisplayFormats(std::string_view table, const FormatSettings& settings) : settings_(settings) {
    if (const data::TableSpec* spec = data::FindTableSpec(table))
      for (const data::ColumnSpec& c : spec->columns) formats_[c.name] = c.displayFormat;
  }
  // A column missing from the map, or one with an empty display format, goes through FloatToStr;
  // any other goes through FormatFloat with its format.
  std::string Text(const std::string& column, double v) const {
    const auto it = formats_.find(column);
    const std::string& format = it != formats_.end() ? it->second : kGeneral;
    return format.empty() ? FloatToStr(v, settings_) : FormatFloat(format, v, settings_);
  }

 private:
  // The format given to columns the schema does not list; Text treats it as general.
  inline static const std::string kGeneral;
  FormatSettings settings_;
  std::map<std::string, std::string> formats_;
};

// The column captions in the interface language, translated when a layout
// is made; units, "BO" and the retarder names from the data stand as they are.
TableSpec TracingTable() {
  TableSpec t;
  // The first seven widths add up to 401 pt, so the events column takes the rest of the A4 body
  // (about 137.6 pt) and the table fills the body exactly.
  t.widths = {40, 55, 64, 64, 64, 62, 52, kA4BodyWidth - 401};
  const std::string accel = Translate("ReportPages", "BESCHLEUN.");
  // Column 7 holds the event text and is the only one aligned left (below).
  t.headers = {{0, 1, {Translate("ReportPages", "SCHRITT"), Translate("ReportPages", "[Nr.]")}},
               {1, 1, {Translate("ReportPages", "DISTANZ"), Translate("ReportPages", "SPITZE"), "[m]"}},
               {2, 1, {accel, Translate("ReportPages", "GESAMT"), "[m/sec^2]"}},
               {3, 1, {accel, "BO", "[m/sec^2]"}},
               {4, 1, {accel, Translate("ReportPages", "von BREMSE"), "[m/sec^2]"}},
               {5, 1, {Translate("ReportPages", "GESCHWIND."), "[m/sec]"}},
               {6, 1, {Translate("ReportPages", "ZEIT"), "[sec]"}},
               {7, 1, {Translate("ReportPages", "Ereignisse")}}};
  t.aligns.assign(8, TextAlign::Center);
  t.aligns[7] = TextAlign::Left;
  return t;
}

TableSpec WindTable() {
  TableSpec t;
  // These widths add up to 534 pt, a little under the 538.6 pt A4 body.
  t.widths = {34, 50, 58, 58, 58, 50, 46, 62, 58, 60};
  const std::string accel = Translate("ReportPages", "BESCHLEUN.");
  const std::string speed = Translate("ReportPages", "GESCHWIND.");
  t.headers = {{0, 1, {Translate("ReportPages", "SCHR."), Translate("ReportPages", "Nr."), "[ - ]"}},
               {1, 1, {Translate("ReportPages", "DISTANZ"), Translate("ReportPages", "SPITZE"), "[m]"}},
               {2, 1, {accel, Translate("ReportPages", "GESAMT"), "[m/sec^2]"}},
               {3, 1, {accel, "BO", "[m/sec^2]"}},
               {4, 1, {accel, Translate("ReportPages", "von BREMSE"), "[m/sec^2]"}},
               {5, 1, {Translate("ReportPages", "GESCHW-."), "[m/sec]"}},
               {6, 1, {Translate("ReportPages", "ZEIT"), "[sec]"}},
               {7, 1, {accel, Translate("ReportPages", "von LUFT"), "[m/sec^2]"}},
               {8, 1, {speed, Translate("ReportPages", "der LUFT"), "[m/sec]"}},
               {9, 1, {speed, Translate("ReportPages", "rel.d.LUFT"), "[m/sec]"}}};
  t.aligns.assign(10, TextAlign::Center);
  return t;
}

TableSpec BkinaTable(const StoredExperiment& e) {
  TableSpec t;
  // 30 + 44 + 4 × 62 + 4 × 15 + 3 × 52 = 538 pt; the four 15 pt columns hold the axle counts under
  // one shared caption.
  t.widths = {30, 44, 62, 62, 62, 62, 15, 15, 15, 15, 52, 52, 52};
  const std::string accel = Translate("ReportPages", "BESCHLEUN.");
  const std::string retarder = Translate("ReportPages", "BREMSE TYP");
  t.headers = {{0, 1, {Translate("ReportPages", "SCHR."), Translate("ReportPages", "Nr."), "[ - ]"}},
               {1, 1, {Translate("ReportPages", "DISTANZ"), Translate("ReportPages", "SPITZE"), "[m]"}}};
  // Each retarder column is captioned with the experiment's BremsName at that index, which stands
  // as stored.
  for (int k = 0; k < 4; ++k)
    t.headers.push_back({2 + k, 1, {retarder, e.BremsName[static_cast<std::size_t>(k)], "[m/sec^2]"}});
  // One caption spans columns 6 to 9.
  t.headers.push_back({6, 4, {Translate("ReportPages", "Anzahl"), Translate("ReportPages", "Achsen")}});
  t.headers.push_back({10, 1, {accel, Translate("ReportPages", "ohne BKINA"), "[m/sec^2]"}});
  t.headers.push_back(
      {11,
       1,
       {Translate("ReportPages", "Zullasige/"), Translate("ReportPages", "VerlngtBschl"), "[m/sec^2]"}});
  t.headers.push_back(
      {12,
       1,
       {Translate("ReportPages", "Verwendete"), Translate("ReportPages", "Beschleunig"), "[m/sec^2]"}});
  t.aligns.assign(13, TextAlign::Center);
  return t;
}

// ---- rich text -----------------------------------------------------------------------------

struct Piece {
  // A stretch of one run with a single size and weight; Line splits pieces further at tab
  // characters.
  std::string text;
  double sizePt;
  bool bold;
};

// Its height is the line factor times the largest font on the line.
struct RichLine {
  double height = 0;
  std::vector<ReportText> items;  // y relative to the line's top
};

// Lays out RTF texts as RichLines whose items already carry their x on the paper (left_ added) and
// a y relative to the line's top; Build adds the page y.
class RichLayout {
 public:
  // m_ is kept by reference, so the metrics must outlive this object.
  RichLayout(const ReportTextMetrics& m, std::string decimal, double left)
      : m_(m), decimal_(std::move(decimal)), left_(left) {}

  // Lays out at most kMostLinesOfOneText lines of `rtf` and no more of it
  // than its first kMostRtfBytesOfOneText bytes; then the note.
  void Add(const std::string& rtf, std::vector<RichLine>& out) const {
    // Only the first 4 MiB (4 << 20 bytes) are handed to the reader.
    const bool bytesCut = rtf.size() > kMostRtfBytesOfOneText;
    const RtfDocument doc = RtfReader(std::string_view(rtf).substr(0, kMostRtfBytesOfOneText)).Document();
    // Where the bytes were cut, the last paragraph read may lack its end.
    const std::size_t whole = doc.paragraphs.size() - (bytesCut && !doc.paragraphs.empty() ? 1 : 0);
    const std::size_t first = out.size();
    bool linesCut = false;
    // Stops at the paragraph where the line limit was reached, so no later paragraph adds lines.
    for (std::size_t n = 0; n < whole && !linesCut; ++n) {
      const RtfParagraph& p = doc.paragraphs[n];
      // Pieces of the paragraph's visual lines, split at line breaks.
      std::vector<std::vector<Piece>> lines(1);
      for (const RtfRun& r : p.runs) {
        // Sizes come in half points and values below 1 count as 1; for example 16 half points
        // gives 8 pt.
        const double size = std::max(1, r.font_size_half_points) / 2.0;
        std::size_t start = 0;
        // Each '\n' closes the current visual line; the run "a\nb" puts "a" on one line and "b" on
        // the next.
        for (std::size_t nl; (nl = r.text.find('\n', start)) != std::string::npos; start = nl + 1) {
          lines.back().push_back({r.text.substr(start, nl - start), size, r.bold});
          lines.emplace_back();
        }
        // The text after the last break, possibly empty, which still carries its size into the
        // line height.
        lines.back().push_back({r.text.substr(start), size, r.bold});
      }
      // Only a paragraph without runs reaches Line with no pieces; it then takes this size and
      // becomes an empty line of 9.6 pt.
      const double paragraphSize =
          p.runs.empty() ? 8.0 : std::max(1, p.runs.front().font_size_half_points) / 2.0;
      for (const std::vector<Piece>& pieces : lines) {
        // Counts only the lines this call added; the note comes after the limit, so a cut text
        // gives up to kMostLinesOfOneText + 1 lines.
        if (out.size() - first == static_cast<std::size_t>(kMostLinesOfOneText)) {
          linesCut = true;
          break;
        }
        out.push_back(Line(pieces, p.tab_stops, paragraphSize));
      }
    }
    if (bytesCut || linesCut) {
      // The number of lines shown, counted before the note is added.
      const int shown = static_cast<int>(out.size() - first);
      out.push_back(Line({{TruncatedTextNote(shown), kNoteFontPt, true}}, {}, kNoteFontPt));
    }
  }

 private:
  // Adds the pieces' widths one by one, with no kerning between pieces.
  double Width(const std::vector<Piece>& fragment) const {
    double w = 0;
    for (const Piece& p : fragment) w += m_.WidthPt(p.text, p.sizePt, p.bold);
    return w;
  }

  // The width of a fragment up to its decimal separator; nullopt without one.
  std::optional<double> WidthBeforeSeparator(const std::vector<Piece>& fragment) const {
    double w = 0;
    for (const Piece& p : fragment) {
      // The separator is looked for in each piece alone, so a separator split across two pieces is
      // not found.
      const std::size_t at = p.text.find(decimal_);
      if (at != std::string::npos) return w + m_.WidthPt(p.text.substr(0, at), p.sizePt, p.bold);
      w += m_.WidthPt(p.text, p.sizePt, p.bold);
    }
    return std::nullopt;
  }

  // Fragment 0 starts at x = 0 relative to left_; each later fragment is placed by the tab stop
  // that follows the end of the previous one.
  RichLine Line(const std::vector<Piece>& pieces, const std::vector<TabStop>& stops,
                double paragraphSize) const {
    // Fragments between tab characters.
    std::vector<std::vector<Piece>> fragments(1);
    double size = 0;
    for (const Piece& p : pieces) {
      std::size_t start = 0;
      for (std::size_t tab; (tab = p.text.find('\t', start)) != std::string::npos; start = tab + 1) {
        // Empty text between two tabs is dropped, so "\t\t" leaves an empty fragment between them.
        if (tab > start) fragments.back().push_back({p.text.substr(start, tab - start), p.sizePt, p.bold});
        fragments.emplace_back();
      }
      if (start < p.text.size()) fragments.back().push_back({p.text.substr(start), p.sizePt, p.bold});
      // The height counts every piece, including one whose text is empty or holds only tabs.
      size = std::max(size, p.sizePt);
    }
    if (size == 0) size = paragraphSize;
    RichLine line;
    // For example, a 10 pt line is 12 pt high.
    line.height = size * kLineFactor;
    double x = 0;
    for (std::size_t f = 0; f < fragments.size(); ++f) {
      const std::vector<Piece>& fragment = fragments[f];
      const double width = Width(fragment);
      double start = x;
      double stopAt = x;  // the tab stop the fragment stands at
      if (f > 0) {
        // Takes the first stop in list order that lies right of x; position_twips / 20 converts to
        // pt, and 1e-9 keeps a stop lying exactly at x from counting.
        const auto stop = std::find_if(stops.begin(), stops.end(),
                                       [x](const TabStop& s) { return s.position_twips / 20.0 > x + 1e-9; });
        if (stop == stops.end()) {
          // Default stops every 36 pt: at x = 40, floor(1.11) + 1 = 2 gives 72; at x = 36 exactly
          // it also gives 72, the next stop.
          start = stopAt = (std::floor(x / kDefaultTabPt + 1e-9) + 1) * kDefaultTabPt;
        } else {
          const double at = stopAt = stop->position_twips / 20.0;
          switch (stop->alignment) {
            case TabAlignment::kLeft:
              start = at;
              break;
            case TabAlignment::kCenter:
              // Centres the fragment on the stop.
              start = at - width / 2;
              break;
            case TabAlignment::kRight:
              start = at - width;
              break;
            case TabAlignment::kDecimal:
              // The separator is put at the stop; a fragment without one ends at the stop, as with
              // right alignment.
              start = at - WidthBeforeSeparator(fragment).value_or(width);
              break;
          }
          // A tab never moves text back over what stands before it.
          start = std::max(start, x);
          // An empty fragment is put on the stop itself, so the next tab looks for a stop beyond
          // this one and tabs in a row step from stop to stop.
          if (fragment.empty()) start = at;
        }
      }
      // Every item of fragment 0 gets -1; later fragments get their stop's paper x, including the
      // computed default stop.
      const double tab = f > 0 ? left_ + stopAt : -1;
      x = start;
      for (const Piece& p : fragment) {
        const double w = m_.WidthPt(p.text, p.sizePt, p.bold);
        // Width 0 with Left alignment, so the text starts exactly at its x.
        line.items.push_back({left_ + x, 0, 0, line.height, p.text, p.sizePt, p.bold, TextAlign::Left, tab});
        x += w;
      }
    }
    return line;
  }

  // Held by reference; the ReportTextMetrics must outlive this object.
  const ReportTextMetrics& m_;
  std::string decimal_;
  double left_;
};

// For table kinds, first and count index rows of the experiment's table; for Gesamt and
// Eingabedaten they index gesamtLines or eingabeLines.
struct PageSpec {
  PageKind kind;
  int first = 0;  // first row or line of the page
  int count = 0;
};

// On A4, a table page's body starts at 28.35 + 22 + 19.2 + 35.7 = 105.25 pt; a Gesamt page has no
// title and no captions, so its body starts at 50.35 pt.
double BodyTop(PageKind kind, double top) {
  double y = top + kHeaderBandHeight;
  if (kind != PageKind::Gesamt) y += kTitleHeight;
  if (kind == PageKind::Tracing || kind == PageKind::TracingWind || kind == PageKind::BKINA)
    y += kColumnHeaderHeight;
  return y;
}

// Column widths laid out for A4, scaled to another body width.
TableSpec Scaled(TableSpec t, double scale) {
  // Only the widths scale; fonts stay the same, and Fitted shrinks cells that no longer fit.
  for (double& w : t.widths) w *= scale;
  return t;
}

// A paper the layout can use: at least 50 pt of body each way.
ReportPaper Checked(const ReportPaper& p) {
  // The A4 default leaves 538.6 by 785.2 pt of body.
  const bool ok = p.leftPt >= 0 && p.rightPt >= 0 && p.topPt >= 0 && p.bottomPt >= 0 &&
                  p.widthPt - p.leftPt - p.rightPt >= 50 && p.heightPt - p.topPt - p.bottomPt >= 50;
  if (!ok) throw RangeError("report paper without room for its body");
  return p;
}

}  // namespace

// Returns the untranslated source text, marked for extraction; AddTitle translates it. Gesamt's
// empty title makes AddTitle add nothing.
const char* PageTitle(PageKind kind) {
  switch (kind) {
    case PageKind::Gesamt:
      return "";
    case PageKind::Tracing:
      return VEL_TRANSLATE_NOOP("ReportPages", "Resultate Tracing");
    case PageKind::TracingWind:
      return VEL_TRANSLATE_NOOP("ReportPages", "Resultate Wind");
    case PageKind::BKINA:
      return VEL_TRANSLATE_NOOP("ReportPages", "Resultate BKINA");
    case PageKind::Eingabedaten:
      return VEL_TRANSLATE_NOOP("ReportPages", "Eingabe Daten");
  }
  return "";
}

// The members' defaults: A4 portrait with 10 mm margins.
ReportPaper ReportPaper::A4() { return {}; }

// Puts the count in place of %1 in the translated note.
std::string TruncatedTextNote(int linesShown) {
  return FormatText(Translate("ReportPages",
                              "[Der Text ist zu lang für den Bericht: gezeigt sind seine ersten %1 Zeilen. "
                              "Der gespeicherte Text ist vollständig.]"),
                    {std::to_string(linesShown)});
}

// The constructor's initializers read earlier members (paper, then bodyWidth, scale, settings and
// experiment), so they depend on the declaration order below; reordering those fields would read
// members before they are set.
struct ReportLayout::Impl {
  Impl(StoredExperiment e, const ReportTextMetrics& m, FormatSettings s, const ReportPaper& p)
      : experiment(std::move(e)),
        metrics(m),
        settings(std::move(s)),
        paper(Checked(p)),
        left(paper.leftPt),
        top(paper.topPt),
        bodyWidth(paper.widthPt - paper.leftPt - paper.rightPt),
        bottom(paper.heightPt - paper.bottomPt),
        scale(bodyWidth / kA4BodyWidth),
        tracingFormats("ResTracing", settings),
        bkinaFormats("ResBKINA", settings),
        tracing(Scaled(TracingTable(), scale)),
        wind(Scaled(WindTable(), scale)),
        bkina(Scaled(BkinaTable(experiment), scale)) {}

  double BodyTopOf(PageKind kind) const { return BodyTop(kind, top); }
  // Page `index` measured with `m`, its table cells made smaller where they
  // do not fit only with `fit`.
  ReportPage Build(int index, bool fit, const ReportTextMetrics& m) const;

  // Rows per page is the body height divided by the row height, at least 1; on A4 this is 708.3 /
  // 10.725, so 66 rows. A table with no rows still gets one page with count 0, which shows only
  // its captions.
  void AddTablePages(PageKind kind, int rows) {
    const int perPage = std::max(1, static_cast<int>((bottom - BodyTopOf(kind)) / kRowHeight));
    int first = 0;
    do {
      const int count = std::min(perPage, rows - first);
      pages.push_back({kind, first, count});
      first += count;
    } while (first < rows);
  }

  // Fills each page greedily; the first line of a page is always taken even when it is taller than
  // the body, so the loop always advances. With no lines, one empty page is added.
  void AddRichPages(PageKind kind, const std::vector<RichLine>& lines) {
    const double available = bottom - BodyTopOf(kind);
    int first = 0;
    do {
      double used = 0;
      int count = 0;
      while (first + count < static_cast<int>(lines.size())) {
        const double h = lines[static_cast<std::size_t>(first + count)].height;
        if (count > 0 && used + h > available) break;
        used += h;
        ++count;
      }
      pages.push_back({kind, first, count});
      first += count;
    } while (first < static_cast<int>(lines.size()));
  }

  // The widths of the ASCII characters in the table font, plain and bold.
  void MeasureTableCharacters() {
    for (int bold = 0; bold < 2; ++bold)
      for (int c = 0; c < 128; ++c) {
        const char ch = static_cast<char>(c);
        tableCharWidth[bold][static_cast<std::size_t>(c)] =
            metrics.WidthPt(std::string_view(&ch, 1), kTableFontPt, bold != 0);
      }
  }

  // Whether an ASCII text in the table font surely fits `room`: the sum of
  // its characters' widths, with room for kerning, is within it. Spares
  // measuring nearly every cell of a table.
  bool SurelyFits(std::string_view text, double size, bool bold, double room) const {
    // Widths are measured only for the table font size.
    if (size != kTableFontPt) return false;
    const auto& widths = tableCharWidth[bold ? 1 : 0];
    double w = 0;
    for (const char c : text) {
      // Non-ASCII bytes (UTF-8) fall back to real measuring.
      if (static_cast<unsigned char>(c) >= 128) return false;
      w += widths[static_cast<unsigned char>(c)];
    }
    // Leaves 2% plus 0.5 pt for kerning: a sum of 50 pt passes only when the room is at least 51.5
    // pt.
    return w * 1.02 + 0.5 <= room;
  }

  // A text in a box, in a smaller font when it does not fit (only with `fit`).
  ReportText Fitted(double x, double y, double width, double height, std::string text, double size, bool bold,
                    TextAlign align, bool fit, const ReportTextMetrics& m) const {
    const double room = width - 2 * kCellPadding;
    if (fit && !SurelyFits(text, size, bold, room)) {
      const double w = m.WidthPt(text, size, bold);
      // Shrinks in proportion: an 8.25 pt text 60 pt wide in 50 pt of room becomes 6.875 pt.
      // Without fit, as in PageTexts, the size stays.
      if (w > room && w > 0) size = std::max(kSmallestPt, size * room / w);
    }
    return {x + kCellPadding, y, room, height, std::move(text), size, bold, align};
  }

  // Four label and value pairs at the A4 positions 0, 235, 365 and 465 pt times scale, each value
  // in bold 2 pt after its label; h is 13.65 pt.
  void AddHeaderBand(ReportPage& p, const ReportTextMetrics& m) const {
    const double y = top;
    const double h = kHeaderFontPt * 1.4;
    // Each label at its place, or further right when the value before it
    // reaches there.
    double end = left;
    auto pair = [&](double x, const std::string& label, const std::string& value) {
      // Keeps at least 12 pt after the previous value; since end starts at left, even the first
      // label stands 12 pt in from the body's left edge.
      x = std::max(x, end + 12);
      const double w = m.WidthPt(label, kHeaderFontPt, false);
      p.texts.push_back({x, y, 0, h, label, kHeaderFontPt, false, TextAlign::Left});
      p.texts.push_back({x + w + 2, y, 0, h, value, kHeaderFontPt, true, TextAlign::Left});
      end = x + w + 2 + m.WidthPt(value, kHeaderFontPt, true);
    };
    pair(left, bandLabels[0], experiment.SimExpName);
    pair(left + 235 * scale, bandLabels[1], experiment.Datum);
    pair(left + 365 * scale, bandLabels[2], experiment.Zeit);
    pair(left + 465 * scale, bandLabels[3], std::to_string(p.number));
    // A rule across the whole body width, 2 pt under the band text.
    p.lines.push_back({left, y + h + 2, left + bodyWidth, y + h + 2});
  }

  void AddTitle(ReportPage& p) const {
    const char* title = PageTitle(p.kind);
    if (*title == '\0') return;
    p.texts.push_back({left, top + kHeaderBandHeight, 0, kTitlePt * kLineFactor,
                       Translate("ReportPages", title), kTitlePt, true, TextAlign::Left});
  }

  void AddColumnHeaders(ReportPage& p, const TableSpec& t, bool fit, const ReportTextMetrics& m) const {
    const double y = top + kHeaderBandHeight + kTitleHeight;
    // x0[c] is the left edge of column c and x0.back() the table's right edge; a caption spanning
    // columns first to first + count - 1 gets the width x0[first + count] - x0[first].
    std::vector<double> x0(t.widths.size() + 1, left);
    for (std::size_t c = 0; c < t.widths.size(); ++c) x0[c + 1] = x0[c] + t.widths[c];
    for (const HeaderCell& h : t.headers) {
      const double x = x0[static_cast<std::size_t>(h.first)];
      const double w = x0[static_cast<std::size_t>(h.first + h.count)] - x;
      for (std::size_t n = 0; n < h.lines.size(); ++n)
        p.texts.push_back(Fitted(x, y + n * kColumnHeaderLine, w, kColumnHeaderLine, h.lines[n], kTableFontPt,
                                 true, TextAlign::Center, fit, m));
    }
    // The rule stands 3 pt above the body top that BodyTop gives.
    const double rule = y + kColumnHeaderHeight - 3.0;
    p.lines.push_back({left, rule, x0.back(), rule});
  }

  void AddRow(ReportPage& p, const TableSpec& t, double y, std::vector<std::string> cells, bool fit,
              const ReportTextMetrics& m) const {
    double x = left;
    // Cells beyond the columns are dropped, and missing cells leave their columns empty.
    for (std::size_t c = 0; c < cells.size() && c < t.widths.size(); ++c) {
      p.texts.push_back(Fitted(x, y, t.widths[c], kRowHeight, std::move(cells[c]), kTableFontPt, false,
                               t.aligns[c], fit, m));
      x += t.widths[c];
    }
  }

  // Gives 8 cells for Tracing, ending with the event text, and 10 for TracingWind; the names are
  // the ResTracing columns whose display formats are used.
  std::vector<std::string> TracingCells(const TracingRow& r, bool withWind) const {
    const DisplayFormats& f = tracingFormats;
    std::vector<std::string> cells = {f.Text("Schritt", r.Schritt),
                                      f.Text("DistanzSpitze", r.DistanzSpitze),
                                      f.Text("BeschlGesamt", r.BeschlGesamt),
                                      f.Text("BeschlBO", r.BeschlBO),
                                      f.Text("BeschlBrems", r.BeschlBrems),
                                      f.Text("Geschwind", r.Geschwind),
                                      f.Text("Zeit", r.Zeit)};
    if (withWind) {
      cells.push_back(f.Text("BeschlLuft", r.BeschlLuft));
      cells.push_back(f.Text("GeschwLuft", r.GeschwLuft));
      cells.push_back(f.Text("GeschwRelLuft", r.GeschwRelLuft));
    } else {
      // The event text is shown as stored, with no format.
      cells.push_back(r.Udalost);
    }
    return cells;
  }

  std::vector<std::string> BkinaCells(const BkinaRow& r) const {
    const DisplayFormats& f = bkinaFormats;
    std::vector<std::string> cells = {f.Text("Schritt", r.Schritt), f.Text("DistanzSpitze", r.DistanzSpitze)};
    // The column names of the four retarder and axle-count values, used to look up their display
    // formats.
    static constexpr const char* kBremse[] = {"Bremse1", "Bremse2", "Bremse3", "Bremse4"};
    static constexpr const char* kAnzahl[] = {"AnzahlAchs1", "AnzahlAchs2", "AnzahlAchs3", "AnzahlAchs4"};
    for (std::size_t k = 0; k < 4; ++k) cells.push_back(f.Text(kBremse[k], r.Bremse[k]));
    for (std::size_t k = 0; k < 4; ++k) cells.push_back(f.Text(kAnzahl[k], r.AnzahlAchs[k]));
    cells.push_back(f.Text("BeschlOhneBKINA", r.BeschlOhneBKINA));
    cells.push_back(f.Text("ZulasVerBschl", r.ZulasVerBschl));
    cells.push_back(f.Text("VerwBeschl", r.VerwBeschl));
    return cells;
  }

  StoredExperiment experiment;
  const ReportTextMetrics& metrics;
  FormatSettings settings;
  // Set in the ReportLayout constructor's body, not by the Impl constructor.
  TReportSetting setting;
  ReportPaper paper;
  double left, top, bodyWidth, bottom;  // the body on the paper, pt
  double scale;                         // body width / A4 body width
  DisplayFormats tracingFormats, bkinaFormats;
  TableSpec tracing, wind, bkina;
  // The labels of the header band in the interface language.
  std::array<std::string, 4> bandLabels = {
      Translate("ReportPages", "SIMEXPERIMENT:"), Translate("ReportPages", "DATUM:  "),
      Translate("ReportPages", "ZEIT:  "), Translate("ReportPages", "SEITE:")};
  std::vector<RichLine> gesamtLines, eingabeLines;
  // Filled by MeasureTableCharacters; all zero before that call.
  std::array<std::array<double, 128>, 2> tableCharWidth{};  // pt, plain and bold
  // One entry per input section of each vstup row, in print order; InputSections reads them.
  std::vector<std::pair<int, int>> sectionStarts;           // input section, its first line in eingabeLines
  // The pages in print order; the position in this vector is the page index.
  std::vector<PageSpec> pages;
};

// Pages are appended in the order Gesamt, Tracing, TracingWind, BKINA, Eingabedaten, and that is
// their print order.
ReportLayout::ReportLayout(StoredExperiment experiment, const TReportSetting& setting,
                           const ReportTextMetrics& metrics, FormatSettings settings,
                           const ReportPaper& paper)
    : impl_(std::make_unique<Impl>(std::move(experiment), metrics, std::move(settings), paper)) {
  Impl& d = *impl_;
  d.setting = setting;
  d.MeasureTableCharacters();
  // Rich lines are measured here, once, with the layout's own metrics; pages built later with
  // other metrics reuse these positions.
  const RichLayout rich(metrics, d.settings.decimal_separator, d.left);
  const StoredExperiment& e = d.experiment;
  if (setting.GesamteAusgabe) {
    // The kResAlg text of every vstup row is laid out one after another, each capped on its own.
    for (const ProtocolTexts& v : e.vstup) rich.Add(v[kResAlg], d.gesamtLines);
    d.AddRichPages(PageKind::Gesamt, d.gesamtLines);
  }
  // Both the Tracing and the TracingWind pages take their rows from e.tracing.
  if (setting.Resultate) d.AddTablePages(PageKind::Tracing, static_cast<int>(e.tracing.size()));
  if (setting.ResultateWind) d.AddTablePages(PageKind::TracingWind, static_cast<int>(e.tracing.size()));
  if (setting.ResultateBKINA) d.AddTablePages(PageKind::BKINA, static_cast<int>(e.bkina.size()));
  if (setting.EingabeDaten) {
    for (const ProtocolTexts& v : e.vstup)
      for (int i = 0; i < kInputSections; ++i)
        if (setting.sections[static_cast<std::size_t>(i)]) {
          // The section and its first line are recorded before its text is added, so a section
          // that yields no lines still has a place.
          d.sectionStarts.emplace_back(i, static_cast<int>(d.eingabeLines.size()));
          rich.Add(v[static_cast<std::size_t>(kResWagGr + i)], d.eingabeLines);
        }
    d.AddRichPages(PageKind::Eingabedaten, d.eingabeLines);
  }
}

ReportLayout::~ReportLayout() = default;

int ReportLayout::PageCount() const { return static_cast<int>(impl_->pages.size()); }

const StoredExperiment& ReportLayout::Experiment() const { return impl_->experiment; }

const ReportPaper& ReportLayout::Paper() const { return impl_->paper; }

const TReportSetting& ReportLayout::Setting() const { return impl_->setting; }

const FormatSettings& ReportLayout::Format() const { return impl_->settings; }

namespace {

// Raises RangeError for an index below 0 or at or above count.
void CheckPageIndex(int index, int count) {
  if (index < 0 || index >= count)
    throw RangeError("report page " + std::to_string(index) + " of " + std::to_string(count));
}

}  // namespace

PageKind ReportLayout::KindOf(int index) const {
  CheckPageIndex(index, PageCount());
  return impl_->pages[static_cast<std::size_t>(index)].kind;
}

// For each recorded section, gives the page of its first line, the page of its last line, and its
// top, found by adding the heights of the lines above it on its first page.
std::vector<InputSectionPages> ReportLayout::InputSections() const {
  const Impl& d = *impl_;
  std::vector<InputSectionPages> out;
  const auto first = std::find_if(d.pages.begin(), d.pages.end(),
                                  [](const PageSpec& s) { return s.kind == PageKind::Eingabedaten; });
  // No input pages means an empty result.
  if (first == d.pages.end()) return out;
  const int firstPage = static_cast<int>(first - d.pages.begin());
  const int lineCount = static_cast<int>(d.eingabeLines.size());
  // The page that holds line `line` of the input pages; a line past the end
  // stands on the last of them.
  auto pageOf = [&](int line) {
    // Walks forward while the next page is still an input page whose first line is at or before
    // `line`.
    int page = firstPage;
    while (page + 1 < PageCount() &&
           d.pages[static_cast<std::size_t>(page + 1)].kind == PageKind::Eingabedaten &&
           d.pages[static_cast<std::size_t>(page + 1)].first <= line)
      ++page;
    return page;
  };
  for (std::size_t i = 0; i < d.sectionStarts.size(); ++i) {
    const auto [section, start] = d.sectionStarts[i];
    // A section ends where the next one starts, and the last one ends at lineCount.
    const int end = i + 1 < d.sectionStarts.size() ? d.sectionStarts[i + 1].second : lineCount;
    const int begin = pageOf(start);
    // The lines of its first page above it.
    double top = d.BodyTopOf(PageKind::Eingabedaten);
    for (int line = d.pages[static_cast<std::size_t>(begin)].first; line < start && line < lineCount; ++line)
      top += d.eingabeLines[static_cast<std::size_t>(line)].height;
    // A section without lines gets lastPage equal to firstPage.
    out.push_back({section, begin, end > start ? pageOf(end - 1) : begin, top});
  }
  return out;
}

// Uses the layout's own metrics and shrinks cells that do not fit.
ReportPage ReportLayout::Page(int index) const { return impl_->Build(index, true, impl_->metrics); }

ReportPage ReportLayout::Page(int index, const ReportTextMetrics& metrics) const {
  return impl_->Build(index, true, metrics);
}

// The fit flag is off, so Fitted keeps the table font and no cell is measured.
ReportPage ReportLayout::PageTexts(int index) const { return impl_->Build(index, false, impl_->metrics); }

ReportPage ReportLayout::Impl::Build(int index, bool fit, const ReportTextMetrics& m) const {
  const Impl& d = *this;
  CheckPageIndex(index, static_cast<int>(pages.size()));
  const PageSpec& spec = d.pages[static_cast<std::size_t>(index)];
  ReportPage p;
  // Page numbers count from 1, while index counts from 0.
  p.number = index + 1;
  p.kind = spec.kind;
  d.AddHeaderBand(p, m);
  // bandTexts marks the end of the band; headerTexts is set after the title and set again after
  // the column captions on table pages.
  p.bandTexts = static_cast<int>(p.texts.size());
  d.AddTitle(p);
  p.headerTexts = static_cast<int>(p.texts.size());
  // Rich lines are stacked down from here, and table rows follow each other every kRowHeight.
  double y = d.BodyTopOf(spec.kind);
  auto richLines = [&](const std::vector<RichLine>& lines) {
    for (int i = spec.first; i < spec.first + spec.count; ++i) {
      const RichLine& line = lines[static_cast<std::size_t>(i)];
      // Each item is copied, so the stored lines keep their relative y for later builds.
      for (ReportText t : line.items) {
        t.y += y;
        p.texts.push_back(std::move(t));
      }
      y += line.height;
    }
  };
  const std::vector<TracingRow>& tracing = d.experiment.tracing;
  switch (spec.kind) {
    case PageKind::Gesamt:
      richLines(d.gesamtLines);
      break;
    case PageKind::Eingabedaten:
      richLines(d.eingabeLines);
      break;
    case PageKind::Tracing:
    case PageKind::TracingWind: {
      const bool wind = spec.kind == PageKind::TracingWind;
      const TableSpec& t = wind ? d.wind : d.tracing;
      d.AddColumnHeaders(p, t, fit, m);
      p.headerTexts = static_cast<int>(p.texts.size());
      // Row i of the experiment's tracing rows, from spec.first for spec.count rows.
      for (int i = spec.first; i < spec.first + spec.count; ++i, y += kRowHeight)
        d.AddRow(p, t, y, d.TracingCells(tracing[static_cast<std::size_t>(i)], wind), fit, m);
      break;
    }
    case PageKind::BKINA:
      d.AddColumnHeaders(p, d.bkina, fit, m);
      p.headerTexts = static_cast<int>(p.texts.size());
      for (int i = spec.first; i < spec.first + spec.count; ++i, y += kRowHeight)
        d.AddRow(p, d.bkina, y, d.BkinaCells(d.experiment.bkina[static_cast<std::size_t>(i)]), fit, m);
      break;
  }
  return p;
}

}  // namespace vel::report
