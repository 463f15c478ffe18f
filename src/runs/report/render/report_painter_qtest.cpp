// The report as a PDF file read back with poppler's tools (tools/deps.sh
// installs them): its page size, its page count and the text of every page.
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "platform/file_ops.h"
#include "runs/report/render/report_painter.h"
#include "runs/report/report_test_fixture.h"
#include "testing/test_support.h"

using namespace vel;
using namespace vel::report;

namespace {

// Gives the program's standard output; an empty string when the program is not on the path, has
// not finished within a minute, or exits with a code other than zero, so the callers' text checks
// then fail and print the empty text.
QString Run(const QString& program, const QStringList& arguments) {
  const QString path = QStandardPaths::findExecutable(program);
  if (path.isEmpty()) {
    qWarning("%s is missing: run tools/deps.sh", qPrintable(program));
    return {};
  }
  QProcess p;
  p.start(path, arguments);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Every stream of a PDF file (pages, fonts), inflated where compressed, in
// hexadecimal, sorted: the order in which the writer puts its fonts is its
// own affair.
QStringList Streams(const std::string& file) {
  const std::string pdf = ReadWholeFile(file);
  QStringList streams;
  const std::string open = "stream\n", close = "\nendstream";
  // Each pass takes the bytes between one "stream\n" and the next "\nendstream"; the search
  // resumes after that end marker, and a stream without an end marker ends the scan.
  for (std::size_t at = pdf.find(open); at != std::string::npos; at = pdf.find(open, at)) {
    at += open.size();
    const std::size_t end = pdf.find(close, at);
    if (end == std::string::npos) break;
    const QByteArray raw(pdf.data() + at, static_cast<qsizetype>(end - at));
    // qUncompress wants the inflated size ahead; a guess is enlarged as needed.
    const bool deflated = raw.startsWith('\x78');  // a zlib stream's first byte
    // The four bytes put in front stand where qUncompress reads its size header; a stream that
    // does not start with the zlib byte is kept as it is.
    const QByteArray inflated = deflated ? qUncompress(QByteArray("\x00\x10\x00\x00", 4) + raw) : raw;
    // Hexadecimal keeps binary streams comparable and sortable as strings, so QCOMPARE can show
    // where two files differ.
    streams.push_back(QString::fromLatin1(inflated.toHex()));
    at = end + close.size();
  }
  // Sorting ignores the order of the streams but keeps duplicates, so a stream missing from one
  // file or added to it still makes the lists differ.
  streams.sort();
  return streams;
}

// Repeats the sample's first tracing row `count` times (the sample must have one), numbered from 1
// with a tip distance of 0.5 pt per step: step 150 gets 75, which the first test looks for as
// "75,00".
StoredExperiment ManySteps(int count) {
  StoredExperiment e = vel::report::testing::SampleExperiment();
  const TracingRow row = e.tracing.front();
  e.tracing.clear();
  for (int s = 1; s <= count; ++s) {
    TracingRow r = row;
    r.Schritt = s;
    r.DistanzSpitze = 0.5 * s;
    e.tracing.push_back(r);
  }
  return e;
}

// A paper of unequal resolutions across and down, as some printers have,
// that keeps what is painted on it: the lines and where every text starts.
class UnequalPrinter final : public QPagedPaintDevice {
 public:
  // Unequal on purpose: a point is 600/72 ≈ 8.33 pixels across but 300/72 ≈ 4.17 down, so a
  // painter that used one resolution for both axes would put the lines in the wrong places.
  static constexpr int kDpiX = 600, kDpiY = 300;
  UnequalPrinter() : QPagedPaintDevice(nullptr) {}
  // Counts the pages; `pages` starts at 1 because the device's first page exists before any
  // newPage call.
  bool newPage() override {
    ++pages;
    return true;
  }
  QPaintEngine* paintEngine() const override { return &engine_; }

  int pages = 1;
  struct Text {
    QPointF origin;
    QString text;
  };
  // In device pixels, in the order painted, over all pages together.
  std::vector<QLineF> lines;
  std::vector<Text> texts;

 protected:
  // Width and height are the paper's points times each axis's own resolution / 72: a width of 595
  // pt gives 595 / 72 * 600 ≈ 4958 pixels; metrics not listed are 0.
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
        return static_cast<int>(kA4WidthPt / 72 * kDpiX);
      case PdmHeight:
        return static_cast<int>(kA4HeightPt / 72 * kDpiY);
      case PdmWidthMM:
        return 210;
      case PdmHeightMM:
        return 297;
      case PdmDpiX:
      case PdmPhysicalDpiX:
        return kDpiX;
      case PdmDpiY:
      case PdmPhysicalDpiY:
        return kDpiY;
      case PdmNumColors:
        return 2;
      case PdmDepth:
        return 1;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
  }

 private:
  // Declares every feature so that QPainter gives lines and text items straight to it; it records
  // only these two and ignores the rest.
  class Engine final : public QPaintEngine {
   public:
    explicit Engine(UnequalPrinter& paper) : QPaintEngine(AllFeatures), paper_(paper) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawLines(const QLineF* lines, int count) override {
      paper_.lines.insert(paper_.lines.end(), lines, lines + count);
    }
    // `p` is where the text's baseline starts, in device pixels, with the item's text as laid out.
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
      paper_.texts.push_back({p, item.text()});
    }
    Type type() const override { return User; }

   private:
    UnequalPrinter& paper_;
  };
  // Mutable because paintEngine() is const yet hands out a writable engine; it refers back to this
  // printer, which receives what it records.
  mutable Engine engine_{*this};
};

}  // namespace

