// The interface languages as a user meets them: with a pseudo-translation
// loaded every text of every window is marked (so none bypasses the
// translation), the English start shows English windows and messages, and
// a database saved in English is byte-identical to one saved in German.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "convert/old_structure.h"
#include "graphics/case_render.h"
#include "graphics/graph_context.h"
#include "graphics/output/emf_reader.h"
#include "graphics/output/fake_printer.h"
#include "graphics/recording_canvas.h"
#include "graphics/run_animation.h"
#include "graphics/run_picture.h"
#include "graphics/testing/picture_layout.h"
#include "graphics/text_metrics.h"
#include "graphics/window/graph_window.h"
#include "graphics/window/graph_window_toolkit.h"
#include "platform/file_ops.h"
#include "platform/number_text.h"
#include "platform/paths.h"
#include "platform/qt/program_language.h"
#include "platform/qt/qt_translation.h"
#include "platform/translation.h"
#include "runs/optim/window/optim_form.h"
#include "runs/report/render/report_painter.h"
#include "runs/report/widgets/export_form.h"
#include "runs/report/widgets/report_auswahl_form.h"
#include "runs/report/widgets/report_preview_form.h"
#include "runs/sim_lauf_form.h"
#include "runs/vysledky_form.h"
#include "shell/about_box.h"
#include "shell/demo_program_fixture.h"
#include "shell/editor/data_edit_form.h"
#include "shell/help_window.h"
#include "shell/program.h"
#include "shell/progress_form.h"
#include "shell/project_dialogs.h"
#include "shell/project_export_dialog.h"
#include "shell/project_import_dialog.h"
#include "shell/start_dialog.h"
#include "sim/codes.h"
#include "sim/sim_fixtures.h"
#include "sim/track.h"
#include "sim/track_reader.h"
#include "testing/test_support.h"
#include "vmconvert/main_form.h"
#include "window_texts.h"

namespace {

constexpr QChar kOpen(0x27E6);   // ⟦
constexpr QChar kClose(0x27E7);  // ⟧

// Marks every text that passes through Qt's translation, the program's own
// and Qt's alike.
class PseudoTranslator : public QTranslator {
 public:
  bool isEmpty() const override { return false; }
  QString translate(const char*, const char* source, const char* = nullptr, int = -1) const override {
    return kOpen + QString::fromUtf8(source) + kClose;
  }
};

// Installed before a language's translators, so asked after all of them:
// records each text of the program's own (not Qt's) that no translator of
// the language translated.
class MissingTranslations : public QTranslator {
 public:
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override {
    const bool qtOwn = context && context[0] == 'Q' && context[1] >= 'A' && context[1] <= 'Z';
    if (context && source && *source && !qtOwn) texts.insert({context, source});
    return {};
  }
  mutable std::set<std::pair<std::string, std::string>> texts;
};

// The texts of `window` that show one of `missing`: the source as shown
// (rich text as plain text, without access keys), its "%1" placeholders
// standing for anything. A source without a word, or on the `kept` list,
// does not count.
QStringList UntranslatedTexts(QWidget* window, const std::set<std::pair<std::string, std::string>>& missing,
                              const QSet<QString>& kept) {
  static const QRegularExpression word(QStringLiteral("\\p{L}{2,}"));
  static const QRegularExpression placeholder(QStringLiteral("%\\d"));
  QList<std::pair<QString, QRegularExpression>> patterns;
  for (const auto& [context, source] : missing) {
    QString text = QString::fromUtf8(source.c_str());
    text.remove('&');
    if (Qt::mightBeRichText(text)) {
      QTextDocument doc;
      doc.setHtml(text);
      text = doc.toPlainText();
    }
    text = text.trimmed();
    if (kept.contains(text)) continue;
    if (!word.match(text).hasMatch()) continue;
    QStringList parts = text.split(placeholder);
    for (QString& part : parts) part = QRegularExpression::escape(part);
    patterns.push_back({QString::fromStdString(context) + ": \"" + text + "\"",
                        QRegularExpression(parts.join(QStringLiteral(".*")))});
  }
  QStringList faults;
  for (const vel::translations::WindowText& t : vel::translations::CollectWindowTexts(window))
    for (const auto& [what, pattern] : patterns)
      if (pattern.match(t.text).hasMatch()) faults << t.where + ": \"" + t.text + "\" shows " + what;
  return faults;
}

// The words of the data the windows show: every word of the database file
// (names of projects, cases, runs, wagons, retarders; units) and of the
// paths of the test's folders.
QSet<QString> DataWords(const std::vector<std::string>& files, const QStringList& paths) {
  QSet<QString> words;
  static const QRegularExpression word(QStringLiteral("\\p{L}+"));
  auto addWords = [&](const QString& text) {
    for (auto it = word.globalMatch(text); it.hasNext();) words.insert(it.next().captured());
  };
  for (const std::string& f : files) {
    QFile file(QString::fromStdString(f));
    if (file.open(QIODevice::ReadOnly)) addWords(QString::fromUtf8(file.readAll()));
  }
  for (const QString& p : paths) addWords(p);
  addWords(QStringLiteral("www.tarvik.example"));  // the maker's web address in the about box
  // Units and symbols shown beside numbers, and the report preview's symbol
  // of a case-sensitive search ("Aa", the same in every language; its tip
  // is translated).
  for (const char* unit :
       {"m", "s", "km", "h", "t", "kg", "kN", "N", "mm", "cm", "e", "E", "x", "X", "Y", "Aa"})
    words.insert(QString::fromLatin1(unit));
  return words;
}

// The texts of `window` that hold a word outside a marked part and outside
// the data.
QStringList UnmarkedTexts(QWidget* window, const QSet<QString>& data) {
  static const QRegularExpression marked(QStringLiteral("\\x{27E6}[^\\x{27E6}\\x{27E7}]*\\x{27E7}"));
  static const QRegularExpression word(QStringLiteral("\\p{L}+"));
  QStringList faults;
  for (const vel::translations::WindowText& t : vel::translations::CollectWindowTexts(window)) {
    QString rest = t.text;
    // Marked parts may nest (a translated pattern filled with a translated
    // text): strip from the inside out.
    for (QString before; before != rest;) {
      before = rest;
      rest.replace(marked, QStringLiteral(" "));
    }
    for (auto it = word.globalMatch(rest); it.hasNext();) {
      const QString w = it.next().captured();
      if (!data.contains(w)) {
        faults << t.where + ": \"" + t.text + "\"";
        break;
      }
    }
  }
  return faults;
}

void RegisterAllWindows(vel::shell::TMainForm& main, vel::sim::SimulationStore& store) {
  vel::editor::RegisterDataEditForm(main);
  vel::graphics::RegisterGraphWindow(main);
  vel::runs::RegisterRunWindows(main, store);
  vel::optim::RegisterOptimWindow(main, store);
}

struct Program : vel::shell::testing::DemoProgram {
  explicit Program(const vel::shell::testing::ShellTestEnvironment& env)
      : DemoProgram(env, VEL_DEMO_DATABASE, QSize(1280, 900), RegisterAllWindows) {
    store->SetClock(&clock);
  }
  ~Program() { store->SetClock(nullptr); }
  vel::sim::fixtures::FixedClock clock;
};

// Picks the simulation case `name` in the run window as a user does.
void ChooseCase(vel::runs::TSimLaufForm* form, const QString& name) {
  QComboBox* box = form->SimFallLookupCB;
  const int i = box->findText(name);
  QVERIFY2(i >= 0, qPrintable(name));
  box->setCurrentIndex(i);
  emit box->activated(i);
}

// The words of the help topics' titles in `language` ("de", "en") of the help
// folder `help` of the build's data (Zirivo's or the converter's) as the
// program reads them: the help window's caption shows the current topic's
// title, which is the help's content, not a window text.
QSet<QString> HelpTitleWords(const char* language, const char* help = "help/") {
  const QString folder =
      QStringLiteral(VEL_BUILD_DATA_DIR) + QLatin1String(help) + QLatin1String(language) + '/';
  static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                        QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression word(QStringLiteral("\\p{L}+"));
  QSet<QString> words;
  for (const QString& name : QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files)) {
    QFile file(folder + name);
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QRegularExpressionMatch m = title.match(QString::fromUtf8(file.readAll()));
    if (!m.hasMatch()) continue;
    for (auto it = word.globalMatch(m.captured(1)); it.hasNext();) words.insert(it.next().captured());
  }
  return words;
}

