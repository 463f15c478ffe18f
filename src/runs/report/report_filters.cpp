#include "runs/report/report_filters.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/rtf.h"

namespace vel::report {

namespace {

constexpr double kSameLinePt = 0.05;     // top edges closer than this form one line
constexpr double kContinuationPt = 0.5;  // a text this close after another continues its cell
constexpr double kSameColumnPt = 2.0;    // left edges closer than this stand in one column
constexpr std::string_view kEol = "\r\n";

// One cell of a line: texts that follow each other without a gap.
struct Cell {
  std::vector<const ReportText*> runs;
  double left = 0;  // where the first text stands, pt
  // Where the cell's tab stop is and how the text stands at it.
  double stop = 0;
  TextAlign align = TextAlign::Left;
};

struct Line {
  double top = 0, height = 0;
  std::vector<Cell> cells;
};

double WidthOf(const ReportText& t, const ReportTextMetrics& m) {
  return m.WidthPt(t.text, t.sizePt, t.bold);
}

// The texts [first, last) of a page as lines, top to bottom, each left to
// right.
std::vector<Line> Lines(const ReportPage& page, int first, int last, const ReportTextMetrics& m) {
  std::vector<const ReportText*> texts;
  for (int i = std::max(0, first); i < std::min(last, static_cast<int>(page.texts.size())); ++i)
    texts.push_back(&page.texts[static_cast<std::size_t>(i)]);
  std::stable_sort(texts.begin(), texts.end(), [](const ReportText* a, const ReportText* b) {
    if (std::abs(a->y - b->y) >= kSameLinePt) return a->y < b->y;
    return a->x < b->x;
  });
  std::vector<Line> lines;
  double end = 0;  // right end of the line's last text
  for (const ReportText* t : texts) {
    if (lines.empty() || std::abs(t->y - lines.back().top) >= kSameLinePt) {
      lines.push_back({t->y, 0, {}});
      end = -1e9;
    }
    Line& line = lines.back();
    line.height = std::max(line.height, t->height);
    const bool boxed = t->align != TextAlign::Left && t->width > 0;
    if (t->width <= 0 && !line.cells.empty() && std::abs(t->x - end) < kContinuationPt) {
      line.cells.back().runs.push_back(t);
    } else {
      Cell c;
      c.runs.push_back(t);
      c.left = t->x;
      c.align = boxed ? t->align : TextAlign::Left;
      c.stop = !boxed ? t->x : t->align == TextAlign::Center ? t->x + t->width / 2 : t->x + t->width;
      line.cells.push_back(std::move(c));
    }
    // Only a text without a box of its own continues the one before it.
    end = t->width > 0 ? -1e9 : t->x + WidthOf(*t, m);
  }
  return lines;
}

// ---- RTF ---------------------------------------------------------------------

int Twips(double pt) { return static_cast<int>(std::lround(pt * 20)); }

void AppendRtfText(std::string& out, std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = NextUtf8CodePoint(utf8, pos);
    if (cp == '\\' || cp == '{' || cp == '}') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp < 0x20) {
      out += ' ';
    } else if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (const int byte = EncodeCp1252(cp); byte >= 0) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\'";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      AppendRtfUnicodeEscape(out, cp);
    }
  }
}

