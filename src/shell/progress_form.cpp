/*
 * Keeps at most one progress dialog in a file-local pointer, plus a flag for whether its wait
 * cursor has been pushed. ShowProgress deletes any existing box and builds a new one. It sets the
 * title, line and bar range, then shows the box and centres it. It then flushes pending non-input
 * events and repaints, so the box is visible before the caller's blocking work starts.
 * StepProgress and CloseProgress do nothing while the pointer is null. CloseProgress pops the
 * cursor once and deletes the box, and the box's destructor clears the pointer. ProgressBox
 * forwards the data layer's std::string calls to these functions as QStrings.
 */
#include "shell/progress_form.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "shell/frm_routines.h"

namespace vel::shell {

namespace {

// Set only by ShowProgress and cleared by the destructor. This holds even when the box dies as a
// Qt child of its deleted owner, so the pointer never outlives the box.
TProgressForm* g_progressForm = nullptr;
// Keeps setOverrideCursor and restoreOverrideCursor paired: a second ShowProgress without a close
// pushes no second cursor, so one CloseProgress empties the stack.
bool g_hourglass = false;  // the box's override cursor is on the stack

}  // namespace

TProgressForm::TProgressForm(QWidget* owner) : QDialog(owner) {
  setObjectName("ProgressForm");
  setModal(false);
  // A dialog border with the help button only: the work cannot be cancelled.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowContextHelpButtonHint);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  // The maximum is set per use in ShowProgress, so positions run from 0 to that maximum.
  ProgressBar1->setMinimum(0);
  ProgressBar1->setTextVisible(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(ProgressBar1);
  ScaleClientSize(this, 257, 53, DialogScaleFactor());
}

TProgressForm::~TProgressForm() {
  // The pointer is cleared only when it names this box, so destroying any other instance leaves
  // the current one registered.
  if (g_progressForm == this) g_progressForm = nullptr;
}

TProgressForm* ProgressForm() { return g_progressForm; }

void ShowProgress(QWidget* owner, int max, const QString& caption, const QString& text) {
  // Deleting null does nothing. Deleting an existing box runs its destructor, which nulls the
  // pointer just before it is reassigned.
  delete g_progressForm;
  g_progressForm = new TProgressForm(owner);
  g_progressForm->setWindowTitle(caption);
  g_progressForm->Label1->setText(text);
  g_progressForm->ProgressBar1->setMaximum(max);
  g_progressForm->ProgressBar1->setValue(0);
  g_progressForm->show();
  // Centres on the owner's top-level window, or on nothing when there is no owner.
  CentreOn(g_progressForm, owner ? owner->window() : nullptr);
  // Nothing else runs until the work ends: the box must appear now.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  g_progressForm->repaint();
  if (!g_hourglass) QApplication::setOverrideCursor(Qt::WaitCursor);
  g_hourglass = true;
}

void StepProgress(const QString& text, int position) {
  if (!g_progressForm) return;
  g_progressForm->Label1->setText(text);
  g_progressForm->ProgressBar1->setValue(position);
  // The caller's work holds the event loop, so a queued update would not be painted until the work
  // ends; repaint draws now.
  g_progressForm->repaint();
}

void CloseProgress() {
  if (!g_progressForm) return;
  // The cursor is restored before the delete, because the destructor clears only the pointer and
  // not the flag.
  if (g_hourglass) QApplication::restoreOverrideCursor();
  g_hourglass = false;
  delete g_progressForm;
  // Handles, once, the events queued while the work blocked the loop, before control returns to
  // the caller.
  QCoreApplication::processEvents();
}

void ProgressBox::ShowProgress(int max, const std::string& caption, const std::string& text) {
  // owner_ is a QPointer, so if the owner has been destroyed the box is created without a parent.
  shell::ShowProgress(owner_, max, QString::fromStdString(caption), QString::fromStdString(text));
}

void ProgressBox::StepProgress(const std::string& text, int position) {
  shell::StepProgress(QString::fromStdString(text), position);
}

void ProgressBox::CloseProgress() { shell::CloseProgress(); }

}  // namespace vel::shell
