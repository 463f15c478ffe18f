/*
 * Tests the cursor layer against an empty project tree. The Fixture wires a chain of detail
 * cursors (root, projects, gradient variants, sections) with master links and an Xu index on the
 * sections. Tests add rows through its helpers and then check ordering, following the master,
 * where the cursor stands after Post and Delete, loose reads, event order, and the required, width
 * and range checks. A table-driven test runs ConvertForColumn over integer limits, lookup fields
 * are checked for read and write, and the last tests cover closing the tree and the text helpers.
 */
#include "data/cursor.h"

#include <gtest/gtest.h>

#include <limits>

#include "data/project_schema.h"
#include "platform/errors.h"

namespace vel::data {
namespace {

// A fresh empty project with one project row holding a gradient variant.
struct Fixture {
  // Declared before the cursors, so the cursors are destroyed first, since members are destroyed
  // in reverse order of declaration.
  std::unique_ptr<Tree> tree = MakeEmptyProjectTree();
  Cursor root{"InfoDBCDS"}, projects{"ProjektCDS"}, neigung{"NeigungCDS"}, abschnitte{"NeigAbschCDS"};
  // Every helper pre-increments this one counter, so the first id is 101 and ids are unique across
  // projects, variants and sections alike.
  int nextId = 100;

  // Masters, links and the index are set before the root is opened. Each detail reads through its
  // master, and the root has no master of its own.
  Fixture() {
    projects.SetMaster(&root, "Projekten");
    // A new project row copies Info_Code from the current root row; the detail-follow test expects
    // that value to be 1.
    projects.SetMasterLink("Info_Code", "Info_Code");
    neigung.SetMaster(&projects, "Neigung");
    neigung.SetMasterLink("ID_Projekt", "ID_Projekt");
    abschnitte.SetMaster(&neigung, "NeigAbsch");
    abschnitte.SetMasterLink("ID_Neig", "ID_Neig");
    abschnitte.SetIndexFieldNames("Xu");
    root.Open(*tree);
  }
  void AddProject(const char* name) {
    // Append then Post leaves the cursor on the posted row, so tests can read the new row's id
    // right after a helper returns.
    projects.Append();
    projects.FieldByName("ID_Projekt").SetInteger(++nextId);
    projects.FieldByName("ProjektName").SetString(name);
    projects.Post();
  }
  void AddVariant(const char* name) {
    neigung.Append();
    neigung.FieldByName("ID_Neig").SetInteger(++nextId);
    neigung.FieldByName("Name").SetString(name);
    neigung.Post();
  }
  // Xu is taken as a Value so that a test can append a section with a null Xu.
  void AddSection(Value xu, double xo) {
    abschnitte.Append();
    abschnitte.FieldByName("ID").SetInteger(++nextId);
    abschnitte.FieldByName("Xu").SetValue(xu);
    abschnitte.FieldByName("Xo").SetFloat(xo);
    abschnitte.Post();
  }
  // Leaves the sections cursor past its last row and reports a null Xu as -1.
  std::vector<double> XuOrder() {
    std::vector<double> out;
    for (abschnitte.First(); !abschnitte.Eof(); abschnitte.Next())
      out.push_back(abschnitte.FieldByName("Xu").IsNull() ? -1 : abschnitte.FieldByName("Xu").AsFloat());
    return out;
  }
};

// Appended Xu values 50, 10, null, 10 present as null, 10 (Xo 20), 10 (Xo 30), 50.
TEST(Cursor, IndexOrderPutsNullsFirstAndKeepsStoredOrderForTies) {
  Fixture f;
  f.AddProject("P1");
  f.AddVariant("N1");
  f.AddSection(Value::Float(50), 60);
  f.AddSection(Value::Float(10), 20);
  f.AddSection(Value(), 5);
  f.AddSection(Value::Float(10), 30);
  EXPECT_EQ(f.XuOrder(), (std::vector<double>{-1, 10, 10, 50}));
  // Ties keep stored order: the first 10 is the row with Xo 20.
  f.abschnitte.SetRecNo(2);
  EXPECT_EQ(f.abschnitte.FieldByName("Xo").AsFloat(), 20);
  // Stored order is the order of appending.
  const RowList* list = f.abschnitte.List();
  // List() is the stored row list, not the presented order, so its first row is the first one
  // appended (Xu 50).
  EXPECT_EQ(list->At(0)->Cell(list->Def().IndexOf("Xu")).AsFloat(), 50);
}

// Xu is (i*37)%11, for example 0, 4, 8, 1 for i = 0..3, but null when i%7 == 3. That gives many
// ties and six nulls, so the incrementally kept order must match a clone sorted from scratch, row
// for row.
TEST(Cursor, RowsPostedOneAfterAnotherStandWhereARebuiltOrderPutsThem) {
  Fixture f;
  f.AddProject("P1");
  f.AddVariant("N1");
  for (int i = 0; i < 40; ++i) f.AddSection(i % 7 == 3 ? Value() : Value::Float((i * 37) % 11), i);
  Cursor fresh;
  fresh.CloneCursor(f.abschnitte);  // orders the same rows from scratch
  ASSERT_EQ(fresh.RecordCount(), 40);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(f.abschnitte.RowAt(i), fresh.RowAt(i)) << i;
}

// After variant B is added, the variant cursor stands on B and the sections cursor follows it to
// B's empty list. Locating A brings back A's single section.
TEST(Cursor, DetailFollowsMasterAndInsertSetsParentKey) {
  Fixture f;
  f.AddProject("P1");
  f.AddVariant("A");
  f.AddSection(Value::Float(0), 10);
  int idA = f.neigung.FieldByName("ID_Neig").AsInteger();
  f.AddVariant("B");
  int idB = f.neigung.FieldByName("ID_Neig").AsInteger();
  EXPECT_TRUE(f.abschnitte.IsEmpty());
  f.AddSection(Value::Float(5), 15);
  f.AddSection(Value::Float(15), 25);
  EXPECT_EQ(f.abschnitte.RecordCount(), 2);
  EXPECT_EQ(f.abschnitte.FieldByName("ID_Neig").AsInteger(), idB);
  ASSERT_TRUE(f.neigung.Locate("ID_Neig", Value::Int(idA)));
  EXPECT_EQ(f.abschnitte.RecordCount(), 1);
  EXPECT_EQ(f.abschnitte.FieldByName("ID_Neig").AsInteger(), idA);
  EXPECT_EQ(f.projects.FieldByName("Info_Code").AsInteger(), 1);
}

// Appending a section while the variant is still being inserted posts the variant first. The new
// section then takes ID_Neig 7 through the master link.
TEST(Cursor, InsertingUnderAMasterBeingInsertedPostsTheMasterFirst) {
  Fixture f;
  f.AddProject("P1");
  f.neigung.Append();
  f.neigung.FieldByName("ID_Neig").SetInteger(7);
  f.abschnitte.Append();
  EXPECT_EQ(f.neigung.State(), DataSetState::Browse);
  EXPECT_EQ(f.neigung.RecordCount(), 1);
  EXPECT_EQ(f.abschnitte.FieldByName("ID_Neig").AsInteger(), 7);
  f.abschnitte.Post();
  EXPECT_EQ(f.abschnitte.RecordCount(), 1);
}

// Editing the first row (Xu 10) to 35 reorders the rows to 20, 30, 35. The cursor stays on the
// edited row, now RecNo 3, which its Xo of 20 confirms.
TEST(Cursor, PostKeepsTheCursorOnThePostedRowWhenTheOrderMovesIt) {
  Fixture f;
  f.AddProject("P1");
  f.AddVariant("N");
  f.AddSection(Value::Float(10), 20);
  f.AddSection(Value::Float(20), 30);
  f.AddSection(Value::Float(30), 40);
  f.abschnitte.First();
  f.abschnitte.Edit();
  f.abschnitte.FieldByName("Xu").SetFloat(35);
  f.abschnitte.Post();
  EXPECT_EQ(f.abschnitte.FieldByName("Xo").AsFloat(), 20);
  EXPECT_EQ(f.abschnitte.RecNo(), 3);
}

// Both cursors stand on Xu 10 when it is deleted. Each moves to the next row (Xu 20); after the
// last row is deleted the cursor falls back to the prior row (Xu 0).
TEST(Cursor, DeletingARowMovesOtherCursorsToANeighbour) {
  Fixture f;
  f.AddProject("P1");
  f.AddVariant("N");
  for (double x : {0.0, 10.0, 20.0}) f.AddSection(Value::Float(x), x + 10);
  Cursor other("other");
  other.CloneCursor(f.abschnitte);
  other.SetRecNo(2);
  f.abschnitte.SetRecNo(2);
  f.abschnitte.Delete();
  EXPECT_EQ(f.abschnitte.FieldByName("Xu").AsFloat(), 20);  // the next row
  EXPECT_EQ(other.FieldByName("Xu").AsFloat(), 20);
  EXPECT_EQ(other.RecordCount(), 2);
  f.abschnitte.Last();
  f.abschnitte.Delete();
  EXPECT_EQ(f.abschnitte.FieldByName("Xu").AsFloat(), 0);  // the prior row when the last goes
}

// Deleting the variant removes its subtree, so the clone of its sections is emptied as well as the
// detail cursor.
TEST(Cursor, DeletingAnOwnerRowEmptiesCursorsInsideItsSubtree) {
  Fixture f;
  f.AddProject("P1");
  f.AddVariant("N");
  f.AddSection(Value::Float(0), 10);
  Cursor clone("clone");
  clone.CloneCursor(f.abschnitte);
  EXPECT_EQ(clone.RecordCount(), 1);
  f.neigung.Delete();
  EXPECT_EQ(clone.RecordCount(), 0);
  EXPECT_TRUE(clone.IsEmpty());
  EXPECT_TRUE(f.abschnitte.IsEmpty());
  EXPECT_TRUE(f.neigung.IsEmpty());
}

// The two project names differ only in case, so only the exact text matches.
TEST(Cursor, LocateIsExactAndNullsNeverMatch) {
  Fixture f;
  f.AddProject("Bahnhof");
  f.AddProject("bahnhof");
  f.AddVariant("N");
  f.AddSection(Value(), 1);
  f.AddSection(Value::Float(2), 3);
  ASSERT_TRUE(f.projects.Locate("ProjektName", Value::Text("bahnhof")));
  EXPECT_EQ(f.projects.FieldByName("ProjektName").AsString(), "bahnhof");
  int before = f.abschnitte.RecNo();
  // A null search value never matches, even though a row with a null Xu exists.
  EXPECT_FALSE(f.abschnitte.Locate("Xu", Value()));
  EXPECT_FALSE(f.abschnitte.Locate("Xu", Value::Float(7)));
  EXPECT_EQ(f.abschnitte.RecNo(), before);
  EXPECT_TRUE(f.abschnitte.Locate("xu", Value::Int(2)));  // numeric and case-insensitive name
}

// Xtot is never set by AddVariant, so it reads as an empty string.
TEST(Cursor, NullsReadLooselyButIsNullStaysExact) {
  Fixture f;
  f.AddProject("P");
  f.AddVariant("N");
  f.AddSection(Value(), 1);
  Field xu = f.abschnitte.FieldByName("Xu");
  EXPECT_TRUE(xu.IsNull());
  EXPECT_EQ(xu.AsFloat(), 0.0);
  EXPECT_EQ(xu.AsInteger(), 0);
  EXPECT_EQ(f.neigung.FieldByName("Xtot").AsString(), "");
}

// BeforeDelete throws AbortError; Delete lets it propagate and the row stays. The log shows
// OnNewRecord before BeforePost and no other events.
TEST(Cursor, EventsRunInOrderAndBeforeDeleteCanCancel) {
  Fixture f;
  f.AddProject("P");
  f.AddVariant("N");
  std::vector<std::string> log;
  f.abschnitte.OnNewRecord = [&](Cursor& c) {
    log.push_back("new");
    c.FieldByName("ID").SetInteger(999);
  };
  f.abschnitte.BeforePost = [&](Cursor& c) {
    log.push_back("beforePost");
    if (c.FieldByName("Xo").IsNull()) c.FieldByName("Xo").SetFloat(0);
  };
  f.abschnitte.BeforeDelete = [&](Cursor&) {
    log.push_back("beforeDelete");
    throw AbortError();
  };
  f.abschnitte.Append();
  f.abschnitte.FieldByName("Xu").SetFloat(1);
  f.abschnitte.Post();
  EXPECT_EQ(f.abschnitte.FieldByName("ID").AsInteger(), 999);
  EXPECT_FALSE(f.abschnitte.FieldByName("Xo").IsNull());
  EXPECT_THROW(f.abschnitte.Delete(), AbortError);
  EXPECT_EQ(f.abschnitte.RecordCount(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"new", "beforePost", "beforeDelete"}));
}

TEST(Cursor, RequiredColumnsRangesAndWidthsAreChecked) {
  Fixture f;
  f.AddProject("P");
  f.AddVariant("N");
  f.neigung.Setup("Xtot").required = true;
  f.neigung.Append();
  // A refused Post leaves the cursor in Insert state with its buffer, and Cancel then drops the
  // pending row.
  EXPECT_THROW(f.neigung.Post(), DatabaseError);
  EXPECT_EQ(f.neigung.State(), DataSetState::Insert);
  f.neigung.Cancel();
  EXPECT_EQ(f.neigung.RecordCount(), 1);

  Cursor kat("WagKatCDS");
  kat.SetMaster(&f.root, "WagenKatalog");
  kat.Append();
  // 40000 is beyond what the Naw column can hold. The name "zu langer Name" has 14 characters and
  // is too long, while "Äbcdefghij" has 10 and fits because the width counts characters, not
  // bytes.
  EXPECT_THROW(kat.FieldByName("Naw").SetInteger(40000), RangeError);
  EXPECT_THROW(kat.FieldByName("Name").SetString("zu langer Name"), DatabaseError);
  kat.FieldByName("Name").SetString("Äbcdefghij");  // ten characters, umlaut included
  kat.FieldByName("Naw").SetFloat(2.5);             // rounds half to even
  EXPECT_EQ(kat.FieldByName("Naw").AsInteger(), 2);
  EXPECT_THROW(kat.FieldByName("Vu").SetString("abc"), DatabaseError);
  kat.Cancel();
  // After Cancel the cursor is in Browse state, so writes are refused.
  EXPECT_THROW(kat.FieldByName("Name").SetString("x"), DatabaseError);  // not in edit mode
}

// The column conversion of every value that goes into an integer column: what
// it stores, or which error it raises.
TEST(ColumnConversion, IntegerColumnsAtTheirLimits) {
  // The columns are built by hand, so conversion is tested without any table or cursor.
  ColumnDef i16, i32;
  i16.name = "Naw";
  i16.type = FieldType::Int16;
  i32.name = "Ord";
  i32.type = FieldType::Int32;
  // Stored and Null expect a returned value, Range expects RangeError, and NoNumber expects
  // DatabaseError.
  enum Outcome { Stored, Null, Range, NoNumber };
  struct Case {
    const ColumnDef* column;
    Value value;
    Outcome outcome;
    std::int64_t stored = 0;
  };
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      // Int16 limits, one inside and one beyond, as text, integer and double.
      {&i16, Value::Text("-32768"), Stored, -32768},
      {&i16, Value::Text("32767"), Stored, 32767},
      {&i16, Value::Text("-32769"), Range},
      {&i16, Value::Text("32768"), Range},
      {&i16, Value::Int(32768), Range},
      {&i16, Value::Float(32767.4), Stored, 32767},
      {&i16, Value::Float(32767.5), Range},  // rounds to 32768
      // Int32 limits.
      {&i32, Value::Text("-2147483648"), Stored, -2147483648LL},
      {&i32, Value::Text("2147483647"), Stored, 2147483647},
      {&i32, Value::Text("-2147483649"), Range},
      {&i32, Value::Text("2147483648"), Range},
      {&i32, Value::Text("99999999999999999999"), Range},
      {&i32, Value::Int(-2147483649LL), Range},
      {&i32, Value::Float(2147483647.5), Range},
      {&i32, Value::Float(-2147483648.5), Stored, -2147483648LL},  // half to even: stays
      {&i32, Value::Float(kNaN), Range},
      // Blanks and signs.
      {&i32, Value::Text(""), Null},
      {&i32, Value::Text("  \t "), Null},
      {&i32, Value::Text(" 42\t"), Stored, 42},
      {&i32, Value::Text("+7"), Stored, 7},
      {&i32, Value::Text("-0"), Stored, 0},
      {&i32, Value::Text("007"), Stored, 7},
      {&i32, Value::Text("--1"), NoNumber},
      {&i32, Value::Text("+-1"), NoNumber},
      {&i32, Value::Text("- 1"), NoNumber},
      {&i32, Value::Text("1 2"), NoNumber},
      {&i32, Value::Text("1.5"), NoNumber},
      {&i32, Value::Text("0x10"), NoNumber},
      // Doubles round half to even, independent of the rounding mode.
      {&i32, Value::Float(2.5), Stored, 2},
      {&i32, Value::Float(3.5), Stored, 4},
      {&i32, Value::Float(-2.5), Stored, -2},
      {&i32, Value::Float(-0.5), Stored, 0},
  };
  // An acceptedWidth of 0 puts no limit on text length. A conversion that succeeds for a Range or
  // NoNumber case fails the check that expects Stored.
  for (const Case& c : cases) {
    const std::string label = c.column->name + " <- " + c.value.AsText();
    try {
      Value v = ConvertForColumn(*c.column, c.value, 0);
      if (c.outcome == Null) {
        EXPECT_TRUE(v.IsNull()) << label;
      } else {
        EXPECT_EQ(c.outcome, Stored) << label;
        ASSERT_EQ(v.kind(), Value::Kind::Int) << label;
        EXPECT_EQ(v.RawInt(), c.stored) << label;
      }
    } catch (const RangeError& e) {
      EXPECT_EQ(c.outcome, Range) << label;
      // The RangeError message must name the column the value was meant for.
      EXPECT_NE(
          std::string(e.what()).find("außerhalb des gültigen Bereichs für Feld '" + c.column->name + "'"),
          std::string::npos)
          << e.what();
    } catch (const DatabaseError& e) {
      EXPECT_EQ(c.outcome, NoNumber) << label;
      EXPECT_NE(std::string(e.what()).find("ist kein gültiger Integerwert"), std::string::npos) << e.what();
    }
  }
}

