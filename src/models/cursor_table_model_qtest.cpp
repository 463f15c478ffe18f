// The table model over a cursor, driven on the edit view of a small project:
// rows and texts, editing through the cursor and its rules, lookup columns,
// following the cursor and its master, new rows and refused input.
#include <QSignalSpy>
#include <QTest>

#include "models/cursor_table_model.h"
#include "platform/errors.h"
#include "testing/project_fixture.h"

using namespace vel;
using namespace vel::testing;
using vel::data::ProjectBuilder;
using vel::data::Row;
using vel::models::CursorTableModel;

namespace {

struct ModelFixture : ProjectFixture {
  ModelFixture() {
    Open([](ProjectBuilder& b, Row& root) {
      b.Add(root, "WagenKatalog", {{"Name", T("Tadns")}, {"G", F(22.5)}, {"W0grund", F(1.25)}});
      b.Add(root, "WagenKatalog", {{"Name", T("Eaos")}, {"G", F(20)}, {"W0grund", F(1.5)}});
      Row& run = b.Add(root, "Ablaeufe", {{"Name", T("Z1")}});
      b.Add(run, "Wagen", {{"Ord", I(1)}});
      Row& skid = AddRetarderType(b, root, "A1");
      Row& p = AddProject(b, root);
      Row& v1 = b.Add(p, "Bremsen", {{"Name", T("B1")}});
      AddRetarderSection(b, v1, skid, 100, 110);
      AddRetarderSection(b, v1, skid, 50, 60.125);
      b.Add(p, "Bremsen", {{"Name", T("B2")}});  // without sections
    });
  }
  std::vector<CursorTableModel::Column> SectionColumns() {
    return {{"BauartName", "Bauart Code", 80}, {"Xu", "Xu\n[m]", 60}, {"Xo", "Xo\n[m]", 60}};
  }
};

}  // namespace

class CursorTableModelTest : public QObject {
  Q_OBJECT
 private slots:
  void RowsAndTextsComeFromTheCursor();
  void EditsGoThroughTheCursorAndItsRules();
  void LookupColumnsOfferTheLookupRowsAndWriteTheKey();
  void FollowsTheCursorAndItsMaster();
  void NewRowsAndRefusedInput();
};

