/*
 * Walks a loaded tree from its root and throws DatabaseError at the first text cell whose UTF-16
 * length is more than its column accepts. WidthCheck builds one plan per table definition, listing
 * the text columns to check and the nested columns to descend into. It then visits each nested
 * list right after its parent row, depth first. Row numbers are counted per table definition, over
 * every list of that table in visiting order, from 1.
 */
#include "data/stored_width_check.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "data/project_schema.h"
#include "platform/errors.h"
#include "platform/translation.h"

namespace vel::data {

namespace {

struct Limit {
  int column;
  int width;  // characters accepted
};

class WidthCheck {
 public:
  void Rows(const RowList& rows) {
    const TableDef& def = rows.Def();
    const Plan& plan = PlanOf(def);
    // The counter is keyed by definition, not by list, so numbering goes on across the nested
    // lists of different parents.
    int& rowNumber = rowsSeen_[&def];
    // A table with no limits and nothing nested still adds its rows to the count, so that later
    // row numbers of that table stay right.
    if (plan.limits.empty() && plan.nested.empty()) {
      rowNumber += rows.Count();  // nothing to check in these rows
      return;
    }
    for (int r = 0; r < rows.Count(); ++r) {
      const Row& row = *rows.At(r);
      ++rowNumber;
      for (const Limit& limit : plan.limits) {
        const Value& v = row.Cell(limit.column);
        if (v.kind() != Value::Kind::Text) continue;
        const std::string& text = v.RawText();
        // A UTF-8 text never has more UTF-16 units than bytes.
        if (text.size() <= static_cast<std::size_t>(limit.width)) continue;
        const std::size_t length = Utf16Length(text);
        if (length > static_cast<std::size_t>(limit.width)) Refuse(def, limit, rowNumber, length);
      }
      // The recursion may add plans to plans_ while `plan` is held; this is fine because
      // references to unordered_map elements survive rehashing.
      for (int c : plan.nested) Rows(row.NestedRows(c));
    }
  }

 private:
  struct Plan {
    std::vector<Limit> limits;
    std::vector<int> nested;
  };

  const Plan& PlanOf(const TableDef& def) {
    // try_emplace inserts an empty plan the first time a definition is seen; later calls return
    // the cached one.
    auto [it, added] = plans_.try_emplace(&def);
    if (!added) return it->second;
    for (int c = 0; c < def.ColumnCount(); ++c) {
      const ColumnDef& col = def.Column(c);
      if (col.type == FieldType::Nested) it->second.nested.push_back(c);
      // A text column with a width of zero or less gets no limit; AcceptedTextWidth may raise a
      // positive width for the long-name columns.
      if (col.type != FieldType::Text || col.width <= 0) continue;
      it->second.limits.push_back({c, AcceptedTextWidth(def.name, col.name, col.width)});
    }
    return it->second;
  }

  // A table without a name is reported as ROWDATA.
  [[noreturn]] static void Refuse(const TableDef& def, const Limit& limit, int row, std::size_t length) {
    throw DatabaseError(
        FormatText(Translate("StoredWidthCheck",
                             "Der Text in Tabelle \"%1\", Spalte \"%2\", Zeile %3 hat %4 Zeichen; die "
                             "Spalte erlaubt höchstens %5. So schreibt Velmarot keine Datenbank."),
                   {def.name.empty() ? std::string("ROWDATA") : def.name, def.Column(limit.column).name,
                    std::to_string(row), std::to_string(length), std::to_string(limit.width)}));
  }

  std::unordered_map<const TableDef*, Plan> plans_;
  std::unordered_map<const TableDef*, int> rowsSeen_;
};

}  // namespace

void CheckStoredTextWidths(const Tree& tree) { WidthCheck().Rows(tree.Root()); }

}  // namespace vel::data
