// result-export FILE --case ID --experiment NAME
//               (--rtf OUT --choices L | --exc OUT --what 2|4 | --pdf OUT --pages L |
//                --report-rtf OUT --pages L | --report-text OUT --pages L)
//               [--from N --to M] [--decimal ,]
//
// Writes the stored results of one experiment (the SimFallResult row named
// NAME of simulation case ID) as the result export or the printed report
// would:
//   --rtf OUT --choices L   the RTF export of the sections in L, a list of
//                           numbers and ranges ("0,4-12,13") or "all":
//                           0 overall protocol, 1 step table with events,
//                           2 step table with air values, 3 retarder table,
//                           4 to 12 the input sections, 13 full step table;
//   --exc OUT --what 2|4    the ".exc" export of the step table (2) or the
//                           retarder table (4);
//   --pdf OUT --pages L     the report's pages as PDF: L lists 1 overall
//                           protocol, 2 step table, 3 step table with air
//                           values, 4 retarder table, 5 input data (all nine
//                           sections), or "all";
//   --report-rtf OUT --pages L   the same pages as the preview's RTF (one RTF
//                           page per report page, as the page looks);
//   --report-text OUT --pages L  the same pages as the preview's
//                           semicolon-separated text.
// --from/--to restrict the tables to the steps N..M (both needed);
// --decimal gives the decimal separator (default "."). Prints what was
// written and the time it took. Exit code 0 on success, 1 on failure, 2 on
// wrong usage.
#include "runs/report/result_export.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <set>
#include <string>

#include "platform/file_ops.h"
#include "platform/number_text.h"
#include "result_export_args.h"
#include "runs/report/report_pages.h"
#include "runs/report/stored_experiment.h"

#ifdef VEL_WITH_PDF
#include <QGuiApplication>

#include "runs/report/render/report_painter.h"
#include "runs/report/report_filters.h"
#endif

namespace {

using namespace vel;
using namespace vel::report;

struct Options {
  drivers::ExperimentArgs args;
  std::string out, list, decimal = ".";
  enum class Kind { None, Rtf, Exc, Pdf, ReportRtf, ReportText } kind = Kind::None;
  int what = 0;
  std::optional<std::int32_t> from, to;
};

bool ParseInt(const std::string& text, std::int32_t& value) { return TryStrToIntSafe(text, value); }

// "all" or numbers and ranges separated by commas, each within lo..hi.
std::optional<std::set<int>> ParseList(const std::string& text, int lo, int hi) {
  std::set<int> out;
  if (text == "all") {
    for (int i = lo; i <= hi; ++i) out.insert(i);
    return out;
  }
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string item = text.substr(start, comma - start);
    const std::size_t dash = item.find('-');
    std::int32_t a = 0, b = 0;
    if (dash == std::string::npos) {
      if (!ParseInt(item, a)) return std::nullopt;
      b = a;
    } else if (!ParseInt(item.substr(0, dash), a) || !ParseInt(item.substr(dash + 1), b)) {
      return std::nullopt;
    }
    if (a < lo || b > hi || a > b) return std::nullopt;
    for (int i = a; i <= b; ++i) out.insert(i);
    start = comma + 1;
  }
  return out;
}

