// The code-8 panel: the step grid of the chosen retarder, the axles of a
// clicked step, the up-down and the check box.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "platform/number_text.h"
#include "runs/report/widgets/code8_panel.h"

using namespace vel;
using namespace vel::report;

namespace {

// Three axles 0, 2 and 10 m behind the front; retarders: 1 a plain one at
// 20..30 m, 2 and 3 of type 8 at 100..110 m and 200..210 m.
Code8State State() {
  Code8State s;
  VyslBremse plain;
  plain.Name = "1HB", plain.Kod = 1, plain.Xu = 20, plain.Xo = 30, plain.Vaus = 3.0;
  VyslBremse a;
  a.Name = "8ZB", a.Kod = 8, a.Xu = 100, a.Xo = 110, a.Vaus = 1.0, a.B0 = 4.25;
  VyslBremse b = a;
  b.Name = "8ZC", b.Xu = 200, b.Xo = 210, b.Vaus = 2.0;
  s.VyslBremsen = {plain, a, b};
  s.VyslAchsen = {{0, 0, 0, 0}, {2, 0, 0, 0}, {10, 0, 0, 0}};
  s.Code8Liste = {2, 3};
  std::vector<TVyslDat> steps;
  for (int i = 0; i <= 250; ++i) steps.push_back({i + 1, static_cast<double>(i), 1.5});
  s.VyslDatListe = steps;
  return s;
}

QString Cell(QTableWidget* g, int row, int column) {
  QTableWidgetItem* item = g->item(row, column);
  return item ? item->text().trimmed() : QString();
}

}  // namespace

class Code8PanelTest : public QObject {
  Q_OBJECT
 private slots:
  void stepsAndAxlesOfTheFirstTypeEightRetarder() {
    ScopedFormatSettings format(FormatSettings{".", ","});
    Code8State s = State();
    TCode8Panel panel(s, 1.0);
    panel.show();
    panel.Fill(true, 0.001);
    QCOMPARE(panel.Label97->text(), QStringLiteral("8ZB"));
    QCOMPARE(panel.Edit1->text(), QStringLiteral("2"));
    QCOMPARE(panel.Maximum(), 2);
    // From 100 m (first axle at the lower end) to 120 m (the last leaves).
    QCOMPARE(panel.StringGrid2->rowCount(), 21);
    QCOMPARE(Cell(panel.StringGrid2, 0, 1), QStringLiteral("101"));
    QCOMPARE(Cell(panel.StringGrid2, 0, 2), QStringLiteral("100.00"));
    QCOMPARE(Cell(panel.StringGrid2, 0, 3), QStringLiteral("1.50000"));
    QCOMPARE(Cell(panel.StringGrid2, 5, 4), QStringLiteral("2"));  // 105 m: axles 1 and 2
    QCOMPARE(Cell(panel.StringGrid2, 5, 5), QStringLiteral("2"));
    QCOMPARE(panel.StringGrid1->rowCount(), 1);  // row 0 is selected
    panel.StringGrid2->setCurrentCell(15, 1);    // 115 m: axle 3 only
    QCOMPARE(panel.StringGrid1->rowCount(), 1);
    QCOMPARE(Cell(panel.StringGrid1, 0, 1), QStringLiteral("3"));
    QCOMPARE(Cell(panel.StringGrid1, 0, 2), QStringLiteral("1.00000"));
  }

  void theUpDownWalksTheOfferedRetarders() {
    Code8State s = State();
    TCode8Panel panel(s, 1.0);
    panel.Fill(true, 0.001);
    panel.UpButton->click();
    QCOMPARE(panel.Position(), 2);
    QCOMPARE(s.Code8Auswahl, 2);
    QCOMPARE(panel.Edit1->text(), QStringLiteral("3"));
    QCOMPARE(panel.Label97->text(), QStringLiteral("8ZC"));
    panel.UpButton->click();  // beyond the maximum: nothing changes
    QCOMPARE(panel.Position(), 2);
    QCOMPARE(panel.Edit1->text(), QStringLiteral("3"));

    // Unchecked: every retarder by its own number; position 2 is retarder 2.
    panel.CheckBox1->click();
    QCOMPARE(panel.Maximum(), 3);
    QCOMPARE(panel.Edit1->text(), QStringLiteral("2"));
    QCOMPARE(panel.Label97->text(), QStringLiteral("8ZB"));
    panel.DownButton->click();
    QCOMPARE(panel.Label97->text(), QStringLiteral("1HB"));
  }

  void nothingShownWithoutAComputedResult() {
    Code8State s = State();
    TCode8Panel panel(s, 1.0);
    panel.Fill(false, 0.001);
    QCOMPARE(panel.StringGrid2->rowCount(), 0);
    QCOMPARE(panel.StringGrid1->rowCount(), 0);
    QVERIFY(panel.Label97->text().isEmpty());
    s.Code8Liste.clear();
    panel.Fill(true, 0.001);
    QCOMPARE(panel.StringGrid2->rowCount(), 0);
    QVERIFY(panel.Label97->text().isEmpty());
  }
};

QTEST_MAIN(Code8PanelTest)
#include "code8_panel_qtest.moc"
