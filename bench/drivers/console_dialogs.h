// The boxes of a command-line driver: printed to stderr (line joiners as
// line breaks) and answered like the silent dialogs (OK, Yes, ...).
#pragma once

#include <cstdio>
#include <string>

#include "platform/user_dialogs.h"

namespace vel::drivers {

class ConsoleDialogs : public UserDialogs {
 public:
  DialogButton Show(DialogKind kind, const std::string& caption, const std::string& text,
                    unsigned buttons) override {
    std::string shown = text;
    for (char& c : shown)
      if (c == '\r') c = '\n';
    const char* kinds[] = {"Fehler", "Warnung", "Information", "Frage"};
    std::fprintf(stderr, "[%s%s%s] %s\n", kinds[static_cast<int>(kind)], caption.empty() ? "" : ": ",
                 caption.c_str(), shown.c_str());
    return SilentDialogs().Show(kind, caption, text, buttons);
  }
};

}  // namespace vel::drivers
