// The progress box of long database operations (project import and export),
// behind an interface: the program shows a small window with one text line and
// a bar, tests record the calls, the command-line drivers print them.
//
// One box at most is shown at a time. StepProgress and CloseProgress do
// nothing while no box is shown, so every exit path of an operation may call
// CloseProgress. Showing the box also shows the busy cursor; closing it
// restores the default cursor.
#pragma once

#include <string>
#include <vector>

namespace vel::data {

class Progress {
 public:
  virtual ~Progress() = default;
  // Shows the box with `caption`, the line `text` and a bar of `max` steps at 0.
  virtual void ShowProgress(int max, const std::string& caption, const std::string& text) = 0;
  // Sets the line and the bar's position; nothing while no box is shown.
  virtual void StepProgress(const std::string& text, int position) = 0;
  // Closes the box; nothing while no box is shown.
  virtual void CloseProgress() = 0;
};

// Keeps the box's state and every call, as a box would show them (tests).
class RecordingProgress : public Progress {
 public:
  struct Call {
    enum Kind { Show, Step, Close } kind;
    int value;  // Show: the maximum; Step: the position; Close: 0
    std::string text;
  };

  void ShowProgress(int max, const std::string& caption, const std::string& text) override {
    shown_ = true;
    max_ = max;
    position_ = 0;
    caption_ = caption;
    text_ = text;
    calls_.push_back({Call::Show, max, text});
  }
  void StepProgress(const std::string& text, int position) override {
    if (!shown_) return;
    text_ = text;
    position_ = position;
    calls_.push_back({Call::Step, position, text});
  }
  void CloseProgress() override {
    if (!shown_) return;
    shown_ = false;
    calls_.push_back({Call::Close, 0, {}});
  }

  bool Shown() const { return shown_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  const std::string& Caption() const { return caption_; }
  const std::string& Text() const { return text_; }
  const std::vector<Call>& Calls() const { return calls_; }

 private:
  bool shown_ = false;
  int max_ = 0;
  int position_ = 0;
  std::string caption_, text_;
  std::vector<Call> calls_;
};

}  // namespace vel::data
