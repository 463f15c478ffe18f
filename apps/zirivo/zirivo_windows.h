// The child windows of Zirivo, those that are built: registered with the main
// window before the start dialog (TMainForm::RegisterChildWindow). A window
// that is not registered keeps its menu command disabled. Zirivo and its
// start-up benchmark register the same windows.
#pragma once

namespace vel::shell {
class TMainForm;
}

namespace vel::zirivo {

void RegisterZirivoWindows(vel::shell::TMainForm& main);

}  // namespace vel::zirivo
