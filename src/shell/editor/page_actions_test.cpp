/*
 * Tests the page actions against small projects built in code, each test with its own
 * EditorFixture data. Number texts are checked under German format settings, so decimals use a
 * comma. The track test drives ClearTrackVariant directly; the run, retarder and catalogue tests
 * check both the values written to the cursors and the panel states returned.
 */
#include "shell/editor/page_actions.h"

#include <gtest/gtest.h>

#include "shell/editor/editor_test_fixture.h"

namespace vel::editor {
namespace {

using namespace vel::editor::testing;

// Reads a column of every presented row in the cursor's order as doubles, a null giving 0, without
// moving the cursor.
std::vector<double> Column(data::Cursor& c, const char* field) {
  std::vector<double> out;
  int f = c.FindFieldIndex(field);
  for (int i = 0; i < c.RecordCount(); ++i) out.push_back(c.ValueOf(*c.RowAt(i), f).AsFloat());
  return out;
}

TEST(PageActions, TrackButtonsClearTheVariantOfTheCurrentTrackOnly) {
  EditorFixture fx;
  fx.Open([](ProjectBuilder& b, Row& root) {
    Row& p = AddProject(b, root, "Nordkopf");
    Row& bogen = b.Add(p, "Bogen", {{"Name", T("K1")}});
    b.Add(p, "Gleis",
          {{"Name", T("G1")}, {"ID_Bogen", I(ProjectBuilder::Id(bogen, "ID_Bogen"))}, {"ID_Brems", I(77)}});
    // The second project is there so that, once it is made current, the track table is empty.
    AddProject(b, root, "Südkopf");  // without tracks
  });
  data::Cursor& gleis = fx.view.GleisCDS;
  EXPECT_TRUE(ClearTrackVariant(gleis, "ID_Bogen"));
  // Posting through the edit view turns the null into 0, which names no variant either.
  EXPECT_EQ(gleis.FieldByName("ID_Bogen").AsInteger(), 0);
  // The cleared id finds no curve variant in the lookup.
  EXPECT_TRUE(data::LookupValue(fx.view.BogenCDS, "ID_Bogen", gleis.FieldByName("ID_Bogen").AsValue(), "Name")
                  .IsNull());
  EXPECT_EQ(gleis.FieldByName("ID_Brems").AsInteger(), 77);
  EXPECT_EQ(gleis.State(), data::DataSetState::Browse);

  // A project without tracks: nothing happens, no blank track appears.
  fx.view.ProjektCDS.Next();
  ASSERT_EQ(fx.view.ProjektCDS.FieldByName("ProjektName").AsString(), "Südkopf");
  for (const TrackVariantButton& button : kTrackVariantButtons) {
    SCOPED_TRACE(button.caption);
    EXPECT_FALSE(ClearTrackVariant(gleis, button.column));
    EXPECT_EQ(gleis.RecordCount(), 0);
    EXPECT_EQ(gleis.State(), data::DataSetState::Browse);
  }
}

struct RunFixture : EditorFixture {
  // One wagon of catalogue type Eaos (W0grund 1.8) per value in w0; strangerType adds a wagon of
  // type 4711, which is not in the catalogue, with W0grund 3. The second run has no wagons.
  RunFixture(std::initializer_list<double> w0, bool strangerType = false) {
    Open([&](ProjectBuilder& b, Row& root) {
      Row& eaos = b.Add(root, "WagenKatalog", {{"Name", T("Eaos")}, {"G", F(20)}, {"W0grund", F(1.8)}});
      Row& run = b.Add(root, "Ablaeufe", {{"Name", T("Lauf 1")}});
      b.Add(root, "Ablaeufe", {{"Name", T("Lauf 2")}});  // without wagons
      int ord = 0;
      for (double w : w0)
        b.Add(run, "Wagen",
              {{"ID_WagenTyp", I(ProjectBuilder::Id(eaos, "ID_WagenTyp"))},
               {"Ord", I(++ord)},
               {"G", F(20)},
               {"W0grund", F(w)}});
      if (strangerType) b.Add(run, "Wagen", {{"ID_WagenTyp", I(4711)}, {"Ord", I(++ord)}, {"W0grund", F(3)}});
      AddProject(b, root);
    });
  }
};

TEST(PageActions, BasicResistanceFieldShowsACommonValue) {
  ScopedFormatSettings german(kGerman);
  {
    RunFixture fx({1.5, 1.5, 1.5});
    // Starting from the third wagon shows that the refresh moves to the first.
    fx.view.WagenCDS.SetRecNo(3);
    BasicResistanceField f = RefreshBasicResistance(fx.view.WagenCDS);
    EXPECT_TRUE(f.enabled);
    EXPECT_EQ(f.text, "1,5000");
    EXPECT_EQ(fx.view.WagenCDS.RecNo(), 1);
    // A run without wagons disables the field.
    fx.view.AblaeufeCDS.Next();
    EXPECT_FALSE(RefreshBasicResistance(fx.view.WagenCDS).enabled);
  }
  {
    RunFixture fx({1.5, 1.6});
    EXPECT_FALSE(RefreshBasicResistance(fx.view.WagenCDS).enabled);
  }
  // A wagon stored without a basic resistance reads as 0 like any number
  // column: beside a 0 the value is common, beside 1.5 it is not.
  for (auto [other, common] : {std::pair{0.0, true}, std::pair{1.5, false}}) {
    SCOPED_TRACE(other);
    EditorFixture fx;
    // The init-capture copies the structured binding, which a lambda cannot capture by name before
    // C++20.
    fx.Open([other = other](ProjectBuilder& b, Row& root) {
      Row& run = b.Add(root, "Ablaeufe", {{"Name", T("Lauf 1")}});
      b.Add(run, "Wagen", {{"Ord", I(1)}, {"W0grund", F(other)}});
      // This wagon has no W0grund at all, which reads as 0.
      b.Add(run, "Wagen", {{"Ord", I(2)}});
      AddProject(b, root);
    });
    data::Cursor& wagen = fx.view.WagenCDS;
    ASSERT_TRUE(wagen.ValueOf(*wagen.RowAt(1), wagen.FindFieldIndex("W0grund")).IsNull());
    BasicResistanceField f = RefreshBasicResistance(wagen);
    EXPECT_EQ(f.enabled, common);
    if (common) {
      EXPECT_EQ(f.text, "0,0000");
    }
  }
}

TEST(PageActions, BasicResistanceForAllWagonsAndFromTheCatalogue) {
  ScopedFormatSettings german(kGerman);
  RunFixture fx({1.5, 1.6, 1.7}, /*strangerType=*/true);
  data::Cursor& wagen = fx.view.WagenCDS;
  // The second wagon is current, so the test can check that ApplyBasicResistanceToAll returns to
  // it.
  wagen.SetRecNo(2);

  EXPECT_FALSE(ApplyBasicResistanceToAll(wagen, "abc", fx.dialogs));
  ASSERT_EQ(fx.dialogs.Texts(), std::vector<std::string>{"Muss numerisches Wert sein!"});
  EXPECT_EQ(Column(wagen, "W0grund"), (std::vector<double>{1.5, 1.6, 1.7, 3}));

  EXPECT_TRUE(ApplyBasicResistanceToAll(wagen, "2,75", fx.dialogs));
  EXPECT_EQ(Column(wagen, "W0grund"), (std::vector<double>{2.75, 2.75, 2.75, 2.75}));
  EXPECT_EQ(wagen.RecNo(), 2);
  // After the bulk set all four wagons share 2.75, so the field is enabled.
  EXPECT_TRUE(RefreshBasicResistance(wagen).enabled);

  // The wagon of a type missing from the catalogue keeps its value.
  EXPECT_EQ(ResetBasicResistanceFromCatalogue(wagen, fx.view.WagKatCDS), 3);
  // The three Eaos wagons take 1.8; the type-4711 wagon keeps its 2.75.
  EXPECT_EQ(Column(wagen, "W0grund"), (std::vector<double>{1.8, 1.8, 1.8, 2.75}));
}

struct RetarderFixture : EditorFixture {
  RetarderFixture() {
    Open([](ProjectBuilder& b, Row& root) {
      // Section arguments are Xu then Xo. B1 holds 6D1 100-110, 3TW 120-110.5 (inverted) and 6D1
      // 200-210; B2 holds 3TW 90-110, 6D1 100-110 and 6D1 100-108.
      Row& twin = AddRetarderType(b, root, "6D1");
      Row& other = AddRetarderType(b, root, "3TW");
      Row& p = AddProject(b, root);
      Row& v1 = b.Add(p, "Bremsen", {{"Name", T("B1")}});
      AddRetarderSection(b, v1, twin, 100, 110);
      AddRetarderSection(b, v1, other, 120, 110.5);
      AddRetarderSection(b, v1, twin, 200, 210);
      Row& v2 = b.Add(p, "Bremsen", {{"Name", T("B2")}});
      AddRetarderSection(b, v2, other, 90, 110);
      AddRetarderSection(b, v2, twin, 100, 110);
      AddRetarderSection(b, v2, twin, 100, 108);
    });
  }
};

TEST(PageActions, RetarderPanelFollowsTheSelectedColumn) {
  ScopedFormatSettings german(kGerman);
  RetarderFixture fx;
  data::Cursor& absch = fx.view.BremsAbschCDS;
  absch.First();
  absch.Edit();
  // 110.004 shows as 110,00 in the grid but must come back whole in the edit text.
  absch.FieldByName("Xo").SetFloat(110.004);
  absch.Post();
  RetarderPanel p = RefreshRetarderPanel(absch, "Xo");
  EXPECT_TRUE(p.visible);
  EXPECT_EQ(p.caption, "6D1: Obere Grenze [m]");
  EXPECT_EQ(p.value, "110,00");
  EXPECT_EQ(p.editText, "110,004");
  EXPECT_EQ(RefreshRetarderPanel(absch, "Xu").caption, "6D1: Untere Grenze [m]");
  EXPECT_EQ(RefreshRetarderPanel(absch, "Xein").caption, "6D1: Einschlt. Punkt [m]");
  for (const char* hidden : {"Vaus", "BauartName", "Wbr", ""})
    EXPECT_FALSE(RefreshRetarderPanel(absch, hidden).visible);
}

TEST(PageActions, ApplyToAllRetardersChangesLikeSectionsInEveryVariant) {
  ScopedFormatSettings german(kGerman);
  RetarderFixture fx;
  data::Cursor& bremsen = fx.view.BremsenCDS;
  data::Cursor& absch = fx.view.BremsAbschCDS;
  // On the 6D1 section 100-110 of B1.
  ASSERT_EQ(bremsen.FieldByName("Name").AsString(), "B1");
  absch.First();
  const data::Row* section = absch.CurrentRow();

  EXPECT_EQ(ApplyToAllRetarders(fx.view, "Xo", "x12", fx.dialogs), -1);
  EXPECT_EQ(fx.dialogs.Texts(), std::vector<std::string>{"Muss numerisches Wert sein!"});
  fx.dialogs.Clear();

  // Matching 6D1 with Xo 110 are B1's first section and B2's 100-110, so 2 changed; B2's 3TW
  // 90-110 has the wrong type and 100-108 the wrong value.
  EXPECT_EQ(ApplyToAllRetarders(fx.view, "Xo", "112", fx.dialogs), 2);
  EXPECT_EQ(Column(absch, "Xo"), (std::vector<double>{112, 110.5, 210}));
  EXPECT_EQ(bremsen.FieldByName("Name").AsString(), "B1");
  EXPECT_EQ(absch.CurrentRow(), section);
  // The retarder check ran afterwards: 120-110.5 is inverted.
  ASSERT_EQ(fx.dialogs.Boxes().size(), 1u);
  EXPECT_EQ(fx.dialogs.Boxes()[0].text,
            "Fehler an der Zeile 2.: Untere Grenze 120 Obere Grenze 110,5\n\rDie untere Grenze muss kleiner "
            "als die "
            "obere sein.");
  bremsen.Next();
  // B2: the 3TW section and the 6D1 section ending at 108 stay.
  EXPECT_EQ(Column(absch, "Xo"), (std::vector<double>{110, 112, 108}));
}

TEST(PageActions, ApplyToAllRetardersSkipsNoSectionThatMovesInTheOrder) {
  RetarderFixture fx;
  data::Cursor& bremsen = fx.view.BremsenCDS;
  data::Cursor& absch = fx.view.BremsAbschCDS;
  // Current section: B2's first 6D1 at Xu 100, which also matches B2's other 6D1 and B1's 100-110,
  // three in all.
  bremsen.Last();  // B2: 90 (3TW), 100 (6D1), 100 (6D1)
  absch.SetRecNo(2);
  ASSERT_EQ(absch.FieldByName("Xu").AsFloat(), 100);
  // Moving both 6D1 sections behind the others reorders the table on the way.
  EXPECT_EQ(ApplyToAllRetarders(fx.view, "Xu", "300", fx.dialogs), 3);
  EXPECT_EQ(Column(absch, "Xu"), (std::vector<double>{90, 300, 300}));
  bremsen.First();
  // Raising Xu to 300 moves each changed section to the end of its variant, yet both variants show
  // every match changed.
  EXPECT_EQ(Column(absch, "Xu"), (std::vector<double>{120, 200, 300}));
}

TEST(PageActions, CataloguePanelsUseOneSkidRule) {
  struct Case {
    const char* name;
    bool skid;
    std::optional<bool> type8OnScroll;
    std::optional<bool> type8OnClick;
  } cases[] = {
      {"A1", true, false, false},        {"a1", true, false, false},
      {"0S", true, false, false},        {"6D", false, false, std::nullopt},
      {"8A", false, true, std::nullopt}, {"1TW", false, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsSkidName(c.name), c.skid);
    for (auto panels : {CataloguePanelsAfterScroll(c.name), CataloguePanelsOnClick(c.name)}) {
      ASSERT_TRUE(panels.has_value());
      EXPECT_EQ(panels->brakeShoeVisible, c.skid);
      EXPECT_EQ(panels->idleTabVisible, !c.skid);
    }
    EXPECT_EQ(CataloguePanelsAfterScroll(c.name)->type8Visible, c.type8OnScroll);
    EXPECT_EQ(CataloguePanelsOnClick(c.name)->type8Visible, c.type8OnClick);
  }
  EXPECT_FALSE(CataloguePanelsAfterScroll("").has_value());
  EXPECT_FALSE(CataloguePanelsOnClick("").has_value());
  EXPECT_EQ(Type8GroupOnPageEnter("8A"), true);
  EXPECT_EQ(Type8GroupOnPageEnter("6D"), false);
  EXPECT_EQ(Type8GroupOnPageEnter(""), std::nullopt);
}

}  // namespace
}  // namespace vel::editor
