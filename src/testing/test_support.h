// Helpers for the tests: a dialogs fake that records every box and answers
// from a script, a temporary folder that is removed again, and the tolerant
// float comparison used by the physics tests.
#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/user_dialogs.h"

namespace vel::testing {

// Records every box (kind, caption, text, buttons) and answers with the next
// scripted answer, or, when the script is empty, like SilentDialogs.
class RecordingDialogs : public UserDialogs {
 public:
  struct Box {
    DialogKind kind;
    std::string caption;
    std::string text;
    unsigned buttons;
    DialogButton answer;
  };

  DialogButton Show(DialogKind kind, const std::string& caption, const std::string& text,
                    unsigned buttons) override;

  void Script(std::initializer_list<DialogButton> answers) { answers_.insert(answers_.end(), answers); }
  const std::vector<Box>& Boxes() const { return boxes_; }
  std::vector<std::string> Texts() const;
  void Clear() { boxes_.clear(); answers_.clear(); }

 private:
  std::vector<Box> boxes_;
  std::deque<DialogButton> answers_;
};

// A fresh folder under the system's temporary folder, removed with its content
// when the object goes away. Path() ends with '/'.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + name; }
  // The names of every entry in the folder, hidden ones included.
  std::set<std::string> Entries() const { return EntriesOf(path_); }
  static std::set<std::string> EntriesOf(const std::string& folder);

 private:
  std::string path_;
};

// Points VELMAROT_DOCUMENTS_DIR at a fresh temporary folder for the lifetime
// of the object and restores the previous value afterwards.
class ScopedDocumentsDir {
 public:
  ScopedDocumentsDir();
  ~ScopedDocumentsDir();
  const std::string& Path() const { return dir_.Path(); }

 private:
  TempDir dir_;
  std::string previous_;
  bool hadPrevious_ = false;
};

// Limits the size of files that this process writes to `bytes` for the
// lifetime of the object (a write beyond it fails as on a full disk, with
// EFBIG) and restores the previous limit afterwards.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(unsigned long long bytes);
  ~ScopedFileSizeLimit();
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  unsigned long long previousSoft_ = 0;
  void (*previousHandler_)(int) = nullptr;
};

// |a - b| <= tolerance, reported with both values on failure.
#define EXPECT_CLOSE(a, b, tolerance) EXPECT_NEAR((a), (b), (tolerance))

// The folder of the repository's test data (testdata/).
std::string TestDataDir();

}  // namespace vel::testing