// This test sets no lookup metadata beyond what its compute reads.
TEST(Cursor, LookupFieldsAreComputedOnReadAndWriteTheirKey) {
  Fixture f;
  Cursor kat("WagKatCDS"), ablaeufe("AblaeufeCDS"), wagen("WagenCDS");
  kat.SetMaster(&f.root, "WagenKatalog");
  ablaeufe.SetMaster(&f.root, "Ablaeufe");
  wagen.SetMaster(&ablaeufe, "Wagen");
  VirtualField lookup;
  lookup.name = "WagenTypName";
  lookup.keyField = "ID_WagenTyp";
  lookup.lookupCursor = &kat;
  lookup.lookupKeyField = "ID_WagenTyp";
  lookup.lookupResultField = "Name";
  // The compute reads kat's stored rows by cell position, taking cell 0 as the key and cell 1 as
  // the name.
  lookup.compute = [&kat](const RecordRef& rec) {
    const Value& key = rec.Get("ID_WagenTyp");
    RowList* list = kat.List();
    for (int i = 0; list && i < list->Count(); ++i)
      if (list->At(i)->Cell(0).Matches(key)) return list->At(i)->Cell(1);
    return Value();
  };
  wagen.AddVirtualField(lookup);
  for (auto [id, name] : {std::pair{5, "Eaos"}, std::pair{6, "Habbins"}}) {
    kat.Append();
    kat.FieldByName("ID_WagenTyp").SetInteger(id);
    kat.FieldByName("Name").SetString(name);
    kat.Post();
  }
  ablaeufe.Append();
  ablaeufe.FieldByName("ID_Zirivo").SetInteger(9);
  wagen.Append();
  wagen.FieldByName("ID_WagenTyp").SetInteger(6);
  EXPECT_EQ(wagen.FieldByName("WagenTypName").AsString(), "Habbins");  // from the edit buffer
  // Writing the shown name finds Eaos in the lookup rows and stores its key, 5, in ID_WagenTyp.
  wagen.FieldByName("WagenTypName").SetString("Eaos");
  EXPECT_EQ(wagen.FieldByName("ID_WagenTyp").AsInteger(), 5);
  wagen.Post();
  EXPECT_EQ(wagen.FieldByName("WagenTypName").AsString(), "Eaos");
  EXPECT_EQ(wagen.FieldByName("ID_Zirivo").AsInteger(), 0);  // no master link configured here
}

