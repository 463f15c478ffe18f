/*
 * Builds the report preview window. Two tool bar rows sit above a splitter that holds the outline
 * tree and the ReportPageView, and window-wide shortcuts drive the same commands as the buttons.
 * SetReport swaps in a layout and rebuilds the finder, the view's pages, the outline and the
 * navigator from it. Print and the exports paint or write the layout behind a ProgressBox, and
 * PageSetup lays the report out again for new paper. The form counts pages from 1 while the view
 * counts from 0, and UpdateNavigator has to run after each page change the form makes itself.
 */
#include "runs/report/widgets/report_preview_form.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "platform/errors.h"
#include "platform/file_ops.h"
#include "platform/qt/qt_string.h"
#include "runs/report/render/report_painter.h"
#include "runs/report/report_outline.h"
#include "runs/report/result_export.h"
#include "runs/report/widgets/rep_composite.h"
#include "runs/report/widgets/report_page_setup.h"
#include "runs/report/widgets/report_page_view.h"
#include "shell/help.h"
#include "shell/main_window.h"

namespace vel::report {

namespace {

// The progress of a long output in a box that shows after half a second;
// its Cancel stops the output after the page being done.
class ProgressBox {
 public:
  // The range runs from 0 to the page count, and the box waits 500 ms before it shows, so a short
  // output never opens it.
  ProgressBox(QWidget* parent, const QString& label, int pages)
      : dialog_(label, QCoreApplication::translate("vel::report::TRepPreviewForm", "Abbrechen"), 0, pages,
                parent) {
    dialog_.setWindowModality(Qt::WindowModal);
    dialog_.setMinimumDuration(500);
  }
  // The lambda holds `this`, so the box must outlive the output it is handed to; each call sets
  // the bar to the pages done (12 of 40 shows 12) and ignores its second argument.
  std::function<bool(int, int)> Callback() {
    return [this](int done, int) {
      dialog_.setValue(done);
      return !dialog_.wasCanceled();
    };
  }

 private:
  QProgressDialog dialog_;
};

// The folder of a path, with its separator.
std::string FolderOf(const std::string& path) {
  // Both separators count: "/home/a/r.csv" gives "/home/a/", and a bare "r.csv" gives an empty
  // folder, so a name joined to it has no folder.
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

struct ZoomPreset {
  const char* text;
  ZoomMode mode;
  double percent;
};
// The texts are translated where the menu is built; the fitted modes pass 100 as their percent.
constexpr ZoomPreset kZoomPresets[] = {
    {QT_TRANSLATE_NOOP("vel::report::TRepPreviewForm", "Ganze Seite"), ZoomMode::WholePage, 100},
    {QT_TRANSLATE_NOOP("vel::report::TRepPreviewForm", "Seitenbreite"), ZoomMode::PageWidth, 100},
    {"50 %", ZoomMode::Percent, 50},
    {"75 %", ZoomMode::Percent, 75},
    {"100 %", ZoomMode::Percent, 100},
    {"150 %", ZoomMode::Percent, 150},
    {"200 %", ZoomMode::Percent, 200},
};
constexpr double kZoomStep = 1.25;

// The ANSI code page of the text export in an interface language ("de",
// "en", "sk"): the Slovak captions need the Central European one.
TextCodePage TextCodePageOf(const QString& language) {
  // Any language other than "sk" gets Cp1252.
  return language == QLatin1String("sk") ? TextCodePage::Cp1250 : TextCodePage::Cp1252;
}

constexpr int kDesignWidth = 860, kDesignHeight = 680;  // pixels, frame and title bar included
constexpr int kFindWidth = 170;                         // pixels
// Qt::UserRole holds the entry's 0-based first page, and this role holds its topPt; the click
// handler reads both.
constexpr int kOutlineTopRole = Qt::UserRole + 1;       // an outline entry's topPt

}  // namespace

// A label that takes the room its tool bar has left and shows as much of
// its text as fits, cut in the middle (a path keeps its start and its file
// name), the whole text in its tip; it never pushes the fields before it.
class ReportStatusLabel : public QLabel {
 public:
  using QLabel::QLabel;
  // The text is refitted at once, so the label never shows a stale cut; an empty text clears both
  // the label and its tip.
  void SetFullText(const QString& text) {
    full_ = text;
    setToolTip(text);
    Fit();
  }
  const QString& FullText() const { return full_; }
  // A zero width hint makes the tool bar give the label only the width left over, which its
  // Expanding policy then takes.
  QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    Fit();
  }