// Shows the report of the results window's current view in the preview, as
// the "Report" button and the selection dialog's OK do; `choose` may change
// the dialog's choice before OK.
void OpenReportPreview(vel::shell::TMainForm& main,
                       const std::function<void(vel::report::TReportAuswahlForm&)>& choose = {}) {
  vel::runs::TfrmVysledky* results = vel::runs::ResultsWindowOf(main);
  QVERIFY(results);
  results->SBResultate->click();
  QVERIFY(results->btnReport->isEnabled());
  results->btnReport->click();
  vel::report::TReportAuswahlForm* selection = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* s = qobject_cast<vel::report::TReportAuswahlForm*>(w); s && s->isVisible()) selection = s;
  QVERIFY(selection);
  if (choose) choose(*selection);
  selection->OkButton->click();
}

// Where the texts of the report's pages break the layout: a text wider
// than its box or leaving the page's body, two texts of one line that
// overlap as painted, a column caption set smaller to fit its column than
// 90 % of the table font and than the German caption in its place
// (`german`: the same report laid out with the German texts; where the
// report's font runs wide, German captions are set a little smaller too).
QStringList ReportLayoutFaults(const vel::report::ReportLayout& layout,
                               const vel::report::ReportLayout& german,
                               const vel::report::ReportTextMetrics& metrics) {
  using vel::report::ReportText;
  using vel::report::TextAlign;
  constexpr double kSlack = 0.5;  // pt
  const vel::report::ReportPaper& paper = layout.Paper();
  const double right = paper.widthPt - paper.rightPt, bottom = paper.heightPt - paper.bottomPt;
  QStringList faults;
  if (german.PageCount() != layout.PageCount()) faults << QStringLiteral("not as many pages as in German");
  for (int i = 0; i < layout.PageCount() && i < german.PageCount(); ++i) {
    const vel::report::ReportPage page = layout.Page(i);
    const vel::report::ReportPage germanPage = german.Page(i);
    struct Painted {
      double x0, x1, y0, y1;
      const ReportText* text;
    };
    std::vector<Painted> painted;
    auto fault = [&](const ReportText& t, const QString& what) {
      faults << QStringLiteral("page %1, \"%2\" at (%3, %4): %5")
                    .arg(page.number)
                    .arg(QString::fromStdString(t.text))
                    .arg(t.x, 0, 'f', 1)
                    .arg(t.y, 0, 'f', 1)
                    .arg(what);
    };
    if (germanPage.headerTexts != page.headerTexts)
      fault(page.texts.front(), QStringLiteral("captions differ"));
    for (std::size_t n = 0; n < page.texts.size(); ++n) {
      const ReportText& t = page.texts[n];
      if (QString::fromStdString(t.text).trimmed().isEmpty()) continue;
      const double w = metrics.WidthPt(t.text, t.sizePt, t.bold);
      double x0 = t.x;
      if (t.width > 0) {
        if (w > t.width + kSlack)
          fault(t, QStringLiteral("wider than its column (%1 pt in %2 pt)").arg(w).arg(t.width));
        if (t.align == TextAlign::Center) x0 = t.x + (t.width - w) / 2;
        if (t.align == TextAlign::Right) x0 = t.x + t.width - w;
      }
      const bool caption =
          static_cast<int>(n) >= page.bandTexts && static_cast<int>(n) < page.headerTexts && t.width > 0;
      if (caption && static_cast<int>(n) < germanPage.headerTexts) {
        const double floor = std::min(0.9 * vel::report::kTableFontPt, germanPage.texts[n].sizePt);
        if (t.sizePt < floor - 1e-6)
          fault(t, QStringLiteral("caption set in %1 pt to fit its column (German: %2 pt)")
                       .arg(t.sizePt)
                       .arg(germanPage.texts[n].sizePt));
      }
      if (x0 < paper.leftPt - kSlack || x0 + w > right + kSlack || t.y < paper.topPt - kSlack ||
          t.y + t.height > bottom + kSlack)
        fault(t, QStringLiteral("outside the page's body"));
      painted.push_back({x0, x0 + w, t.y, t.y + t.height, &t});
    }
    for (std::size_t a = 0; a < painted.size(); ++a)
      for (std::size_t b = a + 1; b < painted.size(); ++b) {
        const Painted& p = painted[a];
        const Painted& q = painted[b];
        const bool sameLine = std::min(p.y1, q.y1) - std::max(p.y0, q.y0) > kSlack;
        if (sameLine && std::min(p.x1, q.x1) - std::max(p.x0, q.x0) > kSlack)
          fault(*p.text, QStringLiteral("overlaps \"%1\"").arg(QString::fromStdString(q.text->text)));
      }
  }
  return faults;
}