TEST(Cursor, ClosingTheTreeDeactivatesEveryCursor) {
  // The fixture is made on the heap so that its tree can be destroyed while the cursors are still
  // alive.
  auto f = std::make_unique<Fixture>();
  f->AddProject("P");
  Cursor clone("clone");
  clone.CloneCursor(f->projects);
  // Destroying the tree deactivates every cursor over it, including a clone that has no master.
  f->tree.reset();
  EXPECT_FALSE(f->root.Active());
  EXPECT_FALSE(f->projects.Active());
  EXPECT_FALSE(clone.Active());
  EXPECT_TRUE(clone.IsEmpty());
}

TEST(Cursor, TextOrderFoldsCaseAndAccents) {
  EXPECT_LT(CompareText("apfel", "Birne"), 0);
  EXPECT_LT(CompareText("Ähre", "Bahn"), 0);
  EXPECT_GT(CompareText("b", "a"), 0);
  // The order folds case and accents but stays total, so distinct texts never compare equal.
  EXPECT_NE(CompareText("a", "A"), 0);  // total order: equal keys only for equal texts
  EXPECT_EQ(CompareText("Zug", "Zug"), 0);
  // ä takes one UTF-16 unit and the emoji takes a surrogate pair of two, 3 in all.
  EXPECT_EQ(Utf16Length("ä😀"), 3u);
  // The prefix of 3 units stops after "aä", because the emoji's pair would need units 3 and 4 and
  // is not split.
  EXPECT_EQ(Utf16Prefix("aä😀b", 3), "aä");
}

}  // namespace
}  // namespace vel::data
