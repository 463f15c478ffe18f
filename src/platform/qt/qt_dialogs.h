// UserDialogs and BusyCursor implemented with Qt: modal message boxes and the
// application's override cursor.
#pragma once

#include "platform/busy_cursor.h"
#include "platform/user_dialogs.h"

class QWidget;

namespace vel {

class QtUserDialogs : public UserDialogs {
 public:
  explicit QtUserDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  DialogButton Show(DialogKind kind, const std::string& caption, const std::string& text, unsigned buttons) override;

 private:
  QWidget* parent_;
};

class QtBusyCursor : public BusyCursor {
 public:
  void Begin() override;
  void End() override;
};

// The system's texts join their lines with "\n\r", "\r\n" or "\r"; a message
// box wants plain line feeds.
std::string NormalizeLineBreaks(const std::string& text);

}  // namespace vel
