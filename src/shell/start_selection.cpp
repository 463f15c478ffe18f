/*
 * Picks the start project and simulation case from remembered ids in two passes: first the
 * project, searched by id and otherwise replaced by the standing project, then a case from that
 * project's own list, otherwise its first case. A remembered project that is missing invalidates
 * both remembered ids. FirstCaseOf gives the case that goes with a project picked by hand.
 */
#include "shell/start_selection.h"

namespace vel::shell {

StartSelection PreselectStart(const StartSelectionInput& in) {
  StartSelection s;
  s.iniProjektID = in.iniProjektID;
  s.iniSimFallID = in.iniSimFallID;
  const int count = static_cast<int>(in.projects.size());
  // Sets the index, id and name together, so they always describe the same row.
  auto choose = [&](int index) {
    s.projectIndex = index;
    s.projektID = in.projects[static_cast<std::size_t>(index)].id;
    s.projektName = in.projects[static_cast<std::size_t>(index)].name;
  };
  if (s.iniProjektID > 0) {
    int found = -1;
    for (int i = 0; i < count && found < 0; ++i)
      if (in.projects[static_cast<std::size_t>(i)].id == s.iniProjektID) found = i;
    if (found >= 0) {
      choose(found);
    } else {
      // Resetting the case as well stops a case of the lost project from being searched for.
      s.iniProjektID = -1;
      s.iniSimFallID = -1;
    }
  }
  // The fallback applies only when no project is remembered or it was reset. An id of 0 stays 0
  // and leaves nothing chosen.
  if (s.iniProjektID < 0 && count > 0 && in.standingProject >= 0 && in.standingProject < count)
    choose(in.standingProject);

  const std::vector<StartCase>* cases =
      s.projectIndex >= 0 ? &in.projects[static_cast<std::size_t>(s.projectIndex)].cases : nullptr;
  if (s.iniSimFallID > 0) {
    int found = -1;
    if (cases)
      for (int i = 0; i < static_cast<int>(cases->size()) && found < 0; ++i)
        if ((*cases)[static_cast<std::size_t>(i)].id == s.iniSimFallID) found = i;
    if (found >= 0) {
      s.caseIndex = found;
      s.simFallID = s.iniSimFallID;
    } else {
      // The case was not found in this project, so the value -1 (< 1) lets the first case be taken
      // below.
      s.iniSimFallID = -1;
    }
  }
  if (s.iniSimFallID < 1 && cases && !cases->empty()) {
    s.caseIndex = 0;
    s.simFallID = cases->front().id;
  }
  s.jaEnabled = s.projektID >= 1;
  return s;
}

std::int32_t FirstCaseOf(const StartProject& project) {
  return project.cases.empty() ? -1 : project.cases.front().id;
}

}  // namespace vel::shell
