/*
 * Builds the tools shared by graph windows: it takes the given printer or makes a system one,
 * takes the given page set-up prompt or makes its own form, then builds one GraphTools core and
 * the settings dialog on top of them. Tools() hands each window callbacks that all lead into that
 * single core, so printing, saving, measuring and settings share one state across windows. The
 * callbacks capture the toolkit itself, so it must outlive every window built from them.
 * RegisterGraphWindow prepares the current graph context and registers a factory that builds
 * windows with those callbacks.
 */
#include "graphics/window/graph_window_toolkit.h"

#include <QApplication>
#include <QCoreApplication>

#include "graphics/dialogs/graph_dialog.h"
#include "graphics/dialogs/page_setup_form.h"
#include "graphics/dialogs/qt_printer.h"
#include "graphics/run_diagram.h"
#include "platform/paths.h"
#include "platform/scope_exit.h"
#include "platform/shown_text.h"
#include "shell/file_dialogs.h"
#include "shell/help.h"
#include "shell/main_window.h"

namespace vel::graphics {

GraphWindowToolkit::GraphWindowToolkit(GraphContext& context, UserDialogs& dialogs, shell::FileDialogs& files,
                                       QWidget* parent, Options options)
    : QObject(parent), ctx_(context), files_(files), options_(std::move(options)) {
  // With no printer given, the toolkit owns a system printer, and unless a set-up dialog was
  // supplied it uses that printer's own set-up dialog.
  if (options_.Printer == nullptr) {
    systemPrinter_ = std::make_unique<QtPrinter>();
    printer_ = systemPrinter_.get();
    if (!options_.PrinterSetupDialog)
      options_.PrinterSetupDialog = [this](QWidget* p) { systemPrinter_->ShowSetupDialog(p); };
  } else {
    printer_ = options_.Printer;
  }
  // The page set-up reads printer_, so the printer must be chosen first.
  setup_ = std::make_unique<PageSetup>(*printer_);
  if (options_.Prompt == nullptr) {
    // The form gets the same parent as the settings dialog, so a parent that is deleted takes both
    // forms with it.
    form_ = std::make_unique<PageSetupForm>(*setup_, ctx_.Metrics(), options_.ScreenScale, parent);
    prompt_ = form_.get();
  } else {
    prompt_ = options_.Prompt;
  }
  // The core needs the set-up, prompt and printer chosen above, which is why it is built after
  // them.
  core_ = std::make_unique<GraphTools>(ctx_, *setup_, *prompt_, *printer_, dialogs);
  RunDiagram& run = ctx_.Diagram();
  // The dialog edits the context's ranges, flags, auto settings and pens and the run diagram's
  // values in place through these pointers.
  const GraphSettingsTarget target{
      &ctx_.Ranges,  &ctx_.Flags,   &ctx_.Auto,        &ctx_.Pens,
      &run.XVollBis,      &run.XSchritt, ctx_.Colours.Axes, ctx_.Colours.Background};
  settings_ = std::make_unique<GraphDialog>(target, core_->SettingsHost(), ctx_.Metrics(), parent);
  shell::SetHelpContext(settings_.get(), shell::kHelpGraphSettings);
}

GraphWindowToolkit::~GraphWindowToolkit() = default;

void GraphWindowToolkit::SaveImage(TGrPlocha& window) {
  shell::FileDialogOptions o;
  o.title = QCoreApplication::translate("vel::graphics::TGrPlocha", "Bild exportieren").toStdString();
  o.filter = kGraphFileFilter;
  o.defaultExtension = ".png";
  o.startFolder = VelmarotDocumentsDir();
  o.confirmOverwrite = true;
  const std::optional<std::string> chosen = files_.SaveFile(o);
  // A cancelled dialog or an empty name saves nothing.
  if (!chosen || chosen->empty()) return;
  core_->Save(window, GraphFileName(*chosen));
}

void GraphWindowToolkit::Settings(TGrPlocha& window) {
  core_->SetSettingsWindow(&window);
  // The window is cleared from the core however the dialog ends, so the core keeps no pointer to
  // it afterwards.
  const ScopeExit forget([this] { core_->SetSettingsWindow(nullptr); });
  if (options_.RunSettings)
    options_.RunSettings(*settings_);
  else
    settings_->Exec();
}

GraphWindowTools GraphWindowToolkit::Tools() {
  GraphWindowTools t;
  // The count is asked of the printer at each call, so a change in printers shows without
  // rebuilding the tools.
  t.PrinterCount = [this] { return printer_->PrinterCount(); };
  t.Print = [this](TGrPlocha& w) { core_->Print(w); };
  t.PrinterSetup = [this](TGrPlocha& w) {
    if (options_.PrinterSetupDialog) options_.PrinterSetupDialog(&w);
  };
  t.SaveImage = [this](TGrPlocha& w) { SaveImage(w); };
  t.Settings = [this](TGrPlocha& w) { Settings(w); };
  t.Measure = [this](TGrPlocha& w, bool down) { core_->SetMeasuring(w, down); };
  t.ResumeMeasuring = [this](TGrPlocha& w) { core_->ResumeMeasuring(w); };
  t.MeasureClick = [this](TGrPlocha& w) { core_->Click(w); };
  t.MeasurePointCaption = [this](TGrPlocha&) { return QString::fromStdString(core_->MenuCaption()); };
  t.MeasurePoint = [this](TGrPlocha& w) { core_->MenuFix(w); };
  t.EraseMeasuringBoxes = [this](TGrPlocha& w) { core_->EraseBoxes(w); };
  t.BeforeRefresh = [this](TGrPlocha& w) { core_->BeforeRefresh(w); };
  t.NewPicture = [this](TGrPlocha&) { core_->NewPicture(); };
  t.AfterRefresh = [this](TGrPlocha& w) { core_->AfterRefresh(w); };
  t.WindowGone = [this] { core_->Forget(); };
  return t;
}

void RegisterGraphWindow(shell::TMainForm& main) {
  GraphWindowToolkitOptions options;
  options.ScreenScale = main.State().ScreenScale;
  RegisterGraphWindow(main, options);
}

void RegisterGraphWindow(shell::TMainForm& main, const GraphWindowToolkitOptions& options) {
  GraphContext& ctx = GraphContext::Current();
  ctx.SetDefaultFlags();
  ctx.InitZeich(SystemColoursFrom(QApplication::palette()));
  GraphWindowToolkitOptions o = options;
  // A scale of zero or below becomes 1.0.
  if (o.ScreenScale <= 0.0) o.ScreenScale = 1.0;
  // The main window keeps the tools (and their forms) for the program's run.
  auto* toolkit = new GraphWindowToolkit(ctx, main.State().Dialogs(), main.Files(), &main, std::move(o));
  // The factory keeps its own copy of the callbacks, all bound to the one toolkit owned by the
  // main window.
  main.RegisterChildWindow(shell::ChildWindowKind::GrPlocha, [tools = toolkit->Tools()](shell::TMainForm& m) {
    auto* window = new TGrPlocha(GraphContext::Current(), m.State().Dialogs(), tools);
    // The caption names the current simulation case until a run is shown.
    data::Cursor& cases = m.State().Modules().SimDM.SimulationsFallCDS;
    // The caption is set only when the cursor stands on a record; an empty name leaves the
    // window's own title.
    if (cases.Active() && !cases.IsEmpty() && !cases.Eof()) {
      const std::string name = cases.FieldByName("Name").AsString();
      if (!name.empty()) window->setWindowTitle(QString::fromStdString(ShownText(name)));
    }
    return window;
  });
}

}  // namespace vel::graphics
