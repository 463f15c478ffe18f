// The project databases of the benchmarks: generated in code, written once
// into a temporary folder, removed at exit. A project holds catalogues, runs,
// one project with its track variants, and stored experiments with 30,000
// ResTracing rows each (about 9.5 MB of file per experiment) plus their
// protocol texts.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "data/tree.h"

namespace vel::bench {

// A project database with `experiments` stored experiments.
std::unique_ptr<data::Tree> MakeProject(int experiments);

// A value of /proc/self/status in kB ("VmRSS:", "VmHWM:").
std::int64_t ProcStatusKb(const char* key);
// Resets the process's peak resident size to the current one.
void ResetPeakRss();

// The generated files, made on first use, removed at exit.
class BenchFiles {
 public:
  static BenchFiles& Get();
  // Path of the project of about `megabytes` MB.
  const std::string& Project(int megabytes);
  const std::string& Dir() const { return dir_; }

 private:
  BenchFiles();
  ~BenchFiles();
  std::string dir_;
  std::map<int, std::string> paths_;
};

}  // namespace vel::bench
