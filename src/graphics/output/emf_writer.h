// The Enhanced Metafile (EMF) of a recorded picture: what "save as
// metafile" writes, readable by any program that shows such files.
//
// The picture's pixels are the metafile's logical units (text mode, y
// downwards). The header states the bounds (the whole picture, inclusive)
// and the frame in 0.01 mm, which comes from the page the picture was made
// for: a pixel is `Zesileni` device dots of DotsPerInchX x DotsPerInchY.
// Pens, brushes and fonts become created objects, selected before the
// primitives that use them and deleted when replaced; a clear pen, a clear
// brush and the white and black brushes are the stock objects. Lines keep
// the canvas's rule (the end pixel left out), rectangles and ellipses their
// exclusive right and bottom edges. Text is placed by its top-left corner,
// with the advance of every character (from the shared text metrics, so the
// file lays out like the screen), its escapement in the font, and an opaque
// background where the picture has a solid brush. Every record is aligned to
// 4 bytes; the file ends with an end-of-file record.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/recording_canvas.h"

namespace vel::graphics {

class TextMetrics;

struct MetafileScale {
  std::int32_t DotsPerInchX = 96;
  std::int32_t DotsPerInchY = 96;
  std::int32_t Zesileni = 1;  // device dots per picture pixel
};

// The bytes of the metafile. Throws vel::RangeError for a scale that is not
// positive or a picture whose frame does not fit 32 bits.
std::string WriteEnhancedMetafile(const DisplayList& picture, const TextMetrics& metrics,
                                  const MetafileScale& scale);

}  // namespace vel::graphics
