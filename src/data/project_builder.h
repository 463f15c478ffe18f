// Builds project data in code, row by row, on a tree of the project schema:
// the demo project, benchmark projects and test fixtures are written with it.
// Ids come from the root row's MaxAutoInc (the file's one counter), parent
// keys are filled from the owning row, as the views do for new rows.
#pragma once

#include "data/tree.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace vel::data {

// Short forms of cell values for rows built in code:
//   using namespace vel::data::cells;  b.Add(root, "Neigung", {{"Name", T("N")}, {"Xtot", F(200)}});
namespace cells {
inline Value F(double v) { return Value::Float(v); }
inline Value I(std::int64_t v) { return Value::Int(v); }
inline Value T(const char* v) { return Value::Text(v); }
}  // namespace cells

class ProjectBuilder {
 public:
  using Cells = std::initializer_list<std::pair<const char*, Value>>;

  explicit ProjectBuilder(Tree& tree);

  Row& Root() { return *tree_.Root().At(0); }
  // The next id; the root row's MaxAutoInc keeps it.
  std::int32_t NextId();

  // Appends a row to the nested table `table` of `owner`: every id column not
  // given in `cells` gets the next id, the parent-key column the owner's key.
  Row& Add(Row& owner, const char* table, Cells cells);
  // Sets cells of an existing row by column name.
  void Set(Row& row, Cells cells);

  static std::int32_t Id(const Row& row, const char* column);

 private:
  Tree& tree_;
};

}  // namespace vel::data