// Answers the converter's open dialog with one file.
class OneFileChooser : public vel::vmconvert::OldDatabaseChooser {
 public:
  explicit OneFileChooser(std::string file) : file_(std::move(file)) {}
  std::optional<std::string> Choose(QWidget*, const std::string&) override { return file_; }

 private:
  std::string file_;
};

QByteArray Bytes(const std::string& file) {
  QFile f(QString::fromStdString(file));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A picture as it was recorded, with the area its texts must keep to and
// the row below which no two of them may meet.
struct RecordedPicture {
  QString where;
  vel::graphics::DisplayList list;
  vel::graphics::PixelRect area;
  std::int32_t meetFrom = std::numeric_limits<std::int32_t>::min();
};

// The demo's run diagram of every case and mode (one group, and the case
// with a second group), on a small and a large window, with the view flags
// as the window starts and with every diagram and band on.
std::vector<RecordedPicture> DemoRunPictures() {
  vel::SilentDialogs dialogs;
  const vel::graphics::TextMetrics metrics;
  struct Shown {
    std::int32_t id;
    const char* experiment;
  };
  const Shown shown[] = {{82, ""}, {86, ""}, {90, "Gruppe/Normaler Lauf mit Habbins"}};
  const vel::graphics::PixelPoint sizes[] = {{800, 600}, {1280, 1024}};
  std::vector<RecordedPicture> pictures;
  for (const Shown& s : shown) {
    for (std::uint8_t mode :
         {vel::sim::kModeNormalerLauf, vel::sim::kModeZielbremsung, vel::sim::kModeZulauf}) {
      for (const vel::graphics::PixelPoint size : sizes) {
        for (bool all : {false, true}) {
          vel::sim::SimulationStore store;
          vel::graphics::CaseRun run(store, VEL_DEMO_DATABASE, s.id, mode, dialogs, s.experiment);
          if (!run.Computed()) continue;
          vel::graphics::ViewFlags flags;
          flags.SetDefaultFlags();
          if (all) {
            flags.ShowTime = flags.ShowAccel = flags.ShowTrack = true;
            flags.ShowSecond = store.data.ZweiteWG;
          }
          vel::graphics::RecordingCanvas canvas(metrics, size.X, size.Y);
          vel::graphics::RunPicture picture(store, canvas, size.X, size.Y, flags);
          picture.Show();
          canvas.TakeList();
          picture.Refresh();
          pictures.push_back({QStringLiteral("run diagram of case %1 mode %2, %3x%4%5")
                                  .arg(s.id)
                                  .arg(mode)
                                  .arg(size.X)
                                  .arg(size.Y)
                                  .arg(all ? QStringLiteral(", all on") : QString()),
                              canvas.TakeList(),
                              {0, 0, size.X, size.Y},
                              picture.Context().Diagram().Layout.DiagramTop});
        }
      }
    }
  }
  return pictures;
}

// The graph window's installed picture once more, recorded at the window's
// size with the screen's pen, brush and font.
RecordedPicture RecordGraphWindow(vel::graphics::GraphContext& context, const QString& where) {
  static const vel::graphics::TextMetrics metrics;
  vel::graphics::DrawingState& draw = context.Draw;
  vel::graphics::Canvas* screen = draw.CurrentCanvas;
  const std::int32_t w = draw.ClientWidth, h = draw.ClientHeight;
  vel::graphics::RecordingCanvas canvas(metrics, w, h);
  if (screen != nullptr) {
    canvas.pen = screen->pen;
    canvas.brush = screen->brush;
    canvas.font = screen->font;
  }
  draw.SetDrawTarget(&canvas, w, h, draw.PaintProc);
  if (draw.PaintProc) draw.PaintProc();
  draw.SetDrawTarget(screen, w, h, draw.PaintProc);
  return {where, canvas.TakeList(), {0, 0, w, h}};
}

// The graph window's page set-up answered with OK, on a printer of the
// test's (no system printer, no modal form).
struct OkPrompt : vel::graphics::PageSetupPrompt {
  bool Confirm(vel::graphics::PageSetup&) override { return true; }
};

vel::graphics::FakePrinter& TestPrinter() {
  static vel::graphics::FakePrinter printer(vel::graphics::FakePrinter::A4At600());
  return printer;
}

void RegisterWindowsWithTestPrinter(vel::shell::TMainForm& main, vel::sim::SimulationStore& store) {
  static OkPrompt prompt;
  vel::graphics::GraphWindowToolkitOptions tools;
  tools.Printer = &TestPrinter();
  tools.Prompt = &prompt;
  vel::graphics::RegisterGraphWindow(main, tools);
  vel::runs::RegisterRunWindows(main, store);
  vel::optim::RegisterOptimWindow(main, store);
}

// The demo's case "Optimierung" in the optimisation window, its four slots
// filled by the name rule, drawn as a plain sequence and with the test
// group threaded between two references; empty when a step fails.
std::vector<RecordedPicture> DemoOptimPictures(vel::shell::testing::DemoProgram& p) {
  p.main.OptimAct->trigger();
  auto* f = qobject_cast<vel::optim::TFOptim*>(p.main.Child(vel::shell::ChildWindowKind::Optim));
  if (f == nullptr) return {};
  QComboBox* box = f->SimFallComboBox;
  const int i = box->findText(QStringLiteral("Optimierung"));
  if (i < 0) return {};
  box->setCurrentIndex(i);
  emit box->activated(i);
  QTest::mouseClick(f->BtnImplizit, Qt::LeftButton);
  std::vector<RecordedPicture> pictures;
  QTest::mouseClick(f->btnNormalNachfolge, Qt::LeftButton);
  QTest::mouseClick(f->ZeichnenBtn, Qt::LeftButton);
  pictures.push_back(RecordGraphWindow(*p.graph, QStringLiteral("optimisation diagram, sequence")));
  QTest::mouseClick(f->btnEinfadeln, Qt::LeftButton);
  QTest::mouseClick(f->ZeichnenBtn, Qt::LeftButton);
  pictures.push_back(RecordGraphWindow(*p.graph, QStringLiteral("optimisation diagram, inserted gap")));
  return pictures;
}

// Whether some text of the pictures holds `part`.
bool SomeTextHolds(const std::vector<RecordedPicture>& pictures, const QString& part) {
  for (const RecordedPicture& picture : pictures)
    for (const vel::graphics::testing::TextCell& c : vel::graphics::testing::TextCells(picture.list))
      if (QString::fromStdString(c.text).contains(part)) return true;
  return false;
}
}  // namespace

