// Writes the installation data that the build produces: the template of an
// empty project database of the current structure, "ZirivoNew17.dat".
//   make-template OUTPUT_DIR
#include "data/packet.h"
#include "data/project_schema.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-template OUTPUT_DIR\n");
    return 2;
  }
  try {
    std::string dir = argv[1];
    if (!dir.empty() && dir.back() != '/') dir += '/';
    std::string file = dir + "ZirivoNew" + std::to_string(vel::data::kProjectStructureVersion) + ".dat";
    vel::data::WritePacketFile(*vel::data::MakeEmptyProjectTree(), file, vel::data::PacketMode::Utf8);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make-template: %s\n", e.what());
    return 1;
  }
}
