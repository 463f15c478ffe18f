/*
 * Fills rows of a project tree in code. Add inserts a detached row into an owner's nested table
 * and writes the given cells through Set. It then fills a null parent-key column from the owner's
 * key and each null autoinc column from NextId. NextId advances the root row's MaxAutoInc cell,
 * the one counter all ids share, so every Add both reads and writes the root row.
 */
#include "data/project_builder.h"

#include <stdexcept>

#include "data/project_schema.h"
#include "platform/errors.h"
#include "platform/translation.h"

namespace vel::data {

ProjectBuilder::ProjectBuilder(Tree& tree) : tree_(tree) {
  // Root() dereferences the first row of the root list, so a tree without one is refused here
  // rather than at the first call.
  if (tree_.Root().Empty()) throw std::logic_error("the tree has no root row");
}

std::int32_t ProjectBuilder::NextId() {
  Row& root = Root();
  int c = root.Def().IndexOf("MaxAutoInc");
  // The sum is taken in 64 bits, so MaxAutoInc 2147483647 gives 2147483648 and is rejected instead
  // of wrapping the int32 id.
  std::int64_t next = root.Cell(c).AsInt() + 1;
  if (next > 2147483647)
    throw RangeError(Translate("MainModule", "Überlauf des Id-Zählers der Datenbank (höchstens 2147483647)"));
  // The counter is stored before returning, so after MaxAutoInc 40 two calls give 41 and then 42.
  root.MutableCell(c) = Value::Int(next);
  return static_cast<std::int32_t>(next);
}

void ProjectBuilder::Set(Row& row, Cells cells) {
  for (const auto& [name, value] : cells) {
    int c = row.Def().IndexOf(name);
    if (c < 0) throw std::logic_error(std::string("unknown column ") + name);
    const ColumnDef& col = row.Def().Column(c);
    Value v = value;
    // Integer values such as I(200) become floats in Float64 columns.
    if (col.type == FieldType::Float64 && v.kind() == Value::Kind::Int)
      v = Value::Float(static_cast<double>(v.RawInt()));
    row.MutableCell(c) = std::move(v);
  }
  // The row's owner is touched once, after all cells are written.
  if (row.Owner()) row.Owner()->Touch();
}

Row& ProjectBuilder::Add(Row& owner, const char* table, Cells cells) {
  int nc = owner.Def().IndexOf(table);
  if (nc < 0 || owner.Def().Column(nc).type != FieldType::Nested)
    throw std::logic_error(std::string("no nested table ") + table);
  RowList& list = owner.NestedRows(nc);
  Row& row = *tree_.InsertRow(list, tree_.NewDetachedRow(list));
  // Given cells are written before the defaults below, and only null cells get defaults, so a key
  // or id given in `cells` is kept even if it differs from the owner's key.
  Set(row, cells);
  const TableSpec* spec = FindTableSpec(table);
  const TableDef& def = row.Def();
  if (spec) {
    int pk = def.IndexOf(spec->parentKey), ok = owner.Def().IndexOf(spec->ownerKey);
    if (pk >= 0 && ok >= 0 && row.Cell(pk).IsNull()) row.MutableCell(pk) = Value::Int(owner.Cell(ok).AsInt());
  }
  for (int i = 0; i < def.ColumnCount(); ++i)
    if (def.Column(i).autoinc && row.Cell(i).IsNull()) row.MutableCell(i) = Value::Int(NextId());
  return row;
}

std::int32_t ProjectBuilder::Id(const Row& row, const char* column) {
  int c = row.Def().IndexOf(column);
  if (c < 0) throw std::logic_error(std::string("unknown column ") + column);
  // The 64-bit cell value is narrowed to int32 without a range check.
  return static_cast<std::int32_t>(row.Cell(c).AsInt());
}

}  // namespace vel::data
