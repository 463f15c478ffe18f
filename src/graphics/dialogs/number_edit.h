// The edits of the graph forms: a line edit whose typed characters pass a
// key filter (Backspace included: the forms' filters discard it), which
// reports the user's edits, focus entering and leaving, and writes the
// form's own texts without signalling a change; and the same edit with an
// up-down beside it.
#pragma once

#include <QLineEdit>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <string>

namespace vel::graphics {

// The graph forms place their controls at fixed pixels, laid out for an
// 8 point Arial: the form takes that font (or the system's nearest).
void UseDesignFont(QWidget* form);

class NumberEdit : public QLineEdit {
  Q_OBJECT

 public:
  // filter(character, edit empty): whether a typed character passes.
  using KeyFilter = std::function<bool(char32_t, bool)>;
  explicit NumberEdit(KeyFilter filter, QWidget* parent = nullptr);

  // The form's own text: shown without a change signal, the cursor kept.
  void Show(const std::string& text);
  std::string Text() const { return text().toStdString(); }

 signals:
  void entered();
  void left();
  // The user changed the text (typing, pasting, cutting).
  void changedByUser(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  KeyFilter filter_;
};

// A number edit with the two arrows of an up-down at its right.
class UpDownEdit : public QWidget {
  Q_OBJECT

 public:
  UpDownEdit(NumberEdit::KeyFilter filter, QWidget* parent = nullptr);
  NumberEdit* Edit() const { return edit_; }

 signals:
  // An arrow was clicked (or held): +1 up, -1 down.
  void stepped(int steps);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  NumberEdit* edit_;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace vel::graphics
