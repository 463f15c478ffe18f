// The file dialogs of the shell, behind an interface so that the start-up,
// the database selection and "Neue Datenbank" can be driven by tests.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/translation.h"

class QWidget;

namespace vel::shell {

struct FileDialogOptions {
  std::string title;
  std::string filter;            // "Velmarot XML Datenbank (*.vlr)"
  std::string defaultExtension;  // with dot: ".vlr"; appended to a name typed without one
  std::string startFolder;
  bool confirmOverwrite = false;  // save dialogs: ask before replacing a file
};

// The filter of every database dialog.
inline constexpr const char* kDatabaseFilter =
    VEL_TRANSLATE_NOOP("FileDialogs", "Velmarot XML Datenbank (*.vlr)");

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen existing file; nullopt when the user cancels.
  virtual std::optional<std::string> OpenFile(const FileDialogOptions& options) = 0;
  // The chosen target name (its folder exists); nullopt when the user cancels.
  virtual std::optional<std::string> SaveFile(const FileDialogOptions& options) = 0;
};

// Qt's file dialogs, modal over `parent`.
class QtFileDialogs : public FileDialogs {
 public:
  explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::optional<std::string> OpenFile(const FileDialogOptions& options) override;
  std::optional<std::string> SaveFile(const FileDialogOptions& options) override;

 private:
  QWidget* parent_;
};

// Answers from a script (tests): each call takes the next answer, nullopt
// (cancel) when the script is empty, and records the options it was given.
class ScriptedFileDialogs : public FileDialogs {
 public:
  void Script(std::optional<std::string> answer) { answers_.push_back(std::move(answer)); }
  std::optional<std::string> OpenFile(const FileDialogOptions& options) override;
  std::optional<std::string> SaveFile(const FileDialogOptions& options) override;
  const std::vector<FileDialogOptions>& Calls() const { return calls_; }

 private:
  std::optional<std::string> Next(const FileDialogOptions& options);
  std::deque<std::optional<std::string>> answers_;
  std::vector<FileDialogOptions> calls_;
};

}  // namespace vel::shell
