/*
 * Walks a window and every widget below it, turning each visible string into a WindowText whose
 * location is a slash-joined object path plus a kind tag. CollectWindowTexts runs AddWidget on the
 * window and then on each descendant, skipping anything inside a combo box. AddWidget picks texts
 * by widget type and recurses through actions and submenus. Every string passes through Add, which
 * strips rich text and ampersands and drops blank ones.
 */
#include "window_texts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QWidget>

namespace vel::translations {

namespace {

// Ancestors are prepended so the root comes first, with the class name standing in for an empty
// object name, e.g. "MainWindow/QWidget/okButton".
QString PathOf(const QObject* o) {
  QStringList parts;
  for (; o; o = o->parent())
    parts.prepend(o->objectName().isEmpty() ? o->metaObject()->className() : o->objectName());
  return parts.join('/');
}

// Rich text such as "<b>Save</b>" becomes "Save", so tests see what the user reads.
QString Plain(const QString& text) {
  if (Qt::mightBeRichText(text)) {
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
  }
  return text;
}

void Add(QList<WindowText>& out, const QObject* o, const char* kind, const QString& text) {
  QString t = Plain(text);
  t.remove('&');  // mnemonics
  // Texts that are blank after trimming are dropped, so callers pass empty tips or headers
  // unchecked.
  if (!t.trimmed().isEmpty()) out.push_back({PathOf(o) + " [" + kind + "]", t});
}

void AddActions(QList<WindowText>& out, const QWidget* w) {
  for (const QAction* a : w->actions()) {
    if (a->isSeparator()) continue;
    Add(out, w, "action", a->text());
    // A tip equal to the action text is skipped, so that text is reported once.
    if (a->toolTip() != a->text() && !a->toolTip().isEmpty()) Add(out, w, "action tip", a->toolTip());
    if (QMenu* m = a->menu()) {
      Add(out, m, "menu", m->title());
      // Submenu actions are reported under the submenu's path, not the owning widget's.
      AddActions(out, m);
    }
  }
}

void AddHeaders(QList<WindowText>& out, const QAbstractItemView* view) {
  const QAbstractItemModel* model = view->model();
  if (!model) return;
  auto* header = view->findChild<QHeaderView*>();
  // A hidden header shows no titles, so none are collected; a view with no header child still
  // collects them.
  if (header && header->isHidden()) return;
  for (int c = 0; c < model->columnCount(); ++c) {
    Add(out, view, "column", model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    Add(out, view, "column tip", model->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString());
  }
}

bool InsideComboBox(const QWidget* w) {
  for (const QObject* o = w->parent(); o; o = o->parent())
    if (qobject_cast<const QComboBox*>(o)) return true;
  return false;
}

void AddWidget(QList<WindowText>& out, QWidget* w) {
  // An MDI subwindow is not a window, yet it shows a title bar.
  if (w->isWindow() || w->inherits("QMdiSubWindow")) Add(out, w, "caption", w->windowTitle());
  Add(out, w, "tip", w->toolTip());
  if (auto* label = qobject_cast<QLabel*>(w)) Add(out, w, "label", label->text());
  if (auto* button = qobject_cast<QAbstractButton*>(w)) Add(out, w, "button", button->text());
  if (auto* group = qobject_cast<QGroupBox*>(w)) Add(out, w, "group", group->title());
  if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
    for (int i = 0; i < tabs->count(); ++i) {
      Add(out, w, "tab", tabs->tabText(i));
      Add(out, w, "tab tip", tabs->tabToolTip(i));
    }
  }
  if (auto* bar = qobject_cast<QTabBar*>(w)) {
    for (int i = 0; i < bar->count(); ++i) Add(out, w, "tab", bar->tabText(i));
  }
  if (auto* edit = qobject_cast<QLineEdit*>(w)) Add(out, w, "placeholder", edit->placeholderText());
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    for (int i = 0; i < combo->count(); ++i) Add(out, w, "item", combo->itemText(i));
  }
  if (auto* view = qobject_cast<QAbstractItemView*>(w)) AddHeaders(out, view);
  AddActions(out, w);
}

}  // namespace

QList<WindowText> CollectWindowTexts(QWidget* window) {
  QList<WindowText> out;
  AddWidget(out, window);
  // The search is recursive, so hidden widgets are included too.
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // A combo box's own list and line edit show its items, collected with it.
    if (InsideComboBox(w)) continue;
    AddWidget(out, w);
  }
  return out;
}

}  // namespace vel::translations
