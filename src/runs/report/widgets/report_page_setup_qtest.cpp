// The paper of the report as a Qt page layout and back: its size, its
// orientation and each of its four margins in its own place.
#include <QTest>

#include "runs/report/widgets/report_page_setup.h"

using namespace vel::report;

Q_DECLARE_METATYPE(vel::report::ReportPaper)

class ReportPageSetupTest : public QObject {
  Q_OBJECT
 private slots:
  void marginsGoToTheirOwnSidesAndBack_data() {
    QTest::addColumn<ReportPaper>("paper");
    QTest::addColumn<QPageLayout::Orientation>("orientation");
    // Width, height and the margins left, top, right, bottom: four different
    // margins on every paper, so that two sides swapped show.
    QTest::newRow("A4 portrait") << ReportPaper{kA4WidthPt, kA4HeightPt, 10, 20, 30, 40}
                                 << QPageLayout::Portrait;
    QTest::newRow("A4 landscape") << ReportPaper{kA4HeightPt, kA4WidthPt, 40, 30, 20, 10}
                                  << QPageLayout::Landscape;
    QTest::newRow("10 mm and less") << ReportPaper{kA4WidthPt, kA4HeightPt, kMarginPt, 14.1732, 0, 56.6929}
                                    << QPageLayout::Portrait;
    QTest::newRow("letter") << ReportPaper{612, 792, 72, 36, 18, 54} << QPageLayout::Portrait;
  }
  void marginsGoToTheirOwnSidesAndBack() {
    QFETCH(ReportPaper, paper);
    QFETCH(QPageLayout::Orientation, orientation);
    const QPageLayout layout = PageLayoutOf(paper);
    QCOMPARE(layout.orientation(), orientation);
    const QMarginsF m = layout.margins(QPageLayout::Point);
    QCOMPARE(m.left(), paper.leftPt);
    QCOMPARE(m.top(), paper.topPt);
    QCOMPARE(m.right(), paper.rightPt);
    QCOMPARE(m.bottom(), paper.bottomPt);
    // Back: the margins as they were; the size within a point (a standard
    // size is taken by its name, whole points).
    const ReportPaper back = PaperOf(layout);
    QCOMPARE(back.leftPt, paper.leftPt);
    QCOMPARE(back.topPt, paper.topPt);
    QCOMPARE(back.rightPt, paper.rightPt);
    QCOMPARE(back.bottomPt, paper.bottomPt);
    QVERIFY(std::abs(back.widthPt - paper.widthPt) < 1);
    QVERIFY(std::abs(back.heightPt - paper.heightPt) < 1);
    // The paper without margins: the same size, no margin on any side.
    const QPageLayout full = FullPageLayoutOf(paper);
    QCOMPARE(full.margins(QPageLayout::Point), QMarginsF());
    QCOMPARE(full.fullRect(QPageLayout::Point), layout.fullRect(QPageLayout::Point));
  }

  void aLayoutInMillimetresComesBackInWholePoints() {
    // As Qt converts: n mm = round(n * 72 / 25.4) pt.
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 10, 15, 20),
                             QPageLayout::Millimeter);
    const ReportPaper p = PaperOf(layout);
    QCOMPARE(p.leftPt, 14.0);
    QCOMPARE(p.topPt, 28.0);
    QCOMPARE(p.rightPt, 43.0);
    QCOMPARE(p.bottomPt, 57.0);
    QVERIFY(std::abs(p.widthPt - kA4WidthPt) < 1);
    QVERIFY(std::abs(p.heightPt - kA4HeightPt) < 1);
  }
};

QTEST_MAIN(ReportPageSetupTest)
#include "report_page_setup_qtest.moc"
