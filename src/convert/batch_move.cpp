/*
 * Converts each source row cell by cell into a new row of the destination's definition and holds
 * it in a local batch. The batch is appended only after the source runs out, so a failure on any
 * row leaves the destination untouched. After appending, Execute waits the pause unless stopped.
 */
#include "convert/batch_move.h"

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "data/cursor.h"
#include "platform/errors.h"
#include "platform/translation.h"

namespace vel::convert {

using data::Value;

bool WaitUnlessStopped(std::chrono::milliseconds duration, std::stop_token stop) {
  // A zero or negative pause does not wait; it only reports whether a stop was already requested.
  if (duration.count() <= 0) return stop.stop_requested();
  std::mutex m;
  std::condition_variable_any cv;
  std::unique_lock lock(m);
  // The predicate never holds, so the wait ends only by timeout or stop and returns false either
  // way; the result comes from stop_requested.
  return cv.wait_for(lock, stop, duration, [] { return false; }) || stop.stop_requested();
}

int TADOBatchMove::Execute(std::stop_token stop) {
  if (!source_ || !dest_)
    throw DatabaseError(Translate("BatchMove", "Der Tabellenkopierer hat keine Quelle oder kein Ziel"));
  const data::TableDef& def = dest_->Def();
  const std::string& table = source_->Name();
  std::vector<data::RowPtr> batch;
  while (source_->Next()) {
    if (stop.stop_requested()) throw AbortError();
    // Row number for messages, counted from 1 by the rows converted so far: the third source row
    // reads "3".
    const std::string row = std::to_string(batch.size() + 1);
    if (source_->ColumnCount() > def.ColumnCount())
      throw DatabaseError(FormatText(
          Translate("BatchMove", "Tabelle \"%1\", Zeile %2: die Quelle hat %3 Felder, das Ziel nur %4"),
          {table, row, std::to_string(source_->ColumnCount()), std::to_string(def.ColumnCount())}));
    data::RowPtr target = data::Row::Create(def, dest_);
    std::vector<Value>& values = source_->Values();
    if (values.size() < static_cast<std::size_t>(source_->ColumnCount()))
      throw std::logic_error("row source gives fewer values than it has columns");
    for (int i = 0; i < source_->ColumnCount(); ++i) {
      const data::ColumnDef& column = def.Column(i);
      Value& v = values[static_cast<std::size_t>(i)];
      try {
        if (v.kind() == Value::Kind::Float && !std::isfinite(v.RawFloat()))
          throw DatabaseError(Translate("BatchMove", "keine endliche Zahl"));
        target->MutableCell(i) = data::ConvertForColumn(column, std::move(v), column.width);
      } catch (const std::exception& e) {
        throw DatabaseError(FormatText(
            Translate("BatchMove",
                      "Tabelle \"%1\", Zeile %2: das Feld \"%3\" nimmt den Wert von \"%4\" nicht an (%5)"),
            {table, row, column.name, std::string(source_->ColumnName(i)), e.what()}));
      }
    }
    batch.push_back(std::move(target));
  }
  // Reserving once before adopting avoids growth while the batch is moved in.
  dest_->Reserve(dest_->Count() + static_cast<int>(batch.size()));
  for (data::RowPtr& r : batch) dest_->Adopt(std::move(r));
  if (WaitUnlessStopped(pause_, stop)) throw AbortError();
  return static_cast<int>(batch.size());
}

}  // namespace vel::convert
