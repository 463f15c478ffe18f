#include "program_icon.h"

#include <QFile>

namespace vel::desktop {

namespace {
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
}

QIcon ProgramIcon(const QString& name) {
  QIcon builtIn;
  for (int size : kSizes) {
    const QString file = QStringLiteral(":/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(name);
    if (QFile::exists(file)) builtIn.addFile(file, QSize(size, size));
  }
  return QIcon::fromTheme(name, builtIn);
}

}  // namespace vel::desktop