// Opens every window of both programs as a user does and hands each to
// `check` with its name and the words it shows that are content, not window
// texts (the help topics' titles); `check` may be called with a window that
// holds others (the main window with its child windows).
using WindowCheck = std::function<void(QWidget* window, const char* name, const QSet<QString>& content)>;
void WalkEveryWindow(Program& p, const WindowCheck& check) {
  const QSet<QString> none;
  // The child windows as a user opens them: the editor, the run window
  // with a computed run, its results, its graph and the report preview of
  // the results (the graph window's settings dialog and page set-up are
  // dialogs of the main window, walked with it).
  p.main.EingabeAct->trigger();
  p.main.OpenSimLaufForm();
  vel::runs::TSimLaufForm* run = vel::runs::SimLaufForm;
  QVERIFY(run);
  ChooseCase(run, QStringLiteral("Leichtl."));
  QTest::mouseClick(run->BerechnenBtn, Qt::LeftButton);
  QCOMPARE(run->ResultLabel->text(), QCoreApplication::translate("SimLaufController", "Resultate OK"));
  run->NumResBtn->click();
  p.main.OpenGrPlocha();
  QVERIFY(vel::runs::ResultsWindowOf(p.main));
  QVERIFY(vel::graphics::GrPlocha(p.main));
  OpenReportPreview(p.main);
  auto* preview =
      static_cast<vel::report::TRepPreviewForm*>(p.main.Child(vel::shell::ChildWindowKind::ReportPreview));
  QVERIFY(preview);
  QVERIFY(preview->Report().PageCount() >= 1);
  check(&p.main, "main window with the editor, the run, results, graph and report preview windows", none);

  // The optimisation window, which excludes the run window.
  run->close();
  QTRY_VERIFY(vel::runs::SimLaufForm == nullptr);
  p.main.OptimAct->trigger();
  QVERIFY(p.main.FindForm(QStringLiteral("FOptim")) >= 0);
  check(&p.main, "main window with the optimisation window", none);

  // The help window with its contents and after a search: its own controls
  // are window texts; the topics' titles and texts are the help's content
  // (the shown topic is not walked, the caption holds the topic's title).
  p.main.HelpAct->trigger();
  auto* help = static_cast<vel::shell::THelpForm*>(p.main.Child(vel::shell::ChildWindowKind::Help));
  QVERIFY(help);
  const QSet<QString> helpContent = HelpTitleWords("de") + HelpTitleWords("en");
  QVERIFY(!HelpTitleWords("de").isEmpty());
  auto checkHelp = [&](const char* name) { check(help, name, helpContent); };
  checkHelp("help window with the contents");
  auto* searchField = help->findChild<QLineEdit*>();
  QVERIFY(searchField);
  QTest::keyClicks(searchField, QStringLiteral("Bremse"));
  QTest::keyClick(searchField, Qt::Key_Return);
  checkHelp("help window with search hits");
  QTest::keyClicks(searchField, QStringLiteral("xyzzy"));
  QTest::keyClick(searchField, Qt::Key_Return);
  checkHelp("help window without a hit");
  help->close();

  // The modal dialogs, made as their commands make them.
  vel::shell::AppState& state = p.main.State();
  {
    vel::shell::TProjektAuswahlForm d(state, &p.main);
    check(&d, "project selection", none);
  }
  {
    vel::shell::TProjektNeuesForm d(state, &p.main);
    check(&d, "new project", none);
  }
  {
    vel::shell::TProjektRenameForm d(state, &p.main);
    check(&d, "project renaming", none);
  }
  {
    vel::shell::TProjektDeleteForm d(state, &p.main);
    check(&d, "project deletion", none);
  }
  {
    vel::shell::TProjektImportForm d(state, p.files, &p.main);
    check(&d, "project import", none);
  }
  {
    vel::shell::TProjektExportForm d(state, p.files, &p.main);
    check(&d, "project export", none);
  }
  {
    vel::shell::TVersionForm d(state, &p.main);
    check(&d, "about box", none);
  }
  {
    vel::shell::TProgressForm d(&p.main);
    check(&d, "progress box", none);
  }
  {
    vel::report::TReportAuswahlForm d(1.0, &p.main);
    check(&d, "report selection", none);
    d.SetAsExport();
    check(&d, "report selection for the export", none);
  }
  {
    vel::report::StoredExperiment experiment;
    experiment.SimExpName = "Leichtl./Normaler Lauf";
    vel::report::TFrmExport d(p.main, experiment, &p.main);
    check(&d, "result export", none);
  }
  {
    vel::testing::RecordingDialogs dialogs;
    vel::vmconvert::TMainForm converter(dialogs);
    check(&converter, "VMConvert", none);
    converter.ShowHelp();
    vel::THelpView* converterHelp = vel::HelpBeside(&converter);
    QVERIFY(converterHelp);
    check(converterHelp->window(), "VMConvert's help",
          HelpTitleWords("de", "help/vmconvert/") + HelpTitleWords("en", "help/vmconvert/"));
  }
  // Last: its creation opens the last database again.
  {
    vel::shell::TSplashForm d(state, p.main, p.files);
    check(&d, "start dialog", none);
  }
}

class TranslationsTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { vel::SetCurrentFormatSettings(vel::FormatSettings{",", "."}); }
  void cleanup() {
    for (QTranslator* t : translators_) QCoreApplication::removeTranslator(t);
    qDeleteAll(translators_);
    translators_.clear();
    vel::SetTextTranslator(nullptr);
    vel::SetCurrentFormatSettings(vel::FormatSettings{});
  }

  void everyWindowTextIsTranslated();
  void everyShownTextHasATranslation_data();
  void everyShownTextHasATranslation();
  void theEditorsTabsFitAt1090Pixels_data();
  void theEditorsTabsFitAt1090Pixels();
  void englishStart();
  void englishStartShowsTheCoresMessagesInEnglish();
  void slovakStart();
  void englishConverterLog();
  void englishSaveIsByteIdenticalToGerman();
  void everyPictureTextIsTranslated();
  void picturesKeepTheirTextsApartInEveryLanguage_data();
  void picturesKeepTheirTextsApartInEveryLanguage();
  void printedAndExportedPicturesCarryTheTranslatedTexts();
  void reportPagesInEveryLanguage_data();
  void reportPagesInEveryLanguage();

 private:
  void InstallPseudo() {
    auto* t = new PseudoTranslator;
    QCoreApplication::installTranslator(t);
    translators_.push_back(t);
    vel::InstallQtTextTranslator();
  }
  void InstallLanguage(const char* code) {
    auto* owner = new QTranslator;  // owns the translators InstallTranslators makes
    translators_.push_back(owner);
    vel::shell::InstallTranslators(*QCoreApplication::instance(), QString::fromLatin1(code),
                                   VEL_BUILD_DATA_DIR, owner);
  }
  QList<QTranslator*> translators_;
};

