// While a search of the optimisation runs, it pumps the message queue after
// every trial so that STOP can be clicked. The gate decides what of that
// pumped input reaches the program: only the STOP button gets mouse and key
// input; every other user input (clicks, keys, shortcuts, the wheel, context
// menus) anywhere in the application is dropped, and requests to close a
// window are refused and remembered, to be carried out once the search has
// returned: close events, and the user's clicks on a child window's close
// button, on a button of the window's own that closes it, and Ctrl+F4 in a
// child window (input that would otherwise be dropped before it asks for
// the close). Paint, timer and layout events pass, so the windows stay drawn.
// A modal dialog open while the gate is closed gets all its input, so a
// question can always be answered.
#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

namespace vel::optim {

class SearchGate : public QObject {
  Q_OBJECT

 public:
  // stop: the one widget that takes input while the gate is closed.
  explicit SearchGate(QWidget* stop, QObject* parent = nullptr);
  ~SearchGate() override;

  // A click on `button` asks to close the child window it lies in.
  void AddCloseButton(QWidget* button) { closeButtons_.emplace_back(button); }
  // Installs the filter on the application; Close() also forgets earlier
  // refused closes.
  void Close();
  // Removes the filter and returns the windows whose close was refused.
  std::vector<QPointer<QWidget>> Open();
  bool Closed() const { return closed_; }
  // Input events dropped since Close().
  int Dropped() const { return dropped_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The child window whose close the user asks for with this input: a left
  // press on the close button of its title bar or on one of the close
  // buttons, or Ctrl+F4 inside it; nullptr for any other input.
  QWidget* CloseRequestedBy(QObject* watched, QEvent* event) const;
  void RememberClose(QWidget* w);
  bool ReachesStop(QObject* watched) const;
  static bool InModalDialog(QObject* watched);

  QPointer<QWidget> stop_;
  std::vector<QPointer<QWidget>> closeButtons_;
  bool closed_ = false;
  int dropped_ = 0;
  std::vector<QPointer<QWidget>> refusedCloses_;
};

}  // namespace vel::optim
