/*
 * Turns a captured exception into an ErrorReport and shows it. DescribeException rethrows the
 * exception_ptr and takes kind, caption, text and buttons from the first catch clause that
 * matches. Handle resets the cursor and then acts on the kind: nothing, a plain box, a refresh
 * followed by a box, or a Yes/No box whose Yes calls quit. HandleException goes through the
 * process-wide handler set by SetApplicationExceptionHandler and writes one stderr line when none
 * is set.
 */
#include "shell/exception_handler.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/errors.h"
#include "shell/help.h"

namespace vel::shell {

namespace {

// Process-wide handler, null until SetApplicationExceptionHandler sets it; the pointer is not
// owned here.
ApplicationExceptionHandler* g_handler = nullptr;

std::string Demangle(const char* name) {
  if (!name) return "unknown";
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, so it is released with std::free; any nonzero status
  // falls back to the mangled name unchanged.
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(name);
}

// The class of the exception being handled (inside a catch block).
std::string CurrentExceptionClass() {
  // Returns null outside a catch block, which gives "unknown".
  const std::type_info* type = abi::__cxa_current_exception_type();
  return type ? Demangle(type->name()) : std::string("unknown");
}

ErrorReport Internal(const std::string& className, const std::string& message) {
  ErrorReport r;
  r.kind = ErrorClass::Internal;
  r.caption = Translate("TMainForm", kInternalErrorCaption);
  // The internal box asks a question, so Yes/No replaces the default Ok; Handle compares the
  // answer with kButtonYes.
  r.buttons = kButtonYes | kButtonNo;
  r.text = FormatText(Translate("TMainForm",
                                "Unerwarteter Fehler ist aufgetreten in Velmarot!\n\rSie sollen das Programm "
                                "beenden!\n\r\n\rException: %1\n\rMessage: %2\n\r\n\r"
                                "Wollen Sie Velmarot jetzt beenden?"),
                      {className, message});
  return r;
}

}  // namespace

ErrorReport DescribeException(const std::exception_ptr& error) {
  ErrorReport r;
  if (!error) {
    r.kind = ErrorClass::Silent;
    return r;
  }
  // The first matching clause wins, so the specific error types are tried before std::exception
  // and the catch-all.
  try {
    std::rethrow_exception(error);
  } catch (const AbortError&) {
    r.kind = ErrorClass::Silent;
  } catch (const DatabaseError& e) {
    r.kind = ErrorClass::Database;
    r.caption = Translate("TMainForm", kDatabaseErrorCaption);
    r.text = e.what();
  } catch (const EVelmarot& e) {
    r.kind = ErrorClass::Program;
    r.caption = Translate("TMainForm", kProgramErrorCaption);
    r.text = e.what();
  } catch (const EHelpError& e) {
    r.kind = ErrorClass::Program;
    r.caption = Translate("TMainForm", kProgramErrorCaption);
    r.text = e.what();
  } catch (const std::exception& e) {
    // Every other std::exception, for example std::out_of_range, is named by its dynamic class;
    // the catch-all below has no message, so %2 stays empty.
    r = Internal(CurrentExceptionClass(), e.what());
  } catch (...) {
    r = Internal(CurrentExceptionClass(), "");
  }
  return r;
}

void ApplicationExceptionHandler::Handle(const std::exception_ptr& error) noexcept {
  try {
    // Runs before anything else, even for Silent errors, so no busy cursor stays over the box.
    if (cursorReset_) cursorReset_();
    ErrorReport r = DescribeException(error);
    switch (r.kind) {
      case ErrorClass::Silent:
        return;
      case ErrorClass::Database:
        dialogs_.Show(DialogKind::Error, r.caption, r.text, r.buttons);
        return;
      case ErrorClass::Program:
        // A failing refresh is swallowed so the box still appears.
        if (refresh_) {
          try {
            refresh_();
          } catch (...) {
            // The box below still tells the user what went wrong.
          }
        }
        dialogs_.Show(DialogKind::Error, r.caption, r.text, r.buttons);
        return;
      case ErrorClass::Internal:
        // Quit runs only on the answer Yes and only when a quit callback is set; No leaves the
        // program running.
        if (dialogs_.Show(DialogKind::Error, r.caption, r.text, r.buttons) == kButtonYes && quit_) quit_();
        return;
    }
  } catch (...) {
    // Keeps the noexcept promise: a throwing cursor reset or dialog ends as this line instead of
    // std::terminate.
    std::fputs("Velmarot: error while reporting an error\n", stderr);
  }
}

void SetApplicationExceptionHandler(ApplicationExceptionHandler* handler) { g_handler = handler; }
ApplicationExceptionHandler* GetApplicationExceptionHandler() { return g_handler; }

void HandleException(const std::exception_ptr& error) noexcept {
  if (g_handler) {
    g_handler->Handle(error);
    return;
  }
  ErrorReport r = DescribeException(error);
  // Silent reports (AbortError or a null pointer) print nothing; all others print "caption: text".
  if (r.kind != ErrorClass::Silent) std::fprintf(stderr, "%s: %s\n", r.caption.c_str(), r.text.c_str());
}

}  // namespace vel::shell