void TranslationsTest::everyWindowTextIsTranslated() {
  InstallPseudo();
  vel::shell::testing::ShellTestEnvironment env;
  Program p(env);
  const QSet<QString> data =
      DataWords({p.file}, {QString::fromStdString(env.DocumentsDir()),
                           QString::fromStdString(p.main.State().ExeDir), QString::fromStdString(p.file)});
  QStringList faults;
  WalkEveryWindow(p, [&](QWidget* window, const char* name, const QSet<QString>& content) {
    QVERIFY2(window != nullptr, name);
    for (const QString& f : UnmarkedTexts(window, data + content))
      faults << QString::fromLatin1(name) + ": " + f;
  });
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

// With English or Slovak loaded, no window shows a text of the program's
// for which that language has no translation (a text missing from a .ts
// file, or left unfinished there): walked over the widgets of every window.
// The texts that stay as they are in every language are listed here.
void TranslationsTest::everyShownTextHasATranslation_data() {
  QTest::addColumn<QString>("code");
  QTest::newRow("English") << QStringLiteral("ENU");
  QTest::newRow("Slovak") << QStringLiteral("SKY");
}

void TranslationsTest::everyShownTextHasATranslation() {
  QFETCH(QString, code);
  auto* missing = new MissingTranslations;
  QCoreApplication::installTranslator(missing);
  translators_.push_back(missing);
  auto* owner = new QTranslator;
  translators_.push_back(owner);
  vel::InstallTranslators(*QCoreApplication::instance(),
                          {QStringLiteral("vmconvert"), QStringLiteral("zirivo")}, code, VEL_BUILD_DATA_DIR,
                          owner);
  vel::shell::testing::ShellTestEnvironment env;
  Program p(env);
  // Reviewed: the same in German, English and Slovak.
  const QSet<QString> kept = {};
  QStringList faults;
  WalkEveryWindow(p, [&](QWidget* window, const char* name, const QSet<QString>&) {
    QVERIFY2(window != nullptr, name);
    for (const QString& f : UntranslatedTexts(window, missing->texts, kept))
      faults << QString::fromLatin1(name) + ": " + f;
  });
  faults.removeDuplicates();
  for (const QString& f : faults) qWarning().noquote() << f;
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

// The input editor 1090 pixels wide shows its twelve page tabs whole, with
// no scroll arrows, in every language.
void TranslationsTest::theEditorsTabsFitAt1090Pixels_data() {
  QTest::addColumn<QString>("code");
  QTest::newRow("German") << QStringLiteral("de-DE");
  QTest::newRow("English") << QStringLiteral("ENU");
  QTest::newRow("Slovak") << QStringLiteral("SKY");
}

void TranslationsTest::theEditorsTabsFitAt1090Pixels() {
  QFETCH(QString, code);
  InstallLanguage(code.toLatin1().constData());
  vel::shell::testing::ShellTestEnvironment env;
  Program p(env);
  p.main.EingabeAct->trigger();
  vel::editor::TDataEditForm* editor = vel::editor::DataEditForm;
  QVERIFY(editor);
  editor->resize(1090, editor->height());
  QTabBar* bar = editor->Pages()->tabBar();
  QTRY_COMPARE(editor->width(), 1090);
  QCOMPARE(bar->count(), 12);
  QStringList captions;
  for (int i = 0; i < bar->count(); ++i) captions << bar->tabText(i);
  const int needed = bar->tabRect(bar->count() - 1).right() - bar->tabRect(0).left() + 1;
  QVERIFY2(needed <= bar->width(), qPrintable(QStringLiteral("%1 px needed, %2 px there: %3")
                                                  .arg(needed)
                                                  .arg(bar->width())
                                                  .arg(captions.join(QStringLiteral(" | ")))));
  for (int i = 0; i < bar->count(); ++i)
    QVERIFY2(
        bar->fontMetrics().horizontalAdvance(QString(bar->tabText(i)).remove('&')) < bar->tabRect(i).width(),
        qPrintable(bar->tabText(i)));
}

void TranslationsTest::englishStart() {
  InstallLanguage("ENU");
  vel::shell::testing::ShellTestEnvironment env;
  Program p(env);
  QCOMPARE(p.main.windowTitle(), QStringLiteral("Velmarot - DATABASE: %1 - PROJECT: %2")
                                     .arg(QString::fromStdString(p.main.State().AktualDBDisplayName),
                                          QString::fromStdString(p.main.State().AktualProjektName)));
  // Each language's captions get their own access keys.
  QCOMPARE(p.main.ProjektMenu->title(), QStringLiteral("&PROJECT"));
  QCOMPARE(p.main.ProjektAuswahlAct->text(), QStringLiteral("&Select project"));

  p.main.OpenSimLaufForm();
  vel::runs::TSimLaufForm* run = vel::runs::SimLaufForm;
  QVERIFY(run);
  QVERIFY(run->windowTitle().startsWith(QStringLiteral("Simulation run - ")));

  // A message of the core, and Qt's own buttons, in English too.
  p.dialogs.Clear();
  QVERIFY(!p.main.OpenDatabase(env.DocumentsDir() + "missing.vlr", false));
  QCOMPARE(p.dialogs.Texts().at(0), "Database " + env.DocumentsDir() + "missing.vlr does not exist.");
  QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

void TranslationsTest::englishStartShowsTheCoresMessagesInEnglish() {
  InstallLanguage("ENU");
  vel::shell::testing::ShellTestEnvironment env;
  Program p(env);

  // The track reader (simulation core): a track the project does not hold.
  p.dialogs.Clear();
  vel::sim::TGleis track;
  vel::sim::GleisDatenEinlesen(track, -4711, p.main.State().Modules().DataLoadDM, p.dialogs);
  QCOMPARE(p.dialogs.Texts(), std::vector<std::string>{"The track data are missing!"});

  // The data layer: a database file whose packet breaks off, with the
  // reader's detail in English inside the open error.
  const std::string broken = env.DocumentsDir() + "broken.vlr";
  {
    QFile f(QString::fromStdString(broken));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA>");
  }
  p.dialogs.Clear();
  QVERIFY(!p.main.OpenDatabase(broken, false));
  QCOMPARE(p.dialogs.Texts().size(), std::size_t{1});
  const QString text = QString::fromStdString(p.dialogs.Texts().at(0));
  QVERIFY2(text.startsWith(QStringLiteral("Converting the file \"%1\" to the new file version failed!")
                               .arg(QString::fromStdString(broken))),
           qPrintable(text));
  QVERIFY2(text.contains(
               QRegularExpression(QStringLiteral("Invalid data packet \\(byte \\d+\\): unexpected end of "
                                                 "file in <METADATA>$"))),
           qPrintable(text));
}

void TranslationsTest::slovakStart() {
  InstallLanguage("SKY");
  vel::shell::testing::ShellTestEnvironment env;
  Program p(env);
  QCOMPARE(p.main.ProjektMenu->title(), QStringLiteral("&PROJEKT"));
  QCOMPARE(p.main.ProjektAuswahlAct->text(), QStringLiteral("&Výber projektu"));
  QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Zrušiť"));

  // A message of the simulation core in Slovak.
  p.dialogs.Clear();
  vel::sim::TGleis track;
  vel::sim::GleisDatenEinlesen(track, -4711, p.main.State().Modules().DataLoadDM, p.dialogs);
  QCOMPARE(p.dialogs.Texts(), std::vector<std::string>{"Údaje koľaje neexistujú!"});
}

void TranslationsTest::englishConverterLog() {
  // VMConvert's translators, as its start installs them.
  auto* owner = new QTranslator;
  translators_.push_back(owner);
  vel::InstallTranslators(*QCoreApplication::instance(),
                          {QStringLiteral("vmconvert"), QStringLiteral("zirivo")}, QStringLiteral("ENU"),
                          VEL_BUILD_DATA_DIR, owner);
  vel::shell::testing::ShellTestEnvironment env;
  vel::testing::RecordingDialogs dialogs;
  const std::string old = env.DocumentsDir() + "Old.mdb";
  vel::WriteFileAtomically(old, std::string(8192, 'x'));
  OneFileChooser chooser(old);
  vel::vmconvert::TMainForm form(dialogs, &chooser, std::chrono::milliseconds(0));
  form.show();
  // Without a template in the data folder the conversion stops after three
  // lines of its log.
  QFile::remove(QString::fromStdString(form.fDataPath + vel::convert::kConvertTemplateFile));
  QSignalSpy ended(&form, &vel::vmconvert::TMainForm::conversionEnded);
  form.ConvertAct->trigger();
  QVERIFY(ended.wait(20000));
  const QStringList lines = form.Memo1->toPlainText().split('\n');
  QCOMPARE(lines.size(), 3);
  QCOMPARE(lines.at(0), QStringLiteral("Checking for overwriting: \"%1\".")
                            .arg(QString::fromStdString(vel::ChangeFileExt(old, ".vlr"))));
  QVERIFY2(lines.at(1).startsWith(QStringLiteral("Copying the template file \"")), qPrintable(lines.at(1)));
  QCOMPARE(lines.at(2), QStringLiteral("The template file does not exist or the disk is full."));
}

void TranslationsTest::englishSaveIsByteIdenticalToGerman() {
  // The same steps in both languages: open the demo, compute a case in the
  // run window (which stores the experiment, its protocol and its result
  // rows), save.
  auto computeAndSave = [this](const char* code) {
    vel::SetCurrentFormatSettings(vel::FormatSettings{",", "."});
    if (code) InstallLanguage(code);
    vel::shell::testing::ShellTestEnvironment env;
    QByteArray bytes;
    {
      Program p(env);
      p.main.OpenSimLaufForm();
      vel::runs::TSimLaufForm* run = vel::runs::SimLaufForm;
      if (!run) return bytes;
      ChooseCase(run, QStringLiteral("Leichtl."));
      QTest::mouseClick(run->BerechnenBtn, Qt::LeftButton);
      p.main.State().Main().SaveInfoCDS();
      bytes = Bytes(p.file);
    }
    cleanup();
    return bytes;
  };
  const QByteArray german = computeAndSave(nullptr);
  const QByteArray english = computeAndSave("ENU");
  QVERIFY(!german.isEmpty());
  if (german != english) {
    qsizetype at = 0;
    while (at < german.size() && at < english.size() && german[at] == english[at]) ++at;
    QFAIL(qPrintable(QStringLiteral("the saves differ from byte %1: \"%2\" against \"%3\"")
                         .arg(at)
                         .arg(QString::fromUtf8(german.mid(std::max<qsizetype>(0, at - 40), 120)),
                              QString::fromUtf8(english.mid(std::max<qsizetype>(0, at - 40), 120)))));
  }
}

void TranslationsTest::everyPictureTextIsTranslated() {
  InstallPseudo();
  vel::shell::testing::ShellTestEnvironment env;
  Program p(env);
  std::vector<RecordedPicture> pictures = DemoRunPictures();
  QVERIFY(!pictures.empty());
  std::vector<RecordedPicture> optim = DemoOptimPictures(p);
  QCOMPARE(optim.size(), std::size_t{2});
  pictures.insert(pictures.end(), optim.begin(), optim.end());
  // The names of the data that pictures show (wagon groups, retarder types)
  // stay as they are: the words of the database's names, not of its other
  // texts (comments and experiment names hold German words).
  QSet<QString> data;
  {
    QFile file(QString::fromStdString(p.file));
    QVERIFY(file.open(QIODevice::ReadOnly));
    static const QRegularExpression name(QStringLiteral("\\b(?:Name|BremsName\\d*|Bauart)=\"([^\"]*)\""));
    static const QRegularExpression nameWord(QStringLiteral("\\p{L}+"));
    const QString content = QString::fromUtf8(file.readAll());
    for (auto it = name.globalMatch(content); it.hasNext();)
      for (auto w = nameWord.globalMatch(it.next().captured(1)); w.hasNext();)
        data.insert(w.next().captured());
  }
  QVERIFY(data.contains(QStringLiteral("Habb")) && !data.contains(QStringLiteral("Bremsen")));
  // The units beside the numbers (m, m/s).
  data << QStringLiteral("m") << QStringLiteral("s");
  static const QRegularExpression marked(QStringLiteral("\\x{27E6}[^\\x{27E6}\\x{27E7}]*\\x{27E7}"));
  static const QRegularExpression word(QStringLiteral("\\p{L}+"));
  QSet<QString> faults;
  for (const RecordedPicture& picture : pictures) {
    for (const vel::graphics::testing::TextCell& c : vel::graphics::testing::TextCells(picture.list)) {
      QString rest = QString::fromStdString(c.text);
      rest.replace(marked, QStringLiteral(" "));
      for (auto it = word.globalMatch(rest); it.hasNext();)
        if (!data.contains(it.next().captured()))
          faults.insert(picture.where + ": \"" + QString::fromStdString(c.text) + "\"");
    }
  }
  QVERIFY2(faults.isEmpty(), qPrintable(QStringList(faults.begin(), faults.end()).join('\n')));
  // The pictures did show the texts of both diagrams.
  QVERIFY(SomeTextHolds(pictures, QStringLiteral("⟦Distanz [m]⟧")));
  QVERIFY(SomeTextHolds(pictures, QStringLiteral("⟦Minimale Reserve: ⟧")));
}

void TranslationsTest::picturesKeepTheirTextsApartInEveryLanguage_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<QStringList>("shown");  // texts some picture must hold
  QTest::newRow("English") << QStringLiteral("ENU")
                           << QStringList{
                                  QStringLiteral("Distance [m]"),      QStringLiteral("Speed [m/s]"),
                                  QStringLiteral("Accel [m/s^2] "),    QStringLiteral("Retarders"),
                                  QStringLiteral("Minimum reserve: "), QStringLiteral("Time reserve = ")};
  QTest::newRow("Slovak") << QStringLiteral("SKY")
                          << QStringList{
                                 QStringLiteral("Vzdialenosť [m]"),     QStringLiteral("Rýchl [m/s]"),
                                 QStringLiteral("Zrýchl [m/s^2] "),     QStringLiteral("Výhybky"),
                                 QStringLiteral("Minimálna rezerva: "), QStringLiteral("Časová rezerva = ")};
}

// The translated labels are longer than the German ones: in every picture
// of the demo no two texts meet and none leaves the picture.
void TranslationsTest::picturesKeepTheirTextsApartInEveryLanguage() {
  QFETCH(QString, code);
  QFETCH(QStringList, shown);
  InstallLanguage(code.toLatin1().constData());
  vel::shell::testing::ShellTestEnvironment env;
  Program p(env);
  std::vector<RecordedPicture> pictures = DemoRunPictures();
  QCOMPARE(pictures.size(), std::size_t{36});
  std::vector<RecordedPicture> optim = DemoOptimPictures(p);
  QCOMPARE(optim.size(), std::size_t{2});
  pictures.insert(pictures.end(), optim.begin(), optim.end());
  QStringList faults;
  for (const RecordedPicture& picture : pictures) {
    QVERIFY2(vel::graphics::testing::TextCells(picture.list).size() > 10, qPrintable(picture.where));
    for (const std::string& fault :
         vel::graphics::testing::TextLayoutFaults(picture.list, picture.area, picture.meetFrom))
      faults << picture.where + ": " + QString::fromStdString(fault);
  }
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
  for (const QString& text : shown) QVERIFY2(SomeTextHolds(pictures, text), qPrintable(text));
}

void TranslationsTest::reportPagesInEveryLanguage_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<QStringList>("expected");  // band label, title, caption, outline, input box
  QTest::newRow("German") << QString()
                          << QStringList{"SEITE:", "Resultate Tracing", "SCHRITT", "Gesamt",
                                         "Bremsen Bauarten"};
  QTest::newRow("English") << QStringLiteral("ENU")
                           << QStringList{"PAGE:", "Results per step", "STEP", "Overall", "Retarder types"};
  QTest::newRow("Slovak") << QStringLiteral("SKY")
                          << QStringList{"STRANA:", "Výsledky po krokoch", "KROK", "Celkovo", "Typy bŕzd"};
}

void TranslationsTest::reportPagesInEveryLanguage() {
  // The demo's case computed and its report previewed with every page and
  // every input section, as a user of that language does it.
  QFETCH(QString, code);
  QFETCH(QStringList, expected);
  if (!code.isEmpty()) InstallLanguage(qPrintable(code));
  vel::shell::testing::ShellTestEnvironment env;
  Program p(env);
  p.main.OpenSimLaufForm();
  vel::runs::TSimLaufForm* run = vel::runs::SimLaufForm;
  QVERIFY(run);
  ChooseCase(run, QStringLiteral("Leichtl."));
  QTest::mouseClick(run->BerechnenBtn, Qt::LeftButton);
  run->NumResBtn->click();
  QString inputBox;
  OpenReportPreview(p.main, [&](vel::report::TReportAuswahlForm& d) {
    for (QCheckBox* b :
         {d.CheckBoxGesamt, d.CheckBoxResultate, d.CheckBoxDetail, d.CheckBoxBKINA, d.CheckBoxEingabe})
      b->setChecked(true);
    d.RadioAlle->setChecked(true);
    inputBox = d.SectionBoxes[7]->text();
  });
  QCOMPARE(inputBox, expected[4]);
  auto* preview =
      static_cast<vel::report::TRepPreviewForm*>(p.main.Child(vel::shell::ChildWindowKind::ReportPreview));
  QVERIFY(preview);
  const vel::report::ReportLayout& layout = preview->Report();

  // Every kind of page, in the language, holds its texts in their places.
  std::set<vel::report::PageKind> kinds;
  for (int i = 0; i < layout.PageCount(); ++i) kinds.insert(layout.KindOf(i));
  QCOMPARE(kinds.size(), std::size_t{5});
  int tracing = 0;
  while (layout.KindOf(tracing) != vel::report::PageKind::Tracing) ++tracing;
  const vel::report::ReportPage page = layout.Page(tracing);
  QCOMPARE(QString::fromStdString(page.texts.at(static_cast<std::size_t>(page.bandTexts) - 2).text),
           expected[0]);
  QCOMPARE(QString::fromStdString(page.texts.at(static_cast<std::size_t>(page.bandTexts)).text), expected[1]);
  QCOMPARE(QString::fromStdString(page.texts.at(static_cast<std::size_t>(page.bandTexts) + 1).text),
           expected[2]);
  QCOMPARE(preview->Outline()->topLevelItem(0)->text(0), expected[3]);
  const vel::report::QtReportTextMetrics metrics;
  vel::SetTextTranslator(nullptr);
  const vel::report::ReportLayout german(layout.Experiment(), layout.Setting(), metrics, layout.Format(),
                                         layout.Paper());
  vel::InstallQtTextTranslator();
  const QStringList faults = ReportLayoutFaults(layout, german, metrics);
  QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join('\n')));
}

