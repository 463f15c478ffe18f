/*
 * Tests the table copier on the staging table "Bogen" of a fresh convert template, fed by
 * ListSource, an in-memory row source. The cases cover copying by position through the store's
 * conversions, all-or-nothing failure with row and column in the message, a source wider than the
 * destination, and the default pause and its stop.
 */
#include "convert/batch_move.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "convert/old_structure.h"
#include "platform/errors.h"

namespace vel::convert {
namespace {

using data::Value;

// Rows given in code, with column names of its own.
class ListSource : public RowSource {
 public:
  ListSource(std::vector<std::string> columns, std::vector<std::vector<Value>> rows)
      : columns_(std::move(columns)), rows_(std::move(rows)) {}
  const std::string& Name() const override { return name_; }
  int ColumnCount() const override { return static_cast<int>(columns_.size()); }
  const std::string& ColumnName(int i) const override { return columns_[static_cast<std::size_t>(i)]; }
  bool Next() override {
    if (next_ >= rows_.size()) return false;
    // Copies the row, so Execute may move values out of current_ without touching rows_.
    current_ = rows_[next_++];
    return true;
  }
  std::vector<Value>& Values() override { return current_; }

 private:
  std::string name_ = "Quelle";
  std::vector<std::string> columns_;
  std::vector<std::vector<Value>> rows_;
  std::vector<Value> current_;
  std::size_t next_ = 0;
};

class BatchMoveTest : public ::testing::Test {
 protected:
  // The staging table "Bogen": ID_Bogen id, ID_Projekt i32, Name text 10, Eps0 f64, Eps1 f64.
  data::RowList& Dest() {
    const data::TableDef& def = staging_->RootDef();
    // The staging tree's root holds one row, and its nested column "Bogen" is the destination.
    return staging_->Root().At(0)->NestedRows(def.IndexOf("Bogen"));
  }
  int Copy(ListSource& source, std::stop_token stop = {}) {
    // A zero pause keeps the tests from waiting after each copy.
    TADOBatchMove move(std::chrono::milliseconds(0));
    move.SetSourceTable(&source);
    move.SetDestTable(&Dest());
    return move.Execute(stop);
  }
  std::unique_ptr<data::Tree> staging_ = MakeConvertTemplate();
};

TEST_F(BatchMoveTest, RowsAreAppendedByColumnPositionThroughTheColumnConversion) {
  ListSource first({"a", "b", "c"}, {{Value::Int(1), Value::Int(2), Value::Text("B1")}});
  ASSERT_EQ(Copy(first), 1);
  ListSource second({"x", "y", "z", "w"},
                    {{Value::Text(" 3 "), Value::Float(2.5), Value::Text("Süd"), Value::Int(4)},
                     {Value(), Value::Float(3.5), Value::Text(""), Value()}});
  ASSERT_EQ(Copy(second), 2);
  data::RowList& rows = Dest();
  // One row comes from the first copy, followed by the two from the second, in order.
  ASSERT_EQ(rows.Count(), 3);
  EXPECT_EQ(rows.At(0)->Cell(2).RawText(), "B1");
  EXPECT_EQ(rows.At(1)->Cell(0).RawInt(), 3);  // text into an id column
  EXPECT_EQ(rows.At(1)->Cell(1).RawInt(), 2);  // 2.5 rounds to the even neighbour
  EXPECT_EQ(rows.At(2)->Cell(1).RawInt(), 4);
  EXPECT_EQ(rows.At(1)->Cell(3).kind(), Value::Kind::Float);  // an integer into an f64 column
  EXPECT_TRUE(rows.At(2)->Cell(0).IsNull());
  EXPECT_EQ(rows.At(2)->Cell(2).RawText(), "");  // empty, not null
  EXPECT_TRUE(rows.At(1)->Cell(4).IsNull());     // beyond the source's columns
}

TEST_F(BatchMoveTest, AValueTheDestinationCannotHoldLeavesTheTableAsItWas) {
  ListSource good({"a"}, {{Value::Int(1)}});
  // The one good row is the baseline that each failing case must leave unchanged.
  Copy(good);
  struct Case {
    const char* what;
    std::vector<Value> row;
    const char* column;
  };
  const std::vector<Case> cases = {
      {"no number", {Value::Int(2), Value::Text("abc")}, "ID_Projekt"},
      {"beyond 32 bits", {Value::Int(2), Value::Int(1ll << 40)}, "ID_Projekt"},
      {"too long", {Value::Int(2), Value::Int(1), Value::Text("elf Zeichen")}, "Name"},
      {"not finite",
       {Value::Int(2), Value::Int(1), Value(), Value::Float(std::numeric_limits<double>::infinity())},
       "Eps0"},
  };
  for (Case c : cases) {
    // Pads each case to four values. The source's first row converts, so the failure falls in row
    // 2, and that first row must not be appended either.
    c.row.resize(4);
    ListSource source({"a", "b", "c", "d"}, {{Value::Int(3), Value(), Value(), Value()}, c.row});
    try {
      Copy(source);
      ADD_FAILURE() << c.what;
    } catch (const DatabaseError& e) {
      std::string message = e.what();
      EXPECT_NE(message.find("Zeile 2"), std::string::npos) << message;
      EXPECT_NE(message.find(c.column), std::string::npos) << message;
    }
    // Still only the baseline row: the valid first row of the failing source was dropped with the
    // batch.
    EXPECT_EQ(Dest().Count(), 1) << c.what;
  }
}

TEST_F(BatchMoveTest, ASourceWithMoreColumnsFailsAtItsFirstRow) {
  std::vector<std::string> six = {"a", "b", "c", "d", "e", "f"};
  ListSource empty(six, {});
  // With no rows the width check never runs, so an empty wide source copies nothing and raises no
  // error.
  EXPECT_EQ(Copy(empty), 0);
  ListSource wide(six, {{Value::Int(1), Value(), Value(), Value(), Value(), Value()}});
  EXPECT_THROW(Copy(wide), DatabaseError);
  EXPECT_TRUE(Dest().Empty());
}

TEST_F(BatchMoveTest, TheDefaultPauseIsOneSecondAndAStopEndsIt) {
  EXPECT_EQ(TADOBatchMove().Pause(), std::chrono::milliseconds(1000));
  std::stop_source stop;
  stop.request_stop();
  ListSource source({"a"}, {});
  // An hour-long pause with a stop already requested must throw at once instead of waiting.
  TADOBatchMove move(std::chrono::hours(1));
  move.SetSourceTable(&source);
  move.SetDestTable(&Dest());
  EXPECT_THROW(move.Execute(stop.get_token()), AbortError);
}

}  // namespace
}  // namespace vel::convert
