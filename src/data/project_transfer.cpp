/*
 * Provides helpers for copying between project files. ReadProjectFile loads a packet and rejects
 * it when a structure column is missing or the root has no row. FindColumnMissingIn and
 * RequireColumnsOf compare two loaded structures, and PlanCopy pairs each column of one cursor's
 * table with the same-named column of another's. DetailCursor and CancelPendingEdits work on a
 * view's components. Failures are raised as DatabaseError with translated text.
 */
#include "data/project_transfer.h"

#include <filesystem>
#include <limits>

#include "data/cursor.h"
#include "data/packet.h"
#include "data/project_schema.h"
#include "platform/errors.h"
#include "platform/translation.h"

namespace vel::data {

namespace {

// The table description named `name` anywhere under `def` (depth first).
const TableDef* FindTable(const TableDef& def, std::string_view name) {
  // Names compare exactly, and the first match in depth-first order is returned.
  if (def.name == name) return &def;
  for (const ColumnDef& c : def.columns)
    if (c.nested)
      if (const TableDef* found = FindTable(*c.nested, name)) return found;
  return nullptr;
}

}  // namespace

std::unique_ptr<Tree> ReadProjectFile(const std::string& path) {
  std::unique_ptr<Tree> tree = ReadPacketFile(path);
  // The structure is checked before the root row, so a file lacking both reports the missing
  // column.
  std::string missing = FindMissingColumn(tree->RootDef());
  if (!missing.empty())
    throw DatabaseError(FormatText(Translate("Cursor", "Feld '%1' nicht gefunden"), {missing}));
  if (tree->Root().Empty())
    throw DatabaseError(Translate("MainModule", "Die Datenbank enthält keine Informationszeile"));
  return tree;
}

std::string FindColumnMissingIn(const TableDef& source, const TableDef& target) {
  for (const ColumnDef& c : source.columns) {
    int t = target.IndexOf(c.name);
    bool nested = c.type == FieldType::Nested;
    // A column counts as missing when it is absent or nested on one side only. When a nested
    // column has no table description on either side, its contents are not compared.
    if (t < 0 || nested != (target.Column(t).type == FieldType::Nested))
      return (source.name.empty() ? std::string("root") : source.name) + "." + c.name;
    if (nested && c.nested && target.Column(t).nested) {
      std::string inner = FindColumnMissingIn(*c.nested, *target.Column(t).nested);
      if (!inner.empty()) return inner;
    }
  }
  return {};
}

void RequireColumnsOf(std::string_view table, const TableDef& sourceRoot, const TableDef& targetRoot) {
  const TableDef* source = FindTable(sourceRoot, table);
  if (!source) return;
  const TableDef* target = FindTable(targetRoot, table);
  // When the target lacks the table altogether, the source's first column is named instead, for
  // example "Bogen.ID_Bogen". This needs a source table with at least one column.
  std::string missing =
      target ? FindColumnMissingIn(*source, *target) : std::string(table) + "." + source->Column(0).name;
  if (!missing.empty())
    throw DatabaseError(FormatText(Translate("Cursor", "Feld '%1' nicht gefunden"), {missing}));
}

std::vector<CopyColumn> PlanCopy(const Cursor& sourceCursor, const Cursor& targetCursor,
                                 const TFieldsArray& rules) {
  const TableDef& source = *sourceCursor.Def();
  const TableDef* target = targetCursor.Def();
  if (!target)
    throw DatabaseError(
        FormatText(Translate("ProjectTransfer", "Keine Zieltabelle für '%1'"), {source.name}));
  std::vector<CopyColumn> plan;
  // Every source column needs a same-named target column; extra target columns are ignored. Each
  // entry points into the target's description, so the plan stays usable only while that
  // description lives.
  for (int c = 0; c < source.ColumnCount(); ++c) {
    const ColumnDef& col = source.Column(c);
    int t = target->IndexOf(col.name);
    if (t < 0)
      throw DatabaseError(
          FormatText(Translate("Cursor", "Feld '%1' nicht gefunden"), {source.name + "." + col.name}));
    bool nested = col.type == FieldType::Nested;
    if (nested != (target->Column(t).type == FieldType::Nested))
      throw DatabaseError(FormatText(Translate("ProjectTransfer", "Feld '%1' hat nicht denselben Typ"),
                                     {source.name + "." + col.name}));
    plan.push_back({c, t, &target->Column(t), rules.Find(col.name), nested});
  }
  return plan;
}

Cursor& DetailCursor(DataView& view, const Cursor& master, std::string_view column) {
  for (Cursor* c : view.Components())
    if (c->Master() == &master && EqualsIgnoreCase(c->MasterColumn(), column)) return *c;
  throw DatabaseError(FormatText(Translate("ProjectTransfer", "Keine Datenmenge für die Tabelle '%1'"),
                                 {std::string(column)}));
}

std::optional<std::int32_t> IdValue(const Value& v) {
  // Id columns are integer columns: a loaded or posted cell holds an Int.
  if (v.kind() != Value::Kind::Int) return std::nullopt;
  std::int64_t i = v.RawInt();
  // Values outside the 32-bit range, such as 2147483648, give nullopt rather than a truncated id.
  if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(i);
}

bool SameValue(const Value& a, const Value& b) {
  // Matches is reached only when both cells hold values.
  if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
  return a.Matches(b);
}

void CancelPendingEdits(DataView& view) {
  const auto& all = view.Components();
  // Components are listed owners first; details cancel before their owners.
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if ((*it)->Active() && ((*it)->State() == DataSetState::Insert || (*it)->State() == DataSetState::Edit))
      (*it)->Cancel();
}

bool SameExistingFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  // The error_code overload reports failure, for example a path that does not exist, instead of
  // throwing, and that case counts as not the same.
  bool same = std::filesystem::equivalent(a, b, ec);
  return !ec && same;
}

}  // namespace vel::data
