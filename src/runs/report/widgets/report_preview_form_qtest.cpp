// The report preview driven with real keys and clicks: find a number and go
// through the hits, the outline, the navigator, the tools, the page set-up
// with a scripted dialog, the export filters (the RTF read back by unrtf,
// the PDF's paper by pdfinfo) and the quick export.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QProcess>
#include <QStandardPaths>
#include <QStyle>
#include <QTest>
#include <QTextDocument>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>

#include "platform/file_ops.h"
#include "runs/report/report_filters.h"
#include "runs/report/report_test_fixture.h"
#include "runs/report/widgets/rep_composite.h"
#include "runs/report/widgets/report_page_view.h"
#include "runs/report/widgets/report_preview_form.h"
#include "runs/report/widgets/report_widgets_test_fixture.h"
#include "shell/help_window.h"

using namespace vel;
using namespace vel::report;

namespace {

// 600 steps 0.5 m apart, an event on every 100th.
StoredExperiment LongExperiment() { return vel::report::testing::StepsExperiment(600, 100); }

TReportSetting AllPages() {
  TReportSetting s;
  s.GesamteAusgabe = s.Resultate = s.ResultateBKINA = s.EingabeDaten = s.AlleEingabeDaten = true;
  s.sections.fill(true);
  return s;
}

class ScriptedPageSetup : public ReportPageSetup {
 public:
  std::optional<ReportPaper> Ask(const ReportPaper& current, QWidget*) override {
    asked.push_back(current);
    return answer;
  }
  std::optional<ReportPaper> answer;
  std::vector<ReportPaper> asked;
};

// A preview in an active main window, so that its keys reach it.
struct Preview {
  explicit Preview(const TReportSetting& setting = AllPages()) {
    composite.SetPrinterList(&none);
    composite.ReportSetting = setting;
    form = composite.StartPreview(LongExperiment());
    w.main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.main));
    form->PageView()->setFocus();
  }
  vel::report::testing::MainWindow w;
  vel::report::testing::FixedPrinters none{false};
  TRepComposite& composite = TRepComposite::Install(w.main);
  TRepPreviewForm* form = nullptr;
};

const std::string& HitText(TRepPreviewForm* f) {
  static std::string text;
  const ReportHit& h = *f->PageView()->Hit();
  text = f->Report().Page(h.page).texts.at(static_cast<std::size_t>(h.text)).text;
  return text;
}

