// TChildAncestorForm, the base of every child window of the main frame (input
// editor, run window, optimisation window, results window, graph window).
//
// A child is a QMdiSubWindow that
//  - carries the object name of its kind ("SimLaufForm", ...: what FindForm
//    looks for) and a TWindowSaver (WindowSaver1) under
//    "\Software\Tarvik\Velmarot\Forms\" whose key is its class name
//    ("TSimLaufForm", ...), so its placement is restored on the first show and
//    stored when it is destroyed; children that keep more settings override
//    WindowSaver1Load / WindowSaver1Save;
//  - deletes itself on close (a QPointer to it becomes null), and refuses the
//    close when its content widget refuses it;
//  - fills the frame's client area when maximised even when its content sets
//    a maximum size (the maximum is lifted while maximised and put back
//    afterwards); while minimised its minimum width is 0;
//  - reports activation, deactivation (releasing a mouse grab inside it),
//    resizing, moving, closing and destruction as signals;
//  - cuts the connections into it before the members of its derived class
//    go: the frame's destruction still sends signals (the main window
//    answers the child's `destroyed` by telling the other windows), and a
//    function of the derived window called then would run on a destroyed
//    object. Every derived window calls DisconnectIncoming first in its
//    destructor and connects the signals of objects outside itself (the
//    main window, another child) through Listen.
// The platform's custom frame style is not available; children use the
// normal frame of the style in use.
#pragma once

#include <QList>
#include <QMdiSubWindow>
#include <QSize>
#include <utility>

#include "shell/shell_state.h"
#include "shell/window_saver.h"

class QSettings;

namespace vel::shell {

class TChildAncestorForm : public QMdiSubWindow {
  Q_OBJECT
 public:
  explicit TChildAncestorForm(ChildWindowKind kind, QWidget* parent = nullptr);
  ~TChildAncestorForm() override;

  ChildWindowKind Kind() const { return kind_; }
  TWindowSaver& WindowSaver1() { return *saver_; }

  // The run window reloads its project here when the selection changes while
  // it stays open (UpdateForm without closing); the default does nothing.
  virtual void ReloadProject() {}

  // Sets the window's content inside a scroll area: the window may be made
  // smaller than its content needs (it never has to grow past the frame's
  // client area), and the content then scrolls.
  void SetScrollingWidget(QWidget* content);
  // The content given to SetScrollingWidget (else the window's widget).
  QWidget* Content() const;

 signals:
  void childActivated(TChildAncestorForm* sender);
  void childDeactivated(TChildAncestorForm* sender);
  void childResized(TChildAncestorForm* sender);
  void childPosChanged(TChildAncestorForm* sender, const QRect& geometry);
  void childClosed(TChildAncestorForm* sender);  // a close was accepted
  void childDestroyed(TChildAncestorForm* sender);

 protected:
  // Connects `signal` of `sender`, an object outside this window, to `slot`
  // run in this window; DisconnectIncoming cuts it.
  template <typename Sender, typename Signal, typename Slot>
  void Listen(const Sender* sender, Signal signal, Slot&& slot) {
    outside_.append(connect(sender, signal, this, std::forward<Slot>(slot)));
  }
  // Cuts every connection into this window: those of the window's own
  // signals, of every object inside it and those made by Listen. The first
  // statement of every derived window's destructor; no signal reaches the
  // window afterwards.
  void DisconnectIncoming();

  // Hooks of the window saver: more settings under the window's key.
  virtual void WindowSaver1Load(QSettings& registry) { (void)registry; }
  virtual void WindowSaver1Save(QSettings& registry) { (void)registry; }

  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void OnStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState);
  void LiftMaximum();
  void RestoreMaximum();

  ChildWindowKind kind_;
  TWindowSaver* saver_;
  QWidget* scrolled_ = nullptr;
  bool maximumLifted_ = false;
  QSize ownMaximum_, contentMaximum_;
  int normalMinimumWidth_ = -1;
  QList<QMetaObject::Connection> outside_;
};

}  // namespace vel::shell