 private:
  // Before the label has any width the shown text is empty, while FullText still returns the whole
  // text.
  void Fit() {
    const int room = contentsRect().width();
    setText(room > 0 ? fontMetrics().elidedText(full_, Qt::ElideMiddle, room) : QString());
  }
  QString full_;
};

// view_ and outline_ must exist before MakeToolBar, which connects OutlineAct to outline_, and the
// labels it makes must exist before SetReport uses them.
TRepPreviewForm::TRepPreviewForm(shell::TMainForm& main, TRepComposite& composite,
                                 std::unique_ptr<ReportLayout> layout, QWidget* parent)
    : shell::TChildAncestorForm(shell::ChildWindowKind::ReportPreview, parent),
      main_(main),
      composite_(composite),
      layout_(std::move(layout)) {
  shell::SetHelpContext(this, shell::kHelpReportPreview);
  auto* content = new QWidget;
  auto* v = new QVBoxLayout(content);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  view_ = new ReportPageView(content);
  outline_ = new QTreeWidget(content);
  outline_->setColumnCount(2);
  outline_->setHeaderLabels({tr("Gliederung"), tr("Seiten")});
  outline_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  outline_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  outline_->header()->setStretchLastSection(false);
  outline_->setFocusPolicy(Qt::NoFocus);
  v->addWidget(MakeToolBar());
  split_ = new QSplitter(Qt::Horizontal, content);
  split_->addWidget(outline_);
  split_->addWidget(view_);
  split_->setStretchFactor(1, 1);
  v->addWidget(split_, 1);
  setWidget(content);

  // The navigator's and the find's keys, wherever the focus is in the window
  // (the fields keep Home and End for their cursors).
  auto key = [content](QKeySequence k, auto f) {
    auto* s = new QShortcut(k, content);
    s->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(s, &QShortcut::activated, content, f);
  };
  // In the two-page view a step moves by two pages; the view keeps the page within range, so PgDn
  // on the last page stays there.
  key(QKeySequence(Qt::Key_PageDown), [this] { ShowPage(CurrentPage() + (view_->TwoPages() ? 2 : 1)); });
  key(QKeySequence(Qt::Key_PageUp), [this] { ShowPage(CurrentPage() - (view_->TwoPages() ? 2 : 1)); });
  key(QKeySequence(Qt::Key_Home), [this] { ShowPage(1); });
  key(QKeySequence(Qt::Key_End), [this] { ShowPage(view_->PageCount()); });
  key(QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
    findEdit_->setFocus(Qt::ShortcutFocusReason);
    findEdit_->selectAll();
  });
  key(QKeySequence(Qt::Key_F3), [this] { FindNext(); });
  key(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { FindPrevious(); });

  // Page changes made by the view itself, for example while scrolling, refresh the navigator.
  connect(view_, &ReportPageView::currentPageChanged, this, [this] { UpdateNavigator(); });
  // A click shows the entry where it begins: a section of the input data
  // may begin in the middle of a page.
  connect(outline_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    // The stored page is 0-based and goes to the view as it is, unlike ShowPage, which takes a
    // 1-based page.
    view_->ShowPlace(item->data(0, Qt::UserRole).toInt(), item->data(0, kOutlineTopRole).toDouble());
    UpdateNavigator();
  });
  // The layout stored by the initializer is handed to SetReport, which builds the finder and the
  // outline from it; the splitter is not visible yet, so FillOutline leaves its sizes, and the
  // next line sets them.
  SetReport(std::move(layout_));
  split_->setSizes({OutlineWidthNeeded(), 570});
  // As large as the client area of the frame at its first start (868 x 741)
  // holds, so opening the report does not make the frame grow.
  resize(kDesignWidth, kDesignHeight);
}

