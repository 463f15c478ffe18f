// The programs' own icons, built into the executables from the drawings in
// desktop/ (rendered at the icon theme's sizes by the build), so that a
// window shows its icon on a desktop whose theme does not know the program,
// and the buttons' icons (desktop/tool-icons/), so that a button bar looks the
// same on every desktop, whatever icon theme it has or none.
#pragma once

#include <QIcon>
#include <QString>

namespace vel::desktop {

// The icon of the program `name` ("velmarot-zirivo", "velmarot-vmconvert"):
// the icon theme's entry of that name when the desktop has one (an installed
// program), otherwise the built-in pictures at every rendered size. Never
// null for these two names.
QIcon ProgramIcon(const QString& name);

// The built-in icon of a button, `name` one of the drawings in
// desktop/tool-icons ("media-playback-start", "zoom-in", "document-print",
// …), at every rendered size; never the desktop theme's icon. Null for a
// name without a drawing.
QIcon ToolIcon(const QString& name);

}  // namespace vel::desktop
