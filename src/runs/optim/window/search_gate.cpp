#include "runs/optim/window/search_gate.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace vel::optim {

namespace {

bool IsUserInput(QEvent::Type t) {
  switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

// The close button in the title bar of a child window of the frame, in the
// window's coordinates, as its style lays the title bar out; empty when the
// window shows no title bar of its own (maximised, its buttons then sit in
// the frame's menu bar).
// The frame a child window keeps around its title bar when the style draws
// a border (pixels; QMdiSubWindow lays the title bar out inside it).
constexpr int kTitleBarBorder = 4;

QRect CloseButtonRect(QMdiSubWindow* w) {
  if (w->isMaximized() || (w->windowFlags() & Qt::FramelessWindowHint)) return {};
  QStyleOptionTitleBar title;
  title.initFrom(w);
  title.subControls = QStyle::SC_All;
  title.titleBarFlags = w->windowFlags();
  title.titleBarState = w->windowState();
  const bool border = !w->style()->styleHint(QStyle::SH_TitleBar_NoBorder, &title, w);
  const int edge = border ? kTitleBarBorder : 0;
  const int height = w->style()->pixelMetric(QStyle::PM_TitleBarHeight, &title, w);
  title.rect = QRect(edge, edge, w->width() - 2 * edge, height);
  return w->style()->subControlRect(QStyle::CC_TitleBar, &title, QStyle::SC_TitleBarCloseButton, w);
}

QMdiSubWindow* ChildWindowOf(QObject* o) {
  for (; o != nullptr; o = o->parent())
    if (auto* w = qobject_cast<QMdiSubWindow*>(o)) return w;
  return nullptr;
}

}  // namespace

SearchGate::SearchGate(QWidget* stop, QObject* parent) : QObject(parent), stop_(stop) {}

SearchGate::~SearchGate() {
  if (closed_) QCoreApplication::instance()->removeEventFilter(this);
}

void SearchGate::Close() {
  refusedCloses_.clear();
  dropped_ = 0;
  if (closed_) return;
  closed_ = true;
  QCoreApplication::instance()->installEventFilter(this);
}

std::vector<QPointer<QWidget>> SearchGate::Open() {
  if (closed_) QCoreApplication::instance()->removeEventFilter(this);
  closed_ = false;
  std::vector<QPointer<QWidget>> refused;
  refused.swap(refusedCloses_);
  return refused;
}

QWidget* SearchGate::CloseRequestedBy(QObject* watched, QEvent* event) const {
  const QEvent::Type t = event->type();
  if (t == QEvent::MouseButtonPress) {
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return nullptr;
    auto* w = qobject_cast<QMdiSubWindow*>(watched);
    if (w != nullptr && CloseButtonRect(w).contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
      return w;
    if (std::find(closeButtons_.begin(), closeButtons_.end(), watched) != closeButtons_.end())
      return ChildWindowOf(watched);
    return nullptr;
  }
  if (t == QEvent::KeyPress || t == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_F4 && mods == Qt::ControlModifier && watched->isWidgetType())
      return ChildWindowOf(watched);
  }
  return nullptr;
}

void SearchGate::RememberClose(QWidget* w) {
  if (std::find(refusedCloses_.begin(), refusedCloses_.end(), w) == refusedCloses_.end())
    refusedCloses_.emplace_back(w);
}

bool SearchGate::ReachesStop(QObject* watched) const {
  if (stop_.isNull()) return false;
  for (QObject* o = watched; o != nullptr; o = o->parent())
    if (o == stop_.data()) return true;
  return false;
}

bool SearchGate::InModalDialog(QObject* watched) {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr) return false;
  for (QObject* o = watched; o != nullptr; o = o->parent())
    if (o == modal) return true;
  // The dialog's native window is no child of it.
  if (auto* w = qobject_cast<QWindow*>(watched)) return w == modal->windowHandle();
  return false;
}

bool SearchGate::eventFilter(QObject* watched, QEvent* event) {
  if (!closed_) return false;
  // A question shown while the gate is closed must be answerable: it runs
  // its own event loop and the program waits for it.
  if (InModalDialog(watched)) return false;
  const QEvent::Type t = event->type();
  if (t == QEvent::Close) {
    if (auto* w = qobject_cast<QWidget*>(watched)) {
      RememberClose(w);
      event->ignore();
      return true;
    }
    return false;
  }
  if (!IsUserInput(t)) return false;
  // The user's ways of closing a child window are input like any other, so
  // the window would never hear of them: the close is remembered instead.
  if (QWidget* w = CloseRequestedBy(watched, event)) {
    RememberClose(w);
    ++dropped_;
    return true;
  }
  // Keys reach the focus widget: STOP takes them only while it has the focus.
  if (ReachesStop(watched)) return false;
  // Input for windows (not widgets) is delivered to their widgets next:
  // those events pass so that the widget-level ones are decided here. A
  // shortcut goes to its action, which is no widget: it is dropped too.
  if (!watched->isWidgetType() && t != QEvent::Shortcut) return false;
  ++dropped_;
  return true;
}

}  // namespace vel::optim
