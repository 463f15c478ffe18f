// vlr-check FILE: loads a project database file and checks its consistency:
// every id unique, MaxAutoInc at least every id, every parent key its owner's
// key, every reference by id resolving to a row (or -1, 0 or null). Prints
// each problem; exit code 0 when there is none, 1 otherwise or when the file
// cannot be read, 2 on wrong usage.
#include <cstdio>
#include <exception>
#include <string>

#include "data/packet.h"
#include "data/project_check.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vlr-check FILE\n");
    return 2;
  }
  try {
    auto tree = vel::data::ReadPacketFile(argv[1]);
    const std::vector<std::string> problems = vel::data::CheckProjectTree(*tree);
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    if (!problems.empty()) {
      std::printf("%s: %zu problem(s)\n", argv[1], problems.size());
      return 1;
    }
    std::printf("%s: consistent\n", argv[1]);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vlr-check: %s\n", e.what());
    return 1;
  }
}
