/*
 * Shows a report's pages in a scrolling view, one page or two side by side. The zoom is either a
 * fixed percent or fitted to the view's width or to the whole page. Page positions follow from
 * PixelsPerPoint, SpreadSize and PageOrigin, which paintEvent, HitRect and UpdateScrollBars all
 * share. Because of that, changes of layout, zoom or page mode, and resizes, recompute the scroll
 * ranges. Pages are built from the layout on demand and kept in a small cache; a found hit is
 * drawn over them and scrolled into view.
 */
#include "runs/report/widgets/report_page_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "runs/report/render/report_painter.h"

namespace vel::report {

namespace {

constexpr double kGap = 12;  // pixels around and between the pages
// The range SetZoom clamps the percent into.
constexpr double kMinPercent = 10, kMaxPercent = 800;

}  // namespace

ReportPageView::ReportPageView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setBackgroundRole(QPalette::Dark);
  viewport()->setAutoFillBackground(true);
}

// Keeps only pointers to the layout and metrics; the cache is dropped because its pages belong to
// the old layout.
void ReportPageView::SetLayout(const ReportLayout* layout, const ReportTextMetrics* metrics) {
  layout_ = layout;
  metrics_ = metrics;
  cache_.clear();
  hit_.reset();
  page_ = 0;
  UpdateScrollBars();
  viewport()->update();
  emit currentPageChanged(page_);
}

int ReportPageView::PageCount() const { return layout_ != nullptr ? layout_->PageCount() : 0; }

void ReportPageView::SetCurrentPage(int page) {
  const int count = PageCount();
  // Clamped to the existing pages, 0 when there are none; e.g. page 7 of a 3-page report becomes
  // 2.
  page = count > 0 ? std::clamp(page, 0, count - 1) : 0;
  if (page == page_) return;
  page_ = page;
  // A newly shown page starts at its top.
  verticalScrollBar()->setValue(0);
  viewport()->update();
  emit currentPageChanged(page_);
}

void ReportPageView::ShowPlace(int page, double yPt) {
  SetCurrentPage(page);
  // The place the gap's height below the view's top edge.
  verticalScrollBar()->setValue(static_cast<int>(std::lround(yPt * PixelsPerPoint())));
  viewport()->update();
}

double ReportPageView::VisibleTopPt() const {
  if (layout_ == nullptr) return 0;
  // The distance in points from the spread's top to the view's top, gap and centring included.
  return (-PageOrigin(0).y()) / PixelsPerPoint();
}

void ReportPageView::SetZoom(ZoomMode mode, double percent) {
  mode_ = mode;
  percent_ = std::clamp(percent, kMinPercent, kMaxPercent);
  UpdateScrollBars();
  viewport()->update();
}

double ReportPageView::PixelsPerPoint() const {
  const double screen = logicalDpiX() / 72.0;
  // Percent zoom: e.g. at 96 dpi, 96/72 px per point times 150% gives 2 px per point.
  if (layout_ == nullptr || mode_ == ZoomMode::Percent) return screen * percent_ / 100;
  const int pages = two_ ? 2 : 1;
  const double w = layout_->PageWidthPt() * pages, h = layout_->PageHeightPt();
  // Fit to width: e.g. one 595 pt page in an 800 px view gives (800 − 24) / 595 ≈ 1.30 px per
  // point; the max keeps the space at least one pixel.
  const double byWidth = std::max(1.0, viewport()->width() - (pages + 1) * kGap) / w;
  if (mode_ == ZoomMode::PageWidth) return byWidth;
  // Whole page: the smaller of the width and height factors, so the page fits both ways.
  return std::min(byWidth, std::max(1.0, viewport()->height() - 2 * kGap) / h);
}

// The effective percent in every mode, with 100% meaning screen size.
double ReportPageView::ZoomPercent() const { return PixelsPerPoint() / (logicalDpiX() / 72.0) * 100; }

void ReportPageView::SetTwoPages(bool two) {
  two_ = two;
  UpdateScrollBars();
  viewport()->update();
}

QSizeF ReportPageView::SpreadSize() const {
  if (layout_ == nullptr) return {};
  const double k = PixelsPerPoint();
  const int pages = two_ ? 2 : 1;
  return {pages * layout_->PageWidthPt() * k + (pages + 1) * kGap, layout_->PageHeightPt() * k + 2 * kGap};
}

