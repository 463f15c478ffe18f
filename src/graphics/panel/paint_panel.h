// The paint panel of a graph window: it shows the screen image and nothing
// else. Painters draw into the image (RefreshObraz for a full picture;
// boxes, the rubber band, markers and wagons straight into it), and the
// panel updates only the area they touched. Mouse events on the panel go to
// the rubber band and through its hooks to the active tool; the panel shows
// the cross cursor and wants the arrow keys.
//
// A panel that becomes visible draws a full picture on its first paint: what
// was drawn over the picture before it was ever seen (the animation's group
// markers of a rewind right after a new picture) is not shown, so the first
// picture is the one every later refresh draws.
//
// An exception while a picture is drawn from a resize or a mouse event is
// caught here and given to the error sink once; it is given again only after
// a picture has been drawn without one.
#pragma once

#include <QWidget>
#include <exception>
#include <functional>

#include "graphics/rubber_band.h"
#include "graphics/screen_image.h"
#include "graphics/text_metrics.h"

namespace vel::graphics {

class PaintPanel : public QWidget {
  Q_OBJECT

 public:
  explicit PaintPanel(const TextMetrics& metrics, QWidget* parent = nullptr);

  ScreenImage& Screen() { return screen_; }
  ImageCanvas& Canvas() { return screen_.Canvas(); }
  RubberBand& Band() { return band_; }

  // The procedure that draws a full picture on Canvas().
  void SetPaintProc(std::function<void()> proc) { paintProc_ = std::move(proc); }
  // What a resize runs for its full picture (the window's refresh, which
  // puts what it draws over the picture back); empty: RefreshObraz.
  void SetFullRefresh(std::function<void()> refresh) { fullRefresh_ = std::move(refresh); }
  void SetErrorSink(std::function<void(std::exception_ptr)> sink) { errorSink_ = std::move(sink); }

  // Draws a full picture into the screen image and shows it. Exceptions of
  // the paint procedure propagate.
  void RefreshObraz();
  // Shows what was drawn into the image since the last call.
  void ShowChanges();

 signals:
  void arrowKeyPressed(int key);
  void wheelTurned(int delta);
  void mouseClicked(QPoint at);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Runs work, reporting an exception once.
  void Guarded(const std::function<void()>& work);
  void TakeFont();
  // The full picture a resize or a first paint runs.
  void FullRefresh();

  ScreenImage screen_;
  RubberBand band_;
  std::function<void()> paintProc_;
  std::function<void()> fullRefresh_;
  std::function<void(std::exception_ptr)> errorSink_;
  bool errorReported_ = false;
  // Set while the panel has not been painted since it was shown.
  bool unseen_ = false;
  QPoint pressedAt_;
};

}  // namespace vel::graphics
