#include "runs/report/widgets/report_preview_form.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <QToolBar>
#include <QVBoxLayout>
#include <exception>

#include "runs/report/render/report_painter.h"
#include "runs/report/result_export.h"
#include "runs/report/widgets/rep_composite.h"
#include "shell/main_window.h"

namespace vel::report {

namespace {

// A4 portrait on the whole paper: the pages carry their own margins.
void SetPaper(QPrinter& printer) {
  printer.setFullPage(true);
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                    QPageLayout::Point));
}

// The progress of a long output in a box that shows after half a second;
// its Cancel stops the output after the page being painted.
class ProgressBox {
 public:
  ProgressBox(QWidget* parent, const QString& label, int pages)
      : dialog_(label, QCoreApplication::translate("vel::report::TRepPreviewForm", "Abbrechen"), 0, pages,
                parent) {
    dialog_.setWindowModality(Qt::WindowModal);
    dialog_.setMinimumDuration(500);
  }
  ReportProgress Callback() {
    return [this](int done, int) {
      dialog_.setValue(done);
      return !dialog_.wasCanceled();
    };
  }

 private:
  QProgressDialog dialog_;
};

}  // namespace

TRepPreviewForm::TRepPreviewForm(shell::TMainForm& main, TRepComposite& composite,
                                 std::unique_ptr<ReportLayout> layout, QWidget* parent)
    : shell::TChildAncestorForm(shell::ChildWindowKind::ReportPreview, parent),
      main_(main),
      composite_(composite),
      layout_(std::move(layout)),
      printer_(QPrinter::HighResolution) {
  // The preview needs no printer: without one it lays the pages out as for
  // a PDF file.
  if (!composite_.Printers().HasPrinter()) printer_.setOutputFormat(QPrinter::PdfFormat);
  SetPaper(printer_);

  auto* content = new QWidget;
  auto* v = new QVBoxLayout(content);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  auto* bar = new QToolBar(content);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  preview_ = new QPrintPreviewWidget(&printer_, content);
  PrintAct = bar->addAction(tr("Drucken"), this, [this] { Print(); });
  PdfAct = bar->addAction(tr("PDF speichern"), this, [this] { ExportPdf(); });
  bar->addSeparator();
  bar->addAction(tr("Vergrößern"), preview_, [this] { preview_->zoomIn(); });
  bar->addAction(tr("Verkleinern"), preview_, [this] { preview_->zoomOut(); });
  bar->addAction(tr("Ganze Seite"), preview_, [this] { preview_->fitInView(); });
  bar->addAction(tr("Seitenbreite"), preview_, [this] { preview_->fitToWidth(); });
  bar->addSeparator();
  bar->addAction(QStringLiteral("|<"), this, [this] { ShowPage(1); });
  bar->addAction(QStringLiteral("<"), this, [this] { ShowPage(CurrentPage() - 1); });
  bar->addAction(QStringLiteral(">"), this, [this] { ShowPage(CurrentPage() + 1); });
  bar->addAction(QStringLiteral(">|"), this, [this] { ShowPage(preview_->pageCount()); });
  pageLabel_ = new QLabel(bar);
  pageLabel_->setContentsMargins(8, 0, 8, 0);
  bar->addWidget(pageLabel_);
  v->addWidget(bar);
  v->addWidget(preview_, 1);
  setWidget(content);

  connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
    ProgressBox progress(this, tr("Seiten werden aufbereitet ..."), layout_->PageCount());
    PaintReport(*layout_, *printer, progress.Callback());
  });
  connect(preview_, &QPrintPreviewWidget::previewChanged, this, [this] { UpdateCaption(); });
  resize(760, 820);
  UpdateCaption();
}

TRepPreviewForm::~TRepPreviewForm() = default;

void TRepPreviewForm::SetReport(std::unique_ptr<ReportLayout> layout) {
  layout_ = std::move(layout);
  preview_->updatePreview();
  ShowPage(1);
  UpdateCaption();
}

int TRepPreviewForm::CurrentPage() const { return preview_->currentPage(); }

void TRepPreviewForm::ShowPage(int page) {
  const int count = preview_->pageCount();
  if (count < 1) return;
  preview_->setCurrentPage(std::clamp(page, 1, count));
  UpdateCaption();
}

void TRepPreviewForm::UpdateCaption() {
  setWindowTitle(tr("Report - ") + QString::fromStdString(layout_->Experiment().SimExpName));
  pageLabel_->setText(tr("Seite %1 / %2").arg(preview_->currentPage()).arg(layout_->PageCount()));
}

void TRepPreviewForm::Print() {
  UserDialogs& dialogs = main_.State().Dialogs();
  if (!composite_.Printers().HasPrinter()) {
    dialogs.Information(kNoPrinterMessage);
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  SetPaper(printer);
  ProgressBox progress(this, tr("Der Report wird gedruckt ..."), layout_->PageCount());
  PaintReport(*layout_, printer, progress.Callback());
}

void TRepPreviewForm::ExportPdf() {
  shell::FileDialogOptions o;
  o.title = tr("PDF speichern").toStdString();
  o.filter = QT_TRANSLATE_NOOP("FileDialogs", "PDF files (*.pdf)");
  o.defaultExtension = ".pdf";
  o.startFolder = main_.State().AppDataDir + ProposedFileName(layout_->Experiment().SimExpName) + ".pdf";
  o.confirmOverwrite = true;
  const std::optional<std::string> file = main_.Files().SaveFile(o);
  if (!file) return;
  ProgressBox progress(this, tr("PDF wird geschrieben ..."), layout_->PageCount());
  try {
    WriteReportPdf(*layout_, *file, progress.Callback());
  } catch (const std::exception& e) {
    main_.State().Dialogs().Error(tr("Die PDF-Datei konnte nicht geschrieben werden.\r\n%1")
                                      .arg(QString::fromStdString(e.what()))
                                      .toStdString());
  }
}

}  // namespace vel::report