QPointF ReportPageView::PageOrigin(int slot) const {
  const QSizeF spread = SpreadSize();
  const double k = PixelsPerPoint();
  // Centred when the spread is narrower than the view.
  const double left =
      std::max(0.0, (viewport()->width() - spread.width()) / 2) - horizontalScrollBar()->value();
  const double top =
      std::max(0.0, (viewport()->height() - spread.height()) / 2) - verticalScrollBar()->value();
  // Slot 1 starts one page width and one gap to the right of slot 0.
  return {left + kGap + slot * (layout_->PageWidthPt() * k + kGap), top + kGap};
}

void ReportPageView::UpdateScrollBars() {
  const QSizeF spread = SpreadSize();
  // The ranges are the spread's overflow beyond the view, zero when it fits.
  horizontalScrollBar()->setRange(0, std::max(0, static_cast<int>(spread.width()) - viewport()->width()));
  verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(spread.height()) - viewport()->height()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  verticalScrollBar()->setPageStep(viewport()->height());
  verticalScrollBar()->setSingleStep(20);
  horizontalScrollBar()->setSingleStep(20);
}

const ReportPage& ReportPageView::PageAt(int index) {
  auto it = cache_.find(index);
  if (it == cache_.end()) {
    // At most five pages are kept: the sixth clears the cache before it is added.
    if (cache_.size() > 4) cache_.clear();
    it = cache_.emplace(index, layout_->Page(index)).first;
  }
  return it->second;
}

void ReportPageView::SetHit(const std::optional<ReportHit>& hit) {
  hit_ = hit;
  if (hit_) {
    // In two-page view a hit on the right-hand page (page_ + 1) keeps the spread; any other hit
    // becomes the left page. E.g. with page_ 2, a hit on page 3 stays at 2, a hit on page 5 moves
    // to 5.
    const int page = two_ ? hit_->page - (hit_->page - page_ == 1 ? 1 : 0) : hit_->page;
    if (page != page_) {
      page_ = std::clamp(page, 0, std::max(0, PageCount() - 1));
      emit currentPageChanged(page_);
    }
    // Scroll the hit into view.
    const QRectF r = HitRect();
    if (!r.isEmpty()) {
      // Scrolls so the hit's centre lands mid-view, only when it sticks out of the view.
      if (r.top() < 0 || r.bottom() > viewport()->height())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + static_cast<int>(r.center().y()) -
                                      viewport()->height() / 2);
      if (r.left() < 0 || r.right() > viewport()->width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + static_cast<int>(r.center().x()) -
                                        viewport()->width() / 2);
    }
  }
  viewport()->update();
}

QRectF ReportPageView::HitRect() {
  if (!hit_ || layout_ == nullptr || metrics_ == nullptr) return {};
  const int slot = hit_->page - page_;
  // No rectangle for a hit on a page outside the one or two slots shown.
  if (slot < 0 || slot > (two_ ? 1 : 0)) return {};
  const HitBox b = BoxOfHit(PageAt(hit_->page), *hit_, *metrics_);
  const double k = PixelsPerPoint();
  const QPointF o = PageOrigin(slot);
  // One pixel wider on each side so a narrow hit stays visible.
  return {o.x() + b.x * k - 1, o.y() + b.y * k, b.width * k + 2, b.height * k};
}

void ReportPageView::paintEvent(QPaintEvent*) {
  if (layout_ == nullptr) return;
  QPainter painter(viewport());
  const double k = PixelsPerPoint();
  const double screen = logicalDpiX() / 72.0;
  const QSizeF paper(layout_->PageWidthPt() * k, layout_->PageHeightPt() * k);
  for (int slot = 0; slot < (two_ ? 2 : 1); ++slot) {
    const int index = page_ + slot;
    if (index >= PageCount()) break;
    const QPointF o = PageOrigin(slot);
    // A translucent shadow offset by 3 px, with the white paper painted over it.
    painter.fillRect(QRectF(o + QPointF(3, 3), paper), QColor(0, 0, 0, 90));
    painter.fillRect(QRectF(o, paper), Qt::white);
    painter.save();
    painter.translate(o);
    // The painter sets the fonts in points: the zoom scales the whole page.
    painter.scale(k / screen, k / screen);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PaintReportPage(painter, PageAt(index), screen);
    painter.restore();
  }
  // Drawn after the pages so the hit lies above them.
  const QRectF hit = HitRect();
  if (!hit.isEmpty()) {
    painter.setPen(QPen(QColor(200, 90, 0), 1.5));
    painter.setBrush(QColor(255, 200, 0, 110));
    painter.drawRect(hit);
  }
}

void ReportPageView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // Fit modes depend on the view's size, so the ranges are recomputed on every resize.
  UpdateScrollBars();
}

// No pixels are moved: PageOrigin reads the scroll bars, so a repaint is enough.
void ReportPageView::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace vel::report
