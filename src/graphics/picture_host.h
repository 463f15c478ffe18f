// A graph window without a window: the run diagram and its animation draw on
// a given canvas (an image or a recording) of a given size, and every
// request to the window is kept as plain values. The command-line driver,
// the benchmarks and the tests show runs through it.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/canvas.h"
#include "graphics/drawing_state.h"
#include "graphics/graph_window_host.h"

namespace vel::graphics {

class PictureHost : public GraphWindowHost {
 public:
  // draw: the drawing state whose paint procedure RefreshObraz runs.
  PictureHost(Canvas& canvas, std::int32_t width, std::int32_t height, DrawingState& draw)
      : canvas_(canvas), width_(width), height_(height), draw_(draw) {}

  Canvas& ScreenCanvas() override { return canvas_; }
  std::int32_t ClientWidth() const override { return width_; }
  std::int32_t ClientHeight() const override { return height_; }
  // The area cleared white with a plain font, then the paint procedure.
  void RefreshObraz() override;
  void ShowChanges() override { ++Changes; }
  void SetRunDiagramMode() override { RunMode = true; }
  void NewPicture() override { ++NewPictures; }
  void NastavAnimationButtons(bool allowed) override { AnimationButtons = allowed; }
  void SetBackButtonsEnabled(bool enabled) override { BackButtons = enabled; }
  void ShowRunButtons(const RunButtonStates& states) override { Buttons = states; }
  void ShowOptimButtons(const OptimButtonStates& states) override { OptimButtons = states; }
  void SetPosToPanelAlfanum() override {}
  void PlaceValuePanels(std::int32_t x, std::int32_t valueHeight, bool visible) override;
  void ShowValuePanel(bool visible) override { ValuePanelVisible = visible; }
  void ShowActionPanel(bool visible) override { ActionPanelVisible = visible; }
  void SetValueTexts(const ValueTexts& texts) override { Values = texts; }
  void SetActionText(const std::string& text) override { ActionText = text; }
  void PlaceLegend(std::int32_t right, std::int32_t top) override { Legend = {right, top}; }
  void StartFrameTimer(double periodSeconds) override;
  void StopFrameTimer() override { TimerRunning = false; }

  // What the diagram asked for.
  int Refreshes = 0, Changes = 0, NewPictures = 0;
  bool RunMode = false;
  bool AnimationButtons = false, BackButtons = false;
  RunButtonStates Buttons;
  OptimButtonStates OptimButtons;
  PixelPoint ValuePanelAt;
  std::int32_t ValuePanelHeight = 0;
  bool ValuePanelVisible = false, ActionPanelVisible = false;
  ValueTexts Values;
  std::string ActionText;
  PixelPoint Legend;
  bool TimerRunning = false;
  double TimerPeriod = 0.0;  // s

 private:
  Canvas& canvas_;
  std::int32_t width_, height_;
  DrawingState& draw_;
};

}  // namespace vel::graphics
