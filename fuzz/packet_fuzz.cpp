// Fuzz target of the data packet reader. Every input must either be refused
// with a DatabaseError or give a tree that writes and reads back stably in
// both modes; anything else (a crash, a sanitizer report, another exception,
// an unstable round trip) is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/packet.h"
#include "platform/errors.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "packet_fuzz: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vel::data;
  std::unique_ptr<Tree> tree;
  try {
    tree = ReadPacket(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const vel::DatabaseError&) {
    return 0;  // refused with a message: fine
  }
  for (PacketMode mode : {PacketMode::Utf8, PacketMode::Plain}) {
    const std::string first = WritePacketToString(*tree, mode);
    std::unique_ptr<Tree> back;
    try {
      back = ReadPacket(first);
    } catch (const vel::DatabaseError& e) {
      std::fprintf(stderr, "packet_fuzz: written packet does not read back: %s\n", e.what());
      std::abort();
    }
    // Whatever the first save normalised (number texts, names, stray bytes),
    // saving what it reads back gives the same bytes.
    Check(WritePacketToString(*back, mode) == first, "round trip is not stable");
    if (mode == PacketMode::Plain)
      for (char c : first) Check(static_cast<unsigned char>(c) < 0x80, "plain packet is not 7-bit");
  }
  return 0;
}
