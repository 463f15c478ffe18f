/*
 * Drives the panel: a resize, or the first paint after being shown, draws a full picture through
 * FullRefresh, and mouse events feed the rubber band. Each such call runs inside Guarded, which
 * reports an exception at most once and then pushes the canvas's changed area to the screen.
 * paintEvent only copies the requested rectangle of the screen image. errorReported_ is cleared
 * only when RefreshObraz reaches its end.
 */
#include "graphics/panel/paint_panel.h"

#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "graphics/panel/cross_cursor.h"

namespace vel::graphics {

namespace {

bool IsArrowKey(int key) {
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

}  // namespace

PaintPanel::PaintPanel(const TextMetrics& metrics, QWidget* parent) : QWidget(parent), screen_(metrics) {
  // The panel paints every pixel itself: no background is erased first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  // Moves reach the rubber band even while no button is held.
  setMouseTracking(true);
  setCursor(CrossCursor());
  band_.Init();
  // The band draws on the screen canvas, so what it draws lands in the changed area that
  // ShowChanges repaints.
  band_.SetCanvas(&screen_.Canvas());
  TakeFont();
}

void PaintPanel::TakeFont() {
  Font& f = screen_.Canvas().font;
  const QFontInfo info(font());
  f.Face = font().family().toStdString();
  // A pixel size of 0 or less keeps the canvas's previous height.
  f.Height = info.pixelSize() > 0 ? info.pixelSize() : f.Height;
  f.Bold = font().bold();
}

void PaintPanel::RefreshObraz() {
  screen_.Refresh(paintProc_);
  // The changed area is taken and dropped because update() below repaints the whole panel, so a
  // later ShowChanges does not repaint the full picture again.
  screen_.Canvas().TakeChangedArea();
  // A throwing Refresh never reaches this line, so later errors stay unreported until a picture
  // succeeds.
  errorReported_ = false;
  update();
}

void PaintPanel::ShowChanges() {
  const PixelRect r = screen_.Canvas().TakeChangedArea();
  if (!r.IsEmpty()) update(QRect(r.Left, r.Top, r.Width(), r.Height()));
}

void PaintPanel::Guarded(const std::function<void()>& work) {
  try {
    work();
  } catch (...) {
    // Only the first exception since the last good picture reaches the sink; the flag is set even
    // when no sink is installed.
    if (!errorReported_ && errorSink_) errorSink_(std::current_exception());
    errorReported_ = true;
  }
  // This runs after a failure too, so whatever was drawn before the throw is shown.
  ShowChanges();
}

void PaintPanel::paintEvent(QPaintEvent* event) {
  if (unseen_) {
    unseen_ = false;
    // The redraw drops whatever was drawn over the picture before the panel was seen.
    FullRefresh();
  }
  QPainter p(this);
  const QImage& image = screen_.Image();
  const QRect r = event->rect();
  // The source rectangle equals the target rectangle, so the image is copied 1:1.
  if (!image.isNull()) p.drawImage(r.topLeft(), image, r);
  // Beyond the image (before a resize has reached it) the panel is white.
  const QRegion rest = QRegion(r).subtracted(QRegion(image.rect()));
  for (const QRect& part : rest) p.fillRect(part, Qt::white);
}

void PaintPanel::FullRefresh() {
  Guarded([this] {
    if (fullRefresh_)
      fullRefresh_();
    else
      RefreshObraz();
  });
}

void PaintPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The image is resized first so that the full picture is drawn at the new size.
  screen_.Resize(width(), height());
  FullRefresh();
}

void PaintPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The refresh waits for paintEvent, so it runs once, with the panel visible.
  unseen_ = true;
}

void PaintPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) TakeFont();
  QWidget::changeEvent(event);
}

void PaintPanel::mousePressEvent(QMouseEvent* event) {
  pressedAt_ = event->position().toPoint();
  const QPoint p = pressedAt_;
  Guarded([&] { band_.MouseDown(p.x(), p.y()); });
}

void PaintPanel::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  Guarded([&] { band_.MouseMove(p.x(), p.y()); });
}

void PaintPanel::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  Guarded([&] { band_.MouseUp(); });
  // A click is a release at exactly the press pixel, and it is emitted after the band's MouseUp.
  if (p == pressedAt_) emit mouseClicked(p);
}

void PaintPanel::wheelEvent(QWheelEvent* event) {
  // The vertical turn, in eighths of a degree.
  emit wheelTurned(event->angleDelta().y());
  event->accept();
}

void PaintPanel::keyPressEvent(QKeyEvent* event) {
  if (IsArrowKey(event->key())) {
    emit arrowKeyPressed(event->key());
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool PaintPanel::event(QEvent* event) {
  // The arrow keys belong to the panel, not to shortcuts or focus moves.
  if (event->type() == QEvent::ShortcutOverride && IsArrowKey(static_cast<QKeyEvent*>(event)->key())) {
    // Accepting the override makes Qt deliver the key to keyPressEvent instead of a shortcut.
    event->accept();
    return true;
  }
  return QWidget::event(event);
}

}  // namespace vel::graphics
