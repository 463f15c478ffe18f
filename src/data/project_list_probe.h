// The project list of a project database file, read without loading the
// tree: the projects (ID_Projekt, ProjektName) and the simulation cases of
// each (ID_Simulationsfall, Name), in the order the main module's cursors
// present them (by name, nulls first, ties in stored order).
//
// The probe walks the packet only as far as the end of the project table: it
// reads the attributes of the project and case rows and passes over every
// other element by its end tag, so it costs a scan of those bytes and no tree.
// It is a preview, not a load: it trusts the layout this program writes (one
// root row, tables as elements named after their column, row elements
// "ROW" + table) and does not check what the reader checks (column types,
// widths, the declared structure). Texts are decoded as the reader decodes
// them, except that the choice between UTF-8 and Windows-1252 is made per
// value, since the reader's choice depends on the bytes of the whole file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vel::data {

struct ProbedCase {
  std::int32_t id = 0;  // ID_Simulationsfall (0 when null)
  std::string name;     // Name ("" when null)
};

struct ProbedProject {
  std::int32_t id = 0;  // ID_Projekt (0 when null)
  std::string name;     // ProjektName ("" when null)
  std::vector<ProbedCase> cases;
};

// The projects of the packet file `path`; nullopt when the file cannot be
// read or the probe meets anything it does not expect (a damaged file is then
// left to the load to report). Never throws. Reads at most the file's bytes
// up to the end of the project table, holding at most a few MiB at a time.
std::optional<std::vector<ProbedProject>> ProbeProjectList(const std::string& path);

}  // namespace vel::data
