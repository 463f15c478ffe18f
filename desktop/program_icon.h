// The programs' own icons, built into the executables from the drawings in
// desktop/ (rendered at the icon theme's sizes by the build), so that a
// window shows its icon on a desktop whose theme does not know the program.
#pragma once

#include <QIcon>
#include <QString>

namespace vel::desktop {

// The icon of the program `name` ("velmarot-zirivo", "velmarot-vmconvert"):
// the icon theme's entry of that name when the desktop has one (an installed
// program), otherwise the built-in pictures at every rendered size. Never
// null for these two names.
QIcon ProgramIcon(const QString& name);

}  // namespace vel::desktop
