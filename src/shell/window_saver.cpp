#include "shell/window_saver.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>

#include "shell/app_settings.h"

namespace vel::shell {

namespace {

bool IsNormal(Qt::WindowStates s) {
  return !(s & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// Whether a top-level rectangle is visible on one of the screens.
bool OnSomeScreen(const QRect& r) {
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen->availableGeometry().intersects(r)) return true;
  return false;
}

int ReadInt(QSettings& s, const char* key, int fallback) {
  if (!s.contains(key)) return fallback;
  bool ok = false;
  int v = s.value(key).toInt(&ok);
  return ok ? v : fallback;
}

}  // namespace

QString PlainClassName(const QObject* object) {
  QString name = QString::fromLatin1(object->metaObject()->className());
  int sep = name.lastIndexOf(QStringLiteral("::"));
  return sep < 0 ? name : name.mid(sep + 2);
}

TWindowSaver::TWindowSaver(QWidget* owner) : QObject(owner), owner_(owner) {
  owner->installEventFilter(this);
  normal_ = owner->geometry();
  RecomputeKey();
}

TWindowSaver::~TWindowSaver() {
  if (owner_) owner_->removeEventFilter(this);
}

void TWindowSaver::SetWindowKeyType(TWindowKeyType type) {
  keyType_ = type;
  RecomputeKey();
}

void TWindowSaver::SetWindowKey(const QString& key) {
  if (keyType_ == TWindowKeyType::wkUser) windowKey_ = key;
}

void TWindowSaver::RecomputeKey() { windowKey_ = WindowKey(); }

QString TWindowSaver::WindowKey() const {
  if (!owner_) return windowKey_;
  switch (keyType_) {
    case TWindowKeyType::wkCaption:
      return owner_->windowTitle();
    case TWindowKeyType::wkClass:
      return PlainClassName(owner_);
    case TWindowKeyType::wkUser:
      break;
  }
  return windowKey_;
}

QRect TWindowSaver::NormalRect() const {
  if (owner_ && owner_->isWindow()) {
    // Qt keeps the normal geometry of top-level windows itself.
    QRect r = owner_->normalGeometry();
    if (r.isValid()) return r;
  }
  return normal_;
}

void TWindowSaver::Track() {
  if (owner_ && IsNormal(owner_->windowState())) normal_ = owner_->geometry();
}

bool TWindowSaver::eventFilter(QObject* watched, QEvent* event) {
  if (watched == owner_) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
        Track();
        break;
      case QEvent::Show:
        if (firstTime_ && Enabled) {
          // Cleared first: applying the state may show the window again.
          firstTime_ = false;
          LoadWindow();
        }
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

void TWindowSaver::SaveWindow() {
  if (!owner_) return;
  RecomputeKey();
  UserKey key(RegistryKey + windowKey_);
  QSettings& s = key.Settings();
  const Qt::WindowStates state = owner_->windowState();
  const bool minimised = state & Qt::WindowMinimized;
  const bool maximised = !minimised && (state & Qt::WindowMaximized);
  const QRect r = NormalRect();
  s.setValue("ShowCmd", minimised ? 2 : maximised ? 3 : 1);
  const bool childMinimised = minimised && !owner_->isWindow();
  s.setValue("MinTop", childMinimised ? owner_->y() : -1);
  s.setValue("MinLeft", childMinimised ? owner_->x() : -1);
  s.setValue("MaxTop", -1);
  s.setValue("MaxLeft", -1);
  s.setValue("Top", r.y());
  s.setValue("Left", r.x());
  s.setValue("Right", r.x() + r.width());
  s.setValue("Bottom", r.y() + r.height());
  s.setValue("State", minimised ? 1 : maximised ? 2 : 0);
  if (OnSave) OnSave(owner_, s);
  s.sync();
}

void TWindowSaver::LoadWindow() {
  if (!owner_) return;
  RecomputeKey();
  UserKey key(RegistryKey + windowKey_);
  QSettings& s = key.Settings();
  const QRect current = NormalRect();
  // The minimised and maximised positions have no counterpart in Qt's
  // placement of windows; they are read for completeness only.
  (void)ReadInt(s, "MinTop", -1);
  (void)ReadInt(s, "MinLeft", -1);
  (void)ReadInt(s, "MaxTop", -1);
  (void)ReadInt(s, "MaxLeft", -1);
  const bool stored = s.contains("Top") && s.contains("Left") && s.contains("Right") && s.contains("Bottom");
  const int top = ReadInt(s, "Top", current.y());
  const int left = ReadInt(s, "Left", current.x());
  const int right = ReadInt(s, "Right", current.x() + current.width());
  const int bottom = ReadInt(s, "Bottom", current.y() + current.height());
  if (right > left && bottom > top) {
    QRect placed(left, top, right - left, bottom - top);
    if (!owner_->isWindow()) {
      // A child window never comes back with its title bar out of reach.
      placed.moveTo(std::max(0, placed.x()), std::max(0, placed.y()));
    } else if (!OnSomeScreen(placed)) {
      placed = current;  // the screen it was on is gone
    }
    SetPlacementState(Qt::WindowNoState);
    owner_->setGeometry(placed);
    normal_ = owner_->geometry();
    placementLoaded_ = stored;
  }
  if (s.contains("State")) {
    const int state = ReadInt(s, "State", 0);
    SetPlacementState(state == 1   ? Qt::WindowMinimized
                      : state == 2 ? Qt::WindowMaximized
                                   : Qt::WindowNoState);
  }
  if (OnLoad) OnLoad(owner_, s);
}

void TWindowSaver::SetPlacementState(Qt::WindowStates placement) {
  // Only the minimised / maximised part changes; a child window keeps its
  // active flag, and an unchanged state is not set again (that would reset
  // the child to its earlier geometry).
  const Qt::WindowStates current = owner_->windowState();
  const Qt::WindowStates kPlacement = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
  const Qt::WindowStates wanted = (current & ~kPlacement) | placement;
  if (wanted != current) owner_->setWindowState(wanted);
}

void TWindowSaver::OwnerDestroying() {
  if (destroyed_) return;
  destroyed_ = true;
  // What the owner does while it is being destroyed is no placement.
  if (owner_) owner_->removeEventFilter(this);
  if (Enabled && !firstTime_) SaveWindow();
}

}  // namespace vel::shell
