/*
 * Carries out the window requests that do more than store a value. A refresh whitens the whole
 * client area with a non-bold font before running the paint procedure, if one is set. Hiding the
 * value panels hides the action panel as well, and the frame timer only records that it runs and
 * its period.
 */
#include "graphics/picture_host.h"

namespace vel::graphics {

void PictureHost::RefreshObraz() {
  ++Refreshes;
  canvas_.brush = {colours::kWhite, BrushStyle::Solid};
  canvas_.FillRect({0, 0, width_, height_});
  canvas_.font.Bold = false;
  if (draw_.PaintProc) draw_.PaintProc();
}

void PictureHost::PlaceValuePanels(std::int32_t x, std::int32_t valueHeight, bool visible) {
  ValuePanelAt = {x, 8};
  ValuePanelHeight = valueHeight;
  ValuePanelVisible = visible;
  if (!visible) ActionPanelVisible = false;
}

void PictureHost::StartFrameTimer(double periodSeconds) {
  TimerRunning = true;
  TimerPeriod = periodSeconds;
}

}  // namespace vel::graphics
