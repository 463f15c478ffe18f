/*
 * Builds program and button icons from PNGs compiled into the resources: BuiltIn gathers whichever
 * sizes exist, ProgramIcon prefers the desktop theme's entry and falls back to them, and ToolIcon
 * uses them alone.
 */
#include "program_icon.h"

#include <QFile>

namespace vel::desktop {

namespace {

constexpr int kProgramSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int kToolSizes[] = {16, 22, 24, 32, 48};

// The pictures `:/<root>/hicolor/<size>x<size>/<context>/<name>.png` that exist.
template <std::size_t N>
QIcon BuiltIn(const char* root, const char* context, const QString& name, const int (&sizes)[N]) {
  QIcon icon;
  for (int size : sizes) {
    const QString file = QStringLiteral(":/%1/hicolor/%2x%2/%3/%4.png")
                             .arg(QLatin1String(root))
                             .arg(size)
                             .arg(QLatin1String(context), name);
    // A size without a picture is skipped, so a name with no pictures at all gives a null icon.
    if (QFile::exists(file)) icon.addFile(file, QSize(size, size));
  }
  return icon;
}

}  // namespace

QIcon ProgramIcon(const QString& name) {
  return QIcon::fromTheme(name, BuiltIn("icons", "apps", name, kProgramSizes));
}

QIcon ToolIcon(const QString& name) { return BuiltIn("tool-icons", "actions", name, kToolSizes); }

}  // namespace vel::desktop
