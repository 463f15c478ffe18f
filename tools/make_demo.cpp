// Writes the demo database of the installation data (tools/demo_project.h).
//   make-demo OUTPUT_DIR
#include <cstdio>
#include <exception>
#include <string>

#include "tools/demo_project.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-demo OUTPUT_DIR\n");
    return 2;
  }
  try {
    std::string dir = argv[1];
    if (!dir.empty() && dir.back() != '/') dir += '/';
    vel::demo::WriteDemoDatabase(dir + "Demo.vlr");
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make-demo: %s\n", e.what());
    return 1;
  }
}
