/*
 * Line edits for the graph forms. Each printable key and Backspace goes through a key filter
 * before QLineEdit handles it. User edits become changedByUser, focus changes become entered and
 * left, and the form's own texts are written with signals blocked. UpDownEdit puts such an edit
 * beside two auto-repeating arrows that emit +1 or -1 steps.
 */
#include "graphics/dialogs/number_edit.h"

#include <QKeyEvent>
#include <QSignalBlocker>

namespace vel::graphics {

void UseDesignFont(QWidget* form) {
  QFont f(QStringLiteral("Arial"), 8);
  f.setStyleHint(QFont::SansSerif);
  form->setFont(f);
}

NumberEdit::NumberEdit(KeyFilter filter, QWidget* parent) : QLineEdit(parent), filter_(std::move(filter)) {
  connect(this, &QLineEdit::textEdited, this, &NumberEdit::changedByUser);
}

void NumberEdit::Show(const std::string& text) {
  const QString t = QString::fromStdString(text);
  // An unchanged text returns at once, so the edit being typed in keeps its cursor and selection.
  if (t == this->text()) return;
  const QSignalBlocker block(this);
  const int cursor = cursorPosition();
  setText(t);
  // The cursor is clamped to the new length. For example, a cursor at 4 in "2.50", written over
  // with "1", lands at 1.
  setCursorPosition(std::min(cursor, static_cast<int>(t.size())));
}

void NumberEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  // Editing shortcuts such as Delete, Paste and Undo skip the filter and always reach QLineEdit.
  const bool editing = event->matches(QKeySequence::Delete) || event->matches(QKeySequence::Cut) ||
                       event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Undo) ||
                       event->matches(QKeySequence::Redo) || event->matches(QKeySequence::SelectAll) ||
                       event->matches(QKeySequence::Copy);
  if (!editing && !typed.isEmpty() && (typed.at(0).isPrint() || event->key() == Qt::Key_Backspace)) {
    // Backspace's text is a control character, not printable, so it is passed to the filter as
    // U'\b'.
    const char32_t ch = event->key() == Qt::Key_Backspace ? U'\b' : typed.toUcs4().value(0);
    // With no filter, every printable key and Backspace is discarded. The second argument tells
    // the filter whether the edit was empty before the key.
    if (!filter_ || !filter_(ch, text().isEmpty())) {
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void NumberEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  emit entered();
}

void NumberEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  emit left();
}

UpDownEdit::UpDownEdit(NumberEdit::KeyFilter filter, QWidget* parent)
    : QWidget(parent),
      edit_(new NumberEdit(std::move(filter), this)),
      up_(new QToolButton(this)),
      down_(new QToolButton(this)) {
  for (QToolButton* b : {up_, down_}) {
    b->setAutoRepeat(true);
    // Without focus, the arrows never take the focus from the edit, so clicking them sends no left
    // signal.
    b->setFocusPolicy(Qt::NoFocus);
  }
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  connect(up_, &QToolButton::clicked, this, [this] { emit stepped(1); });
  connect(down_, &QToolButton::clicked, this, [this] { emit stepped(-1); });
  setFocusProxy(edit_);
}

void UpDownEdit::resizeEvent(QResizeEvent*) {
  const int arrows = 16;
  const int w = width(), h = height();
  edit_->setGeometry(0, 0, std::max(0, w - arrows), h);
  up_->setGeometry(w - arrows, 0, arrows, h / 2);
  // The arrows take a fixed 16-pixel column. For an odd height of 21, the up arrow gets 10 pixels
  // and the down arrow 11.
  down_->setGeometry(w - arrows, h / 2, arrows, h - h / 2);
}

}  // namespace vel::graphics