// Printing and saving render the window's picture once more for the page:
// the printed page and the saved metafile hold the English texts, laid out
// inside the page.
void TranslationsTest::printedAndExportedPicturesCarryTheTranslatedTexts() {
  InstallLanguage("ENU");
  vel::shell::testing::ShellTestEnvironment env;
  vel::shell::testing::DemoProgram p(env, VEL_DEMO_DATABASE, QSize(1280, 900),
                                     RegisterWindowsWithTestPrinter);
  const std::vector<RecordedPicture> shown = DemoOptimPictures(p);
  QCOMPARE(shown.size(), std::size_t{2});
  vel::graphics::TGrPlocha* graph = vel::graphics::GrPlocha(p.main);
  QVERIFY(graph);

  TestPrinter().printed.clear();
  QTest::mouseClick(graph->BitBtn1, Qt::LeftButton);
  QCOMPARE(TestPrinter().printed.size(), std::size_t{1});
  const vel::graphics::DisplayList& page = TestPrinter().printed.front().picture;

  vel::testing::TempDir dir;
  p.files.Script(dir.File("optim.emf"));
  QTest::mouseClick(graph->SaveBtn, Qt::LeftButton);
  const std::string bytes = vel::ReadWholeFile(dir.File("optim.emf"));
  const vel::graphics::DisplayList saved =
      vel::graphics::EmfPicture(bytes, vel::graphics::ReadEnhancedMetafile(bytes));

  for (const auto& [what, list] :
       {std::pair<const char*, const vel::graphics::DisplayList*>{"printed", &page}, {"saved", &saved}}) {
    const std::vector<RecordedPicture> one{
        {QString::fromLatin1(what), *list, {0, 0, list->Width, list->Height}}};
    for (const char* text : {"Distance [m]", "Time [s]", "Minimum reserve: ", "Time reserve = ", "Ret "})
      QVERIFY2(SomeTextHolds(one, QString::fromUtf8(text)),
               qPrintable(QString::fromLatin1(what) + ": " + text));
    QVERIFY2(!SomeTextHolds(one, QStringLiteral("Distanz")), what);
    QStringList faults;
    for (const std::string& f : vel::graphics::testing::TextLayoutFaults(*list, one.front().area))
      faults << QString::fromLatin1(what) + ": " + QString::fromStdString(f);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
  }
}

QTEST_MAIN(TranslationsTest)
#include "translations_qtest.moc"
