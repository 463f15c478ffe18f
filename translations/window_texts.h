// Collects the texts a user reads in a window, for the tests of the
// interface languages: captions, labels, buttons, group titles, tabs, menus
// and actions, tool tips, place-holders and column headers. Cell contents
// and the text in edits are data and not collected.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace vel::translations {

struct WindowText {
  QString where;  // object path of the widget and the kind of text
  QString text;
};

// Every text of `window` and of all widgets below it (hidden pages, closed
// menus and tabs included).
QList<WindowText> CollectWindowTexts(QWidget* window);

}  // namespace vel::translations
