#include "data/tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/errors.h"

namespace vel::data {
namespace {

TEST(Value, AsIntRoundsHalfToEvenInEveryRoundingModeAndRaisesOutOfRange) {
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double kInf = std::numeric_limits<double>::infinity();
  for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    EXPECT_EQ(Value::Float(2.5).AsInt(), 2) << mode;
    EXPECT_EQ(Value::Float(3.5).AsInt(), 4) << mode;
    EXPECT_EQ(Value::Float(-2.5).AsInt(), -2) << mode;
    EXPECT_EQ(Value::Float(2.4).AsInt(), 2) << mode;
    EXPECT_EQ(Value::Float(-7.6).AsInt(), -8) << mode;
  }
  std::fesetround(FE_TONEAREST);
  // Out of the 64-bit range: an error, never 0.
  for (double d : {kNaN, kInf, -kInf, 9.3e18, -9.3e18})
    EXPECT_THROW(Value::Float(d).AsInt(), RangeError) << d;
  EXPECT_THROW(Value::Text("99999999999999999999").AsInt(), RangeError);
  // Loose reads stay loose: a null and a text that is no number give 0.
  EXPECT_EQ(Value().AsInt(), 0);
  EXPECT_EQ(Value::Text("abc").AsInt(), 0);
  EXPECT_EQ(Value::Text("-9223372036854775808").AsInt(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(Value::Int(5).AsInt(), 5);
}

ColumnDef Column(std::string name, FieldType type) {
  ColumnDef c;
  c.name = name;
  c.attrName = std::move(name);
  c.type = type;
  return c;
}

// A table of (A i4, T text, N nested of (B i4), 247 r8 columns).
std::unique_ptr<TableDef> NumberedDef() {
  auto def = std::make_unique<TableDef>();
  def->columns.push_back(Column("A", FieldType::Int32));
  def->columns.push_back(Column("T", FieldType::Text));
  ColumnDef nested = Column("N", FieldType::Nested);
  nested.nested = std::make_unique<TableDef>();
  nested.nested->name = "N";
  nested.nested->parent = def.get();
  nested.nested->parentColumn = 2;
  nested.nested->columns.push_back(Column("B", FieldType::Int32));
  def->columns.push_back(std::move(nested));
  // Wide rows (4 KB), so that a few thousand fill arena blocks of every
  // kind: heap blocks of every size and, beyond 32 MiB, mapped ones.
  for (int i = 0; i < 247; ++i) def->columns.push_back(Column("P" + std::to_string(i), FieldType::Float64));
  return def;
}

// A row numbered n: A = n, a text too long for the string's own buffer, one
// nested row with B = -n.
void Number(Row& row, int n, RowArena* arena) {
  row.MutableCell(0) = Value::Int(n);
  row.MutableCell(1) = Value::Text("row number " + std::to_string(n) + " of the arena test");
  RowList& nested = row.NestedRows(2);
  Row* inner = arena ? nested.AppendNewUnseen(*arena) : nested.AppendNew();
  inner->MutableCell(0) = Value::Int(-n);
}

// The numbers of the rows of `list`, in order; fails when a row is not as
// Number made it or does not know its list.
std::vector<int> Numbers(const RowList& list) {
  std::vector<int> out;
  for (int i = 0; i < list.Count(); ++i) {
    const Row& row = *list.At(i);
    const int n = static_cast<int>(row.Cell(0).RawInt());
    EXPECT_EQ(row.Owner(), &list);
    EXPECT_EQ(row.Cell(1).RawText(), "row number " + std::to_string(n) + " of the arena test");
    const RowList& nested = row.NestedRows(2);
    EXPECT_EQ(nested.OwnerRow(), &row);
    if (nested.Count() != 1 || nested.At(0)->Cell(0).RawInt() != -n) ADD_FAILURE() << "nested row of " << n;
    out.push_back(n);
  }
  return out;
}

// Enough rows (40 MB) to fill every size of heap block and then mapped
// blocks, several of them.
constexpr int kArenaRows = 10000;

TEST(RowArena, RowsOutliveTheArenaAndAreDeletedMovedAndInsertedOneByOne) {
  Tree tree(NumberedDef());
  RowList& root = tree.Root();
  std::vector<int> expected;
  {
    RowArena arena;
    for (int n = 0; n < kArenaRows; ++n) {
      Number(*root.AppendNewUnseen(arena), n, &arena);
      expected.push_back(n);
    }
  }  // the arena is gone; its blocks hold rows still
  ASSERT_EQ(Numbers(root), expected);

  // Delete two thirds in a random order, with heap rows inserted among the
  // deletions, then every row of the first quarter: its blocks go while the
  // later ones still hold rows.
  std::mt19937 random(47);
  std::vector<int> order(expected);
  std::shuffle(order.begin(), order.end(), random);
  order.resize(2 * order.size() / 3);
  for (int n = 0; n < kArenaRows / 4; ++n)
    if (std::find(order.begin(), order.end(), n) == order.end()) order.push_back(n);
  int inserted = kArenaRows;
  for (std::size_t k = 0; k < order.size(); ++k) {
    // The numbers stay sorted: deleted ones are old, inserted ones new.
    const auto at = std::lower_bound(expected.begin(), expected.end(), order[k]);
    ASSERT_EQ(*at, order[k]);
    const int index = static_cast<int>(at - expected.begin());
    ASSERT_EQ(root.At(index)->Cell(0).RawInt(), order[k]);
    tree.DeleteRow(*root.At(index));
    expected.erase(at);
    if (k % 1000 == 0) {
      RowPtr fresh = tree.NewDetachedRow(root);
      Number(*fresh, inserted, nullptr);
      tree.InsertRow(root, std::move(fresh));
      expected.push_back(inserted++);
    }
  }
  ASSERT_EQ(Numbers(root), expected);

  // Moved to another list, the rows stay whole; a second arena's rows join them.
  RowList other(tree.RootDef(), nullptr);
  other.AppendAllFrom(root);
  EXPECT_TRUE(root.Empty());
  {
    RowArena second;
    for (int n = 0; n < 1000; ++n) {
      Number(*other.AppendNewUnseen(second), inserted, &second);
      expected.push_back(inserted++);
    }
  }
  root.AppendAllFrom(other);
  ASSERT_EQ(Numbers(root), expected);
  // What is left goes with the tree.
}

TEST(RowArena, RowsOfOneBlockMayBeDeletedOnTwoThreadsWhileTheArenaGoesOnMakingRows) {
  auto def = NumberedDef();
  auto arena = std::make_unique<RowArena>();
  RowList mine(*def, nullptr), theirs(*def, nullptr);
  for (int n = 0; n < kArenaRows; ++n)
    Number(*(n % 2 ? theirs : mine).AppendNewUnseen(*arena), n, arena.get());
  std::thread other([&theirs] {
    std::vector<int> expected;
    for (int n = 1; n < kArenaRows; n += 2) expected.push_back(n);
    EXPECT_EQ(Numbers(theirs), expected);
    while (!theirs.Empty()) {
      RowList one(theirs.Def(), nullptr);
      one.AppendAllFrom(theirs);  // all of them, deleted with `one`
    }
  });
  // Meanwhile this thread makes more rows in the same arena and deletes its own.
  RowList more(*def, nullptr);
  for (int n = 0; n < 1000; ++n) Number(*more.AppendNewUnseen(*arena), n, arena.get());
  arena.reset();
  std::vector<int> expected;
  for (int n = 0; n < kArenaRows; n += 2) expected.push_back(n);
  EXPECT_EQ(Numbers(mine), expected);
  other.join();
  EXPECT_EQ(Numbers(more).size(), 1000u);
}

}  // namespace
}  // namespace vel::data
