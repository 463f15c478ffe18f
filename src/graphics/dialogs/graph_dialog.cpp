/*
 * Builds the graph settings dialog: check boxes for what the graph shows, one tab per graph page
 * with number edits, manual check boxes, colour buttons, width spinners and a pen sample, and an
 * OK button. Every user action goes to the GraphSettings object first. ShowState then reads all
 * edits, boxes, the current page and the samples back from it, so the settings hold the state and
 * the widgets only mirror it. Entering and leaving a page is reported from three sources: tab
 * changes, application focus changes and the tab bar gaining focus. Exec activates the settings
 * before the first refresh.
 */
#include "graphics/dialogs/graph_dialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QTabBar>

#include "graphics/painter_canvas.h"

namespace vel::graphics {

namespace {

// The tab handlers map a tab index to a page through this table, so it must list the pages in the
// order BuildPages adds them.
constexpr GraphPage kPages[] = {GraphPage::Animation, GraphPage::Distanz, GraphPage::Geschw,
                                GraphPage::Beschleunigung, GraphPage::Zeit};

std::optional<TColor> AskQColorDialog(TColor initial, QWidget* parent) {
  const QColor c = QColorDialog::getColor(ToQColor(initial), parent,
                                          QCoreApplication::translate("vel::graphics::GraphDialog", "Farbe"));
  // An invalid colour means the picker was cancelled, and the caller gets nullopt.
  if (!c.isValid()) return std::nullopt;
  return FromQColor(c);
}

bool Contains(const QWidget* ancestor, const QWidget* w) {
  // A null widget on either side yields false, since focus can move from or to no widget.
  return w && ancestor && ancestor->isAncestorOf(w);
}

}  // namespace

// ---- Sample box ----------------------------------------------------------------

PenSample::PenSample(GraphSettings& settings, GraphPage page, const TextMetrics& metrics, QWidget* parent)
    : QWidget(parent), settings_(settings), page_(page), metrics_(metrics) {}

void PenSample::paintEvent(QPaintEvent*) {
  // The sample is painted into an image and copied in one go. A font sized in pixels reports a
  // point size of -1, and 8 is used then.
  ImageCanvas canvas(metrics_, width(), height());
  canvas.font.SetSize(font().pointSize() > 0 ? font().pointSize() : 8);
  settings_.PaintSample(canvas, page_, width(), height());
  QPainter(this).drawImage(0, 0, canvas.Image());
}

// ---- Dialog --------------------------------------------------------------------

GraphDialog::GraphDialog(GraphSettingsTarget target, GraphSettingsHost& host, const TextMetrics& metrics,
                         QWidget* parent)
    : QDialog(parent), settings_(target, host), metrics_(metrics), chooseColour_(AskQColorDialog) {
  setWindowTitle(tr("Einstellungen"));
  UseDesignFont(this);

  // The order matters: FollowThePages connects to pages_, which BuildPages creates, and the fixed
  // size is taken from the tab widget's geometry.
  BuildViewBoxes();
  BuildPages();
  FollowThePages();
  BuildOk();
  setFixedSize(pages_->width() + 18, pages_->y() + pages_->height() + 40);
  // The dialog starts on the first tab; Exec later selects the page stored in the settings through
  // ShowState.
  pages_->setCurrentIndex(0);
}

// The check boxes of what the graph shows.
void GraphDialog::BuildViewBoxes() {
  auto view = new QGroupBox(this);
  view->setGeometry(8, 8, 465, 177);
  const char* viewTexts[] = {
      QT_TR_NOOP("Animation"),         QT_TR_NOOP("Beschleunigung/Weg"),    QT_TR_NOOP("Geschwindigkeit/Weg"),
      QT_TR_NOOP("Zeit/Weg"),          QT_TR_NOOP("Länge der Wagengruppe"), QT_TR_NOOP("Zeichne Wirkzonen"),
      QT_TR_NOOP("Zweite Wagengruppe")};
  for (int i = 0; i < 7; ++i) {
    auto box = new QCheckBox(tr(viewTexts[i]), view);
    // The first six boxes form a column 24 pixels apart, from y 16 to 136; the seventh stands at
    // the top of a second column.
    if (i < 6)
      box->setGeometry(16, 16 + 24 * i, 200, 17);
    else
      box->setGeometry(248, 16, 200, 17);
    // The index is cast to ViewBox, so the order of viewTexts decides which setting each box
    // controls.
    box->setChecked(settings_.ViewBoxChecked(static_cast<ViewBox>(i)));
    box->setVisible(i < 6);  // the second group has its own button in the graph window
    connect(box, &QCheckBox::clicked, this,
            [this, i](bool checked) { settings_.ClickViewBox(static_cast<ViewBox>(i), checked); });
    view_[static_cast<std::size_t>(i)] = box;
  }
}

// The pages of the axes and the animation, each with its numbers.
void GraphDialog::BuildPages() {
  pages_ = new QTabWidget(this);
  pages_->setGeometry(8, 200, 465, 121);
  pages_->setFocusPolicy(Qt::StrongFocus);
  // The filter lets eventFilter see the tab bar gaining focus.
  pages_->tabBar()->installEventFilter(this);

  QWidget* p = AddPage(GraphPage::Animation, tr("Animation"));
  AddNumber(p, 1, tr("Zeitmasstab"), 8);
  AddNumber(p, 5, tr("Bis X ="), 112);
  AddNumber(p, 6, tr("Zeitschritt dT ="), 216);
  p->setEnabled(false);  // shown, not edited

  p = AddPage(GraphPage::Distanz, tr("Distanz"));
  AddNumber(p, 2, tr("Von X ="), 8);
  AddNumber(p, 3, tr("Bis X ="), 112);
  AddNumber(p, 4, tr("Schritt  X ="), 216);
  AddManual(p, 2, 216, 161);

  p = AddPage(GraphPage::Geschw, tr("Geschwindigkeit"));
  AddNumber(p, 7, tr("Von X ="), 8);
  AddNumber(p, 8, tr("Bis X ="), 112);
  AddNumber(p, 9, tr("Schritt  X ="), 216);
  AddManual(p, 3, 88, 121);
  AddManual(p, 1, 216, 121);
  colour1_ = AddColour(p, 1);
  AddWidth(p, 16);

  p = AddPage(GraphPage::Beschleunigung, tr("Beschleunigung"));
  AddNumber(p, 10, tr("Von X ="), 8);
  AddNumber(p, 11, tr("Bis X ="), 112);
  AddNumber(p, 12, tr("Schritt  X ="), 216);
  AddManual(p, 4, 88, 121);
  AddManual(p, 5, 216, 121);
  colour2_ = AddColour(p, 2);
  AddWidth(p, 17);

  p = AddPage(GraphPage::Zeit, tr("Zeit"));
  AddNumber(p, 13, tr("Von X ="), 8);
  AddNumber(p, 14, tr("Bis X ="), 112);
  AddNumber(p, 15, tr("Schritt  X ="), 216);
  AddManual(p, 6, 88, 121);
  AddManual(p, 7, 216, 121);
  AddWidth(p, 18);
}

void GraphDialog::FollowThePages() {
  // The page control leaves the page in view before a change and enters the
  // new one after it.
  connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
    // Qt reports -1 when no tab is left.
    if (index < 0) return;
    settings_.SelectPage(kPages[index]);
    ShowState();
  });
  // A page is entered and left with the focus as well.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
    // Focus moving while the dialog is hidden is ignored.
    if (!isVisible()) return;
    for (std::size_t i = 0; i < 5; ++i) {
      QWidget* page = pages_->widget(static_cast<int>(i));
      // Only the page stored as current in the settings is checked, so at most one enter or leave
      // is reported per change.
      if (kPages[i] != settings_.Page()) continue;
      const bool wasIn = Contains(page, from), isIn = Contains(page, to);
      if (wasIn && !isIn) settings_.LeavePage(kPages[i]);
      if (!wasIn && isIn) settings_.EnterPage(kPages[i]);
      if (wasIn != isIn) ShowState();
    }
  });
}