TRepPreviewForm::~TRepPreviewForm() { DisconnectIncoming(); }

QWidget* TRepPreviewForm::MakeToolBar() {
  // Two rows: the output and the view, then find and the navigator.
  auto* bars = new QWidget;
  auto* rows = new QVBoxLayout(bars);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  auto* bar = new QToolBar(bars);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  rows->addWidget(bar);
  PrintAct = bar->addAction(tr("Drucken"), this, [this] { Print(); });
  ExportAct = bar->addAction(tr("Exportieren"), this, [this] { Export(); });
  QuickExportAct = bar->addAction(tr("Schnellexport"), this, [this] { QuickExport(); });
  bar->addSeparator();
  // The tools: the zoom presets and the two-page view. Zooming in or out
  // leaves every preset.
  auto* tools = new QMenu(bar);
  auto* presets = new QActionGroup(tools);
  // The optional exclusion lets zoomBy uncheck every preset.
  presets->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  // It starts from the zoom in force, so zooming in from a fitted page width of 80 % gives 100 %.
  auto zoomBy = [this, presets](double factor) {
    if (QAction* checked = presets->checkedAction()) checked->setChecked(false);
    view_->SetZoom(ZoomMode::Percent, view_->ZoomPercent() * factor);
  };
  bar->addAction(QStringLiteral("+"), this, [zoomBy] { zoomBy(kZoomStep); })->setToolTip(tr("Vergrößern"));
  bar->addAction(QStringLiteral("\u2212"), this, [zoomBy] { zoomBy(1 / kZoomStep); })
      ->setToolTip(tr("Verkleinern"));
  for (const ZoomPreset& p : kZoomPresets) {
    QAction* a = tools->addAction(tr(p.text));
    a->setCheckable(true);
    // Only the page-width preset starts checked, matching the view's initial mode.
    a->setChecked(p.mode == ZoomMode::PageWidth);
    presets->addAction(a);
    // The preset is captured by value.
    connect(a, &QAction::triggered, this, [this, p] { view_->SetZoom(p.mode, p.percent); });
  }
  tools->addSeparator();
  TwoPagesAct = tools->addAction(tr("Zwei Seiten"));
  TwoPagesAct->setCheckable(true);
  // The navigator is refreshed after the view changes between one and two pages.
  connect(TwoPagesAct, &QAction::toggled, this, [this](bool on) {
    view_->SetTwoPages(on);
    UpdateNavigator();
  });
  auto* toolsButton = new QToolButton(bar);
  toolsButton->setText(tr("Extras"));
  toolsButton->setMenu(tools);
  toolsButton->setPopupMode(QToolButton::InstantPopup);
  bar->addWidget(toolsButton);
  PageSetupAct = bar->addAction(tr("Seite einrichten"), this, [this] { PageSetup(); });
  OutlineAct = bar->addAction(tr("Gliederung"));
  OutlineAct->setCheckable(true);
  OutlineAct->setChecked(true);
  connect(OutlineAct, &QAction::toggled, outline_, &QWidget::setVisible);
  bar = new QToolBar(bars);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  rows->addWidget(bar);
  // Find.
  findEdit_ = new QLineEdit(bar);
  findEdit_->setPlaceholderText(tr("Suchen (Strg+F)"));
  findEdit_->setClearButtonEnabled(true);
  findEdit_->setFixedWidth(kFindWidth);
  bar->addWidget(findEdit_);
  connect(findEdit_, &QLineEdit::returnPressed, this, [this] { FindNext(); });
  bar->addAction(QStringLiteral("<<"), this, [this] { FindPrevious(); })
      ->setToolTip(tr("Vorheriger Treffer (Umschalt+F3)"));
  bar->addAction(QStringLiteral(">>"), this, [this] { FindNext(); })->setToolTip(tr("Nächster Treffer (F3)"));
  CaseSensitiveAct = bar->addAction(QStringLiteral("Aa"));
  CaseSensitiveAct->setCheckable(true);
  CaseSensitiveAct->setToolTip(tr("Groß-/Kleinschreibung beachten"));
  bar->addSeparator();
  // The navigator.
  bar->addAction(QStringLiteral("|<"), this, [this] { ShowPage(1); })->setToolTip(tr("Erste Seite"));
  bar->addAction(QStringLiteral("<"), this, [this] { ShowPage(CurrentPage() - 1); })
      ->setToolTip(tr("Vorherige Seite"));
  pageEdit_ = new QLineEdit(bar);
  // The validator accepts only 1 and up; a number past the last page is held within the pages by
  // ShowPage.
  pageEdit_->setValidator(new QIntValidator(1, 1 << 30, pageEdit_));
  pageEdit_->setMaximumWidth(56);
  pageEdit_->setAlignment(Qt::AlignRight);
  bar->addWidget(pageEdit_);
  // returnPressed fires only for text the validator accepts, so the page asked for is at least 1.
  connect(pageEdit_, &QLineEdit::returnPressed, this, [this] { ShowPage(pageEdit_->text().toInt()); });
  bar->addAction(QStringLiteral(">"), this, [this] { ShowPage(CurrentPage() + 1); })
      ->setToolTip(tr("Nächste Seite"));
  bar->addAction(QStringLiteral(">|"), this, [this] { ShowPage(view_->PageCount()); })
      ->setToolTip(tr("Letzte Seite"));
  pageLabel_ = new QLabel(bar);
  pageLabel_->setContentsMargins(8, 0, 8, 0);
  bar->addWidget(pageLabel_);
  statusLabel_ = new ReportStatusLabel(bar);
  statusLabel_->setContentsMargins(8, 0, 8, 0);
  statusLabel_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  bar->addWidget(statusLabel_);
  return bars;
}

