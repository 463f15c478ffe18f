// Speed of the result export and the printed report for an experiment of
// 30,000 step rows and 4,288 retarder records (the engine's limits) with
// protocol texts of a realistic size:
//  - ExportRtf: the RTF of every section (target: 0.5 s);
//  - ExportExcel/2 and /4: the ".exc" of the step and the retarder table
//    (target: 0.5 s);
//  - ExportRtfAgainstSnprintf, ExportExcelAgainstSnprintf/2 and /4: the same
//    exports timed in interleaved pairs with a plain snprintf formatter of the
//    same rows and cells (the anchor; "ratio" is ours / snprintf, target at
//    most 1.1);
//  - CopyStoredExperiment: taking the rows out of the database tree;
//  - ReportLayout: paginating all five pages and building every page's items;
//  - ReportPdf: the PDF of all five pages (target: 15 s), with the Qt build,
//    the layout included;
//  - ReportPdfAgainstQPdfWriter: the PDF of the same 984 pages written from a
//    layout made before, as the preview's export writes it, in interleaved
//    pairs with a QPdfWriter that draws the same lines and texts at the same
//    places in the same fonts into a file of its own (the anchor; ours also
//    writes its file crash-safe, with an fsync; target: ratio at most 1.05 on two
//    cores, 1.15 on one: run it pinned, e.g. taskset -c 2,3);
//  - ReportRtf, ReportText: the preview's RTF and semicolon text of all five
//    pages (target: 2 s each), the pages laid out once before;
//  - FindCold: a text the report does not hold, searched through every page
//    by a new finder (the worst case of a first search; target: 0.5 s);
//    FindNext: the next hit of a text on every 40th step, the pages found
//    before (target: 0.5 s).
// With the Qt build the text widths are the report font's, as the preview
// measures them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "anchor_pairs.h"
#include "data/project_builder.h"
#include "data/project_schema.h"
#include "platform/rtf.h"
#include "runs/report/report_filters.h"
#include "runs/report/report_find.h"
#include "runs/report/report_pages.h"
#include "runs/report/result_export.h"
#include "runs/report/stored_experiment.h"

#ifdef VEL_WITH_PDF
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/file_ops.h"
#include "runs/report/render/report_painter.h"
#endif