void GraphDialog::BuildOk() {
  ok_ = new QPushButton(tr("OK"), this);
  ok_->setGeometry(398, 328, 75, 25);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, [this] {
    settings_.Ok();
    ShowState();
    accept();
  });
}

GraphDialog::~GraphDialog() {
  // The focus leaving an edit while the children are destroyed changes nothing.
  disconnect(qApp, nullptr, this, nullptr);
  // Blocking the edits keeps their left signal from reaching the settings as they lose focus
  // during destruction.
  for (NumberEdit* e : edits_)
    if (e) e->blockSignals(true);
}

QWidget* GraphDialog::AddPage(GraphPage page, const QString& caption) {
  auto w = new QWidget;
  pages_->addTab(w, caption);
  auto sample = new PenSample(settings_, page, metrics_, w);
  sample->setGeometry(304, 16, 87, 39);
  samples_[static_cast<std::size_t>(page)] = sample;
  return w;
}

void GraphDialog::AddNumber(QWidget* page, int edit, const QString& label, int x) {
  auto l = new QLabel(label, page);
  l->setGeometry(x, 16, 96, 15);
  auto e = new NumberEdit(
      [edit](char32_t ch, bool empty) { return GraphSettings::KeyPasses(edit, ch, empty); }, page);
  e->setGeometry(x, 32, 73, 21);
  Connect(e, edit);
}

