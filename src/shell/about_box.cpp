/*
 * Builds the about dialog, which serves either as a frameless, non-modal start screen or as a
 * modal about box with information on the open database. VersionPanel paints a generated hill
 * picture with QPainter and adds the version and date labels from MakeVersionTexts and a clickable
 * maker link. TVersionForm stacks that panel above a start group and a database group, and each
 * show method makes one group visible and hides the other. Both show methods change the window
 * flags before sizing, centring and showing. The full database path stays in path_ and is
 * shortened again to the label's current width on every show and resize.
 */
#include "shell/about_box.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/checked.h"
#include "platform/shown_text.h"
#include "shell/app_state.h"
#include "shell/frm_routines.h"
#include "shell/shell_state.h"

namespace vel::shell {

namespace {

// A hump with a wagon rolling down its far side.
QPixmap HumpPicture(int width, int height) {
  // The pixmap starts uninitialised; the sky gradient filled over the whole rect covers every
  // pixel before anything else is drawn.
  QPixmap pixmap(width, height);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, height);
  sky.setColorAt(0, QColor(70, 110, 160));
  sky.setColorAt(1, QColor(200, 220, 235));
  p.fillRect(pixmap.rect(), sky);
  const double w = width, h = height;
  QPainterPath ground;
  // The track is flat at 80% of the height, rises to a crest at 36% of the width and 42% of the
  // height, then falls to 88% at the right edge; at 475 x 130 the crest lies at (171, 54.6).
  ground.moveTo(0, h * 0.80);
  ground.cubicTo(w * 0.18, h * 0.80, w * 0.26, h * 0.42, w * 0.36, h * 0.42);
  ground.cubicTo(w * 0.46, h * 0.42, w * 0.62, h * 0.86, w, h * 0.88);
  // The copy is closed along the bottom edge so the ground area can be filled, while the outline
  // stroke stays on the track line alone.
  QPainterPath fill = ground;
  fill.lineTo(w, h);
  fill.lineTo(0, h);
  fill.closeSubpath();
  p.fillPath(fill, QColor(110, 100, 85));
  p.setPen(QPen(QColor(40, 40, 40), 3));
  p.drawPath(ground);
  // A wagon on the falling side, tilted with the track.
  const QPointF at = ground.pointAtPercent(0.62) + QPointF(0, 1.5);
  p.save();
  p.translate(at);
  // angleAtPercent measures counter-clockwise, while rotate turns clockwise in y-down painter
  // coordinates, hence the sign change.
  p.rotate(ground.angleAtPercent(0.62) * -1.0);
  p.setPen(QPen(QColor(30, 30, 30), 1.5));
  p.setBrush(QColor(150, 40, 35));
  p.drawRect(QRectF(-w * 0.07, -h * 0.16, w * 0.14, h * 0.12));
  p.setBrush(QColor(30, 30, 30));
  // The wheels are centred 0.03 h above the origin with radius 0.03 h, so their lowest points
  // touch the track point.
  p.drawEllipse(QPointF(-w * 0.04, -h * 0.03), h * 0.03, h * 0.03);
  p.drawEllipse(QPointF(w * 0.04, -h * 0.03), h * 0.03, h * 0.03);
  p.restore();
  p.setPen(QColor(255, 255, 255));
  // The name keeps its proportion to the picture at every screen scale.
  QFont f = p.font();
  // The font is 20% of the picture height and at least 1 pixel, so a 130-pixel picture gets a
  // 26-pixel name.
  f.setPixelSize(std::max(1, RoundHalfEven(h * 0.2)));
  f.setBold(true);
  p.setFont(f);
  // The text box ends at 96% of the width, so the right-aligned name keeps a margin from the edge.
  p.drawText(QRectF(0, h * 0.04, w * 0.96, h * 0.3), Qt::AlignRight | Qt::AlignTop,
             QStringLiteral("Velmarot"));
  return pixmap;
}

}  // namespace

VersionPanel::VersionPanel(const AppVersionInfo& info, QWidget* parent) : QWidget(parent) {
  const VersionTexts t = MakeVersionTexts(info);
  const double f = DialogScaleFactor();
  auto* picture = new QLabel(this);
  // The 475 x 130 design size of the picture is scaled by the dialog factor.
  picture->setPixmap(HumpPicture(ScaledLength(475, f), ScaledLength(130, f)));
  picture->setAlignment(Qt::AlignCenter);
  version_ = new QLabel(t.versionLabel, this);
  version_->setObjectName("VersionLabel");
  version_->setToolTip(t.versionHint);
  QFont big = version_->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.2);
  version_->setFont(big);
  date_ = new QLabel(t.dateLabel, this);
  date_->setObjectName("DateLabel");
  link_ = new QLabel(this);
  link_->setObjectName("LinkLabel");
  const QString address = QString::fromLatin1(kMakerAddress);
  link_->setText(QStringLiteral("<a href=\"http://%1\">%1</a>").arg(address));
  link_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  connect(link_, &QLabel::linkActivated, this,
          [address] { QDesktopServices::openUrl(QUrl(QStringLiteral("http://") + address)); });
  auto* authors = new QLabel(tr("Simulation des Ablaufbergs"), this);
  auto* copyright = new QLabel(tr("Copyright © Tarvik"), this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(picture);
  auto* row = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(version_);
  left->addWidget(date_);
  auto* right = new QVBoxLayout;
  right->addWidget(authors, 0, Qt::AlignRight);
  right->addWidget(copyright, 0, Qt::AlignRight);
  right->addWidget(link_, 0, Qt::AlignRight);
  row->addLayout(left);
  row->addStretch();
  row->addLayout(right);
  layout->addLayout(row);
}

