// A project database built in code for the tests of the layers above the
// store (field texts, Qt models, the input editor): written to a temporary
// file, opened by fresh data modules, with the edit view positioned on its
// first project as the input editor finds it. Header only: the tests that
// include it link the data library.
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

namespace vel::testing {

inline data::Value F(double v) { return data::Value::Float(v); }
inline data::Value I(std::int64_t v) { return data::Value::Int(v); }
inline data::Value T(const char* v) { return data::Value::Text(v); }

// Separators of a German locale, as the editor's users see numbers.
inline const FormatSettings kGerman{",", "."};

struct ProjectFixture {
  TempDir dir;
  RecordingDialogs dialogs;
  data::DataModules modules{dialogs};
  data::TEditDataModule& view = modules.EditDataModule;
  data::TVelmarotDataModule& main = modules.VelmarotDataModule;

  // Builds the database with `build` (given the builder and the root row),
  // opens it and positions the edit view on the first project.
  void Open(const std::function<void(data::ProjectBuilder&, data::Row&)>& build) {
    std::unique_ptr<data::Tree> tree = data::MakeEmptyProjectTree();
    data::ProjectBuilder b(*tree);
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
inline data::Row& AddRetarderType(data::ProjectBuilder& b, data::Row& root, const char* name) {
  data::Row& type = b.Add(root, "BremsKatalog", {{"Name", T(name)}, {"Kommentar", T("")}, {"A0", F(1)}});
  b.Add(type, "BremsKrafte", {{"Gu", F(0)}, {"Go", F(90)}, {"Bb1", F(1200)}, {"Bb9", F(800)}});
  return type;
}

inline data::Row& AddProject(data::ProjectBuilder& b, data::Row& root, const char* name = "Nordkopf") {
  return b.Add(root, "Projekten", {{"ProjektName", T(name)}});
}

// A retarder section of a variant.
inline data::Row& AddRetarderSection(data::ProjectBuilder& b, data::Row& variant, const data::Row& type,
                                     double xu, double xo) {
  return b.Add(variant, "BremsAbsch",
               {{"ID_BauartKod", I(data::ProjectBuilder::Id(type, "ID_BauartKod"))},
                {"Xu", F(xu)},
                {"Xo", F(xo)},
                {"Vaus", F(5)},
                {"Xein", F(xu + 1)},
                {"Wbr", F(100)},
                {"Wir", F(100)}});
}

}  // namespace vel::testing