void GraphDialog::Connect(NumberEdit* e, int edit) {
  // Edit numbers index edits_ directly. ShowState dereferences entries 1 to kGraphEdits, so every
  // number in that range must pass through here before the first refresh.
  edits_[static_cast<std::size_t>(edit)] = e;
  connect(e, &NumberEdit::entered, this, [this, edit] {
    settings_.EnterEdit(edit);
    ShowState();
  });
  connect(e, &NumberEdit::changedByUser, this, [this, edit](const QString& text) {
    settings_.EditChanged(edit, text.toStdString());
    ShowState();
  });
  connect(e, &NumberEdit::left, this, [this, edit] {
    settings_.LeaveEdit(edit);
    ShowState();
  });
}

void GraphDialog::AddManual(QWidget* page, int box, int x, int width) {
  auto c = new QCheckBox(tr("Manuell eingestellt"), page);
  c->setGeometry(x, 64, width, 17);
  // ShowState reads manual_[1] to manual_[kManualBoxes], so each of those box numbers must be
  // created here.
  manual_[static_cast<std::size_t>(box)] = c;
  connect(c, &QCheckBox::clicked, this, [this, box](bool checked) { settings_.SetManual(box, checked); });
}

void GraphDialog::AddWidth(QWidget* page, int edit) {
  auto l = new QLabel(tr("Breite"), page);
  l->setGeometry(400, 67, 52, 15);
  auto e = new UpDownEdit(
      [edit](char32_t ch, bool empty) { return GraphSettings::KeyPasses(edit, ch, empty); }, page);
  e->setGeometry(344, 64, 33 + 16, 21);
  // The spinner's inner edit is wired like any number edit, and its arrows report step counts
  // separately.
  Connect(e->Edit(), edit);
  connect(e, &UpDownEdit::stepped, this, [this, edit](int steps) {
    settings_.StepWidth(edit, steps);
    ShowState();
  });
}

QPushButton* GraphDialog::AddColour(QWidget* page, int pen) {
  auto l = new QLabel(tr("Auswahl"), page);
  l->setGeometry(400, 14, 52, 15);
  auto b = new QPushButton(tr("Farbe"), page);
  b->setGeometry(400, 30, 52, 25);
  connect(b, &QPushButton::clicked, this, [this, pen] { ChooseColour(pen); });
  return b;
}

void GraphDialog::ChooseColour(int pen) {
  // The current pen colour is the picker's starting value; a cancelled picker passes nullopt on to
  // the settings.
  settings_.ColourChosen(pen, chooseColour_(settings_.PenColour(pen), this));
  ShowState();
}

void GraphDialog::ShowState() {
  for (int e = 1; e <= kGraphEdits; ++e) edits_[static_cast<std::size_t>(e)]->Show(settings_.EditText(e));
  for (std::size_t i = 0; i < view_.size(); ++i) {
    // The box is blocked so that the refresh sends no signals from the widgets it sets.
    const QSignalBlocker block(view_[i]);
    view_[i]->setChecked(settings_.ViewBoxChecked(static_cast<ViewBox>(i)));
  }
  for (int b = 1; b <= kManualBoxes; ++b) {
    QCheckBox* box = manual_[static_cast<std::size_t>(b)];
    const QSignalBlocker block(box);
    box->setChecked(settings_.Manual(b));
  }
  {
    // Blocking keeps currentChanged from calling SelectPage and ShowState again while the index is
    // set. The page's enum value serves as the tab index.
    const QSignalBlocker block(pages_);
    pages_->setCurrentIndex(static_cast<int>(settings_.Page()));
  }
  // The samples repaint from the settings on the next paint event.
  for (PenSample* s : samples_) s->update();
}

int GraphDialog::Exec() {
  // The settings are activated before the widgets are refreshed from them.
  settings_.Activate();
  ShowState();
  return exec();
}

void GraphDialog::reject() {
  // The close box: the page in view is stored; no switch is taken over.
  settings_.Close();
  ShowState();
  QDialog::reject();
}

bool GraphDialog::eventFilter(QObject* watched, QEvent* event) {
  // The page control receiving the focus enters the page in view.
  if (watched == pages_->tabBar() && event->type() == QEvent::FocusIn) {
    settings_.EnterPage(settings_.Page());
    ShowState();
  }
  // The event is passed on, so the tab bar still receives its focus.
  return QDialog::eventFilter(watched, event);
}

}  // namespace vel::graphics
