// The application-wide exception handler: every error that escapes a
// command of a window ends up here and is shown in one of three ways.
//
//   DatabaseError                 box "Datenbank Fehler" with the message
//   EVelmarot, EHelpError         the main window is refreshed (closing its
//                                 child windows), then box "Velmarot Fehler"
//   AbortError                    nothing (the operation has told the user)
//   anything else                 box "Velmarot interner Fehler" naming the
//                                 exception's class and message, asking
//                                 whether to end the program; Yes ends it
//                                 with the normal shutdown
//
// No exception may unwind through Qt's frames: every slot and event handler
// that can fail runs its body through Guarded().
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "platform/translation.h"
#include "platform/user_dialogs.h"

namespace vel::shell {

// The German source texts of the captions (shown translated).
inline constexpr const char* kDatabaseErrorCaption = VEL_TRANSLATE_NOOP("TMainForm", "Datenbank Fehler");
inline constexpr const char* kProgramErrorCaption = VEL_TRANSLATE_NOOP("TMainForm", "Velmarot Fehler");
inline constexpr const char* kInternalErrorCaption =
    VEL_TRANSLATE_NOOP("TMainForm", "Velmarot interner Fehler");

enum class ErrorClass { Silent, Database, Program, Internal };

struct ErrorReport {
  ErrorClass kind = ErrorClass::Internal;
  std::string caption;
  std::string text;
  unsigned buttons = kButtonOk;
};

// How an exception is shown. A null pointer is described as Silent.
ErrorReport DescribeException(const std::exception_ptr& error);

class ApplicationExceptionHandler {
 public:
  explicit ApplicationExceptionHandler(UserDialogs& dialogs) : dialogs_(dialogs) {}

  // Called before the box of a program error (the main window's UpdateForm(True)).
  void SetRefresh(std::function<void()> refresh) { refresh_ = std::move(refresh); }
  // Called when the user answers Yes to end the program.
  void SetQuit(std::function<void()> quit) { quit_ = std::move(quit); }
  // Resets the cursor to the default before anything is shown.
  void SetCursorReset(std::function<void()> reset) { cursorReset_ = std::move(reset); }

  // Shows the error as described above. Never throws.
  void Handle(const std::exception_ptr& error) noexcept;

 private:
  UserDialogs& dialogs_;
  std::function<void()> refresh_;
  std::function<void()> quit_;
  std::function<void()> cursorReset_;
};

// The handler in use for the process (null: errors are written to stderr).
void SetApplicationExceptionHandler(ApplicationExceptionHandler* handler);
ApplicationExceptionHandler* GetApplicationExceptionHandler();

// Passes an error to the current handler. Never throws.
void HandleException(const std::exception_ptr& error) noexcept;

// Runs f; any exception that escapes it goes to the application-wide handler.
template <class F>
void Guarded(F&& f) noexcept {
  try {
    f();
  } catch (...) {
    HandleException(std::current_exception());
  }
}

}  // namespace vel::shell