QString Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(QStandardPaths::findExecutable(program), args);
  if (!p.waitForFinished(60000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString Normalized(QString s) { return s.replace(QChar::Nbsp, ' ').simplified(); }

}  // namespace

class ReportPreviewTest : public QObject {
  Q_OBJECT
 private slots:
  void findsANumberAndGoesThroughTheHitsWithTheKeys() {
    Preview p;
    TRepPreviewForm* f = p.form;
    QTest::keyClick(f->PageView(), Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(f->FindField()->hasFocus());
    QTest::keyClicks(f->FindField(), QStringLiteral("160.50"));
    QTest::keyClick(f->FindField(), Qt::Key_Return);
    QVERIFY(f->PageView()->Hit().has_value());
    QCOMPARE(HitText(f), std::string("160.50"));
    // Step 321 stands on the page shown, the hit marked on it.
    QCOMPARE(f->CurrentPage(), f->PageView()->Hit()->page + 1);
    QVERIFY(f->CurrentPage() > 1);
    QVERIFY(!f->PageView()->HitRect().isEmpty());
    QVERIFY(f->PageView()->viewport()->rect().intersects(f->PageView()->HitRect().toRect()));
    QCOMPARE(f->StatusText(), QString());

    // The events, case-insensitive: F3 goes on, Shift+F3 back.
    f->FindField()->selectAll();
    QTest::keyClicks(f->FindField(), QStringLiteral("AUF BREMSE"));
    QTest::keyClick(f->FindField(), Qt::Key_Return);
    QCOMPARE(HitText(f), std::string("Einlauf Achse 1 auf Bremse 2"));
    std::vector<int> pages{f->CurrentPage()};
    for (int i = 0; i < 2; ++i) {
      QTest::keyClick(f->PageView(), Qt::Key_F3);
      pages.push_back(f->CurrentPage());
    }
    QVERIFY(pages[1] > pages[0]);
    QVERIFY(pages[2] > pages[1]);
    QTest::keyClick(f->PageView(), Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(f->CurrentPage(), pages[1]);
    // Case-sensitive: the upper-case text is not in the report.
    f->CaseSensitiveAct->trigger();
    QTest::keyClick(f->PageView(), Qt::Key_F3);
    QCOMPARE(f->StatusText(), QStringLiteral("nicht gefunden"));
    QVERIFY(!f->PageView()->Hit().has_value());
  }

  void theNavigatorAndItsKeys() {
    Preview p;
    TRepPreviewForm* f = p.form;
    const int count = f->Report().PageCount();
    QVERIFY(count > 8);
    QCOMPARE(f->NavigatorText(), QStringLiteral("Seite 1 von %1").arg(count));
    QTest::keyClick(f->PageView(), Qt::Key_PageDown);
    QTest::keyClick(f->PageView(), Qt::Key_PageDown);
    QCOMPARE(f->CurrentPage(), 3);
    QCOMPARE(f->NavigatorText(), QStringLiteral("Seite 3 von %1").arg(count));
    QTest::keyClick(f->PageView(), Qt::Key_End);
    QCOMPARE(f->CurrentPage(), count);
    QTest::keyClick(f->PageView(), Qt::Key_PageDown);  // stays on the last
    QCOMPARE(f->CurrentPage(), count);
    QTest::keyClick(f->PageView(), Qt::Key_PageUp);
    QCOMPARE(f->CurrentPage(), count - 1);
    QTest::keyClick(f->PageView(), Qt::Key_Home);
    QCOMPARE(f->CurrentPage(), 1);
    // A page typed into the field.
    f->PageField()->setFocus();
    f->PageField()->selectAll();
    QTest::keyClicks(f->PageField(), QStringLiteral("5"));
    QTest::keyClick(f->PageField(), Qt::Key_Return);
    QCOMPARE(f->CurrentPage(), 5);
    QCOMPARE(f->PageField()->text(), QStringLiteral("5"));
    // In the two-page view PgDn goes two pages on.
    f->TwoPagesAct->trigger();
    QVERIFY(f->PageView()->TwoPages());
    QTest::keyClick(f->PageView(), Qt::Key_PageDown);
    QCOMPARE(f->CurrentPage(), 7);
  }

  // F1 in the preview, from its pages or its find field, shows the preview's
  // own topic, not the main window's.
  void f1ShowsThePreviewsTopic() {
    Preview p;
    for (QWidget* part :
         {static_cast<QWidget*>(p.form->PageView()), static_cast<QWidget*>(p.form->FindField())}) {
      p.w.main.MdiArea()->setActiveSubWindow(p.form);
      part->setFocus(Qt::OtherFocusReason);
      QTRY_VERIFY(part->hasFocus());
      QTest::keyClick(part, Qt::Key_F1);
      auto* help = static_cast<shell::THelpForm*>(p.w.main.Child(shell::ChildWindowKind::Help));
      QVERIFY(help);
      QCOMPARE(help->View()->CurrentFile(), QStringLiteral("8010.html"));
      help->close();
    }
  }

  // The outline opens as wide as its longest entry ("Bremsen Bauarten",
  // indented under "Eingabe Daten") and its page column with its header need.
  void everyOutlineEntryShowsWhole() {
    TReportSetting overallAndInput;
    overallAndInput.GesamteAusgabe = overallAndInput.EingabeDaten = overallAndInput.AlleEingabeDaten = true;
    overallAndInput.sections.fill(true);
    Preview p(overallAndInput);
    QTreeWidget* tree = p.form->Outline();
    QTRY_VERIFY(tree->isVisible());
    const int margin = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
    QTreeWidgetItemIterator it(tree);
    int entries = 0;
    for (; *it; ++it, ++entries) {
      const QString text = (*it)->text(0);
      const QRect r = tree->visualRect(tree->indexFromItem(*it, 0));
      QVERIFY2(tree->fontMetrics().horizontalAdvance(text) + margin <= r.width(),
               qPrintable(QStringLiteral("%1 in %2 px").arg(text).arg(r.width())));
      QVERIFY2(r.right() < tree->viewport()->width(), qPrintable(text));
    }
    QCOMPARE(entries, 2 + 9);
    // A report with longer entries in the same preview widens the outline.
    TReportSetting overallOnly;
    overallOnly.GesamteAusgabe = true;
    Preview narrow(overallOnly);
    QTreeWidget* outline = narrow.form->Outline();
    QTRY_VERIFY(outline->isVisible());
    narrow.composite.ReportSetting = overallAndInput;
    QCOMPARE(narrow.composite.StartPreview(LongExperiment()), narrow.form);
    QTreeWidgetItem* entry = outline->topLevelItem(1)->child(7);
    QCOMPARE(entry->text(0), QStringLiteral("Bremsen Bauarten"));
    const QRect r = outline->visualRect(outline->indexFromItem(entry, 0));
    QVERIFY2(outline->fontMetrics().horizontalAdvance(entry->text(0)) + margin <= r.width(),
             qPrintable(QStringLiteral("%1 px").arg(r.width())));
  }

  void theOutlineShowsTheChosenPagesAndAClickShowsThePage() {
    Preview p;
    TRepPreviewForm* f = p.form;
    QTreeWidget* tree = f->Outline();
    QVERIFY(tree->isVisible());
    QStringList titles;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) titles << tree->topLevelItem(i)->text(0);
    QCOMPARE(titles, (QStringList{"Gesamt", "Resultate Tracing", "Resultate BKINA", "Eingabe Daten"}));
    QTreeWidgetItem* eingabe = tree->topLevelItem(3);
    QCOMPARE(eingabe->childCount(), 9);
    QCOMPARE(eingabe->child(7)->text(0), QStringLiteral("Bremsen Bauarten"));
    QTreeWidgetItem* bkina = tree->topLevelItem(2);
    const QRect r = tree->visualItemRect(bkina);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(f->Report().KindOf(f->CurrentPage() - 1), PageKind::BKINA);
    QCOMPARE(QString::number(f->CurrentPage()), bkina->text(1));
    // At 200 % a section that begins further down its page than the view
    // reaches: the click brings its first line to the top of the view.
    f->PageView()->SetZoom(ZoomMode::Percent, 200);
    const double visiblePt = f->PageView()->viewport()->height() / (f->PageView()->logicalDpiY() / 72.0 * 2);
    const std::vector<InputSectionPages> sections = f->Report().InputSections();
    const auto low = std::find_if(sections.begin(), sections.end(),
                                  [&](const InputSectionPages& s) { return s.topPt > visiblePt; });
    QVERIFY(low != sections.end());
    QTreeWidgetItem* entry = eingabe->child(static_cast<int>(low - sections.begin()));
    tree->scrollToItem(entry);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(entry).center());
    QCOMPARE(f->CurrentPage(), low->firstPage + 1);
    const double top = f->PageView()->VisibleTopPt();
    QVERIFY2(top <= low->topPt && top > low->topPt - 20,
             qPrintable(QStringLiteral("%1 pt at the top, the section at %2 pt").arg(top).arg(low->topPt)));
    f->OutlineAct->trigger();
    QVERIFY(!tree->isVisible());
  }

  // In a frame of the first start's size the preview opens inside the
  // frame's client area without making it grow, its tool bars show every button (none folded away)
  // and its content keeps room for all of it.
  void theWindowFitsTheFrameAtTheFirstStartSize() {
    vel::report::testing::MainWindow w;
    w.main.resize(868, 741);
    QApplication::processEvents();
    vel::report::testing::FixedPrinters none{false};
    TRepComposite& composite = TRepComposite::Install(w.main);
    composite.SetPrinterList(&none);
    composite.ReportSetting = AllPages();
    TRepPreviewForm* f = composite.StartPreview(LongExperiment());
    QVERIFY(f);
    QVERIFY(QTest::qWaitForWindowExposed(f));
    // The frame did not have to grow for it.
    QCOMPARE(w.main.size(), QSize(868, 741));
    const QRect area(QPoint(0, 0), w.main.MdiArea()->viewport()->size());
    QVERIFY2(area.contains(f->geometry()), qPrintable(QStringLiteral("%1x%2 at %3,%4 in %5x%6")
                                                          .arg(f->width())
                                                          .arg(f->height())
                                                          .arg(f->x())
                                                          .arg(f->y())
                                                          .arg(area.width())
                                                          .arg(area.height())));
    QWidget* content = f->widget();
    QVERIFY(content->width() >= content->minimumSizeHint().width());
    QVERIFY(content->height() >= content->minimumSizeHint().height());
    const QList<QToolBar*> bars = f->findChildren<QToolBar*>();
    QCOMPARE(bars.size(), 2);
    for (QToolBar* bar : bars)
      for (QAction* a : bar->actions()) {
        if (a->isSeparator()) continue;
        QWidget* shown = bar->widgetForAction(a);
        QVERIFY2(shown && shown->isVisible(), qPrintable(a->text()));
        QVERIFY2(bar->rect().contains(shown->geometry()), qPrintable(a->text()));
      }
    // The page itself is in view, at the page width.
    QVERIFY(f->PageView()->viewport()->width() > 300);
    QVERIFY(f->PageView()->viewport()->height() > 300);
  }

  void theToolsZoom() {
    Preview p;
    ReportPageView* v = p.form->PageView();
    p.form->resize(900, 800);
    v->SetZoom(ZoomMode::Percent, 50);
    QCOMPARE(v->ZoomPercent(), 50.0);
    const double screen = v->logicalDpiX() / 72.0;  // pixels per point at 100 %
    const ReportLayout& r = p.form->Report();
    // The whole page: its height fits the view; the page width: its width
    // fills it, less the gaps.
    v->SetZoom(ZoomMode::WholePage);
    QVERIFY(r.PageHeightPt() * screen * v->ZoomPercent() / 100 <= v->viewport()->height());
    v->SetZoom(ZoomMode::PageWidth);
    const double width = r.PageWidthPt() * screen * v->ZoomPercent() / 100;
    QVERIFY(width <= v->viewport()->width());
    QVERIFY(width > v->viewport()->width() - 40);
    // Two pages side by side at the page width: each half as wide.
    v->SetTwoPages(true);
    QVERIFY(2 * r.PageWidthPt() * screen * v->ZoomPercent() / 100 <= v->viewport()->width());
    QVERIFY(r.PageWidthPt() * screen * v->ZoomPercent() / 100 < width * 0.6);
  }

  void thePageSetUpLaysThePagesOutForThePaperUntilTheProgramEnds() {
    Preview p;
    ScriptedPageSetup setup;
    p.composite.SetPageSetup(&setup);
    const int portrait = p.form->Report().PageCount();
    ReportPaper landscape;
    landscape.widthPt = kA4HeightPt;
    landscape.heightPt = kA4WidthPt;
    setup.answer = landscape;
    p.form->PageSetupAct->trigger();
    QCOMPARE(setup.asked.size(), std::size_t{1});
    QCOMPARE(setup.asked[0], ReportPaper::A4());
    QCOMPARE(p.form->Report().Paper(), landscape);
    QVERIFY(p.form->Report().PageCount() > portrait);  // fewer rows to a page
    QCOMPARE(p.form->PageView()->PageCount(), p.form->Report().PageCount());
    // The next report takes the same paper.
    QCOMPARE(p.composite.StartPreview(LongExperiment())->Report().Paper(), landscape);
    // The PDF is written on it.
    const std::string file = p.w.env.DocumentsDir() + "quer.pdf";
    p.w.files.Script(file);
    p.form->ExportAct->trigger();
    QVERIFY(FileExists(file));
    const QString info = Run(QStringLiteral("pdfinfo"), {QString::fromStdString(file)});
    QVERIFY2(info.contains(QStringLiteral("842 x 595 pts")), qPrintable(info));
    // Margins that leave no room: refused, the paper stays.
    ReportPaper bad = landscape;
    bad.leftPt = bad.rightPt = 500;
    setup.answer = bad;
    p.form->PageSetupAct->trigger();
    QCOMPARE(p.composite.Paper, landscape);
    QCOMPARE(p.w.dialogs.Boxes().size(), std::size_t{1});
    // Cancel changes nothing.
    setup.answer.reset();
    p.form->PageSetupAct->trigger();
    QCOMPARE(p.form->Report().Paper(), landscape);
  }

  void theRtfAsThePageLooksReadBackByUnrtf() {
    Preview p;
    const std::string file = p.w.env.DocumentsDir() + "bericht.rtf";
    p.w.files.Script(file);
    p.form->ExportAct->trigger();
    const shell::FileDialogOptions& o = p.w.files.Calls().at(0);
    QCOMPARE(o.filter, std::string(kReportExportFilter));
    QVERIFY(!o.confirmOverwrite);
    QVERIFY(FileExists(file));
    const QString html =
        Run(QStringLiteral("unrtf"), {QStringLiteral("--html"), QString::fromStdString(file)});
    QVERIFY2(!html.isEmpty(), "unrtf (tools/deps.sh installs it)");
    // One RTF page per report page, each with the texts of its lines.
    const QStringList pages = html.split(QStringLiteral("<hr>"));
    const ReportLayout& r = p.form->Report();
    QCOMPARE(pages.size(), r.PageCount());
    for (int i = 0; i < r.PageCount(); ++i) {
      QTextDocument doc;
      doc.setHtml(pages[i]);
      QStringList read;
      for (const QString& line : doc.toPlainText().split(QChar('\n')))
        if (!Normalized(line).isEmpty()) read << Normalized(line);
      std::vector<ReportText> texts = r.Page(i).texts;
      std::stable_sort(texts.begin(), texts.end(), [](const ReportText& a, const ReportText& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
      });
      QStringList expected;
      double top = -1;
      QString line;
      for (const ReportText& t : texts) {
        if (t.y != top && !line.isNull()) {
          if (!Normalized(line).isEmpty()) expected << Normalized(line);
          line = QString();
        }
        top = t.y;
        line += QString::fromStdString(t.text) + QChar(' ');
      }
      if (!Normalized(line).isEmpty()) expected << Normalized(line);
      QCOMPARE(read, expected);
    }
    QVERIFY(html.contains(QStringLiteral("<b>")));  // the header values and column headers bold
  }

  // The message of a quick export with a long path takes the room left at
  // the end of the tool bar: the find field keeps its width, the message
  // stays inside the bar, cut in the middle, the whole path in its tip.
  void theSavedPathLeavesTheFindFieldItsWidth() {
    Preview p;
    QLineEdit* find = p.form->FindField();
    QTRY_VERIFY(find->isVisible());
    const int width = find->width();
    QVERIFY(width >= 150);
    const std::string path = p.w.env.DocumentsDir() + std::string(150, 'x') + ".csv";
    p.w.files.Script(path);
    p.form->ExportAct->trigger();
    QTRY_VERIFY(FileExists(path));
    const QString message = QStringLiteral("Gespeichert: ") + QString::fromStdString(path);
    QCOMPARE(p.form->StatusText(), message);
    QLabel* label = nullptr;
    for (QLabel* l : p.form->findChildren<QLabel*>())
      if (l->toolTip() == message || l->text() == message) label = l;
    QVERIFY(label);
    QApplication::processEvents();
    QCOMPARE(find->width(), width);
    QVERIFY(find->isVisible());
    auto* bar = qobject_cast<QToolBar*>(label->parentWidget());
    QVERIFY(bar);
    QVERIFY(label->isVisible());
    QVERIFY(label->geometry().right() <= bar->contentsRect().right());
    QVERIFY(label->text().startsWith(QStringLiteral("Gespeichert: ")));
    QVERIFY(label->text().endsWith(QStringLiteral("xx.csv")));
    QVERIFY(label->text().size() < message.size());
  }

  void theTextFilterAndTheQuickExport() {
    Preview p;
    const std::string folder = p.w.env.DocumentsDir();
    p.w.files.Script(folder + "tabelle.csv");
    // Before any export the quick export asks like the export.
    p.form->QuickExportAct->trigger();
    QCOMPARE(p.w.files.Calls().size(), std::size_t{1});
    QCOMPARE(p.w.files.Calls()[0].startFolder, p.w.main.State().AppDataDir + "Gruppe {Ä}_1.pdf");
    const std::string text = ReadWholeFile(folder + "tabelle.csv");
    QCOMPARE(text, ReportTextFile(p.form->Report(), p.composite.Metrics()));
    QVERIFY(text.rfind("SIMEXPERIMENT:;Gruppe {\xC4}\\1;", 0) == 0);
    QCOMPARE(p.form->StatusText(),
             QStringLiteral("Gespeichert: ") + QString::fromStdString(folder + "tabelle.csv"));
    // Then again with the kind and folder, named after the experiment, no
    // dialog, over the old file.
    p.form->QuickExportAct->trigger();
    p.form->QuickExportAct->trigger();
    QCOMPARE(p.w.files.Calls().size(), std::size_t{1});
    QCOMPARE(ReadWholeFile(folder + "Gruppe {Ä}_1.csv"), text);
    // The export proposes the last kind and folder.
    p.w.files.Script(std::nullopt);
    p.form->ExportAct->trigger();
    QCOMPARE(p.w.files.Calls().at(1).startFolder, folder + "Gruppe {Ä}_1.csv");
    QCOMPARE(p.w.files.Calls().at(1).defaultExtension, std::string(".csv"));
    // A name without a known extension takes the last kind's.
    p.w.files.Script(folder + "ohne");
    p.form->ExportAct->trigger();
    QVERIFY(FileExists(folder + "ohne.csv"));
    QCOMPARE(p.w.dialogs.Boxes().size(), std::size_t{0});
  }
};

QTEST_MAIN(ReportPreviewTest)
#include "report_preview_form_qtest.moc"
