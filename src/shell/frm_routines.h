// Small routines that several windows share: scaling grid columns and
// window sizes by the screen's scale factor, and centring a window on another.
#pragma once

#include <QString>

#include "platform/translation.h"

class QTableView;
class QTableWidget;
class QWidget;

namespace vel::models {
class CursorColumnModel;
}

namespace vel::shell {

// Shows a one-column list over a cursor in a view: whole rows selected, one
// at a time, not editable, its current row and the cursor's kept together;
// errors of the cursor reach the application-wide handler.
void ShowCursorList(QTableView* view, models::CursorColumnModel* model);

// The heading of the project lists (selection, deletion, export).
inline constexpr const char* kProjectListHeading = VEL_TRANSLATE_NOOP("FrmRoutines", "Projektname");
// The heading as the interface language words it.
QString TranslatedHeading(const char* heading);

// Multiplies the width of every column of the grid by factor, rounded to the
// nearest integer (halves to even): 25 px x 1.5 = 37.5 -> 38, 35 px x 1.5 = 52.5 -> 52.
void ScaleGridColumns(QTableView* grid, double factor);

// Sizes a window so that its client area is design x factor (rounded), but
// never smaller than its layout needs, so no text is cut off.
void ScaleClientSize(QWidget* window, int designWidth, int designHeight, double factor);

// Sizes a window to exactly design x factor (rounded): where its layout would
// need more, its fonts, margins and spacings shrink first (fonts to 2 points
// at the least), so the scaled design size holds on a small screen scale.
// Never grows anything.
void ScaleClientSizeShrinkingContents(QWidget* window, int designWidth, int designHeight, double factor);

// Places `window` so that it is centred on `over` (on the screen when null).
void CentreOn(QWidget* window, const QWidget* over);

// The dialogs' factor: thirteenths of the screen scale of the application state.
double DialogScaleFactor();

}  // namespace vel::shell
