// Test fixture of the input editor's tests: a project database built in code,
// written to a temporary file and opened by fresh data modules, with the edit
// view positioned on its first project as the editor finds it. Header only;
// included by the tests.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/packet.h"
#include "data/project_builder.h"
#include "data/project_schema.h"
#include "data/views.h"
#include "platform/number_text.h"
#include "testing/test_support.h"

namespace vel::editor::testing {

using data::ProjectBuilder;
using data::Row;
using data::Value;

inline Value F(double v) { return Value::Float(v); }
inline Value I(std::int64_t v) { return Value::Int(v); }
inline Value T(const char* v) { return Value::Text(v); }

// Separators of a German locale, as the editor's users see numbers.
inline const FormatSettings kGerman{",", "."};

struct EditorFixture {
  vel::testing::TempDir dir;
  vel::testing::RecordingDialogs dialogs;
  data::DataModules modules{dialogs};
  data::TEditDataModule& view = modules.EditDataModule;
  data::TVelmarotDataModule& main = modules.VelmarotDataModule;

  // Builds the database with `build` (given the builder and the root row),
  // opens it and positions the edit view on the first project.
  void Open(const std::function<void(ProjectBuilder&, Row&)>& build) {
    std::unique_ptr<data::Tree> tree = data::MakeEmptyProjectTree();
    ProjectBuilder b(*tree);
    build(b, b.Root());
    std::string file = dir.File("Editor.vlr");
    data::WritePacketFile(*tree, file, data::PacketMode::Utf8);
    if (main.OpenCDS(main.InfoDBCDS, file, false) != 0)
      throw std::runtime_error("fixture database did not open");
    main.ProjektCDS.First();
    view.CloneFromMainCDS();
  }

  std::int32_t ProjectId() { return view.ProjektCDS.FieldByName("ID_Projekt").AsInteger(); }
};

// A retarder catalogue entry with one mass step of braking force.
inline Row& AddRetarderType(ProjectBuilder& b, Row& root, const char* name) {
  Row& type = b.Add(root, "BremsKatalog", {{"Name", T(name)}, {"Kommentar", T("")}, {"A0", F(1)}});
  b.Add(type, "BremsKrafte", {{"Gu", F(0)}, {"Go", F(90)}, {"Bb1", F(1200)}, {"Bb9", F(800)}});
  return type;
}

inline Row& AddProject(ProjectBuilder& b, Row& root, const char* name = "Nordkopf") {
  return b.Add(root, "Projekten", {{"ProjektName", T(name)}});
}

// A retarder section of a variant.
inline Row& AddRetarderSection(ProjectBuilder& b, Row& variant, const Row& type, double xu, double xo) {
  return b.Add(variant, "BremsAbsch",
               {{"ID_BauartKod", I(ProjectBuilder::Id(type, "ID_BauartKod"))},
                {"Xu", F(xu)},
                {"Xo", F(xo)},
                {"Vaus", F(5)},
                {"Xein", F(xu + 1)},
                {"Wbr", F(100)},
                {"Wir", F(100)}});
}

}  // namespace vel::editor::testing
