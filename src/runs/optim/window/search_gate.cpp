#include "runs/optim/window/search_gate.h"

#include <QApplication>
#include <QWindow>
#include <QEvent>
#include <QWidget>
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
      if (std::find(refusedCloses_.begin(), refusedCloses_.end(), w) == refusedCloses_.end())
        refusedCloses_.emplace_back(w);
      event->ignore();
      return true;
    }
    return false;
  }
  if (!IsUserInput(t)) return false;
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
