// The four views of the project database share one set of table components:
// a root cursor InfoDBCDS and, nested in it as the tree nests the tables, one
// detail cursor per table, each following the current row of its owner. The
// views differ only in the orders and display formats of their cursors and in
// the rules they add (edit view) — see ViewKind.
#pragma once

#include "data/cursor.h"

#include <string_view>
#include <vector>

namespace vel::data {

enum class ViewKind {
  Main,  // the main module: the orders of the tree, the calculated GeswLuftPom
  Edit,  // the input editor's view: also Bogen and Bremsen by Name; results unordered
  Read,  // the run preparation's view: catalogues, runs and sections ordered, the rest stored
  Sim,   // the run window's view: like Read, with its own display formats
};

class DataView {
 public:
  explicit DataView(ViewKind kind);
  virtual ~DataView() = default;
  DataView(const DataView&) = delete;
  DataView& operator=(const DataView&) = delete;

  ViewKind Kind() const { return kind_; }

  // The component by its name ("WagKatCDS") or by its table's name
  // ("WagenKatalog"; "" or "root" = InfoDBCDS); nullptr when unknown.
  Cursor* FindComponent(std::string_view name);
  Cursor& Component(std::string_view name);  // throws when unknown
  // The component presenting a table (by table name).
  Cursor* ForTable(std::string_view tableName);
  // Every component, root first.
  const std::vector<Cursor*>& Components() const { return all_; }

  // The view's root becomes a cursor on `tree`, on its first root row.
  void OpenOn(Tree& tree);
  void CloseView() { InfoDBCDS.Close(); }
  bool IsOpen() const { return InfoDBCDS.Active(); }

  Cursor InfoDBCDS{"InfoDBCDS"};
  Cursor WagKatCDS{"WagKatCDS"};
  Cursor BremsenKatCDS{"BremsenKatCDS"};
  Cursor BremsKrafteCDS{"BremsKrafteCDS"};
  Cursor LeerLaufKraftCDS{"LeerLaufKraftCDS"};
  Cursor AblaeufeCDS{"AblaeufeCDS"};
  Cursor WagenCDS{"WagenCDS"};
  Cursor ProjektCDS{"ProjektCDS"};
  Cursor WirkZonenCDS{"WirkZonenCDS"};
  Cursor WirkAbschCDS{"WirkAbschCDS"};
  Cursor BremsenCDS{"BremsenCDS"};
  Cursor BremsAbschCDS{"BremsAbschCDS"};
  Cursor RollWiderCDS{"RollWiderCDS"};
  Cursor RollAbschCDS{"RollAbschCDS"};
  Cursor LuftWidCDS{"LuftWidCDS"};
  Cursor LuftAbschCDS{"LuftAbschCDS"};
  Cursor WeichenCDS{"WeichenCDS"};
  Cursor WeichAbschCDS{"WeichAbschCDS"};
  Cursor NeigungCDS{"NeigungCDS"};
  Cursor NeigAbschCDS{"NeigAbschCDS"};
  Cursor GleisCDS{"GleisCDS"};
  Cursor SimulationsFallCDS{"SimulationsFallCDS"};
  Cursor SimFallResultCDS{"SimFallResultCDS"};
  Cursor ResVstupCDS{"ResVstupCDS"};
  Cursor ResBremsTypCDS{"ResBremsTypCDS"};
  Cursor ResBKINACDS{"ResBKINACDS"};
  Cursor ResTracingCDS{"ResTracingCDS"};
  Cursor BogenCDS{"BogenCDS"};
  Cursor BogenAbschCDS{"BogenAbschCDS"};

  // The display formatter of every component. By default numbers are shown
  // with the display format (or the general format) and the process-wide
  // separators of number_text.h.
  void SetDisplayFormatter(const DisplayFormatter& formatter);

 protected:
  ViewKind kind_;

 private:
  struct Binding {
    Cursor* cursor;
    const char* table;
  };
  void Configure();
  std::vector<Binding> bindings_;
  std::vector<Cursor*> all_;
};

// The Name (or another column) of the row of `lookup`'s presented rows whose
// key column equals `key`; null when none matches. Searches without moving.
Value LookupValue(const Cursor& lookup, std::string_view keyColumn, const Value& key, std::string_view resultColumn);

}  // namespace vel::data
