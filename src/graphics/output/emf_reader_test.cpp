/*
 * Tests the metafile reader against files produced by the writer. A small valid file must read
 * back to the display list it was written from, and single fields patched in place must make
 * ReadEnhancedMetafile or EmfPicture throw a message that names the problem. Find locates a record
 * by type, PutU32 overwrites a little-endian field, and ExpectInvalid runs both reading stages and
 * checks the message.
 */
#include "graphics/output/emf_reader.h"

#include <gtest/gtest.h>

#include "graphics/output/emf_records.h"
#include "graphics/output/emf_writer.h"
#include "graphics/testing/gui_test_support.h"
#include "graphics/text_metrics.h"

namespace vel::graphics {
namespace {

// Writes v little-endian at offset at, one byte at a time; the caller keeps at + 4 within the
// string.
void PutU32(std::string& bytes, std::size_t at, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>(v >> (8 * k));
}

class EmfReaderTest : public testing::GuiTest {
 protected:
  // A small valid file: a line in a created pen and a filled rectangle.
  std::string Valid() {
    RecordingCanvas c(metrics, 100, 80);
    c.pen = {colours::kRed, 2, PenStyle::Solid, PenMode::Copy};
    c.MoveTo(1, 1);
    c.LineTo(50, 60);
    c.brush = {colours::kGreen, BrushStyle::Solid};
    c.Rectangle({10, 10, 40, 30});
    return WriteEnhancedMetafile(c.List(), metrics, {360, 360, 5});
  }

  // The offset of the first record of a type.
  std::size_t Find(const std::string& bytes, std::uint32_t type) {
    // When the type is absent it returns 0 after recording a failure, so later patches land in the
    // header.
    for (const EmfRecord& r : ReadEnhancedMetafile(bytes).Records)
      if (r.Type == type) return r.Offset;
    ADD_FAILURE() << "no record " << type;
    return 0;
  }

  void ExpectInvalid(const std::string& bytes, const std::string& fragment) {
    try {
      const EmfFile file = ReadEnhancedMetafile(bytes);
      // Runs both stages, because handle and record-type problems only show up during the replay.
      EmfPicture(bytes, file);
      ADD_FAILURE() << "accepted; expected: " << fragment;
    } catch (const EmfFormatError& e) {
      // Requires the message to contain the fragment, so a case cannot pass on a different error.
      EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
    }
  }

  const TextMetrics metrics;
};

TEST_F(EmfReaderTest, AValidFileReadsBack) {
  const std::string bytes = Valid();
  const EmfFile file = ReadEnhancedMetafile(bytes);
  // The move item comes before the pen item because a move needs no pen.
  EXPECT_EQ(DisplayListText(EmfPicture(bytes, file)),
            "page 100 80\n"
            "move 1 1\n"
            "pen $0000FF 2 solid copy\n"
            "line 50 60\n"
            "brush $008000 solid\n"
            "rect 10 10 40 30\n");
}

TEST_F(EmfReaderTest, BrokenStructureIsNamed) {
  const std::string valid = Valid();
  const std::size_t line = Find(valid, emf::kLineTo);

  // 60 bytes are fewer than a header plus an end record, and dropping the last 20 bytes removes
  // the end record.
  ExpectInvalid(valid.substr(0, 60), "too short");
  ExpectInvalid(valid.substr(0, valid.size() - 20), "no end-of-file");
  ExpectInvalid(valid + std::string(8, '\0'), "bytes after");

  std::string odd = valid;
  // The size field sits 4 bytes into the record; 18 is not a multiple of 4, and 1 << 20 exceeds
  // the file.
  PutU32(odd, line + 4, 18);
  ExpectInvalid(odd, "not a multiple of 4");

  std::string beyond = valid;
  PutU32(beyond, line + 4, 1 << 20);
  ExpectInvalid(beyond, "beyond the file");

  std::string count = valid;
  // Patches the header's record count at 52 and, below, its byte count at 48.
  PutU32(count, 52, 3);
  ExpectInvalid(count, "records");

  std::string size = valid;
  PutU32(size, 48, 12);
  ExpectInvalid(size, "bytes");

  std::string signature = valid;
  // Byte 41 lies inside the signature, which starts at 40.
  signature[41] = 'X';
  ExpectInvalid(signature, "signature");
}

TEST_F(EmfReaderTest, HandlesAreCheckedAsAPlayerWould) {
  const std::string valid = Valid();
  const std::size_t select = Find(valid, emf::kSelectObject);
  const std::size_t create = Find(valid, emf::kCreatePen);
  const std::size_t remove = Find(valid, emf::kDeleteObject);

  std::string missing = valid;
  // Byte 8 of the select, create and delete records holds the object handle.
  PutU32(missing, select + 8, 5);
  ExpectInvalid(missing, "selecting handle 5");

  std::string outside = valid;
  PutU32(outside, create + 8, 40);
  ExpectInvalid(outside, "outside the table");

  // The file selects a stock pen before deleting the created one: deleting
  // it while it is still selected is what a player refuses.
  std::string selected = valid;
  const EmfFile file = ReadEnhancedMetafile(valid);
  for (const EmfRecord& r : file.Records)
    if (r.Type == emf::kSelectObject && r.Offset > select && r.Offset < remove)
      PutU32(selected, r.Offset + 8, 1);
  ExpectInvalid(selected, "while it is selected");

  std::string unknown = valid;
  // Type 96 is not among the handled types, and the message names that number.
  PutU32(unknown, Find(valid, emf::kLineTo), 96);
  ExpectInvalid(unknown, "unknown record type 96");
}

}  // namespace
}  // namespace vel::graphics