class RtfWriter {
 public:
  RtfWriter(const ReportPaper& paper, const ReportTextMetrics& m) : paper_(paper), m_(m) {
    out_ += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 Tahoma;}}";
    out_ += kEol;
    out_ += "\\paperw" + std::to_string(Twips(paper.widthPt)) + "\\paperh" +
            std::to_string(Twips(paper.heightPt)) + "\\margl" + std::to_string(Twips(paper.leftPt)) +
            "\\margr" + std::to_string(Twips(paper.rightPt)) + "\\margt" +
            std::to_string(Twips(paper.topPt)) + "\\margb" + std::to_string(Twips(paper.bottomPt));
    if (paper.widthPt > paper.heightPt) out_ += "\\landscape";
    out_ += "\\widowctrl0\\f0";
    out_ += kEol;
  }

  void Page(const ReportPage& page, bool first) {
    double cursor = paper_.topPt;  // where the previous paragraph ended
    bool breakBefore = !first;
    for (const Line& line : Lines(page, 0, static_cast<int>(page.texts.size()), m_)) {
      const double before = std::max(0.0, line.top - cursor);
      cursor = std::max(cursor, line.top) + line.height;
      Paragraph(line, before, breakBefore);
      breakBefore = false;
    }
    if (breakBefore) {  // a page without texts still takes its page
      out_ += "\\pard\\page\\par";
      out_ += kEol;
      format_.clear();
    }
  }

  std::string Finish() {
    out_ += "}";
    out_ += kEol;
    return std::move(out_);
  }

 private:
  void Paragraph(const Line& line, double before, bool breakBefore) {
    std::string format =
        "\\pard\\plain\\f0\\sl-" + std::to_string(std::max(1, Twips(line.height))) + "\\slmult0";
    if (before > 0) format += "\\sb" + std::to_string(Twips(before));
    int last = 0;
    for (const Cell& c : line.cells) {
      const int at = Twips(c.stop - paper_.leftPt);
      if (at <= 0 && c.align == TextAlign::Left) continue;
      const int stop = std::max(at, last + 1);  // stops strictly increasing
      if (c.align == TextAlign::Center) format += "\\tqc";
      if (c.align == TextAlign::Right) format += "\\tqr";
      format += "\\tx" + std::to_string(stop);
      last = stop;
    }
    // Rows of a table share their format: it is written only when it changes.
    if (breakBefore) {
      out_ += format + "\\page ";
      format_.clear();
    } else if (format != format_) {
      out_ += format + " ";
      format_ = std::move(format);
    }
    for (const Cell& c : line.cells) {
      if (!(Twips(c.stop - paper_.leftPt) <= 0 && c.align == TextAlign::Left)) out_ += "\\tab ";
      for (const ReportText* t : c.runs) {
        out_ += "{";
        if (t->bold) out_ += "\\b";
        out_ += "\\fs" + std::to_string(std::max(1, static_cast<int>(std::lround(t->sizePt * 2)))) + " ";
        AppendRtfText(out_, t->text);
        out_ += "}";
      }
    }
    out_ += "\\par";
    out_ += kEol;
  }

  ReportPaper paper_;
  const ReportTextMetrics& m_;
  std::string out_;
  std::string format_;  // the paragraph format in force
};

// ---- text ---------------------------------------------------------------------

std::string TextCell(const Cell& c, TextCodePage codePage) {
  std::string text;
  for (const ReportText* t : c.runs) text += t->text;
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t cp = NextUtf8CodePoint(text, pos);
    if (cp < 0x20 || cp == 0x7F) {
      out += ' ';  // no control characters in the file
    } else {
      const int byte = codePage == TextCodePage::Cp1250 ? EncodeCp1250(cp) : EncodeCp1252(cp);
      out += byte >= 0 ? static_cast<char>(byte) : '?';
    }
  }
  const std::size_t a = out.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  out = out.substr(a, out.find_last_not_of(' ') - a + 1);
  if (out.find_first_of(";\"") == std::string::npos) return out;
  std::string quoted = "\"";
  for (char ch : out) {
    if (ch == '"') quoted += '"';
    quoted += ch;
  }
  return quoted + "\"";
}

bool IsTable(PageKind kind) {
  return kind == PageKind::Tracing || kind == PageKind::TracingWind || kind == PageKind::BKINA;
}

// Where a cell stands for the columns of the text: the tab stop of a
// protocol fragment (centred or decimal texts start at different places
// under one stop), else the cell's left edge.
double ColumnKey(const Cell& c) {
  const double tab = c.runs.front()->tabPt;
  return tab >= 0 ? tab : c.left;
}

// The distinct column keys of the lines' cells, left to right.
std::vector<double> ColumnsOf(std::vector<Line>::const_iterator first,
                              std::vector<Line>::const_iterator last) {
  std::vector<double> columns;
  for (auto l = first; l != last; ++l)
    for (const Cell& c : l->cells) {
      const double x = ColumnKey(c);
      if (std::none_of(columns.begin(), columns.end(),
                       [x](double k) { return std::abs(k - x) < kSameColumnPt; }))
        columns.push_back(x);
    }
  std::sort(columns.begin(), columns.end());
  return columns;
}

bool StandsOnATab(const Line& l) {
  return std::any_of(l.cells.begin(), l.cells.end(),
                     [](const Cell& c) { return c.runs.front()->tabPt >= 0; });
}

class TextWriter {
 public:
  TextWriter(const ReportTextMetrics& m, TextCodePage codePage) : m_(m), codePage_(codePage) {}