TVersionForm::TVersionForm(AppState& state, QWidget* parent, const AppVersionInfo& info)
    : QDialog(parent), state_(state) {
  setWindowTitle(tr("About Velmarot"));
  panel_ = new VersionPanel(info, this);

  startGroup_ = new QGroupBox(this);
  startGroup_->setObjectName("StartGroup");
  auto* startLayout = new QVBoxLayout(startGroup_);
  auto* wait = new QLabel(tr("Bitte warten."), startGroup_);
  QFont bold = wait->font();
  bold.setBold(true);
  wait->setFont(bold);
  startLayout->addWidget(wait, 0, Qt::AlignCenter);
  startLayout->addWidget(new QLabel(tr("System wird vorbereitet."), startGroup_), 0, Qt::AlignCenter);

  databaseGroup_ = new QGroupBox(tr("Datenbank Information"), this);
  databaseGroup_->setObjectName("DatabaseGroup");
  auto* grid = new QGridLayout(databaseGroup_);
  nameCaption_ = new QLabel(databaseGroup_);
  nameValue_ = new QLabel(databaseGroup_);
  nameValue_->setObjectName("NameValue");
  versionValue_ = new QLabel(databaseGroup_);
  versionValue_->setObjectName("VersionValue");
  dbmsValue_ = new QLabel(databaseGroup_);
  dbmsValue_->setObjectName("DbmsValue");
  grid->addWidget(nameCaption_, 0, 0);
  grid->addWidget(nameValue_, 0, 1);
  grid->addWidget(new QLabel(tr("Datenbank Version:"), databaseGroup_), 1, 0);
  grid->addWidget(versionValue_, 1, 1);
  grid->addWidget(new QLabel(tr("DBMS Version:"), databaseGroup_), 2, 0);
  grid->addWidget(dbmsValue_, 2, 1);
  // The value column takes all the extra width.
  grid->setColumnStretch(1, 1);
  // The name is shortened to the label's width and the free description of
  // the database wraps: neither may widen the box.
  nameValue_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  dbmsValue_->setWordWrap(true);
  dbmsValue_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  dbmsValue_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel_);
  layout->addWidget(startGroup_);
  layout->addWidget(databaseGroup_);
  layout->addStretch();
  // The form gets its design size here; both show methods set it again after changing the flags.
  SetSize();
}

// The 507 x 373 design client size is scaled, and the contents shrink to fit it instead of holding
// the dialog open.
void TVersionForm::SetSize() { ScaleClientSizeShrinkingContents(this, 507, 373, DialogScaleFactor()); }

void TVersionForm::RefreshDatabaseInfo() {
  if (state_.DatabaseOpen()) {
    data::Cursor& info = state_.Main().InfoDBCDS;
    path_ = QString::fromStdString(state_.AktualDBFile);
    nameCaption_->setText(tr("Datenbank Name:"));
    nameValue_->setToolTip(path_);
    versionValue_->setText(QString::fromStdString(ShownText(info.FieldByName("Version").AsString())));
    dbmsValue_->setText(QString::fromStdString(ShownText(info.FieldByName("Info").AsString())));
  } else {
    path_.clear();
    nameCaption_->setText(tr("Datenbank Name: keine Datenbank geoffnet"));
    nameValue_->setToolTip(QString());
    versionValue_->clear();
    dbmsValue_->clear();
  }
  // This runs last, so the label is shortened from the path_ that was just set or cleared.
  ShowName();
}

void TVersionForm::ShowName() {
  if (path_.isEmpty()) {
    nameValue_->clear();
    return;
  }
  const QFontMetrics metrics(nameValue_->font());
  // The width is at least 1 so that shortening never gets zero before layout; the text is measured
  // in the label's own font.
  nameValue_->setText(ShortenPathToWidth(path_, std::max(nameValue_->width(), 1), [&](const QString& text) {
    return metrics.horizontalAdvance(text);
  }));
}

void TVersionForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The label has its real width only once the dialog is shown, and it changes with every resize,
  // so the name is shortened again each time.
  ShowName();
}

void TVersionForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  ShowName();
}

void TVersionForm::ShowAsStart() {
  startGroup_->show();
  databaseGroup_->hide();
  // setWindowFlags hides the window, so show() is needed at the end.
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  // Not modal, so the caller continues while the start screen stays up.
  setWindowModality(Qt::NonModal);
  SetSize();
  CentreOn(this, parentWidget());
  show();
}

int TVersionForm::ShowAsVersion() {
  startGroup_->hide();
  databaseGroup_->show();
  // These flags restore a normal titled dialog even if the same form was shown as the start screen
  // before.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  SetSize();
  // The texts are refreshed on each showing, so they follow the database that is open at that
  // moment.
  RefreshDatabaseInfo();
  CentreOn(this, parentWidget());
  // Returns the dialog result code.
  return exec();
}

}  // namespace vel::shell
