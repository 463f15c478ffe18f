/*
 * Keeps one report object as a named child of the main window and turns a stored experiment into a
 * laid-out report for the preview window. Install registers a factory for the preview kind. The
 * factory only builds a preview while pending_ holds a layout, so StartPreview fills pending_ just
 * before asking the main window to open the child. If a preview is already open, it is refilled
 * instead, so one preview window serves each report.
 */
#include "runs/report/widgets/rep_composite.h"

#include <QMdiArea>

#include "runs/report/widgets/report_preview_form.h"
#include "shell/main_window.h"

namespace vel::report {

// Parented to the main window, so Qt frees it with the window; the object name is what Of searches
// for.
TRepComposite::TRepComposite(shell::TMainForm& main) : QObject(&main), main_(main) {
  setObjectName(QStringLiteral("RepComposite"));
}

TRepComposite& TRepComposite::Install(shell::TMainForm& main) {
  if (TRepComposite* existing = Of(main)) return *existing;
  auto* composite = new TRepComposite(main);
  main.RegisterChildWindow(shell::ChildWindowKind::ReportPreview,
                           [composite](shell::TMainForm& m) -> shell::TChildAncestorForm* {
                             // A null result when the main window opens this kind without
                             // StartPreview, since no layout is waiting.
                             if (!composite->pending_) return nullptr;
                             return new TRepPreviewForm(m, *composite, std::move(composite->pending_));
                           });
  return *composite;
}

TRepComposite* TRepComposite::Of(shell::TMainForm& main) {
  return main.findChild<TRepComposite*>(QStringLiteral("RepComposite"), Qt::FindDirectChildrenOnly);
}

std::unique_ptr<ReportLayout> TRepComposite::ApplyReportSetting(StoredExperiment experiment) const {
  return std::make_unique<ReportLayout>(std::move(experiment), ReportSetting, metrics_, CurrentFormatSettings(),
                                        Paper);
}

std::unique_ptr<ReportLayout> TRepComposite::LayOutAgain(const ReportLayout& report) const {
  // Keeps the report's own experiment, setting and format; only the paper is taken anew, so a page
  // set-up change can be applied to an open report.
  return std::make_unique<ReportLayout>(report.Experiment(), report.Setting(), metrics_, report.Format(), Paper);
}

TRepPreviewForm* TRepComposite::StartPreview(StoredExperiment experiment) {
  std::unique_ptr<ReportLayout> layout = ApplyReportSetting(std::move(experiment));
  if (auto* open = static_cast<TRepPreviewForm*>(main_.Child(shell::ChildWindowKind::ReportPreview))) {
    open->SetReport(std::move(layout));
    return static_cast<TRepPreviewForm*>(main_.OpenChild(shell::ChildWindowKind::ReportPreview));
  }
  pending_ = std::move(layout);
  auto* preview = static_cast<TRepPreviewForm*>(main_.OpenChild(shell::ChildWindowKind::ReportPreview));
  // Cleared even when the factory did not take the layout, so a later open without StartPreview
  // finds nothing waiting.
  pending_.reset();
  return preview;
}

}  // namespace vel::report
