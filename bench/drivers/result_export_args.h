// What the drivers result-export and code8-dump share: their common
// arguments (FILE --case ID --experiment NAME) and the loading of the stored
// experiment they name.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/packet.h"
#include "data/project_schema.h"
#include "platform/number_text.h"
#include "runs/report/stored_experiment.h"

namespace vel::drivers {

struct ExperimentArgs {
  std::string file, experiment;
  std::int32_t caseId = -1;
};

// Reads FILE, --case and --experiment into `args` and hands every other
// "--name value" pair to `option`, which returns false for one it does not
// take. False on wrong usage (also when one of the three is missing).
inline bool ParseExperimentArgs(int argc, char** argv, ExperimentArgs& args,
                                const std::function<bool(const std::string&, const std::string&)>& option) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--", 0) != 0) {
      if (!args.file.empty()) return false;
      args.file = a;
      continue;
    }
    if (i + 1 >= argc) return false;
    const std::string v = argv[++i];
    if (a == "--case") {
      if (!TryStrToIntSafe(v, args.caseId)) return false;
    } else if (a == "--experiment") {
      args.experiment = v;
    } else if (!option(a, v)) {
      return false;
    }
  }
  return !args.file.empty() && args.caseId >= 0 && !args.experiment.empty();
}

// The database tree and the header row of the experiment in it. Raises
// std::runtime_error for a file that cannot be read, of an older structure,
// or without that experiment.
struct LoadedExperiment {
  std::unique_ptr<data::Tree> tree;
  const data::Row* row = nullptr;
};

inline LoadedExperiment LoadExperiment(const ExperimentArgs& args) {
  LoadedExperiment loaded{data::ReadPacketFile(args.file)};
  const std::string missing = data::FindMissingColumn(loaded.tree->RootDef());
  if (!missing.empty())
    throw std::runtime_error("the file has an older structure (no column " + missing + ")");
  loaded.row = report::FindStoredExperiment(*loaded.tree, args.caseId, args.experiment);
  if (loaded.row == nullptr)
    throw std::runtime_error("no stored experiment \"" + args.experiment + "\" in simulation case " +
                             std::to_string(args.caseId));
  return loaded;
}

}  // namespace vel::drivers
