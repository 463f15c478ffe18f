// A forward-only source of rows with named columns: what the table copier
// reads. An old database table is one; the benchmarks feed synthetic ones.
#pragma once

#include <string>
#include <vector>

#include "data/tree.h"

namespace vel::convert {

class RowSource {
 public:
  virtual ~RowSource() = default;
  virtual const std::string& Name() const = 0;
  virtual int ColumnCount() const = 0;
  virtual const std::string& ColumnName(int i) const = 0;
  // Moves to the next row; false after the last one. Throws for a row that
  // cannot be read.
  virtual bool Next() = 0;
  // The current row's values, one per column; the reader may move them out.
  virtual std::vector<data::Value>& Values() = 0;
};

}  // namespace vel::convert
