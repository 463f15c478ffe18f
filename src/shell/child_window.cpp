/*
 * Builds the base MDI child window. It names itself after its kind, deletes itself on close, and
 * hooks its load and save handlers into a window saver keyed by its class name under the forms
 * settings key. Activation, deactivation, closing, resizing, moving and destruction are sent out
 * as signals that carry the window itself, and the destructor cuts incoming connections before its
 * last signal. While maximized, the window and its content have no maximum size. While minimized,
 * the window has no minimum width. Both limits come back when the state changes again.
 */
#include "shell/child_window.h"

#include <QEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QWindowStateChangeEvent>

#include "shell/app_settings.h"

namespace vel::shell {

TChildAncestorForm::TChildAncestorForm(ChildWindowKind kind, QWidget* parent)
    : QMdiSubWindow(parent), kind_(kind), saver_(new TWindowSaver(this)) {
  const ChildWindowNames names = NamesOf(kind);
  setObjectName(QString::fromLatin1(names.component));
  setAttribute(Qt::WA_DeleteOnClose);
  saver_->RegistryKey = QString::fromLatin1(kFormsRegistryKey);
  saver_->SetWindowKeyType(TWindowKeyType::wkUser);
  saver_->SetWindowKey(QString::fromLatin1(names.className));
  saver_->OnLoad = [this](QWidget*, QSettings& s) { WindowSaver1Load(s); };
  saver_->OnSave = [this](QWidget*, QSettings& s) { WindowSaver1Save(s); };
  connect(this, &QMdiSubWindow::windowStateChanged, this, &TChildAncestorForm::OnStateChanged);
  // The frame's usual keys, wherever the focus is inside the window: Ctrl+F4
  // closes it, Ctrl+Tab and Ctrl+F6 activate the next child window, with
  // Shift the previous one.
  auto key = [this](QKeySequence sequence, auto action) {
    auto* shortcut = new QShortcut(sequence, this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, action);
  };
  const QKeySequence closeKey(Qt::CTRL | Qt::Key_F4);
  key(closeKey, [this] { close(); });
  // The frame's system menu binds the key to its "Close" entry as well; two
  // bindings of one key cancel each other, so the window's is the only one.
  if (QMenu* menu = systemMenu())
    for (QAction* a : menu->actions()) {
      // Only the Ctrl+F4 binding is taken off each system-menu action; any other shortcuts of that
      // action stay.
      QList<QKeySequence> keys = a->shortcuts();
      if (keys.removeAll(closeKey) > 0) a->setShortcuts(keys);
    }
  for (QKeySequence next : {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_F6)})
    key(next, [this] {
      // mdiArea() is null while the window sits in no area, so the keys then do nothing.
      if (QMdiArea* area = mdiArea()) area->activateNextSubWindow();
    });
  for (QKeySequence previous :
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6)})
    key(previous, [this] {
      if (QMdiArea* area = mdiArea()) area->activatePreviousSubWindow();
    });
}

TChildAncestorForm::~TChildAncestorForm() {
  // The frame's destruction still changes the window state; this part of the
  // object is gone by then.
  DisconnectIncoming();
  saver_->OwnerDestroying();
  emit childDestroyed(this);
}

void TChildAncestorForm::DisconnectIncoming() {
  // outside_ holds connections to other objects' signals. Those go first, then every connection
  // from the window itself or any of its children to this object.
  for (const QMetaObject::Connection& c : std::as_const(outside_)) disconnect(c);
  outside_.clear();
  disconnect(this, nullptr, this, nullptr);
  const QList<QObject*> inside = findChildren<QObject*>();
  for (QObject* object : inside) disconnect(object, nullptr, this, nullptr);
}

void TChildAncestorForm::OnStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState) {
  // Only a change of the active flag emits anything; other state changes (maximize, minimize) send
  // no signal.
  const bool wasActive = oldState & Qt::WindowActive;
  const bool isActive = newState & Qt::WindowActive;
  if (isActive && !wasActive) emit childActivated(this);
  if (!isActive && wasActive) {
    // A mouse grab held by this window or by any widget inside it is released on deactivation, so
    // the grab does not outlive the window's turn.
    if (QWidget* grabber = QWidget::mouseGrabber(); grabber && (grabber == this || isAncestorOf(grabber)))
      grabber->releaseMouse();
    emit childDeactivated(this);
  }
}

void TChildAncestorForm::LiftMaximum() {
  // The flag keeps a second maximize from saving the already lifted limits over the real ones.
  if (maximumLifted_) return;
  maximumLifted_ = true;
  ownMaximum_ = maximumSize();
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  if (QWidget* content = widget()) {
    contentMaximum_ = content->maximumSize();
    content->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
}

void TChildAncestorForm::RestoreMaximum() {
  if (!maximumLifted_) return;
  maximumLifted_ = false;
  if (QWidget* content = widget()) content->setMaximumSize(contentMaximum_);
  setMaximumSize(ownMaximum_);
}

bool TChildAncestorForm::event(QEvent* event) {
  if (event->type() == QEvent::Close) {
    const bool result = QMdiSubWindow::event(event);
    // childClosed is sent only after the base class handled the close and accepted it; a refused
    // close sends nothing.
    if (event->isAccepted()) emit childClosed(this);
    return result;
  }
  return QMdiSubWindow::event(event);
}

void TChildAncestorForm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) {
    const Qt::WindowStates state = windowState();
    // Lift the maximum before the frame resizes the window to its client area.
    if (state & Qt::WindowMaximized) LiftMaximum();
    if (state & Qt::WindowMinimized) {
      // A value below 0 means nothing is saved, so a repeated minimize keeps the first width
      // instead of saving 0.
      if (normalMinimumWidth_ < 0) normalMinimumWidth_ = minimumWidth();
      setMinimumWidth(0);
    }
    QMdiSubWindow::changeEvent(event);
    // The minimum width comes back only after the base class handled the change and the window is
    // no longer minimized; -1 marks it as restored.
    if (!(state & Qt::WindowMinimized) && normalMinimumWidth_ >= 0) {
      setMinimumWidth(normalMinimumWidth_);
      normalMinimumWidth_ = -1;
    }
    if (!(state & Qt::WindowMaximized)) RestoreMaximum();
    return;
  }
  QMdiSubWindow::changeEvent(event);
}

void TChildAncestorForm::resizeEvent(QResizeEvent* event) {
  QMdiSubWindow::resizeEvent(event);
  emit childResized(this);
}

void TChildAncestorForm::moveEvent(QMoveEvent* event) {
  QMdiSubWindow::moveEvent(event);
  // Sends the geometry after the base class has moved the window.
  emit childPosChanged(this, geometry());
}

void TChildAncestorForm::SetScrollingWidget(QWidget* content) {
  auto* area = new QScrollArea;
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setWidget(content);
  // Content() returns this inner widget, not the scroll area that the frame holds.
  scrolled_ = content;
  setWidget(area);
}

QWidget* TChildAncestorForm::Content() const { return scrolled_ != nullptr ? scrolled_ : widget(); }

}  // namespace vel::shell
