// TGrPlocha, the graph window "Graphische Ausgabe": a child window of the
// main window that shows the run diagram of the displayed run or the
// optimisation diagram. It draws nothing itself: whoever shows a diagram
// installs the paint procedure of the graph context's drawing state, and the
// window runs it for every repaint of its paint panel (and graph output runs
// it for printers and files). It owns the button bar of the diagram (view
// flags, animation, zoom, measuring, settings, print and export), the value,
// action and legend panels over the picture, the frame timer of the
// animation and the routing of the mouse to the active tool.
//
// The view flags of the run diagram are kept per user under the window's key
// ("ShowTime", "ShowAnim", "ShowSpeed", "ShowAccel", "ShowLength",
// "ShowSecond", "ShowTrack", "ShowUp"): loading sets the defaults first and
// then reads each value that exists; saving writes them only while the
// window shows the run diagram.
//
// Measuring, printing, the printer set-up, saving a picture and the graph
// settings come from GraphWindowTools (the program's are those of
// GraphWindowToolkit); a button whose tool is not installed stays disabled.
//
// The window shows the run diagram (through its RunDiagramView) or the
// diagram given by ShowOptimDiagram; the step, start, end and zoom buttons
// and the rectangle zoom move that diagram's distance window, and the tools
// measure on its curves.
//
// At most one instance exists (the main window's GrPlocha child). Closing it
// ends a playing animation, uninstalls the paint procedure and clears the
// drawing state's canvas.
#pragma once

#include <QPointer>
#include <QTimer>
#include <functional>

#include "graphics/graph_context.h"
#include "graphics/graph_window_host.h"
#include "graphics/output/graph_tools.h"
#include "graphics/run_diagram_view.h"
#include "platform/translation.h"
#include "shell/child_window.h"

class QFrame;
class QLabel;
class QMenu;
class QToolButton;
class QAction;

namespace vel::shell {
class TMainForm;
}

namespace vel::graphics {

class PaintPanel;
class TGrPlocha;

enum class tGraphicMode { gmZirivo, gmOptim };

// The tools of the graph window that graph output, the measuring boxes and
// the settings dialog provide. Each is optional.
struct GraphWindowTools {
  // The number of installed printers (none: printing shows a message).
  std::function<int()> PrinterCount;
  std::function<void(TGrPlocha&)> Print;         // prints the current graph
  std::function<void(TGrPlocha&)> PrinterSetup;  // the printer set-up dialog
  std::function<void(TGrPlocha&)> SaveImage;     // the save dialog and the export
  std::function<void(TGrPlocha&)> Settings;      // the graph settings dialog, modally
  // "Messen" went down (true) or up (false); installs or removes the hooks.
  std::function<void(TGrPlocha&, bool down)> Measure;
  // The measuring hooks again after the rectangle zoom used the mouse.
  std::function<void(TGrPlocha&)> ResumeMeasuring;
  // A click on the drawing while "Messen" is down.
  std::function<void(TGrPlocha&)> MeasureClick;
  // The first item of the context menu: its caption and whether it is
  // enabled ("" disables it), and its action.
  std::function<QString(TGrPlocha&)> MeasurePointCaption;
  std::function<void(TGrPlocha&)> MeasurePoint;
  // The mouse entered the button bar: the measuring boxes are erased.
  std::function<void(TGrPlocha&)> EraseMeasuringBoxes;
  // Around each full repaint (the measuring boxes are taken off and put back).
  std::function<void(TGrPlocha&)> BeforeRefresh;
  // A new diagram replaces the picture (the boxes go without restoring).
  std::function<void(TGrPlocha&)> NewPicture;
  std::function<void(TGrPlocha&)> AfterRefresh;
  // The window closes: what the tools kept of it goes.
  std::function<void()> WindowGone;
};

// The messages of the print buttons without a printer.
inline constexpr const char* kNoPrinterMessage = VEL_TRANSLATE_NOOP(
    "vel::graphics::TGrPlocha", "Kein Drucker installiert,\n\rdas Report kann nicht gedruckt werden");

class TGrPlocha : public shell::TChildAncestorForm, public GraphWindowHost, public GraphSurface {
  Q_OBJECT

 public:
  TGrPlocha(GraphContext& context, UserDialogs& dialogs, GraphWindowTools tools = {},
            QWidget* parent = nullptr);
  ~TGrPlocha() override;

  GraphContext& Context() { return ctx_; }
  tGraphicMode GrMode() const { return fGrMode; }
  void SetGrMode(tGraphicMode mode) { fGrMode = mode; }
  PaintPanel& Panel() { return *PaintBox; }
  // The copy of the last full picture (for the measuring boxes).
  const QImage& Image() const;

  // Repaints the current diagram into the picture (the tools' boxes taken
  // off and put back around it).
  void RefreshObraz() override;
  // The optimisation diagram is shown from now on (until the run diagram
  // is shown again); a diagram about to go is forgotten.
  void ShowOptimDiagram(ShownDiagram& diagram);
  void ForgetDiagram(const ShownDiagram* diagram);

