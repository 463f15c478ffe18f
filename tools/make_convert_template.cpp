// Writes the converter's installation data: the staging template of an old
// project database, "ZirivoConvert10.dat".
//   make-convert-template OUTPUT_DIR
#include <cstdio>
#include <exception>
#include <string>

#include "convert/old_structure.h"
#include "data/packet.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-convert-template OUTPUT_DIR\n");
    return 2;
  }
  try {
    std::string dir = argv[1];
    if (!dir.empty() && dir.back() != '/') dir += '/';
    vel::data::WritePacketFile(*vel::convert::MakeConvertTemplate(), dir + vel::convert::kConvertTemplateFile,
                               vel::data::PacketMode::Plain);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make-convert-template: %s\n", e.what());
    return 1;
  }
}
