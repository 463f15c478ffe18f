// TWindowSaver keeps a window's placement across runs in the per-user store
// (app_settings.h): it restores the placement the first time its owner is
// shown and stores it when the owner is destroyed — but only when a restore
// has happened, so a window that was never shown keeps the stored placement.
//
// Values under RegistryKey + WindowKey, all integers: "ShowCmd" (1 normal,
// 2 minimised, 3 maximised), "MinTop", "MinLeft" (the minimised position of
// a minimised child window, else -1), "MaxTop", "MaxLeft" (always -1: Qt
// keeps no separate maximised position), "Top", "Left", "Right", "Bottom"
// (the normal rectangle; Right and Bottom exclusive: Left + width,
// Top + height) and "State" (0 normal, 1 minimised, 2 maximised).
// A restore applies the normal rectangle first, then "State"; "ShowCmd" and
// the minimised and maximised positions are stored but not applied. A child
// window is restored with its top-left corner inside the frame's client
// area; a top-level window whose rectangle lies on no screen keeps its
// design placement.
//
// The normal rectangle is the window's geometry while it is neither
// minimised nor maximised, tracked from its move and resize events (a child
// window of the frame has no normal geometry of its own in Qt).
//
// The owner calls OwnerDestroying() from its destructor; TChildAncestorForm
// and TMainForm do.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>

class QSettings;
class QWidget;

namespace vel::shell {

enum class TWindowKeyType { wkCaption, wkClass, wkUser };

class TWindowSaver : public QObject {
  Q_OBJECT
 public:
  explicit TWindowSaver(QWidget* owner);
  ~TWindowSaver() override;

  bool Enabled = true;
  QString RegistryKey = QStringLiteral("\\Software\\CompanyName\\AppName\\Forms\\");

  // The key of the window under RegistryKey: the owner's caption (wkCaption),
  // its class name without namespaces (wkClass, the default) or the key as set
  // (wkUser). Changing the type recomputes the key; setting the key works only
  // while the type is wkUser.
  TWindowKeyType WindowKeyType() const { return keyType_; }
  void SetWindowKeyType(TWindowKeyType type);
  QString WindowKey() const;
  void SetWindowKey(const QString& key);

  // Fired after restoring and after storing, with the open key (windows that
  // keep more settings add theirs).
  std::function<void(QWidget* sender, QSettings& registry)> OnLoad;
  std::function<void(QWidget* sender, QSettings& registry)> OnSave;

  void SaveWindow();
  void LoadWindow();
  // Stores the placement when enabled and a restore has happened.
  void OwnerDestroying();

  bool Restored() const { return !firstTime_; }
  // The restore found a placement stored at an earlier start.
  bool PlacementLoaded() const { return placementLoaded_; }
  // The rectangle the window has when neither minimised nor maximised.
  QRect NormalRect() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RecomputeKey();
  void Track();
  void SetPlacementState(Qt::WindowStates placement);

  QPointer<QWidget> owner_;
  TWindowKeyType keyType_ = TWindowKeyType::wkClass;
  QString windowKey_;
  bool firstTime_ = true;
  bool placementLoaded_ = false;
  bool destroyed_ = false;
  QRect normal_;
};

// The class name of a widget without its namespaces ("TMainForm").
QString PlainClassName(const QObject* object);

}  // namespace vel::shell
