/*
 * Tests EditorClipboard against a project built in code by EditorFixture, whose edit view the
 * clipboard is bound to. The fixture stores a settable currentProject that the clipboard reads
 * through its lambda, so a test can switch the current project without touching the data. The
 * tests cover several areas: how the popup menu follows the clipboard and the grid it opens over,
 * step by step; how pasted rows take new ids from the file's counter and keep their own values but
 * not stored results; and how a cell paste needs the same field type, keeps full precision and is
 * checked like typing.
 */
#include "shell/editor/editor_clipboard.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "shell/editor/editor_test_fixture.h"

namespace vel::editor {
namespace {

using namespace vel::editor::testing;

// A project with a gradient variant of three sections (stored out of order),
// an empty curve variant, a track and a simulation case with a stored result,
// and a run of two wagons whose basic resistance differs from the catalogue.
struct ClipboardFixture : EditorFixture {
  std::int32_t projectId = -1;
  std::int32_t currentProject = -1;  // what the main window reports
  // view belongs to the base fixture, so it exists before clip binds to it; the lambda reads
  // currentProject on each call, so a test that assigns it later changes what the clipboard sees.
  EditorClipboard clip{view, [this] { return currentProject; }};
  // Only the addresses of these two ints are used, as the control identities of two grids; their
  // values never matter.
  int gridA = 0, gridB = 0;  // grid identities

  ClipboardFixture() {
    Open([](ProjectBuilder& b, Row& root) {
      // The catalogue type's G 20 and W0grund 1.5 differ from both wagons' own values, so a pasted
      // wagon that took the catalogue's values would fail the checks further down.
      Row& wt = b.Add(root, "WagenKatalog", {{"Name", T("Eaos")}, {"G", F(20)}, {"W0grund", F(1.5)}});
      Row& run = b.Add(root, "Ablaeufe", {{"Name", T("Lauf 1")}, {"Cct", F(1)}, {"Fl", F(9.5)}});
      b.Add(run, "Wagen",
            {{"ID_WagenTyp", I(ProjectBuilder::Id(wt, "ID_WagenTyp"))},
             {"Ord", I(1)},
             {"G", F(21)},
             {"W0grund", F(2.25)}});
      b.Add(run, "Wagen",
            {{"ID_WagenTyp", I(ProjectBuilder::Id(wt, "ID_WagenTyp"))},
             {"Ord", I(2)},
             {"G", F(22)},
             {"W0grund", F(2.5)}});
      Row& p = AddProject(b, root, "Nordkopf");
      AddProject(b, root, "Südkopf");
      // The three sections are added with Xu 100, 0, 200, so the order the view presents (by Xu)
      // differs from the order they were stored in.
      Row& n = b.Add(p, "Neigung", {{"Name", T("N1")}, {"Xtot", F(300)}});
      b.Add(n, "NeigAbsch", {{"Xu", F(100)}, {"Xo", F(200)}, {"Su", F(-10)}, {"So", F(-8)}});
      b.Add(n, "NeigAbsch", {{"Xu", F(0)}, {"Xo", F(100)}, {"Su", F(40)}, {"So", F(35)}});
      b.Add(n, "NeigAbsch", {{"Xu", F(200)}, {"Xo", F(300)}, {"Su", F(2)}, {"So", F(2)}});
      b.Add(p, "Bogen", {{"Name", T("Ohne")}});
      Row& g = b.Add(p, "Gleis", {{"Name", T("G12")}, {"ID_Neig", I(ProjectBuilder::Id(n, "ID_Neig"))}});
      Row& fall = b.Add(p, "SimulationsFall",
                        {{"Name", T("Fall 1")},
                         {"ID_Gleis", I(ProjectBuilder::Id(g, "ID_Gleis"))},
                         {"ID_Zirivo", I(ProjectBuilder::Id(run, "ID_Zirivo"))},
                         {"Lfwg", F(300)},
                         {"Vab", F(1.2)}});
      b.Add(fall, "SimFallResult", {{"SimExpName", T("Versuch")}});
    });
    // projectId keeps what the fixture reports once the data is open; making it the current
    // project is what lets a row copy be pasted at all.
    projectId = ProjectId();
    currentProject = projectId;
  }

