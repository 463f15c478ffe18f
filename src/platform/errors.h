// The program's exception classes.
//
// EVelmarot: the program's own errors (a run beyond a hard engine limit, a
// database file that cannot be opened unexpectedly). The application-wide
// handler shows it with the caption "Velmarot Fehler".
// DatabaseError: failures of the project database layer (required column
// missing, text too long, not in edit mode); shown as "Datenbank Fehler".
// RangeError: a checked limit was broken (array index outside its declared
// bounds, integer overflow, narrowing that does not fit).
// FileError: a file could not be read or written; the message is complete
// (German, names the user's file and says what was kept).
// AbortError: a silent cancel. An operation that has already told the user
// why it stops throws it; handlers swallow it without a message.
#pragma once

#include <stdexcept>
#include <string>

namespace vel {

class EVelmarot : public std::runtime_error {
 public:
  explicit EVelmarot(const std::string& message) : std::runtime_error(message) {}
};

class DatabaseError : public std::runtime_error {
 public:
  explicit DatabaseError(const std::string& message) : std::runtime_error(message) {}
};

class RangeError : public std::range_error {
 public:
  explicit RangeError(const std::string& message) : std::range_error(message) {}
};

class FileError : public std::runtime_error {
 public:
  explicit FileError(const std::string& message) : std::runtime_error(message) {}
};

class AbortError : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};

}  // namespace vel