// layout_ is set first because the finder and the view refer to it; the view keeps a raw pointer
// into layout_, so this layout must stay until the next SetReport replaces it.
void TRepPreviewForm::SetReport(std::unique_ptr<ReportLayout> layout) {
  layout_ = std::move(layout);
  finder_ = std::make_unique<ReportFinder>(*layout_);
  view_->SetLayout(layout_.get(), &composite_.Metrics());
  statusLabel_->SetFullText({});
  FillOutline();
  UpdateNavigator();
  setWindowTitle(tr("Report - ") + Q(layout_->Experiment().SimExpName));
}

int TRepPreviewForm::OutlineWidthNeeded() const {
  // As wide as the entries and the page column (as wide as its header
  // "Seiten", wider than its numbers) need, at least 190 pixels: the titles
  // of other languages run longer than the German ones.
  const QAbstractItemView* entries = outline_;
  // The page column takes the wider of its contents and its header.
  const int pagesWidth = std::max(entries->sizeHintForColumn(1), outline_->header()->sectionSizeHint(1));
  // The width adds the frame on both sides and a vertical scroll bar to the two columns, with 190
  // px as the floor.
  return std::max(190, entries->sizeHintForColumn(0) + pagesWidth + 2 * outline_->frameWidth() +
                           outline_->verticalScrollBar()->sizeHint().width());
}