  void Page(const ReportPage& page, bool first, bool firstOfKind) {
    const int all = static_cast<int>(page.texts.size());
    if (first) Band(page);
    if (IsTable(page.kind)) {
      // The table's columns: the left edges of the column headers and cells.
      const std::vector<Line> headers = Lines(page, page.bandTexts, page.headerTexts, m_);
      const std::vector<Line> rows = Lines(page, page.headerTexts, all, m_);
      std::vector<double> columns = ColumnsOf(headers.begin(), headers.end());
      for (double x : ColumnsOf(rows.begin(), rows.end()))
        if (std::none_of(columns.begin(), columns.end(),
                         [x](double k) { return std::abs(k - x) < kSameColumnPt; }))
          columns.push_back(x);
      std::sort(columns.begin(), columns.end());
      if (firstOfKind) Write(headers.begin(), headers.end(), columns);
      Write(rows.begin(), rows.end(), columns);
      return;
    }
    if (firstOfKind) Write(Lines(page, page.bandTexts, page.headerTexts, m_), {});
    // A protocol: each run of lines set on tab stops (a table of the
    // protocol with its headings of several lines) in the columns of its
    // stops, so a heading's line that leaves a stop empty keeps its cells
    // under the right headings; the other lines cell after cell.
    const std::vector<Line> lines = Lines(page, page.headerTexts, all, m_);
    for (auto from = lines.begin(); from != lines.end();) {
      auto to = from + 1;
      if (StandsOnATab(*from)) {
        while (to != lines.end() && StandsOnATab(*to)) ++to;
        Write(from, to, ColumnsOf(from, to));
      } else {
        Write(from, to, {});
      }
      from = to;
    }
  }

  std::string Finish() { return std::move(out_); }

 private:
  // The header band without the page number (its last label and value),
  // in whatever language the band's labels are.
  void Band(const ReportPage& page) { Write(Lines(page, 0, std::max(0, page.bandTexts - 2), m_), {}); }

  void Write(const std::vector<Line>& lines, const std::vector<double>& columns) {
    Write(lines.begin(), lines.end(), columns);
  }

  // The lines, each cell in its column of `columns` (none: one after the other).
  void Write(std::vector<Line>::const_iterator first, std::vector<Line>::const_iterator last,
             const std::vector<double>& columns) {
    for (auto l = first; l != last; ++l) {
      std::vector<std::string> cells;
      for (const Cell& c : l->cells) {
        std::size_t column = cells.size();
        if (!columns.empty()) {
          const double key = ColumnKey(c);
          const auto it = std::find_if(columns.begin(), columns.end(),
                                       [&](double x) { return std::abs(x - key) < kSameColumnPt; });
          column = std::max(cells.size(), static_cast<std::size_t>(it - columns.begin()));
        }
        cells.resize(column);
        cells.push_back(TextCell(c, codePage_));
      }
      while (!cells.empty() && cells.back().empty()) cells.pop_back();
      for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) out_ += ';';
        out_ += cells[i];
      }
      out_ += kEol;
    }
  }

  const ReportTextMetrics& m_;
  TextCodePage codePage_;
  std::string out_;
};

// Each page as Page gives it (`measured`) or as PageTexts does.
template <typename PageFn>
bool EachPage(const ReportLayout& layout, bool measured, const FilterProgress& progress, PageFn fn) {
  const int count = layout.PageCount();
  for (int i = 0; i < count; ++i) {
    fn(measured ? layout.Page(i) : layout.PageTexts(i), i);
    if (progress && !progress(i + 1, count)) return false;
  }
  return true;
}

}  // namespace

std::string ReportRtfFile(const ReportLayout& layout, const ReportTextMetrics& metrics,
                          const FilterProgress& progress) {
  RtfWriter w(layout.Paper(), metrics);
  if (!EachPage(layout, true, progress, [&](const ReportPage& p, int i) { w.Page(p, i == 0); })) return {};
  return w.Finish();
}

std::string ReportTextFile(const ReportLayout& layout, const ReportTextMetrics& metrics,
                           const FilterProgress& progress, TextCodePage codePage) {
  TextWriter w(metrics, codePage);
  PageKind previous{};
  // The text needs no font sizes: the cells are not measured.
  if (!EachPage(layout, false, progress, [&](const ReportPage& p, int i) {
        w.Page(p, i == 0, i == 0 || p.kind != previous);
        previous = p.kind;
      }))
    return {};
  return w.Finish();
}

std::optional<ReportFileKind> ReportFileKindOf(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.find_last_of("/\\");
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::nullopt;
  std::string ext(path.substr(dot));
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if (ext == ".pdf") return ReportFileKind::Pdf;
  if (ext == ".rtf") return ReportFileKind::Rtf;
  if (ext == ".csv" || ext == ".txt") return ReportFileKind::Text;
  return std::nullopt;
}

const char* ExtensionOf(ReportFileKind kind) {
  switch (kind) {
    case ReportFileKind::Pdf:
      return ".pdf";
    case ReportFileKind::Rtf:
      return ".rtf";
    case ReportFileKind::Text:
      return ".csv";
  }
  return "";
}

}  // namespace vel::report
