// The preselection of the start dialog: which project and simulation case the
// remembered ids of the settings file lead to in the opened database. A pure
// function over the projects as the main module presents them (ordered by
// name, each with its cases ordered by name).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vel::shell {

struct StartCase {
  std::int32_t id = -1;  // ID_Simulationsfall
  std::string name;
};

struct StartProject {
  std::int32_t id = -1;  // ID_Projekt
  std::string name;
  std::vector<StartCase> cases;  // by Name
};

struct StartSelectionInput {
  std::int32_t iniProjektID = -1;
  std::int32_t iniSimFallID = -1;
  std::vector<StartProject> projects;  // by ProjektName
  int standingProject = 0;             // index of the project the table stands on (-1: none)
};

struct StartSelection {
  std::int32_t projektID = -1;
  std::string projektName;
  std::int32_t simFallID = -1;
  int projectIndex = -1;  // shown in the project list (-1: none)
  int caseIndex = -1;     // shown in the case list (-1: none)
  // The remembered ids after the search (-1 where they were not found).
  std::int32_t iniProjektID = -1;
  std::int32_t iniSimFallID = -1;
  bool jaEnabled = false;  // "Ja": a project is chosen
};

// The remembered project when it exists (else, when none was remembered, the
// project the table stands on); the remembered case of that project when it
// exists, else its first case.
StartSelection PreselectStart(const StartSelectionInput& in);

// The case chosen with a project picked from the list: its first case, or -1.
std::int32_t FirstCaseOf(const StartProject& project);

}  // namespace vel::shell
