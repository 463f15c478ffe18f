// The core's texts (UTF-8 in std::string) as Qt's strings, for the windows
// and the painters.
#pragma once

#include <QString>
#include <string_view>

namespace vel {

// A UTF-8 text as a QString.
inline QString Q(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace vel