class ReportPainterTest : public QObject {
  Q_OBJECT
 private slots:
  // A report of 150 steps with all three sections fills at least four pages; each page is read
  // back on its own (-f and -l) to find the header band with its own page number.
  void pdfHasA4PagesWithTheHeaderOnEach() {
    vel::testing::TempDir dir;
    const std::string file = dir.File("report.pdf");
    QtReportTextMetrics metrics;
    TReportSetting setting;
    setting.GesamteAusgabe = setting.Resultate = setting.ResultateBKINA = true;
    const ReportLayout layout(ManySteps(150), setting, metrics, FormatSettings{",", "."});
    QVERIFY(layout.PageCount() >= 4);
    QVERIFY(WriteReportPdf(layout, file));

    const QString info = Run(QStringLiteral("pdfinfo"), {QString::fromStdString(file)});
    QVERIFY2(info.contains(QStringLiteral("595 x 842 pts (A4)")), qPrintable(info));
    // The line break after the count keeps "Pages: 4" from also matching a file of 40 pages.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(layout.PageCount()))),
             qPrintable(info));
    for (int page = 1; page <= layout.PageCount(); ++page) {
      const QString text =
          Run(QStringLiteral("pdftotext"),
              {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
               QStringLiteral("-layout"), QString::fromStdString(file), QStringLiteral("-")});
      QVERIFY2(text.contains(QStringLiteral("SIMEXPERIMENT:")), qPrintable(text));
      QVERIFY2(text.contains(QStringLiteral("Gruppe {Ä}\\1")), qPrintable(text));
      QVERIFY(text.contains(QStringLiteral("DATUM:")));
      QVERIFY(text.contains(QStringLiteral("16.12.2026")));
      QVERIFY(text.contains(QStringLiteral("ZEIT:")));
      QVERIFY(text.contains(QStringLiteral("05:42")));
      // \b keeps page 1 from matching "SEITE: 10".
      QVERIFY2(text.contains(QRegularExpression(QStringLiteral("SEITE:\\s*%1\\b").arg(page))),
               qPrintable(text));
    }
    const QString all = Run(QStringLiteral("pdftotext"), {QString::fromStdString(file), QStringLiteral("-")});
    QVERIFY(all.contains(QStringLiteral("Resultate Tracing")));
    QVERIFY(all.contains(QStringLiteral("75,00")));  // step 150's distance in the comma format
    QVERIFY(all.contains(QStringLiteral("Abschnitt resAlg")));
  }

  void stoppedOutputLeavesTheOldFile() {
    vel::testing::TempDir dir;
    const std::string file = dir.File("report.pdf");
    WriteFileAtomically(file, "old");
    QtReportTextMetrics metrics;
    TReportSetting setting;
    setting.Resultate = true;
    const ReportLayout layout(ManySteps(300), setting, metrics);
    int calls = 0, counted = 0;
    // The first call (done 1) returns true and the second (done 2) returns false, so exactly two
    // calls are expected, and the file must still read "old".
    QVERIFY(!WriteReportPdf(layout, file, [&](int done, int count) -> bool {
      ++calls;
      counted = count;
      return done < 2;
    }));
    QCOMPARE(calls, 2);
    QCOMPARE(counted, layout.PageCount());
    QCOMPARE(QString::fromStdString(ReadWholeFile(file)), QStringLiteral("old"));
  }

  // The same layout is painted twice, once by WriteReportPdf and once page by page on this thread
  // with PaintReportPage; each word's text and box, read back with -bbox, must be equal.
  void pagesBuiltOnThreadsStandWhereThePageByPagePainterPutsThem() {
    // More pages than are built ahead at a time; right-aligned numbers are
    // placed by their widths in the device's font, measured on other threads.
    vel::testing::TempDir dir;
    QtReportTextMetrics metrics;
    TReportSetting setting;
    setting.Resultate = setting.ResultateBKINA = true;
    const ReportLayout layout(ManySteps(4000), setting, metrics, FormatSettings{",", "."});
    QVERIFY2(layout.PageCount() > 50, qPrintable(QString::number(layout.PageCount())));
    const std::string threaded = dir.File("threaded.pdf"), single = dir.File("single.pdf");
    QVERIFY(WriteReportPdf(layout, threaded));
    {
      QPdfWriter pdf(QString::fromStdString(single));
      pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
      pdf.setResolution(1200);
      QPainter painter(&pdf);
      // Pixels per point of the writer, 1200 / 72 ≈ 16.67 at the resolution set just above.
      const double k = pdf.logicalDpiX() / 72.0;
      for (int i = 0; i < layout.PageCount(); ++i) {
        // The writer starts on its first page, so a new page is asked for only before the second
        // and later ones.
        if (i > 0) QVERIFY(pdf.newPage());
        PaintReportPage(painter, layout.Page(i), k);
      }
    }
    auto words = [](const std::string& file) {
      QStringList lines = Run(QStringLiteral("pdftotext"),
                              {QStringLiteral("-bbox"), QString::fromStdString(file), QStringLiteral("-")})
                              .split(QLatin1Char('\n'));
      // Keeps only the lines that hold one word and its box each, dropping the page and document
      // markup around them.
      lines.removeIf([](const QString& l) { return !l.contains(QStringLiteral("<word")); });
      return lines;
    };
    const QStringList expected = words(single);
    // Enough words for the comparison to span many batches of pages built ahead.
    QVERIFY(expected.size() > 10000);
    QCOMPARE(words(threaded), expected);
  }

  void pdfSetsNumbersAsShapingWouldSetThem() {
    // The file sets most numbers from their glyphs without shaping them; a
    // PDF writer given the same pages through PaintReport shapes every text.
    // Both must hold the same page contents, byte for byte: glyphs, places
    // (1/64 pixel), fonts and lines.
    vel::testing::TempDir dir;
    QtReportTextMetrics metrics;
    TReportSetting setting;
    setting.GesamteAusgabe = setting.Resultate = setting.ResultateBKINA = true;
    StoredExperiment e = ManySteps(400);
    for (std::size_t i = 0; i < e.tracing.size(); ++i)
      e.tracing[i].BeschlGesamt = (i % 3 == 0 ? -1.0 : 1.0) * 0.0137 * static_cast<double>(i);
    const ReportLayout layout(std::move(e), setting, metrics, FormatSettings{",", "."});
    const std::string file = dir.File("report.pdf"), shaped = dir.File("shaped.pdf");
    QVERIFY(WriteReportPdf(layout, file));
    {
      QPdfWriter pdf(QString::fromStdString(shaped));
      pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
      pdf.setResolution(1200);
      QVERIFY(PaintReport(layout, pdf));
    }
    int negative = 0;
    for (int i = 0; i < layout.PageCount(); ++i)
      for (const ReportText& t : layout.Page(i).texts) negative += t.text.starts_with("-0,");
    QVERIFY2(negative > 50, qPrintable(QString::number(negative)));
    // The reference: the same pages shaped by PaintReport on a QPdfWriter; more streams than pages
    // means the fonts are compared as well as the pages.
    const QStringList expected = Streams(shaped);
    QVERIFY(expected.size() > layout.PageCount());
    QCOMPARE(Streams(file), expected);
  }

  void pagesStandByBothResolutionsOfThePrinter() {
    // 600 dpi across, 300 down: a point is 600/72 pixels across and 300/72 down.
    QtReportTextMetrics metrics;
    TReportSetting setting;
    setting.Resultate = true;
    const ReportLayout layout(ManySteps(10), setting, metrics, FormatSettings{",", "."});
    QCOMPARE(layout.PageCount(), 1);
    UnequalPrinter printer;
    QVERIFY(PaintReport(layout, printer));
    QCOMPARE(printer.pages, 1);
    const ReportPage page = layout.Page(0);
    const double kx = UnequalPrinter::kDpiX / 72.0, ky = UnequalPrinter::kDpiY / 72.0;
    // Lines must come out in the page's order, each end scaled by kx across and ky down.
    QCOMPARE(printer.lines.size(), page.lines.size());
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
      const ReportLine& l = page.lines[i];
      QCOMPARE(printer.lines[i], QLineF(l.x1 * kx, l.y1 * ky, l.x2 * kx, l.y2 * ky));
    }
    // Every left-aligned text starts at its x and has its baseline within its box.
    std::size_t drawn = 0, checked = 0;
    for (const ReportText& t : page.texts) {
      // Empty texts are not painted, so they are skipped here to keep `drawn` in step with the
      // recorded texts.
      if (t.text.empty()) continue;
      QVERIFY(drawn < printer.texts.size());
      const UnequalPrinter::Text& d = printer.texts[drawn++];
      QCOMPARE(d.text, QString::fromStdString(t.text));
      if (t.align != TextAlign::Left) continue;
      QVERIFY(std::abs(d.origin.x() - t.x * kx) < 0.05);  // the engine keeps 1/64 pixel
      // The baseline lies below the box's top and above its bottom, both in down-pixels.
      QVERIFY2(
          d.origin.y() > t.y * ky && d.origin.y() < (t.y + t.height) * ky,
          qPrintable(
              QStringLiteral("%1 in %2..%3").arg(d.origin.y()).arg(t.y * ky).arg((t.y + t.height) * ky)));
      ++checked;
    }
    // No text was painted beyond those of the page.
    QCOMPARE(drawn, printer.texts.size());
    // At least eight left-aligned texts were checked, so the checks above were not skipped.
    QVERIFY(checked >= 8);
  }

  void alignedTextsEndWhereTheirShapedWidthTakesThem() {
    // The table cells' numbers (signs, separators, repeated and distinct
    // values) and their column heads are centred by the width the device's
    // font shapes them to, however the painter came by that width.
    QtReportTextMetrics metrics;
    TReportSetting setting;
    setting.Resultate = setting.ResultateBKINA = true;
    const ReportLayout layout(ManySteps(60), setting, metrics, FormatSettings{",", "."});
    UnequalPrinter printer;
    QVERIFY(PaintReport(layout, printer));
    const double kx = UnequalPrinter::kDpiX / 72.0;
    std::size_t drawn = 0, aligned = 0, numbers = 0;
    for (int i = 0; i < layout.PageCount(); ++i) {
      for (const ReportText& t : layout.Page(i).texts) {
        if (t.text.empty()) continue;
        QVERIFY(drawn < printer.texts.size());
        const UnequalPrinter::Text& d = printer.texts[drawn++];
        // Only boxed centred or right-aligned texts have a start that depends on their measured
        // width.
        if (t.align == TextAlign::Left || t.width <= 0) continue;
        const double w = QFontMetricsF(ReportFont(t.sizePt, t.bold), &printer).horizontalAdvance(d.text);
        const double box = t.width * kx;
        // A centred text starts half the spare room into its box, a right-aligned one all of it: a
        // box of 333.3 pixels and a width of 100 give a start 116.67 pixels (centred) or 233.3
        // pixels (right) after x.
        const double expected = t.x * kx + (t.align == TextAlign::Center ? (box - w) / 2 : box - w);
        QVERIFY2(std::abs(d.origin.x() - expected) < 0.05,  // the engine keeps 1/64 pixel
                 qPrintable(QStringLiteral("%1 at %2, not %3").arg(d.text).arg(d.origin.x()).arg(expected)));
        ++aligned;
        // Counts numbers in the comma format with an optional sign; requiring fewer numbers than
        // aligned texts shows that column heads were checked too.
        if (d.text.contains(QRegularExpression(QStringLiteral("^-?\\d+,\\d+$")))) ++numbers;
      }
    }
    QCOMPARE(drawn, printer.texts.size());
    QVERIFY2(aligned > 400, qPrintable(QString::number(aligned)));
    QVERIFY2(numbers > 200 && numbers < aligned, qPrintable(QString::number(numbers)));
  }

  void measuresWiderForBoldAndLargerText() {
    QtReportTextMetrics m;
    const double plain = m.WidthPt("SIMEXPERIMENT:", 9.75, false);
    // Plain 14 characters at 9.75 pt should take 40 to 120 pt.
    QVERIFY(plain > 40 && plain < 120);
    QVERIFY(m.WidthPt("SIMEXPERIMENT:", 9.75, true) > plain);
    // 19.5 pt is twice 9.75, so the width should double within 5 %.
    QVERIFY(std::abs(m.WidthPt("SIMEXPERIMENT:", 19.5, false) - 2 * plain) < 0.05 * plain);
    QCOMPARE(m.WidthPt("", 9.75, false), 0.0);
  }
};

QTEST_MAIN(ReportPainterTest)
#include "report_painter_qtest.moc"
