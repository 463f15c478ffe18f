// The tools of the program's graph window: the measuring mode, printing
// and the printer set-up, saving the picture (PNG, Enhanced Metafile or PDF,
// by the extension chosen in the save dialog), and the graph settings
// dialog. The rules are GraphTools'; this object owns the forms around them,
// made once for the program's run: the page set-up form ("Preview", shown
// before every output) and the settings dialog (which keeps the page it
// showed last), and the printer.
//
// Tests inject a printer, an answer to the page set-up and a way of running
// the settings dialog; the program takes the system's printer and the forms.
// The forms are this object's, with or without a parent window: they go
// with it, before the tools they show.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "graphics/output/graph_tools.h"
#include "graphics/window/graph_window.h"

namespace vel::shell {
class FileDialogs;
}

namespace vel::graphics {

class GraphDialog;
class PageSetupForm;
class QtPrinter;

struct GraphWindowToolkitOptions {
  PrinterAccess* Printer = nullptr;   // null: the system's printer
  PageSetupPrompt* Prompt = nullptr;  // null: the page set-up form
  // The printer set-up dialog; empty: the system printer's own (nothing for
  // an injected printer).
  std::function<void(QWidget* parent)> PrinterSetupDialog;
  // Runs the settings dialog modally; empty: its Exec.
  std::function<void(GraphDialog&)> RunSettings;
  double ScreenScale = 1.0;  // for the page set-up form's size
};

class GraphWindowToolkit : public QObject {
  Q_OBJECT

 public:
  using Options = GraphWindowToolkitOptions;

  // parent: the main window (the forms are its children and centred on it).
  GraphWindowToolkit(GraphContext& context, UserDialogs& dialogs, shell::FileDialogs& files, QWidget* parent,
                     Options options = {});
  ~GraphWindowToolkit() override;

  // The graph window's tools, bound to this object (which must outlive the
  // windows given them).
  GraphWindowTools Tools();

  GraphTools& Core() { return *core_; }
  PageSetup& Setup() { return *setup_; }
  GraphDialog& SettingsDialog() { return *settings_; }
  // The page set-up form; null when a prompt was injected.
  PageSetupForm* SetupForm() { return form_.get(); }

 private:
  void SaveImage(TGrPlocha& window);
  void Settings(TGrPlocha& window);

  GraphContext& ctx_;
  shell::FileDialogs& files_;
  Options options_;
  std::unique_ptr<QtPrinter> systemPrinter_;
  PrinterAccess* printer_;
  std::unique_ptr<PageSetup> setup_;
  std::unique_ptr<PageSetupForm> form_;
  PageSetupPrompt* prompt_;
  std::unique_ptr<GraphTools> core_;
  std::unique_ptr<GraphDialog> settings_;
};

}  // namespace vel::graphics
