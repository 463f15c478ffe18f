// The table copier of the conversion: appends every row of a source table to
// a table of the staging database, by column position (source column i goes
// to destination column i whatever the names), through the store's own
// column conversion.
//
// All or nothing: the rows are converted first and appended only when every
// one of them fits; a value the destination column cannot hold, or a source
// with more columns than the destination, throws vel::DatabaseError naming
// table, row and column, and the destination stays as it was.
// After a copy the copier waits a pause (1000 ms unless told otherwise; the
// tests use 0), cut short when the stop token is requested; a stop throws
// vel::AbortError.
#pragma once

#include <chrono>
#include <stop_token>

#include "convert/row_source.h"
#include "data/tree.h"

namespace vel::convert {

class TADOBatchMove {
 public:
  explicit TADOBatchMove(std::chrono::milliseconds pause = std::chrono::milliseconds(1000)) : pause_(pause) {}

  void SetSourceTable(RowSource* source) { source_ = source; }
  // The destination: the rows of one staging table.
  void SetDestTable(data::RowList* dest) { dest_ = dest; }
  std::chrono::milliseconds Pause() const { return pause_; }

  // Copies, then pauses. Returns the number of rows appended.
  int Execute(std::stop_token stop = {});

 private:
  std::chrono::milliseconds pause_;
  RowSource* source_ = nullptr;
  data::RowList* dest_ = nullptr;
};

// Waits `duration`, or less when `stop` is requested; true when stopped.
bool WaitUnlessStopped(std::chrono::milliseconds duration, std::stop_token stop);

}  // namespace vel::convert
