// TProgressForm, the progress box of the project import and export: a small
// non-modal dialog with one text line and a bar, centred on its owner. The
// work runs on the user-interface thread, so the box repaints itself at once
// after every change. At most one exists (ProgressForm()); showing it shows
// the hourglass cursor, closing it restores the default cursor.
//
// ProgressBox puts it behind the data layer's progress interface, so the
// import and export run alike with the box and headless.
#pragma once

#include <QDialog>
#include <QPointer>

#include "data/progress.h"

class QLabel;
class QProgressBar;

namespace vel::shell {

class TProgressForm : public QDialog {
  Q_OBJECT
 public:
  explicit TProgressForm(QWidget* owner);
  ~TProgressForm() override;

  QLabel* Label1;
  QProgressBar* ProgressBar1;
};

// The box while it exists; null otherwise.
TProgressForm* ProgressForm();

// Creates and shows the box over `owner` (replacing one that exists) with
// `caption`, the line `text` and a bar of `max` steps, and shows the hourglass.
void ShowProgress(QWidget* owner, int max, const QString& caption, const QString& text);
// Sets the line and the bar's position; nothing while no box exists.
void StepProgress(const QString& text, int position);
// Restores the default cursor, closes the box, and lets the pending events be
// handled once; nothing while no box exists.
void CloseProgress();

class ProgressBox : public data::Progress {
 public:
  explicit ProgressBox(QWidget* owner) : owner_(owner) {}
  void ShowProgress(int max, const std::string& caption, const std::string& text) override;
  void StepProgress(const std::string& text, int position) override;
  void CloseProgress() override;

 private:
  QPointer<QWidget> owner_;
};

}  // namespace vel::shell
