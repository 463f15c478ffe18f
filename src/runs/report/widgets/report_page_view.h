// The pages of the report preview: one page, or two side by side, at a zoom
// (100 % = the paper's size on the screen) or fitted to the page or its
// width; a found text marked on its page. Pages are painted when shown, so a
// report of a thousand pages opens at once.
#pragma once

#include <QAbstractScrollArea>
#include <map>
#include <optional>

#include "runs/report/report_find.h"
#include "runs/report/report_pages.h"

namespace vel::report {

enum class ZoomMode { Percent, WholePage, PageWidth };

class ReportPageView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit ReportPageView(QWidget* parent = nullptr);

  // The layout must outlive the view or be replaced before it goes.
  void SetLayout(const ReportLayout* layout, const ReportTextMetrics* metrics);

  int PageCount() const;
  int CurrentPage() const { return page_; }  // 0-based; in the two-page view the left one
  void SetCurrentPage(int page);             // kept within the pages
  // Shows `page` with the place `yPt` (pt from the paper's top) at the top
  // of the view, as far as the page can scroll.
  void ShowPlace(int page, double yPt);
  // The place of the page (pt from the paper's top) at the top of the view.
  double VisibleTopPt() const;

  void SetZoom(ZoomMode mode, double percent = 100);
  ZoomMode Mode() const { return mode_; }
  double ZoomPercent() const;  // the zoom in force, also when fitted
  void SetTwoPages(bool two);
  bool TwoPages() const { return two_; }

  // Marks a hit (nullopt: none) and shows its page with the hit in view.
  void SetHit(const std::optional<ReportHit>& hit);
  const std::optional<ReportHit>& Hit() const { return hit_; }
  // The marked box in viewport pixels; empty without a hit on the pages shown.
  QRectF HitRect();

 signals:
  void currentPageChanged(int page);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  double PixelsPerPoint() const;       // at the zoom in force
  QSizeF SpreadSize() const;           // pixels
  QPointF PageOrigin(int slot) const;  // viewport pixels of the slot's page corner
  const ReportPage& PageAt(int index);
  void UpdateScrollBars();

  const ReportLayout* layout_ = nullptr;
  const ReportTextMetrics* metrics_ = nullptr;
  int page_ = 0;
  ZoomMode mode_ = ZoomMode::PageWidth;
  double percent_ = 100;
  bool two_ = false;
  std::optional<ReportHit> hit_;
  std::map<int, ReportPage> cache_;  // the pages last shown
};

}  // namespace vel::report
