// The record types and constants of the Enhanced Metafile format (EMF) that
// the graph output writes and our reader checks. All values little-endian;
// every record starts with its type and its size in bytes (a multiple of 4).
#pragma once

#include <cstdint>

namespace vel::graphics::emf {

enum RecordType : std::uint32_t {
  kHeader = 1,
  kPolygon = 3,
  kPolyline = 4,
  kEof = 14,
  kSetMapMode = 17,
  kSetBkMode = 18,
  kSetPolyFillMode = 19,
  kSetTextAlign = 22,
  kSetTextColor = 24,
  kSetBkColor = 25,
  kMoveToEx = 27,
  kSelectObject = 37,
  kCreatePen = 38,
  kCreateBrushIndirect = 39,
  kDeleteObject = 40,
  kEllipse = 42,
  kRectangle = 43,
  kLineTo = 54,
  kStretchDiBits = 81,
  kExtCreateFontIndirectW = 82,
  kExtTextOutW = 84,
  kPolygon16 = 86,
  kPolyline16 = 87,
};

inline constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
inline constexpr std::uint32_t kVersion = 0x00010000;
// Size of the header record before its description: the base header and
// both extensions (pixel format, micrometres).
inline constexpr std::uint32_t kHeaderSize = 108;

// Stock objects: selected by their index with the high bit set.
inline constexpr std::uint32_t kStockFlag = 0x80000000;
inline constexpr std::uint32_t kWhiteBrush = kStockFlag | 0;
inline constexpr std::uint32_t kBlackBrush = kStockFlag | 4;
inline constexpr std::uint32_t kNullBrush = kStockFlag | 5;
inline constexpr std::uint32_t kBlackPen = kStockFlag | 7;
inline constexpr std::uint32_t kNullPen = kStockFlag | 8;
inline constexpr std::uint32_t kSystemFont = kStockFlag | 13;

// Pen styles (LOGPEN), brush styles (LOGBRUSH).
inline constexpr std::uint32_t kPsSolid = 0, kPsDash = 1, kPsDot = 2, kPsDashDot = 3, kPsNull = 5,
                               kPsInsideFrame = 6;
inline constexpr std::uint32_t kBsSolid = 0, kBsNull = 1;
// Background modes, text alignment, map mode, fill mode, graphics mode.
inline constexpr std::uint32_t kTransparent = 1, kOpaque = 2;
inline constexpr std::uint32_t kTaTopLeft = 0;
inline constexpr std::uint32_t kMmText = 1;
inline constexpr std::uint32_t kAlternate = 1;
inline constexpr std::uint32_t kGmCompatible = 1;
inline constexpr std::uint32_t kSrcCopy = 0x00CC0020;
// Font weights.
inline constexpr std::int32_t kFwNormal = 400, kFwBold = 700;
// Size of the font record with the extended logical font (LOGFONTW, full
// name, style, version fields, PANOSE).
inline constexpr std::uint32_t kFontRecordSize = 332;

}  // namespace vel::graphics::emf
