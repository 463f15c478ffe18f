/*
 * Puts the help viewer of one language folder into a frame child window titled "Hilfe", which
 * closes when the viewer asks.
 */
#include "shell/help_window.h"

namespace vel::shell {

THelpForm::THelpForm(const std::string& folder, QWidget* parent)
    : TChildAncestorForm(ChildWindowKind::Help, parent), view_(new THelpView(folder)) {
  setWidget(view_);
  setWindowTitle(tr("Hilfe"));
  connect(view_, &THelpView::closeRequested, this, &QWidget::close);
  resize(940, 620);
}

}  // namespace vel::shell
