/*
 * Builds the page set-up dialog from fixed-pixel controls and wires each one to a PageSetup. The
 * preview paints the setup into an ImageCanvas and forwards mouse presses, moves and releases to
 * it. The radio buttons, presets, frame box and up-down edits call the setup's methods, and
 * ShowState then copies the setup back into every control with signals blocked. Form and preview
 * hold pointers to the setup, so Confirm can rebind both to another PageSetup before the modal
 * loop.
 */
#include "graphics/dialogs/page_setup_form.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>

#include "graphics/painter_canvas.h"

namespace vel::graphics {

namespace {

// Default, like any other value, falls through to the arrow cursor.
Qt::CursorShape ShapeOf(GrabCursor c) {
  switch (c) {
    case GrabCursor::Move:
      return Qt::SizeAllCursor;
    case GrabCursor::SizeHorizontal:
      return Qt::SizeHorCursor;
    case GrabCursor::SizeVertical:
      return Qt::SizeVerCursor;
    case GrabCursor::SizeNeSw:
      return Qt::SizeBDiagCursor;
    case GrabCursor::SizeNwSe:
      return Qt::SizeFDiagCursor;
    case GrabCursor::Default:
      break;
  }
  return Qt::ArrowCursor;
}

// The event's position is fractional; toPoint rounds it to the nearest pixel.
PixelPoint PointOf(const QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  return {p.x(), p.y()};
}

}  // namespace

// ---- Preview -----------------------------------------------------------------

PagePreview::PagePreview(PageSetup& setup, const TextMetrics& metrics, QWidget* parent)
    : QWidget(parent), setup_(&setup), metrics_(metrics) {
  // Mouse tracking sends moves without a pressed button too, so the cursor shape follows the
  // frame's grab areas while hovering.
  setMouseTracking(true);
}

void PagePreview::paintEvent(QPaintEvent*) {
  // Paints off-screen at the widget's size, first filled with the window colour, and then draws
  // the image in one step.
  ImageCanvas canvas(metrics_, width(), height());
  canvas.brush = {FromQColor(palette().color(QPalette::Window)), BrushStyle::Solid};
  canvas.FillRect({0, 0, width(), height()});
  setup_->PaintPreview(canvas);
  QPainter(this).drawImage(0, 0, canvas.Image());
}

void PagePreview::mousePressEvent(QMouseEvent* event) {
  setup_->MouseDown(event->button() == Qt::LeftButton);
}

void PagePreview::mouseMoveEvent(QMouseEvent* event) {
  // buttons() is used rather than button(): during a move, button() is NoButton and the held
  // buttons appear only in buttons().
  const bool dragging = event->buttons() & Qt::LeftButton;
  // The cursor is updated on every move, whether dragging or not.
  setCursor(ShapeOf(setup_->MouseMove(PointOf(event))));
  if (dragging) {
    // Only while dragging are the edits refreshed through frameDragged and the preview repainted.
    emit frameDragged();
    update();
  }
}

void PagePreview::mouseReleaseEvent(QMouseEvent*) { setup_->MouseUp(); }

// ---- Form --------------------------------------------------------------------

PageSetupForm::PageSetupForm(PageSetup& setup, const TextMetrics& metrics, double screenScale,
                             QWidget* parent)
    : QDialog(parent), setup_(&setup) {
  setWindowTitle(tr("Preview"));
  UseDesignFont(this);
  // The scale is rounded to thirteenths. For example, 1.5 gives 19.5, rounded to 20, so f = 20/13
  // and the size becomes 1065 by 723. Only the window grows; the controls keep their fixed pixels.
  const double f = std::round(13.0 * screenScale) / 13.0;
  setFixedSize(static_cast<int>(std::lround(692 * f)), static_cast<int>(std::lround(470 * f)));

  preview_ = new PagePreview(setup, metrics, this);
  connect(preview_, &PagePreview::frameDragged, this, [this] { ShowState(); });

  portrait_ = new QRadioButton(tr("Portrait"), this);
  portrait_->setGeometry(472, 16, 90, 17);
  landscape_ = new QRadioButton(tr("Landscape"), this);
  landscape_->setGeometry(472, 40, 90, 17);
  auto orientation = new QButtonGroup(this);
  orientation->addButton(portrait_);
  orientation->addButton(landscape_);
  connect(portrait_, &QRadioButton::clicked, this, [this] {
    // Clicking the already checked button emits clicked again. The early return keeps the same
    // orientation from being chosen anew.
    if (setup_->PrintOrient == PageOrientation::Portrait) return;
    setup_->ChooseOrientation(PageOrientation::Portrait);
    ShowState();
  });
  connect(landscape_, &QRadioButton::clicked, this, [this] {
    if (setup_->PrintOrient == PageOrientation::Landscape) return;
    setup_->ChooseOrientation(PageOrientation::Landscape);
    ShowState();
  });

  frame_ = new QCheckBox(tr("mit Rahmen"), this);
  frame_->setGeometry(472, 88, 90, 17);
  // The frame box writes FrameOn directly, with no ShowState. Its toggled signal, which setChecked
  // would also fire, is blocked in ShowState.
  connect(frame_, &QCheckBox::toggled, this, [this](bool on) { setup_->FrameOn = on; });

  auto presets = new QGroupBox(tr("Standardflächen"), this);
  presets->setGeometry(568, 8, 113, 113);
  presetGroup_ = new QButtonGroup(this);
  const char* names[] = {QT_TR_NOOP("standarde Seite"), QT_TR_NOOP("volle Seite"),
                         QT_TR_NOOP("maximale Seite"),  QT_TR_NOOP("obere Hälfte"),
                         QT_TR_NOOP("mittlere Hälfte"), QT_TR_NOOP("untere Hälfte")};
  for (int i = 0; i < 6; ++i) {
    presets_[i] = new QRadioButton(tr(names[i]), presets);
    presets_[i]->setGeometry(6, 16 + 16 * i, 104, 16);
    // The button ids 0 to 5 match the PagePreset values, so idClicked can cast the id straight
    // back.
    presetGroup_->addButton(presets_[i], i);
  }
  connect(presetGroup_, &QButtonGroup::idClicked, this, [this](int id) {
    setup_->CheckPreset(static_cast<PagePreset>(id));
    ShowState();
  });

  auto letter = new QLabel(tr("Buchstabenhöhe"), this);
  letter->setGeometry(472, 128, 90, 16);
  AddEdit(this, PageEdit::Buchstaben, {}, 472, 144, 33);

  auto frameBox = new QGroupBox(tr("Rahmenabmessungen [mm]"), this);
  frameBox->setGeometry(464, 176, 217, 233);
  AddEdit(frameBox, PageEdit::Oben, tr("oben"), 80, 18, 41);
  AddEdit(frameBox, PageEdit::Breite, tr("BREITE"), 80, 66, 41);
  AddEdit(frameBox, PageEdit::Links, tr("links"), 8, 98, 41);
  AddEdit(frameBox, PageEdit::Rechts, tr("rechts"), 152, 98, 41);
  AddEdit(frameBox, PageEdit::Hoehe, tr("HÖHE"), 80, 130, 41);
  AddEdit(frameBox, PageEdit::Unten, tr("unten"), 80, 180, 41);

  auto ok = new QPushButton(tr("OK"), this);
  ok->setGeometry(496, 432, 89, 25);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto cancel = new QPushButton(tr("Cancel"), this);
  cancel->setGeometry(592, 432, 89, 25);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  ShowState();
}

PageSetupForm::~PageSetupForm() {
  // The focus leaving an edit while the children are destroyed changes nothing.
  for (UpDownEdit* e : edits_)
    if (e) e->Edit()->blockSignals(true);
}

void PageSetupForm::AddEdit(QWidget* parent, PageEdit edit, const QString& label, int x, int y, int width) {
  if (!label.isEmpty()) {
    auto l = new QLabel(label, parent);
    l->setGeometry(x, y, width + 16, 15);
    // A label takes 15 pixels, and its edit goes just below it. An empty label puts the edit at y
    // itself.
    y += 15;
  }
  auto e = new UpDownEdit([](char32_t ch, bool empty) { return IntegerKeyPasses(ch, empty); }, parent);
  // The extra 16 pixels are the up-down's arrow column.
  e->setGeometry(x, y, width + 16, 21);
  // The array is indexed by the PageEdit value. Slot 0 stays null, and ShowState reads slots 1 to
  // 7.
  edits_[static_cast<std::size_t>(edit)] = e;
  // Entering, each user change, leaving and each arrow step go to the setup with this edit's id,
  // and then every control is shown again. A typed width can therefore change another edit, such
  // as the right margin, at once.
  connect(e->Edit(), &NumberEdit::entered, this, [this, edit] {
    setup_->EnterEdit(edit);
    ShowState();
  });
  connect(e->Edit(), &NumberEdit::changedByUser, this, [this, edit](const QString& text) {
    setup_->EditChanged(edit, text.toStdString());
    ShowState();
  });
  connect(e->Edit(), &NumberEdit::left, this, [this, edit] {
    setup_->LeaveEdit(edit);
    ShowState();
  });
  connect(e, &UpDownEdit::stepped, this, [this, edit](int steps) {
    setup_->StepUpDown(edit, steps);
    ShowState();
  });
}

void PageSetupForm::ShowState() {
  const PageSetup& s = *setup_;
  // The preview is resized on each call, because a change of orientation swaps its sides, e.g. 315
  // by 450 for portrait and 450 by 315 for landscape.
  preview_->setGeometry(8, 8, s.PreviewWidth(), s.PreviewHeight());
  {
    // The blockers keep the form's own setChecked calls from reaching the frame box's toggled
    // handler and the buttons' other signals.
    const QSignalBlocker a(portrait_), b(landscape_), c(frame_);
    portrait_->setChecked(s.PrintOrient == PageOrientation::Portrait);
    landscape_->setChecked(s.PrintOrient == PageOrientation::Landscape);
    frame_->setChecked(s.FrameOn);
  }
  for (int i = 0; i < 6; ++i) {
    const QSignalBlocker block(presets_[i]);
    presets_[i]->setEnabled(s.PresetEnabled(static_cast<PagePreset>(i)));
    presets_[i]->setChecked(static_cast<int>(s.CheckedPreset()) == i);
  }
  // Show leaves unchanged texts alone, so the edit being typed in is not disturbed by its own
  // ShowState.
  for (int e = 1; e <= 7; ++e) edits_[e]->Edit()->Show(s.EditText(static_cast<PageEdit>(e)));
  preview_->update();
}

bool PageSetupForm::Confirm(PageSetup& setup) {
  // The setup is rebound before ShowState, so the form can present a PageSetup other than the one
  // it was built with. Changes made in the form are already in the setup, whether exec returns
  // Accepted or not.
  setup_ = &setup;
  preview_->Bind(setup);
  ShowState();
  return exec() == QDialog::Accepted;
}

}  // namespace vel::graphics
