// Scaling of grid columns and window sizes, centring.
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include "shell/frm_routines.h"

using namespace vel::shell;

class FrmRoutinesTest : public QObject {
  Q_OBJECT
 private slots:
  void GridColumnsRoundHalfToEven();
  void ClientSizeNeverCutsTheLayout();
};

void FrmRoutinesTest::GridColumnsRoundHalfToEven() {
  QTableWidget grid(2, 4);
  // Without this the header's default minimum would raise the 7 px column and its 10 px result.
  grid.horizontalHeader()->setMinimumSectionSize(1);
  const int widths[4] = {25, 35, 250, 7};
  for (int c = 0; c < 4; ++c) grid.setColumnWidth(c, widths[c]);
  ScaleGridColumns(&grid, 1.5);
  // 37.5 -> 38, 52.5 -> 52, 375, 10.5 -> 10
  QCOMPARE(grid.columnWidth(0), 38);
  QCOMPARE(grid.columnWidth(1), 52);
  QCOMPARE(grid.columnWidth(2), 375);
  QCOMPARE(grid.columnWidth(3), 10);
  // Scales the already scaled 375: 375 x 16/13 = 461.54, which rounds to 462.
  ScaleGridColumns(&grid, 16.0 / 13.0);
  QCOMPARE(grid.columnWidth(2), 462);  // 461.54
}

void FrmRoutinesTest::ClientSizeNeverCutsTheLayout() {
  QWidget w;
  auto* layout = new QVBoxLayout(&w);
  auto* label = new QLabel(QString(60, 'W'));
  layout->addWidget(label);
  // Sixty W's need more than 240 px, so the layout's minimum width has to override the design
  // width.
  ScaleClientSize(&w, 240, 72, 1.0);
  QVERIFY(w.width() >= label->sizeHint().width());
  QCOMPARE(w.height(), std::max(72, w.minimumSizeHint().height()));
  QWidget small;
  // With no layout, minimumSizeHint is invalid and the scaled size stands: 240 x 20/13 = 369.23
  // gives 369, and 72 x 20/13 = 110.77 gives 111.
  ScaleClientSize(&small, 240, 72, 20.0 / 13.0);
  QCOMPARE(small.size(), QSize(369, 111));  // 369.23, 110.77
}

QTEST_MAIN(FrmRoutinesTest)
#include "frm_routines_qtest.moc"
