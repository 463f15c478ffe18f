// Fuzz target of the data packet reader. Every input must either be refused
// with a DatabaseError or give a tree that writes and reads back stably in
// both modes, and read alike with and without the quick read of rows;
// anything else (a crash, a sanitizer report, another exception,
// an unstable round trip, an allocation beyond the fuzzer's limit) is a
// finding.
//
// Each input is tried twice: as a packet, and as the column names of a small
// packet. Names are where round trips break most easily (an empty name, a name
// that is no XML name, characters above 127, references, a fieldname beside
// an attrname), and byte mutations of whole packets reach such names only
// rarely: the second form puts every input into them.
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

// The tree written back, or the message of the refusal.
std::string Outcome(std::string_view packet, const vel::data::ReadTuning& tuning) {
  using namespace vel::data;
  try {
    return "tree " + WritePacketToString(*ReadPacket(packet, tuning), PacketMode::Utf8);
  } catch (const vel::DatabaseError& e) {
    return std::string("error ") + e.what();
  }
}

void CheckRoundTrip(std::string_view packet) {
  using namespace vel::data;
  // Rows read straight from the window read as the general lexer reads them.
  ReadTuning general;
  general.chunkBytes = 0;
  general.quickRows = false;
  ReadTuning quick = general;
  quick.quickRows = true;
  Check(Outcome(packet, quick) == Outcome(packet, general), "quick rows differ from the general lexer");
  std::unique_ptr<Tree> tree;
  try {
    tree = ReadPacket(packet);
  } catch (const vel::DatabaseError&) {
    return;  // refused with a message: fine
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
}

// The input split at line breaks (at most 12 pieces) as the columns of a
// table: a piece "F|A" gives fieldname F and attrname A, any other piece the
// attrname; the types take turns. The table has one row with a value in
// every column whose attrname is not empty, and a nested table with one
// empty row.
std::string NamedColumnsPacket(std::string_view input) {
  static const char* const kTypes[] = {"i4", "r8", "string.uni", "i2"};
  std::string fields, row = "<ROW";
  std::size_t start = 0;
  for (int i = 0; i < 12 && start <= input.size(); ++i) {
    std::size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    std::string_view piece = input.substr(start, end - start);
    start = end + 1;
    std::string_view attr = piece;
    fields += "<FIELD";
    if (std::size_t bar = piece.find('|'); bar != std::string_view::npos) {
      fields += " fieldname=\"" + std::string(piece.substr(0, bar)) + "\"";
      attr = piece.substr(bar + 1);
    }
    fields += " attrname=\"" + std::string(attr) + "\" fieldtype=\"" + kTypes[i % 4] + "\"/>";
    if (!attr.empty()) row += " " + std::string(attr) + "=\"" + std::to_string(i) + "\"";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  <DATAPACKET "
         "Version=\"2.0\"><METADATA>"
         "<FIELDS>" +
         fields +
         "<FIELD attrname=\"N\" fieldtype=\"nested\"><FIELDS><FIELD attrname=\"X\" "
         "fieldtype=\"r8\"/></FIELDS>"
         "<PARAMS/></FIELD></FIELDS><PARAMS/></METADATA><ROWDATA>" +
         row + "><N><ROWN/></N></ROW></ROWDATA></DATAPACKET>";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckRoundTrip(input);
  if (size <= 512) CheckRoundTrip(NamedColumnsPacket(input));
  return 0;
}
