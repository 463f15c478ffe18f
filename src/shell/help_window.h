// The help of Zirivo in its frame: THelpForm is the help viewer
// (platform/qt/help_view.h) as a child window of the main frame ("Hilfe"
// and F1 over the frame and its children). A modal dialog blocks the
// frame's children, so F1 in a dialog shows the help in a window of its own
// that belongs to the dialog (ShowHelpBeside) and closes with it.
#pragma once

#include <string>

#include "platform/qt/help_view.h"
#include "shell/child_window.h"

namespace vel::shell {

using vel::HelpBeside;
using vel::ShowHelpBeside;
using vel::THelpView;

class THelpForm : public TChildAncestorForm {
  Q_OBJECT
 public:
  explicit THelpForm(const std::string& folder, QWidget* parent = nullptr);
  THelpView* View() const { return view_; }

 private:
  THelpView* view_;
};

}  // namespace vel::shell