void CursorTableModelTest::RowsAndTextsComeFromTheCursor() {
  ScopedFormatSettings german(kGerman);
  ModelFixture fx;
  CursorTableModel m(fx.view.BremsAbschCDS, fx.SectionColumns());
  QCOMPARE(m.rowCount(), 2);
  QCOMPARE(m.columnCount(), 3);
  QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QString("Xu\n[m]"));
  // In the cursor's order (by Xu), with the display format and its separator.
  QCOMPARE(m.index(0, 1).data().toString(), QString("50,00"));
  QCOMPARE(m.index(0, 2).data().toString(), QString("60,13"));
  QCOMPARE(m.index(0, 2).data(Qt::EditRole).toString(), QString("60,125"));
  QCOMPARE(m.editText(m.index(0, 2)), QString("60,125"));
  QCOMPARE(m.index(1, 0).data().toString(), QString("A1"));
  QCOMPARE(Qt::Alignment(m.index(0, 1).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignRight, Qt::AlignRight);
  QCOMPARE(Qt::Alignment(m.index(0, 0).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignLeft, Qt::AlignLeft);
  QVERIFY(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
  QCOMPARE(m.currentRow(), 0);
  QCOMPARE(m.headerData(0, Qt::Vertical).toString(), QString::fromUtf8("\u25B6"));
  // A column naming no field of the cursor shows nothing.
  CursorTableModel unknown(fx.view.BremsAbschCDS, {{"Nichts", "Nichts", 50}});
  QCOMPARE(unknown.fieldIndex(0), -1);
  QVERIFY(!unknown.index(0, 0).data().isValid());

  m.setEditable(false);
  QVERIFY(!(m.flags(m.index(0, 1)) & Qt::ItemIsEditable));
  QVERIFY(!m.setData(m.index(0, 1), "1"));
}

void CursorTableModelTest::EditsGoThroughTheCursorAndItsRules() {
  ModelFixture fx;
  data::Cursor& absch = fx.view.BremsAbschCDS;
  CursorTableModel m(absch, fx.SectionColumns());
  // Row 2 (100-110) of a skid: an upper bound below the lower one.
  QVERIFY(m.setData(m.index(1, 2), "90"));
  QCOMPARE(absch.State(), data::DataSetState::Edit);
  QCOMPARE(absch.RecNo(), 2);
  QCOMPARE(m.index(1, 2).data().toString(), QString("90.00"));
  QCOMPARE(m.headerData(1, Qt::Vertical).toString(), QString("I"));
  // Leaving the row posts it: the skid rule lifts Xo to Xu.
  QSignalSpy moved(&m, &CursorTableModel::currentRowChanged);
  QVERIFY(m.setCurrentRow(0));
  QCOMPARE(absch.State(), data::DataSetState::Browse);
  QCOMPARE(absch.RecNo(), 1);
  QCOMPARE(moved.size(), 1);
  QCOMPARE(moved[0][0].toInt(), 0);
  QCOMPARE(m.index(1, 2).data().toString(), QString("100.00"));
  QVERIFY(fx.view.Modified());
}

void CursorTableModelTest::LookupColumnsOfferTheLookupRowsAndWriteTheKey() {
  ModelFixture fx;
  data::Cursor& wagen = fx.view.WagenCDS;
  CursorTableModel m(wagen,
                     {{"Ord", "Ordnung", 50}, {"WagenTypName", "Wagen Typ", 80}, {"G", "Achslast", 60}});
  QVERIFY(m.isLookupColumn(1));
  QVERIFY(!m.isLookupColumn(0));
  std::vector<CursorTableModel::LookupChoice> choices = m.lookupChoices(1);
  QCOMPARE(choices.size(), std::size_t(2));
  QCOMPARE(choices[0].text, QString("Eaos"));  // the catalogue's order
  QCOMPARE(choices[1].text, QString("Tadns"));
  QVERIFY(!m.index(0, 1).data(CursorTableModel::KeyRole).isValid());

  QVERIFY(m.setData(m.index(0, 1), QVariant(choices[1].key), CursorTableModel::KeyRole));
  QCOMPARE(wagen.FieldByName("ID_WagenTyp").AsInteger(), static_cast<std::int32_t>(choices[1].key));
  QCOMPARE(m.index(0, 1).data().toString(), QString("Tadns"));
  QCOMPARE(m.index(0, 1).data(CursorTableModel::KeyRole).toLongLong(), choices[1].key);
  // The wagon-type rule of the view copied the type's axle load.
  QCOMPARE(m.index(0, 2).data().toString(), QString("22.50"));
  // The name typed into a lookup cell chooses the row as well.
  QVERIFY(m.setData(m.index(0, 1), "Eaos"));
  QCOMPARE(wagen.FieldByName("ID_WagenTyp").AsInteger(), static_cast<std::int32_t>(choices[0].key));
  QVERIFY(m.postPending());
  QCOMPARE(wagen.FieldByName("G").AsFloat(), 20.0);
}

void CursorTableModelTest::FollowsTheCursorAndItsMaster() {
  ModelFixture fx;
  data::Cursor& absch = fx.view.BremsAbschCDS;
  CursorTableModel m(absch, fx.SectionColumns());
  QSignalSpy moved(&m, &CursorTableModel::currentRowChanged);
  QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
  absch.Next();
  QCOMPARE(moved.size(), 1);
  QCOMPARE(m.currentRow(), 1);

  // The master moves to a variant without sections: the rows follow, and the
  // editable model offers the blank row of an empty table.
  fx.view.BremsenCDS.Next();
  QVERIFY(reset.size() >= 1);
  QCOMPARE(m.rowCount(), 1);
  QVERIFY(!m.index(0, 1).data().toString().size());
  m.setEditable(false);
  QCOMPARE(m.rowCount(), 0);
  m.setEditable(true);

  // Changes made through another cursor reach the model from the event loop.
  fx.view.BremsenCDS.First();
  QCOMPARE(m.rowCount(), 2);
  data::Cursor& other = fx.main.BremsAbschCDS;
  other.First();
  other.Edit();
  other.FieldByName("Xu").SetFloat(55);
  other.Post();
  QTRY_COMPARE(m.index(0, 1).data().toString(), QString("55.00"));
}

void CursorTableModelTest::NewRowsAndRefusedInput() {
  ModelFixture fx;
  data::Cursor& absch = fx.view.BremsAbschCDS;
  CursorTableModel m(absch, fx.SectionColumns());
  std::vector<std::string> errors;
  m.setErrorHandler([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      errors.push_back(x.what());
    }
  });

  // A new row shows as the last row; left untouched it is dropped.
  QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
  QVERIFY(m.appendRow());
  QCOMPARE(inserted.size(), 1);
  QCOMPARE(m.rowCount(), 3);
  QCOMPARE(m.currentRow(), 2);
  QCOMPARE(m.headerData(2, Qt::Vertical).toString(), QString("*"));
  QVERIFY(m.setCurrentRow(0));
  QCOMPARE(absch.State(), data::DataSetState::Browse);
  QCOMPARE(m.rowCount(), 2);
  QCOMPARE(absch.RecordCount(), 2);

  // Typed into, it is posted with a new id and the view's rules.
  const std::int32_t counter = fx.main.AutoIncValue();
  QVERIFY(m.appendRow());
  QVERIFY(m.pendingTouched() == false);
  QVERIFY(m.setData(m.index(2, 1), "200"));
  QVERIFY(m.pendingTouched());
  QVERIFY(m.postPending());
  QCOMPARE(absch.RecordCount(), 3);
  QCOMPARE(m.rowCount(), 3);
  QCOMPARE(absch.FieldByName("ID").AsInteger(), counter + 1);
  QCOMPARE(absch.FieldByName("Xo").AsFloat(), 0.0);  // null became 0

  // Text that is no number is refused and reported; the value stays.
  QVERIFY(!m.setData(m.index(0, 1), "fünfzig"));
  QCOMPARE(errors, std::vector<std::string>{"'fünfzig' ist kein gültiger Gleitkommawert"});
  absch.Cancel();
  QCOMPARE(m.index(0, 1).data().toString(), QString("50.00"));
  // An AbortError from the data layer reaches the handler as well.
  absch.BeforePost = [](data::Cursor&) { throw AbortError(); };
  QVERIFY(m.setData(m.index(0, 1), "51"));
  QVERIFY(!m.postPending());
  QCOMPARE(errors.size(), std::size_t(2));
  QCOMPARE(absch.State(), data::DataSetState::Edit);
}

QTEST_MAIN(CursorTableModelTest)
#include "cursor_table_model_qtest.moc"
