// Widths of the texts set in one font, each distinct text measured once:
// pictures and reports repeat many of their texts (axis labels, column heads,
// units, recurring values), and measuring a text shapes it anew each time.
//
//   TextWidths<int> widths;
//   int w = widths.Of(text, [&] { return metrics.horizontalAdvance(q); });
//
// A width is what measure() gave the first time the text was asked for, so
// the measure must depend on the text alone (one object per font). Keeps the
// first kMostTexts distinct texts; later ones are measured each time. Not
// thread-safe: one object per thread.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vel {

template <class Width>
class TextWidths {
 public:
  static constexpr std::size_t kMostTexts = 1 << 14;

  // The width of `text`, from `measure()` when not asked before.
  template <typename Measure>
  Width Of(std::string_view text, const Measure& measure) {
    if (const auto it = widths_.find(text); it != widths_.end()) return it->second;
    const Width width = measure();
    if (widths_.size() < kMostTexts) widths_.emplace(text, width);
    return width;
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Width, Hash, std::equal_to<>> widths_;
};

}  // namespace vel