  // GraphSurface
  ScreenImage& Screen() override;
  RubberBand& Band() override;
  ShownDiagram* Shown() override;
  bool RunDiagramShown() const override;
  // The run diagram again, when it is the diagram shown.
  void RepaintZirivo();
  void NastavAnimationButtons(bool allowed) override;
  void SetPosToPanelAlfanum() override;

  // GraphWindowHost
  Canvas& ScreenCanvas() override;
  std::int32_t ClientWidth() const override;
  std::int32_t ClientHeight() const override;
  void ShowChanges() override;
  void SetRunDiagramMode() override { fGrMode = tGraphicMode::gmZirivo; }
  void NewPicture() override {
    if (tools_.NewPicture) tools_.NewPicture(*this);
  }
  void SetBackButtonsEnabled(bool enabled) override;
  void ShowRunButtons(const RunButtonStates& states) override;
  void ShowOptimButtons(const OptimButtonStates& states) override;
  void PlaceValuePanels(std::int32_t x, std::int32_t valueHeight, bool visible) override;
  void ShowValuePanel(bool visible) override;
  void ShowActionPanel(bool visible) override;
  void SetValueTexts(const ValueTexts& texts) override;
  void SetActionText(const std::string& text) override;
  void PlaceLegend(std::int32_t right, std::int32_t top) override;
  void StartFrameTimer(double periodSeconds) override;
  void StopFrameTimer() override;
  bool FrameTimerActive() const { return frameTimer_.isActive(); }

  // ---- controls (tests drive them)
  QFrame* Panel1;
  QToolButton *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton6;    // Zeit Geschw Beschl Länge
  QToolButton *ZweiteWGBtn, *SpeedButton11, *SpeedButton12, *SpeedButton13;  // 2.Wagn Messen Gleis ↑
  QToolButton *SpeedButton1, *ZoomRectBtn, *SaveBtn, *SpeedButton8;        // Animation, zoom, save, settings
  QToolButton *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6, *BitBtn7;  // start back play stop fwd end
  QToolButton *ZoomInBtn, *ZoomOutBtn, *BitBtn10, *BitBtn1;                // zoom, printer set-up, print
  PaintPanel* PaintBox;
  QFrame *PanelAlfanum, *PanelAkce, *VAusLegendPanel;
  QLabel *LabWeg1, *LabBeschl1, *LabGeschw1, *LabZeit, *LabWeg2, *LabBeschl2, *LabGeschw2;
  QLabel* LabAkce;
  QMenu* PopupMenu1;
  QAction *Messen1, *Zeichnen1, *Drucken1;

 protected:
  void WindowSaver1Load(QSettings& registry) override;
  void WindowSaver1Save(QSettings& registry) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QToolButton* Button(const QString& text, const QString& hint, bool checkable);
  void BuildButtonBar();
  void BuildPanels();
  void Connect();
  // The parts of Connect, one per section of the button bar.
  void ConnectViewButtons();
  void ConnectAnimationButtons();
  void ConnectZoomButtons();
  void ConnectOutputButtons();
  void ConnectMenuAndPicture();
  // Runs work, guarded, when button is clicked.
  void OnClick(QToolButton* button, std::function<void()> work);
  void Guard(const std::function<void()>& work);
  // Runs move on the diagram shown, if any.
  void Move(void (ShownDiagram::*move)());
  void ToggleFlag(bool ViewFlags::*flag, QToolButton* button);
  void ZweiteWGClick();
  void AnimationClick();
  void ZoomRectClick();
  void ZoomRectFinish();
  void RestoreHooks();
  void PrintClick(bool withExclamation);
  void ContextMenu(QPoint at);
  void ShutDown();

  GraphContext& ctx_;
  UserDialogs& dialogs_;
  GraphWindowTools tools_;
  tGraphicMode fGrMode = tGraphicMode::gmZirivo;
  RunDiagramView runView_;
  ShownDiagram* optim_ = nullptr;
  QTimer frameTimer_;
  bool shutDown_ = false;
  std::int32_t zoomFrom_ = 0, zoomTo_ = 0;  // pixel x of the rectangle zoom's corners
};

struct GraphWindowToolkitOptions;

// Registers the graph window with the main window (its opener creates it,
// titled with the current simulation case), prepares the process's graph
// context at start-up (SetDefaultFlags, InitZeich with the desktop's
// colours) and makes the window's tools (with their page set-up form and
// settings dialog), kept by the main window. options: see
// GraphWindowToolkit::Options (graph_window_toolkit.h); tests inject a
// printer and the answers of the forms there.
void RegisterGraphWindow(shell::TMainForm& main);
void RegisterGraphWindow(shell::TMainForm& main, const GraphWindowToolkitOptions& options);
// The open graph window of the main window, or null.
TGrPlocha* GrPlocha(const shell::TMainForm& main);

}  // namespace vel::graphics
