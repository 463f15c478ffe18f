// The questions and message boxes that headless code needs to put to the user.
//
// Every message box of the core goes through this interface: the programs
// implement it with modal Qt message boxes, tests with a script of answers.
// Texts are passed exactly as the system words them, line joiners included
// ("\n\r", "\r\n", "\r"); the GUI turns the joiners into line breaks for display.
// Closing a box without choosing counts as Cancel (or No where there is no Cancel).
#pragma once

#include <string>

namespace vel {

enum class DialogKind { Error, Warning, Information, Confirmation };

// Button sets and answers, as bit flags so a box can offer any combination.
enum DialogButton : unsigned {
  kButtonNone = 0,
  kButtonOk = 1u << 0,
  kButtonCancel = 1u << 1,
  kButtonYes = 1u << 2,
  kButtonNo = 1u << 3,
  kButtonAbort = 1u << 4,
  kButtonRetry = 1u << 5,
  kButtonIgnore = 1u << 6,
};

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;

  // Shows a modal box with `text` and the given buttons; returns the button
  // chosen (one flag of `buttons`). `caption` empty means the program's title.
  virtual DialogButton Show(DialogKind kind, const std::string& caption, const std::string& text,
                            unsigned buttons) = 0;

  // Convenience forms.
  void Error(const std::string& text) { Show(DialogKind::Error, "", text, kButtonOk); }
  void Warning(const std::string& text) { Show(DialogKind::Warning, "", text, kButtonOk); }
  void Information(const std::string& text) { Show(DialogKind::Information, "", text, kButtonOk); }
};

// A UserDialogs that shows nothing and answers every box with the first of
// these that it offers: Ok, Yes, Retry, Ignore, No, Cancel, Abort.
class SilentDialogs : public UserDialogs {
 public:
  DialogButton Show(DialogKind, const std::string&, const std::string&, unsigned buttons) override;
};

}  // namespace vel