void TRepPreviewForm::FillOutline() {
  outline_->clear();
  // The page column is 1-based: first page 2 and last page 6 show "3–7", equal pages show one
  // number.
  auto item = [](const OutlineEntry& e) {
    auto* i = new QTreeWidgetItem;
    i->setText(0, QString::fromUtf8(e.title.c_str()));
    i->setText(1, e.firstPage == e.lastPage
                      ? QString::number(e.firstPage + 1)
                      : QStringLiteral("%1\u2013%2").arg(e.firstPage + 1).arg(e.lastPage + 1));
    i->setData(0, Qt::UserRole, e.firstPage);
    i->setData(0, kOutlineTopRole, e.topPt);
    return i;
  };
  // Only two levels are added: top entries and their direct children.
  for (const OutlineEntry& e : ReportOutline(*layout_)) {
    QTreeWidgetItem* top = item(e);
    for (const OutlineEntry& c : e.children) top->addChild(item(c));
    outline_->addTopLevelItem(top);
  }
  outline_->expandAll();
  // A report with longer entries than the one shown widens the outline.
  if (!split_->isVisible()) return;
  const QList<int> sizes = split_->sizes();
  const int needed = OutlineWidthNeeded();
  // Only an open outline that is too narrow grows, and the view gets the rest: sizes 190 and 660
  // with 230 needed become 230 and 620, the view keeping at least 1 px.
  if (sizes.size() == 2 && sizes[0] > 0 && sizes[0] < needed)
    split_->setSizes({needed, std::max(1, sizes[0] + sizes[1] - needed)});
}

// The view counts from 0.
int TRepPreviewForm::CurrentPage() const { return view_->CurrentPage() + 1; }

void TRepPreviewForm::ShowPage(int page) {
  view_->SetCurrentPage(page - 1);
  UpdateNavigator();
}

QString TRepPreviewForm::NavigatorText() const { return pageLabel_->text(); }

QString TRepPreviewForm::StatusText() const { return statusLabel_->FullText(); }

// An empty report shows "Seite 0 von 0". While the field has the focus and already shows the page,
// it is left alone, so the typing in it is not disturbed.
void TRepPreviewForm::UpdateNavigator() {
  const int count = view_->PageCount();
  const int page = count > 0 ? CurrentPage() : 0;
  pageLabel_->setText(tr("Seite %1 von %2").arg(page).arg(count));
  if (!pageEdit_->hasFocus() || pageEdit_->text().toInt() != page) pageEdit_->setText(QString::number(page));
}

void TRepPreviewForm::FindNext() { Find(true); }

void TRepPreviewForm::FindPrevious() { Find(false); }

void TRepPreviewForm::Find(bool forward) {
  const std::string text = findEdit_->text().toStdString();
  if (text.empty()) return;
  const FindOptions options{CaseSensitiveAct->isChecked()};
  // From the hit on show, else from the page on show.
  const std::optional<ReportHit>& shown = view_->Hit();
  // Only a hit on the current page, or on the page beside it in the two-page view, is a start
  // point; otherwise the search starts on the current page at -1 and 0.
  const ReportPosition from = shown && shown->page >= view_->CurrentPage() &&
                                      shown->page <= view_->CurrentPage() + (view_->TwoPages() ? 1 : 0)
                                  ? shown->Position()
                                  : ReportPosition{view_->CurrentPage(), -1, 0};
  const std::optional<ReportHit> hit =
      forward ? finder_->Next(text, from, options) : finder_->Previous(text, from, options);
  // nullopt clears the mark, and the status then says "nicht gefunden".
  view_->SetHit(hit);
  statusLabel_->SetFullText(hit ? QString() : tr("nicht gefunden"));
  UpdateNavigator();
}