std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  const bool ok =
      drivers::ParseExperimentArgs(argc, argv, o.args, [&](const std::string& a, const std::string& v) {
        std::int32_t n = 0;
        if (a == "--rtf" || a == "--exc" || a == "--pdf" || a == "--report-rtf" || a == "--report-text") {
          if (o.kind != Options::Kind::None) return false;
          o.kind = a == "--rtf"          ? Options::Kind::Rtf
                   : a == "--exc"        ? Options::Kind::Exc
                   : a == "--pdf"        ? Options::Kind::Pdf
                   : a == "--report-rtf" ? Options::Kind::ReportRtf
                                         : Options::Kind::ReportText;
          o.out = v;
        } else if (a == "--choices" || a == "--pages") {
          o.list = v;
        } else if (a == "--what" && ParseInt(v, n)) {
          o.what = n;
        } else if (a == "--from" && ParseInt(v, n)) {
          o.from = n;
        } else if (a == "--to" && ParseInt(v, n)) {
          o.to = n;
        } else if (a == "--decimal" && !v.empty()) {
          o.decimal = v;
        } else {
          return false;
        }
        return true;
      });
  if (!ok || o.kind == Options::Kind::None) return std::nullopt;
  if (o.from.has_value() != o.to.has_value()) return std::nullopt;
  if (o.kind == Options::Kind::Exc && o.what != 2 && o.what != 4) return std::nullopt;
  if (o.kind != Options::Kind::Exc && o.list.empty()) return std::nullopt;
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = Parse(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: result-export FILE --case ID --experiment NAME (--rtf OUT --choices L | --exc OUT "
                 "--what 2|4 | --pdf OUT --pages L | --report-rtf OUT --pages L | --report-text OUT --pages L) "
                 "[--from N --to M] [--decimal ,]\n");
    return 2;
  }
  const Options& o = *options;
  try {
    using Clock = std::chrono::steady_clock;
    const FormatSettings settings{o.decimal, o.decimal == "." ? "," : "."};
    SetCurrentFormatSettings(settings);
    const drivers::LoadedExperiment loaded = drivers::LoadExperiment(o.args);
    const data::Row* row = loaded.row;
    const auto t0 = Clock::now();
    StoredExperiment e = CopyStoredExperiment(*row);
    std::optional<StepRange> range;
    if (o.from) range = StepRange{*o.from, *o.to};
    std::printf("experiment \"%s\": %zu steps, %zu retarder rows, %s\n", e.SimExpName.c_str(),
                e.tracing.size(), e.bkina.size(), e.HasProtocol() ? "with protocol" : "no protocol");
    std::string what;
    if (o.kind == Options::Kind::Rtf || o.kind == Options::Kind::Exc) {
      std::string bytes;
      if (o.kind == Options::Kind::Rtf) {
        const std::optional<std::set<int>> choices = ParseList(o.list, 0, 13);
        if (!choices) throw std::runtime_error("bad --choices " + o.list);
        TExportAuswahl auswahl{};
        for (int c : *choices) auswahl[static_cast<std::size_t>(c)] = true;
        bytes = ExportRtf(e, auswahl, range, settings);
      } else {
        bytes = ExportExcel(e, o.what == 2 ? ExcTable::Result : ExcTable::BKINA, range, settings);
      }
      WriteFileAtomically(o.out, bytes);
      what = std::to_string(bytes.size()) + " bytes";
    } else {
#ifdef VEL_WITH_PDF
      const std::optional<std::set<int>> pages = ParseList(o.list, 1, 5);
      if (!pages) throw std::runtime_error("bad --pages " + o.list);
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
      int qtArgc = 1;
      QGuiApplication app(qtArgc, argv);
      TReportSetting s;
      s.GesamteAusgabe = pages->count(1) > 0;
      s.Resultate = pages->count(2) > 0;
      s.ResultateWind = pages->count(3) > 0;
      s.ResultateBKINA = pages->count(4) > 0;
      s.EingabeDaten = s.AlleEingabeDaten = pages->count(5) > 0;
      s.sections.fill(s.EingabeDaten);
      if (range) {
        std::erase_if(e.tracing, [&](const TracingRow& r) { return !range->Contains(r.Schritt); });
        std::erase_if(e.bkina, [&](const BkinaRow& r) { return !range->Contains(r.Schritt); });
      }
      QtReportTextMetrics metrics;
      const ReportLayout layout(std::move(e), s, metrics, settings);
      if (o.kind == Options::Kind::Pdf) {
        WriteReportPdf(layout, o.out);
      } else {
        const std::string bytes =
            o.kind == Options::Kind::ReportRtf ? ReportRtfFile(layout, metrics) : ReportTextFile(layout, metrics);
        WriteFileAtomically(o.out, bytes);
      }
      what = std::to_string(layout.PageCount()) + " pages";
#else
      throw std::runtime_error("this build has no report pages (built without Qt)");
#endif
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    std::printf("wrote %s to %s in %.1f ms\n", what.c_str(), o.out.c_str(), ms);
    return 0;
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "result-export: %s\n", ex.what());
    return 1;
  }
}