  GridTarget Grid(data::Cursor& table, const void* control, const char* field = nullptr) {
    // A null field name gives -1, the GridTarget value for a grid with no selected column.
    return {control, &table, field ? table.FindFieldIndex(field) : -1};
  }
};

// Reads one column from each presented row in the cursor's order by row index, without moving the
// cursor, so a check does not change the detail tables.
std::vector<std::int32_t> Ids(data::Cursor& c, const char* column) {
  std::vector<std::int32_t> out;
  int f = c.FindFieldIndex(column);
  for (int i = 0; i < c.RecordCount(); ++i)
    out.push_back(static_cast<std::int32_t>(c.ValueOf(*c.RowAt(i), f).AsInt()));
  return out;
}

TEST(EditorClipboard, PopupMenuFollowsTheClipboardAndTheActiveGrid) {
  ClipboardFixture fx;
  data::Cursor& neigung = fx.view.NeigungCDS;
  data::Cursor& bogenAbsch = fx.view.BogenAbschCDS;  // empty
  GridTarget a = fx.Grid(neigung, &fx.gridA, "Name");
  GridTarget b = fx.Grid(bogenAbsch, &fx.gridB, "Xu");

  struct Step {
    const char* what;
    std::function<void()> action;
    const GridTarget* over;
    bool paste, copyRow;
    const char* caption;
    TClipbdContents after;
  };
  // The steps share one clipboard and run in order, so each expectation depends on every earlier
  // action. A row dropped by opening the menu over grid b stays dropped over grid a, and the
  // caption stays "Paste Row" after the drop. A foreign current project only disables paste and
  // keeps the row.
  const Step steps[] = {
      {"fresh, over a grid with rows", [] {}, &a, false, true, "Paste", TClipbdContents::Nothing},
      {"over an empty grid", [] {}, &b, false, false, "Paste", TClipbdContents::Nothing},
      {"over no grid", [] {}, nullptr, false, false, "Paste", TClipbdContents::Nothing},
      {"cell copied", [&] { fx.clip.CopyZelle1Click(&a); }, &a, true, true, "Paste Cell",
       TClipbdContents::Cell},
      {"cell over an empty grid", [] {}, &b, false, false, "Paste Cell", TClipbdContents::Cell},
      {"row copied", [&] { fx.clip.Copy1Click(&a); }, &a, true, true, "Paste Row", TClipbdContents::Row},
      {"row over another grid: dropped", [] {}, &b, false, false, "Paste Row", TClipbdContents::Nothing},
      {"back over the first grid: still dropped", [] {}, &a, false, true, "Paste Row",
       TClipbdContents::Nothing},
      {"row copied again", [&] { fx.clip.Copy1Click(&a); }, &a, true, true, "Paste Row",
       TClipbdContents::Row},
      {"another project is current", [&] { fx.currentProject = fx.projectId + 1000; }, &a, false, true,
       "Paste Row", TClipbdContents::Row},
      {"the project is current again", [&] { fx.currentProject = fx.projectId; }, &a, true, true, "Paste Row",
       TClipbdContents::Row},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.action();
    PopupMenuState m = fx.clip.PopupMenu1Popup(s.over);
    EXPECT_TRUE(m.copyCellEnabled);
    EXPECT_EQ(m.pasteEnabled, s.paste);
    EXPECT_EQ(m.copyRowEnabled, s.copyRow);
    // Delete Row is expected to be enabled exactly when Copy Row is, both following whether the
    // grid has rows.
    EXPECT_EQ(m.deleteRowEnabled, s.copyRow);
    EXPECT_EQ(m.pasteCaption, s.caption);
    EXPECT_EQ(fx.clip.ClipbdCont(), s.after);
  }
}

TEST(EditorClipboard, PastingAVariantCopiesItsSectionsWithNewIdsParentFirst) {
  ClipboardFixture fx;
  data::Cursor& neigung = fx.view.NeigungCDS;
  data::Cursor& absch = fx.view.NeigAbschCDS;
  GridTarget grid = fx.Grid(neigung, &fx.gridA, "Name");
  const std::int32_t oldId = neigung.FieldByName("ID_Neig").AsInteger();
  const std::vector<std::int32_t> oldSectionIds = Ids(absch, "ID");
  // The counter before the copy; the variant gets counter + 1 and its three sections counter + 2
  // to + 4, so with a counter of 40 the ids would be 41, then 42, 43, 44, and the counter would
  // end at 44.
  const std::int32_t counter = fx.main.AutoIncValue();

  fx.clip.Copy1Click(&grid);
  ASSERT_TRUE(fx.clip.PopupMenu1Popup(&grid).pasteEnabled);
  ASSERT_TRUE(fx.clip.Paste1Click(&grid));

  ASSERT_EQ(neigung.RecordCount(), 2);
  // The cursor stands on the new variant: same values, the next id.
  EXPECT_EQ(neigung.FieldByName("ID_Neig").AsInteger(), counter + 1);
  EXPECT_EQ(neigung.FieldByName("Name").AsString(), "N1");
  EXPECT_EQ(neigung.FieldByName("Xtot").AsFloat(), 300);
  EXPECT_EQ(neigung.FieldByName("ID_Projekt").AsInteger(), fx.projectId);
  // Its sections in the order the editor shows them (by Xu), ids following.
  EXPECT_EQ(Ids(absch, "ID"), (std::vector<std::int32_t>{counter + 2, counter + 3, counter + 4}));
  EXPECT_EQ(Ids(absch, "ID_Neig"), (std::vector<std::int32_t>(3, counter + 1)));
  std::vector<double> su;
  for (absch.First(); !absch.Eof(); absch.Next()) su.push_back(absch.FieldByName("Su").AsFloat());
  // Sorted by Xu, the sections stored as (100, -10), (0, 40), (200, 2) read 40, -10, 2.
  EXPECT_EQ(su, (std::vector<double>{40, -10, 2}));
  EXPECT_EQ(fx.main.AutoIncValue(), counter + 4);
  EXPECT_TRUE(fx.view.Modified());
  // The file keeps the counter.
  fx.view.SaveInfoCDS();
  // The counter written by SaveInfoCDS is read back from the file's root row under MaxAutoInc, not
  // from the open view.
  std::unique_ptr<data::Tree> saved = data::ReadPacketFile(fx.main.FileName());
  EXPECT_EQ(saved->Root().At(0)->Cell(saved->RootDef().IndexOf("MaxAutoInc")).AsInt(), counter + 4);

  // The original keeps its rows and ids.
  ASSERT_TRUE(neigung.Locate("ID_Neig", Value::Int(oldId)));
  EXPECT_EQ(Ids(absch, "ID"), oldSectionIds);
}

TEST(EditorClipboard, PastedRowsAreFaithfulCopiesWithoutStoredResults) {
  ClipboardFixture fx;
  // A run: its wagons keep their own weights and basic resistances although
  // choosing their type would fill in the catalogue's.
  data::Cursor& runs = fx.view.AblaeufeCDS;
  GridTarget runGrid = fx.Grid(runs, &fx.gridA, "Name");
  fx.clip.Copy1Click(&runGrid);
  ASSERT_TRUE(fx.clip.Paste1Click(&runGrid));
  ASSERT_EQ(runs.RecordCount(), 2);
  data::Cursor& wagen = fx.view.WagenCDS;
  // The pasted run is now current, so WagenCDS shows its two copied wagons; G 21 and W0grund 2.25
  // are the run's own values rather than the catalogue's 20 and 1.5.
  ASSERT_EQ(wagen.RecordCount(), 2);
  wagen.First();
  EXPECT_EQ(wagen.FieldByName("ID_Zirivo").AsInteger(), runs.FieldByName("ID_Zirivo").AsInteger());
  EXPECT_EQ(wagen.FieldByName("WagenTypName").AsString(), "Eaos");
  EXPECT_EQ(wagen.FieldByName("G").AsFloat(), 21);
  EXPECT_EQ(wagen.FieldByName("W0grund").AsFloat(), 2.25);
  wagen.Next();
  EXPECT_EQ(wagen.FieldByName("W0grund").AsFloat(), 2.5);

  // A simulation case: its columns, none of its stored experiments.
  data::Cursor& cases = fx.view.SimulationsFallCDS;
  GridTarget caseGrid = fx.Grid(cases, &fx.gridB, "Name");
  std::int32_t gleis = cases.FieldByName("ID_Gleis").AsInteger();
  ASSERT_EQ(fx.view.SimFallResultCDS.RecordCount(), 1);
  fx.clip.Copy1Click(&caseGrid);
  ASSERT_TRUE(fx.clip.Paste1Click(&caseGrid));
  ASSERT_EQ(cases.RecordCount(), 2);
  EXPECT_EQ(cases.FieldByName("ID_Gleis").AsInteger(), gleis);
  EXPECT_EQ(cases.FieldByName("GleisName").AsString(), "G12");
  EXPECT_EQ(cases.FieldByName("Vab").AsFloat(), 1.2);
  EXPECT_NE(cases.FieldByName("ID_Simulationsfall").AsInteger(), 0);
  // The cursor stands on the pasted case, whose stored-result detail is empty although the
  // original has one row.
  EXPECT_EQ(fx.view.SimFallResultCDS.RecordCount(), 0);
}

TEST(EditorClipboard, CellPasteNeedsTheSameFieldTypeAndKeepsFullPrecision) {
  // Under German settings the grid shows two decimals with a comma, so the display text 123,46
  // differs from the copied 123,456.
  ScopedFormatSettings german(kGerman);
  ClipboardFixture fx;
  data::Cursor& absch = fx.view.NeigAbschCDS;
  absch.First();
  absch.Edit();
  absch.FieldByName("Su").SetFloat(123.456);
  absch.Post();
  ASSERT_EQ(absch.FieldByName("Su").DisplayText(), "123,46");

  GridTarget su = fx.Grid(absch, &fx.gridA, "Su");
  fx.clip.CopyZelle1Click(&su);
  EXPECT_EQ(fx.clip.EdClipText(), "123,456");
  EXPECT_EQ(fx.clip.EdClipType(), data::FieldType::Float64);

  // Into a number cell of another row: the exact value.
  absch.SetRecNo(3);
  GridTarget so = fx.Grid(absch, &fx.gridA, "So");
  EXPECT_TRUE(fx.clip.Paste1Click(&so));
  // The paste leaves the table in browse state, so the pasted value is already posted.
  EXPECT_EQ(absch.State(), data::DataSetState::Browse);
  EXPECT_EQ(absch.FieldByName("So").AsFloat(), 123.456);

  // Into a text cell, or without a selected column: nothing happens.
  data::Cursor& neigung = fx.view.NeigungCDS;
  GridTarget name = fx.Grid(neigung, &fx.gridB, "Name");
  EXPECT_FALSE(fx.clip.Paste1Click(&name));
  EXPECT_EQ(neigung.FieldByName("Name").AsString(), "N1");
  EXPECT_EQ(neigung.State(), data::DataSetState::Browse);
  GridTarget noColumn = fx.Grid(absch, &fx.gridA);
  EXPECT_FALSE(fx.clip.Paste1Click(&noColumn));

  // A value that would not round-trip through 15 digits survives as well.
  absch.Edit();
  absch.FieldByName("Su").SetFloat(0.1 + 0.2);
  absch.Post();
  fx.clip.CopyZelle1Click(&su);
  // Back to the first row, pasting into the same Su column the value came from.
  absch.SetRecNo(1);
  EXPECT_TRUE(fx.clip.Paste1Click(&su));
  EXPECT_EQ(absch.FieldByName("Su").AsFloat(), 0.1 + 0.2);
}

// A pasted cell goes in as if typed: a text with a control character (kept
// from an older file) is refused, and the target row is left as it was.
TEST(EditorClipboard, CellPasteRefusesAControlCharacterAsTypingDoes) {
  ClipboardFixture fx;
  data::Cursor& bogen = fx.view.BogenCDS;
  bogen.Edit();
  // SetString stores the tab directly; only the paste goes through the typing check, which throws
  // DatabaseError and leaves the target row unchanged and in browse state.
  bogen.FieldByName("Name").SetString("Oh\tne");
  bogen.Post();
  GridTarget from = fx.Grid(bogen, &fx.gridA, "Name");
  fx.clip.CopyZelle1Click(&from);
  data::Cursor& neigung = fx.view.NeigungCDS;
  GridTarget to = fx.Grid(neigung, &fx.gridB, "Name");
  EXPECT_THROW(fx.clip.Paste1Click(&to), DatabaseError);
  EXPECT_EQ(neigung.FieldByName("Name").AsString(), "N1");
  EXPECT_EQ(neigung.State(), data::DataSetState::Browse);
}

}  // namespace
}  // namespace vel::editor
