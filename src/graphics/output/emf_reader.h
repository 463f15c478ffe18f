// Our reader of Enhanced Metafiles as the graph output writes them: it
// checks a file's structure and turns its records back into the picture
// they draw, so that tests (and anyone checking a file) can compare a
// metafile with the recording it was written from.
//
// Read are the records the writer uses (emf_records.h); any other record,
// and any use of the handle table that a metafile player would refuse,
// makes the file invalid.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/recording_canvas.h"

namespace vel::graphics {

struct EmfHeader {
  PixelRect Bounds;  // inclusive, device pixels
  PixelRect Frame;   // inclusive, 0.01 mm
  std::uint32_t Bytes = 0;
  std::uint32_t Records = 0;
  std::uint16_t Handles = 0;
  std::int32_t DeviceWidth = 0, DeviceHeight = 0;  // reference device, pixels
  std::int32_t DeviceWidthMm = 0, DeviceHeightMm = 0;
  std::int32_t MicrometersX = 0, MicrometersY = 0;
  std::u16string Description;
};

struct EmfRecord {
  std::uint32_t Type = 0;
  std::uint32_t Offset = 0;  // from the start of the file
  std::uint32_t Size = 0;
};

struct EmfFile {
  EmfHeader Header;
  std::vector<EmfRecord> Records;
};

class EmfFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The header and the list of records. Throws EmfFormatError naming what is
// wrong: no header or signature, a record whose size is not a multiple of 4
// or reaches beyond the file, header counts of bytes or records that
// disagree with the file, a missing end record or bytes after it.
EmfFile ReadEnhancedMetafile(std::string_view bytes);

// The picture of the records, drawn in their order: pens, brushes and fonts
// as selected (stock objects included), text with its colour and, where the
// background mode is opaque, a solid brush of the background colour. A text
// item's extent is as wide as its advances add up to; its height is not in
// the file and is left 0.
// Throws EmfFormatError for an unknown record, a handle selected or deleted
// without having been created, a handle created twice, a selected object
// deleted, or a value the player would not accept.
DisplayList EmfPicture(std::string_view bytes, const EmfFile& file);

// The advances (dx array) of each text record, in order.
std::vector<std::vector<std::int32_t>> EmfTextAdvances(std::string_view bytes, const EmfFile& file);

}  // namespace vel::graphics