namespace {

using namespace vel;
using namespace vel::report;
using namespace vel::data::cells;

constexpr int kSteps = 30000;
constexpr int kRecords = 4288;

std::string Protocol(int lines) {
  RtfBuilder b(16);
  const int stops[] = {15, 60, 110, 160, 210};
  const std::uint8_t alignments[] = {3, 3, 3, 3, 3};
  b.SetTabStops(TabStopsFromPoints(stops, alignments));
  for (int i = 1; i <= lines; ++i)
    b.AddParagraph("\t" + FloatToStrRight(3, 0, i) + "\t" + FloatToStrRight(7, 2, 3.5 * i) + "\t" +
                   FloatToStrRight(7, 2, 3.5 * i + 3.5) + "\t" + FloatToStrRight(7, 2, -12.0) + "\t" +
                   FloatToStrRight(7, 2, 15.0));
  return b.Text();
}

struct Database {
  std::unique_ptr<data::Tree> tree;
  const data::Row* experiment = nullptr;
};

// The experiment as a database row, built once.
const data::Row& ExperimentRow() {
  static const Database db = [] {
    Database d{data::MakeEmptyProjectTree()};
    data::ProjectBuilder b(*d.tree);
    data::Row& project = b.Add(b.Root(), "Projekten", {{"ProjektName", T("P")}});
    data::Row& fall = b.Add(project, "SimulationsFall", {{"Name", T("Fall")}});
    data::Row& h =
        b.Add(fall, "SimFallResult",
              {{"SimExpName", T("Bench/30000")}, {"Datum", T("16.12.2026")}, {"Zeit", T("05:42")}});
    data::Row& v = b.Add(h, "ResVstup", {});
    for (const char* column : kProtocolColumns) b.Set(v, {{column, data::Value::Text(Protocol(60))}});
    for (int s = 1; s <= kSteps; ++s) {
      const double x = 0.25 * s;
      b.Add(h, "ResTracing",
            {{"Schritt", I(s)},
             {"DistanzSpitze", F(x)},
             {"BeschlGesamt", F(-0.08 + 1e-6 * s)},
             {"BeschlBO", F(-0.05)},
             {"BeschlBrems", F(-0.03 - 1e-7 * s)},
             {"Geschwind", F(1.2 + std::sin(x / 50))},
             {"Zeit", F(0.2 * s)},
             {"BeschlLuft", F(0.001)},
             {"GeschwLuft", F(2.5)},
             {"GeschwRelLuft", F(-1.25)},
             {"Udalost", T(s % 40 == 0 ? "Einlauf Achse 3 auf Bremse 12" : " ")}});
    }
    for (int n = 1; n <= kRecords; ++n)
      b.Add(h, "ResBKINA",
            {{"Schritt", I(7 * n)},
             {"DistanzSpitze", F(1.75 * n)},
             {"Bremse1", F(n % 3 == 0 ? 99.0 : 0.35 + 1e-5 * n)},
             {"Bremse2", F(99.0)},
             {"Bremse3", F(0.1234567)},
             {"Bremse4", F(99.0)},
             {"AnzahlAchs1", F(n % 5)},
             {"AnzahlAchs2", F(0)},
             {"AnzahlAchs3", F(2)},
             {"AnzahlAchs4", F(0)},
             {"BeschlOhneBKINA", F(-0.04)},
             {"ZulasVerBschl", F(0.3)},
             {"VerwBeschl", F(0.35)}});
    b.Add(h, "ResBremsTyp", {{"BremsName1", T("61D")}, {"BremsName3", T("62")}});
    d.experiment = &h;
    return d;
  }();
  return *db.experiment;
}

const StoredExperiment& Experiment() {
  static const StoredExperiment e = CopyStoredExperiment(ExperimentRow());
  return e;
}

const FormatSettings kSettings{",", "."};

void ExportRtfAll(benchmark::State& state) {
  TExportAuswahl all{};
  all.fill(true);
  const StoredExperiment& e = Experiment();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string rtf = ExportRtf(e, all, std::nullopt, kSettings);
    bytes = rtf.size();
    benchmark::DoNotOptimize(rtf);
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(ExportRtfAll)->Unit(benchmark::kMillisecond);

void ExportExcel(benchmark::State& state) {
  const StoredExperiment& e = Experiment();
  const ExcTable table = state.range(0) == 2 ? ExcTable::Result : ExcTable::BKINA;
  for (auto _ : state) {
    std::string exc = vel::report::ExportExcel(e, table, std::nullopt, kSettings);
    benchmark::DoNotOptimize(exc);
  }
}
BENCHMARK(ExportExcel)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// ---- The anchor: the same rows written by snprintf ----------------------------

// One cell of "%.*f" (the C locale's point) or "%d" appended to out.
void AppendPrintf(std::string& out, const char* format, double v, int decimals) {
  char buffer[64];
  const int n = std::snprintf(buffer, sizeof buffer, format, decimals, v);
  out.append(buffer, static_cast<std::size_t>(n));
}
void AppendPrintf(std::string& out, std::int32_t n) {
  char buffer[16];
  out.append(buffer, static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%d", n)));
}

void AnchorStepRow(std::string& out, const TracingRow& r, std::string_view sep, bool air) {
  AppendPrintf(out, r.Schritt);
  out += sep;
  AppendPrintf(out, "%.*f", r.DistanzSpitze, 2);
  for (double a : {r.BeschlGesamt, r.BeschlBO, r.BeschlBrems}) AppendPrintf(out += sep, "%.*f", a, 7);
  for (double v : {r.Geschwind, r.Zeit}) AppendPrintf(out += sep, "%.*f", v, 4);
  if (air) {
    AppendPrintf(out += sep, "%.*f", r.BeschlLuft, 7);
    for (double v : {r.GeschwLuft, r.GeschwRelLuft}) AppendPrintf(out += sep, "%.*f", v, 4);
  }
  out += sep;
}

std::string& AnchorBkinaRow(std::string& out, const BkinaRow& r, std::string_view sep) {
  AppendPrintf(out, r.Schritt);
  AppendPrintf(out += sep, "%.*f", r.DistanzSpitze, 2);
  for (double b : r.Bremse) AppendPrintf(out += sep, "%.*f", b, 7);
  for (double a : r.AnzahlAchs) AppendPrintf(out += sep, static_cast<std::int32_t>(a));
  for (double a : {r.BeschlOhneBKINA, r.ZulasVerBschl, r.VerwBeschl}) AppendPrintf(out += sep, "%.*f", a, 7);
  return out;
}

std::string AnchorExcel(const StoredExperiment& e, ExcTable table) {
  std::string out;
  out.reserve(256 + 140 * (table == ExcTable::Result ? e.tracing.size() : e.bkina.size()));
  if (table == ExcTable::Result) {
    for (const TracingRow& r : e.tracing) {
      AnchorStepRow(out, r, ";", true);
      (out += r.Udalost) += "\r\n";
    }
  } else {
    for (const BkinaRow& r : e.bkina) AnchorBkinaRow(out, r, ";") += "\r\n";
  }
  return out;
}

std::string AnchorRtf(const StoredExperiment& e) {
  std::string out;
  out.reserve(256 + 160 * e.tracing.size() * 3);
  for (int table = 0; table < 3; ++table) {
    for (const TracingRow& r : e.tracing) {
      out += "\\par ";
      AnchorStepRow(out, r, "\\tab ", table != 1);
      if (table != 2) out += r.Udalost;
      out += "\r\n";
    }
  }
  for (const BkinaRow& r : e.bkina) {
    out += "\\par ";
    AnchorBkinaRow(out, r, "\\tab ") += "\r\n";
  }
  return out;
}

void ExportRtfAgainstSnprintf(benchmark::State& state) {
  TExportAuswahl all{};
  all.fill(true);
  const StoredExperiment& e = Experiment();
  vel::bench::TimeAgainstAnchor(
      state, [&] { benchmark::DoNotOptimize(ExportRtf(e, all, std::nullopt, kSettings)); },
      [&] { benchmark::DoNotOptimize(AnchorRtf(e)); });
}
BENCHMARK(ExportRtfAgainstSnprintf)->Unit(benchmark::kMillisecond);

void ExportExcelAgainstSnprintf(benchmark::State& state) {
  const StoredExperiment& e = Experiment();
  const ExcTable table = state.range(0) == 2 ? ExcTable::Result : ExcTable::BKINA;
  vel::bench::TimeAgainstAnchor(
      state, [&] { benchmark::DoNotOptimize(vel::report::ExportExcel(e, table, std::nullopt, kSettings)); },
      [&] { benchmark::DoNotOptimize(AnchorExcel(e, table)); });
}
BENCHMARK(ExportExcelAgainstSnprintf)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

void CopyStored(benchmark::State& state) {
  const data::Row& row = ExperimentRow();
  for (auto _ : state) {
    StoredExperiment e = CopyStoredExperiment(row);
    benchmark::DoNotOptimize(e);
  }
}
BENCHMARK(CopyStored)->Unit(benchmark::kMillisecond);

// Text widths as a sans-serif face gives them, roughly.
class RoughMetrics : public ReportTextMetrics {
 public:
  double WidthPt(std::string_view s, double sizePt, bool bold) const override {
    return static_cast<double>(s.size()) * sizePt * (bold ? 0.58 : 0.52);
  }
};

TReportSetting AllPages() {
  TReportSetting s;
  s.GesamteAusgabe = s.Resultate = s.ResultateWind = s.ResultateBKINA = s.EingabeDaten = s.AlleEingabeDaten =
      true;
  s.sections.fill(true);
  return s;
}

void LayoutAllPages(benchmark::State& state) {
  const RoughMetrics metrics;
  int pages = 0;
  for (auto _ : state) {
    const ReportLayout layout(Experiment(), AllPages(), metrics, kSettings);
    pages = layout.PageCount();
    for (int i = 0; i < pages; ++i) benchmark::DoNotOptimize(layout.Page(i));
  }
  state.counters["pages"] = pages;
}
BENCHMARK(LayoutAllPages)->Unit(benchmark::kMillisecond);

// The metrics of the preview where the build has Qt.
const ReportTextMetrics& PreviewMetrics() {
#ifdef VEL_WITH_PDF
  static const QtReportTextMetrics metrics;
#else
  static const RoughMetrics metrics;
#endif
  return metrics;
}

const ReportLayout& AllPagesLayout() {
  static const ReportLayout layout(Experiment(), AllPages(), PreviewMetrics(), kSettings);
  return layout;
}

void ReportRtf(benchmark::State& state) {
  const ReportLayout& layout = AllPagesLayout();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string rtf = vel::report::ReportRtfFile(layout, PreviewMetrics());
    bytes = rtf.size();
    benchmark::DoNotOptimize(rtf);
  }
  state.counters["pages"] = layout.PageCount();
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(ReportRtf)->Unit(benchmark::kMillisecond);

void ReportText(benchmark::State& state) {
  const ReportLayout& layout = AllPagesLayout();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = vel::report::ReportTextFile(layout, PreviewMetrics());
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(ReportText)->Unit(benchmark::kMillisecond);

void FindCold(benchmark::State& state) {
  const ReportLayout& layout = AllPagesLayout();
  for (auto _ : state) {
    ReportFinder finder(layout);
    benchmark::DoNotOptimize(finder.Next("nicht im Bericht", {}));
  }
}
BENCHMARK(FindCold)->Unit(benchmark::kMillisecond);

void FindNext(benchmark::State& state) {
  const ReportLayout& layout = AllPagesLayout();
  ReportFinder finder(layout);
  finder.Next("nicht im Bericht", {});  // every page once
  ReportPosition at{};
  for (auto _ : state) {
    const std::optional<ReportHit> hit = finder.Next("auf bremse 12", at);
    at = hit->Position();
    benchmark::DoNotOptimize(at);
  }
}
BENCHMARK(FindNext)->Unit(benchmark::kMicrosecond);

#ifdef VEL_WITH_PDF
void ReportPdf(benchmark::State& state) {
  const QtReportTextMetrics metrics;
  const std::string file =
      std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/report_bench.pdf";
  int pages = 0;
  for (auto _ : state) {
    const ReportLayout layout(Experiment(), AllPages(), metrics, kSettings);
    pages = layout.PageCount();
    WriteReportPdf(layout, file);
  }
  state.counters["pages"] = pages;
  state.counters["MB"] = static_cast<double>(ReadWholeFile(file).size()) / 1e6;
  std::remove(file.c_str());
}
BENCHMARK(ReportPdf)->Unit(benchmark::kSecond)->Iterations(1);

// The anchor: every page's lines and texts, made before, drawn by a plain
// QPdfWriter of the same paper and resolution into the file it is given by
// name (as a user would write it with Qt alone; no fsync): left-aligned at
// the layout's places (no measuring, no centring on the line).
void DrawPagesWithQPdfWriter(const std::vector<ReportPage>& pages, const std::string& file) {
  QPdfWriter pdf(QString::fromStdString(file));
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  pdf.setResolution(1200);
  QPainter painter(&pdf);
  const double k = pdf.logicalDpiX() / 72.0;
  painter.setPen(QPen(Qt::black, 0.5 * k));
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) pdf.newPage();
    for (const ReportLine& l : pages[i].lines)
      painter.drawLine(QPointF(l.x1 * k, l.y1 * k), QPointF(l.x2 * k, l.y2 * k));
    double size = -1;
    bool bold = false;
    for (const vel::report::ReportText& t : pages[i].texts) {
      if (t.text.empty()) continue;
      if (t.sizePt != size || t.bold != bold) {
        painter.setFont(ReportFont(t.sizePt, t.bold));
        size = t.sizePt;
        bold = t.bold;
      }
      painter.drawText(QPointF(t.x * k, (t.y + t.height) * k), QString::fromStdString(t.text));
    }
  }
  painter.end();
}

void ReportPdfAgainstQPdfWriter(benchmark::State& state) {
  const QtReportTextMetrics metrics;
  const ReportLayout layout(Experiment(), AllPages(), metrics, kSettings);
  std::vector<ReportPage> pages;
  for (int i = 0; i < layout.PageCount(); ++i) pages.push_back(layout.Page(i));
  const std::string dir = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
  const std::string file = dir + "/report_bench_pair.pdf", anchorFile = dir + "/report_bench_anchor.pdf";
  vel::bench::TimeAgainstAnchor(
      state, [&] { WriteReportPdf(layout, file); }, [&] { DrawPagesWithQPdfWriter(pages, anchorFile); });
  state.counters["pages"] = layout.PageCount();
  std::remove(file.c_str());
  std::remove(anchorFile.c_str());
}
BENCHMARK(ReportPdfAgainstQPdfWriter)->Unit(benchmark::kSecond)->Iterations(8);
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef VEL_WITH_PDF
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