void TRepPreviewForm::Print() {
  UserDialogs& dialogs = main_.State().Dialogs();
  // Without a printer the print dialog is never opened.
  if (!composite_.Printers().HasPrinter()) {
    dialogs.Information(tr(kNoPrinterMessage).toStdString());
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  // The paper's layout is given to the dialog as its proposal; after it is accepted, the full-page
  // layout takes over.
  printer.setPageLayout(PageLayoutOf(layout_->Paper()));
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // The pages carry their margins: the printer prints on the whole paper.
  printer.setFullPage(true);
  printer.setPageLayout(FullPageLayoutOf(layout_->Paper()));
  // The box lives on the stack until PaintReport returns, as its callback needs.
  ProgressBox progress(this, tr("Der Report wird gedruckt ..."), layout_->PageCount());
  PaintReport(*layout_, printer, progress.Callback());
}

bool TRepPreviewForm::Write(ReportFileKind kind, const std::string& path) {
  ProgressBox progress(this, tr("Der Report wird exportiert ..."), layout_->PageCount());
  try {
    bool done = false;
    // PDF is written straight to the path; RTF and text are built in memory and written in one
    // atomic step, and empty bytes end the call with false and no message.
    if (kind == ReportFileKind::Pdf) {
      done = WriteReportPdf(*layout_, path, progress.Callback());
    } else {
      const std::string bytes = kind == ReportFileKind::Rtf
                                    ? ReportRtfFile(*layout_, composite_.Metrics(), progress.Callback())
                                    : ReportTextFile(*layout_, composite_.Metrics(), progress.Callback(),
                                                     TextCodePageOf(shell::StartLanguage()));
      done = !bytes.empty();
      if (done) WriteFileAtomically(path, bytes);
    }
    if (!done) return false;
  } catch (const std::exception& e) {
    main_.State().Dialogs().Error(tr("Die Datei konnte nicht geschrieben werden.\r\n%1")
                                      .arg(QString::fromStdString(e.what()))
                                      .toStdString());
    return false;
  }
  // The last export is recorded only after a write succeeds; its folder keeps its separator, so
  // QuickExport can append a name to it.
  composite_.LastExportOf = TRepComposite::LastExport{kind, FolderOf(path)};
  statusLabel_->SetFullText(tr("Gespeichert: ") + Q(path));
  return true;
}

void TRepPreviewForm::Export() {
  // Before the first export the dialog proposes PDF in the application data folder.
  const ReportFileKind last = composite_.LastExportOf ? composite_.LastExportOf->kind : ReportFileKind::Pdf;
  const std::string folder =
      composite_.LastExportOf ? composite_.LastExportOf->folder : main_.State().AppDataDir;
  shell::FileDialogOptions o;
  o.title = tr("Exportieren").toStdString();
  o.filter = kReportExportFilter;
  o.defaultExtension = ExtensionOf(last);
  // startFolder carries the whole proposed path, folder plus name plus extension.
  o.startFolder = folder + ProposedFileName(layout_->Experiment().SimExpName) + ExtensionOf(last);
  o.confirmOverwrite = false;
  std::optional<std::string> file = main_.Files().SaveFile(o);
  if (!file) return;
  std::optional<ReportFileKind> kind = ReportFileKindOf(*file);
  // A name without a known extension gets the last kind's: "ohne" becomes "ohne.csv" after a CSV
  // export.
  if (!kind) {
    *file += ExtensionOf(last);
    kind = last;
  }
  // The result is not needed here, because Write has already shown any error.
  Write(*kind, *file);
}

void TRepPreviewForm::QuickExport() {
  // The first quick export asks for a name like Export does.
  if (!composite_.LastExportOf) {
    Export();
    return;
  }
  const TRepComposite::LastExport last = *composite_.LastExportOf;
  // The file is written again without a dialog, over any file of the same name.
  Write(last.kind, last.folder + ProposedFileName(layout_->Experiment().SimExpName) + ExtensionOf(last.kind));
}

void TRepPreviewForm::PageSetup() {
  const std::optional<ReportPaper> paper = composite_.PageSetup().Ask(composite_.Paper, this);
  if (!paper) return;
  // The old paper is restored if the new one leaves no room for the report.
  const ReportPaper before = composite_.Paper;
  composite_.Paper = *paper;
  try {
    // The page is remembered because SetReport shows the first page; ShowPage holds it within the
    // new page count.
    const int page = CurrentPage();
    SetReport(composite_.LayOutAgain(*layout_));
    ShowPage(page);
  } catch (const RangeError&) {
    composite_.Paper = before;
    main_.State().Dialogs().Error(
        tr("Die Ränder lassen auf diesem Papier keinen Platz für den Report.").toStdString());
  }
}

}  // namespace vel::report
