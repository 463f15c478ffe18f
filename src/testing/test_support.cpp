/*
 * Implements the test helpers. RecordingDialogs answers from a queue and logs each box together
 * with its answer. TempDir makes a randomly named temporary folder and removes it again. Two
 * scoped objects change a process setting, the file-size limit or an environment variable, in the
 * constructor and restore it in the destructor.
 */
#include "testing/test_support.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace vel::testing {

DialogButton RecordingDialogs::Show(DialogKind kind, const std::string& caption, const std::string& text,
                                    unsigned buttons) {
  DialogButton answer;
  // Scripted answers are used first in, first out; once the script runs dry, each box gets the
  // SilentDialogs answer.
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  } else {
    answer = SilentDialogs().Show(kind, caption, text, buttons);
  }
  // Logged after the answer is chosen, so each record holds what the caller got back.
  boxes_.push_back({kind, caption, text, buttons, answer});
  return answer;
}

std::vector<std::string> RecordingDialogs::Texts() const {
  std::vector<std::string> out;
  for (const Box& b : boxes_) out.push_back(b.text);
  return out;
}

std::set<std::string> TempDir::EntriesOf(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.insert(e.path().filename().string());
  return names;
}

TempDir::TempDir() {
  static std::mt19937_64 rng{std::random_device{}()};
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    auto p = base / ("velmarot-test-" + std::to_string(rng() % 1000000000ull));
    std::error_code ec;
    // create_directory returns false when the name is taken, and the loop then tries a new random
    // name.
    if (std::filesystem::create_directory(p, ec)) {
      // The trailing slash lets File() append a bare name.
      path_ = p.string() + "/";
      return;
    }
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

ScopedFileSizeLimit::ScopedFileSizeLimit(unsigned long long bytes) {
  struct rlimit limit {};
  getrlimit(RLIMIT_FSIZE, &limit);
  previousSoft_ = limit.rlim_cur;
  // The signal would end the process; ignored, the write fails with EFBIG.
  previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit changes; the hard limit read above is written back unchanged.
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  setrlimit(RLIMIT_FSIZE, &limit);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
  struct rlimit limit {};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(previousSoft_);
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, previousHandler_);
}

ScopedDocumentsDir::ScopedDocumentsDir() {
  // Records whether the variable existed at all, so the destructor can unset it rather than set it
  // to an empty value.
  if (const char* old = std::getenv("VELMAROT_DOCUMENTS_DIR")) {
    previous_ = old;
    hadPrevious_ = true;
  }
  ::setenv("VELMAROT_DOCUMENTS_DIR", dir_.Path().c_str(), 1);
}

ScopedDocumentsDir::~ScopedDocumentsDir() {
  if (hadPrevious_)
    ::setenv("VELMAROT_DOCUMENTS_DIR", previous_.c_str(), 1);
  else
    ::unsetenv("VELMAROT_DOCUMENTS_DIR");
}

std::string TestDataDir() { return std::string(VEL_TESTDATA_DIR) + "/"; }

}  // namespace vel::testing
