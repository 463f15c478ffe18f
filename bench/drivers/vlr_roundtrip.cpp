// vlr-roundtrip IN OUT [--plain]: loads a project database file and writes it
// again (UTF-8 mode, or plain 7-bit mode with --plain). Prints the sizes and
// times; exit code 1 with a message on failure, 2 on wrong usage.
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "data/packet.h"

int main(int argc, char** argv) {
  bool plain = false;
  std::string in, out;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--plain")
      plain = true;
    else if (in.empty())
      in = a;
    else if (out.empty())
      out = a;
    else
      in.clear(), out.clear(), i = argc;
  }
  if (in.empty() || out.empty()) {
    std::fprintf(stderr, "usage: vlr-roundtrip IN OUT [--plain]\n");
    return 2;
  }
  try {
    using Clock = std::chrono::steady_clock;
    auto t0 = Clock::now();
    auto tree = vel::data::ReadPacketFile(in);
    auto t1 = Clock::now();
    vel::data::WritePacketFile(*tree, out,
                               plain ? vel::data::PacketMode::Plain : vel::data::PacketMode::Utf8);
    auto t2 = Clock::now();
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::printf("read %s in %.0f ms, wrote %s (%s) in %.0f ms\n", in.c_str(), ms(t1 - t0), out.c_str(),
                plain ? "plain" : "UTF-8", ms(t2 - t1));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vlr-roundtrip: %s\n", e.what());
    return 1;
  }
}
