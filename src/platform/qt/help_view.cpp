/*
 * Shows the help topics of one language folder: a bar with history buttons and a search field, a
 * list at the left and a text browser at the right. The list holds either the catalog's contents
 * or the hits of the last search, and each item carries its topic's file under kFileRole; choosing
 * one loads that file into the browser. The browser's own history drives the Zurück and Vor
 * buttons, and its title becomes the parent window's title. HelpBeside and ShowHelpBeside keep one
 * view per owner in a separate top-level window, found again by its object name.
 */
#include "platform/qt/help_view.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/qt_string.h"

namespace vel {

namespace {

// Object name of the top-level window that ShowHelpBeside creates; HelpBeside recognises that
// window among the owner's children by it.
constexpr const char* kBesideName = "HelpBeside";
// Item data role holding the topic's file name; ListContents and Search store it, and
// OnTopicChosen reads it back.
constexpr int kFileRole = Qt::UserRole;

}  // namespace

THelpView::THelpView(const std::string& folder, QWidget* parent) : QWidget(parent), catalog_(folder) {
  setObjectName("HelpView");
  back_ = new QPushButton(tr("Zurück"), this);
  back_->setObjectName("BackBtn");
  forward_ = new QPushButton(tr("Vor"), this);
  forward_->setObjectName("ForwardBtn");
  contents_ = new QPushButton(tr("Inhalt"), this);
  contents_->setObjectName("ContentsBtn");
  searchField_ = new QLineEdit(this);
  searchField_->setObjectName("SearchEdit");
  searchField_->setPlaceholderText(tr("Suchbegriffe"));
  searchButton_ = new QPushButton(tr("Suchen"), this);
  searchButton_->setObjectName("SearchBtn");
  // No button may become a default button, so Enter in the search field is left to returnPressed
  // alone.
  for (QPushButton* b : {back_, forward_, contents_, searchButton_}) b->setAutoDefault(false);

  auto* bar = new QHBoxLayout;
  bar->addWidget(back_);
  bar->addWidget(forward_);
  bar->addWidget(contents_);
  bar->addSpacing(12);
  bar->addWidget(searchField_, 1);
  bar->addWidget(searchButton_);

  auto* splitter = new QSplitter(this);
  auto* left = new QWidget(splitter);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  listCaption_ = new QLabel(left);
  listCaption_->setObjectName("ListCaption");
  listCaption_->setWordWrap(true);
  list_ = new QListWidget(left);
  list_->setObjectName("TopicList");
  leftLayout->addWidget(listCaption_);
  leftLayout->addWidget(list_, 1);
  browser_ = new QTextBrowser(splitter);
  browser_->setObjectName("TopicBrowser");
  // The browser loads links itself, so topic links stay in the view and add to its history; none
  // is handed to the desktop.
  browser_->setOpenLinks(true);
  browser_->setOpenExternalLinks(false);
  splitter->addWidget(left);
  splitter->addWidget(browser_);
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  list_->setMinimumWidth(240);
  splitter->setSizes({260, 640});

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(splitter, 1);

  // Both start disabled; from then on the browser's backwardAvailable and forwardAvailable signals
  // keep them in step with its history.
  back_->setEnabled(false);
  forward_->setEnabled(false);
  connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
  connect(contents_, &QPushButton::clicked, this, &THelpView::ShowContents);
  connect(searchButton_, &QPushButton::clicked, this, [this] { Search(searchField_->text()); });
  connect(searchField_, &QLineEdit::returnPressed, this, [this] { Search(searchField_->text()); });
  connect(list_, &QListWidget::itemActivated, this, &THelpView::OnTopicChosen);
  connect(list_, &QListWidget::itemClicked, this, &THelpView::OnTopicChosen);
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
    const QString title = browser_->documentTitle();
    // The view is the content of its window: the help's child window or the
    // window beside its owner.
    if (QWidget* w = parentWidget())
      w->setWindowTitle(title.isEmpty() ? tr("Hilfe") : tr("Hilfe - ") + title);
  });
  ListContents();
}

// Only Escape without modifiers asks for closing; every other key, Shift+Escape included, goes to
// QWidget's handler.
void THelpView::keyPressEvent(QKeyEvent* event) {
  // The search field, the list and the topic leave Escape to their parent.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    emit closeRequested();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Activates the top-level window first; if the view sits in an MDI child window, the nearest such
// ancestor becomes its area's active child, and the loop stops there.
void THelpView::TakeFocus() {
  QWidget* window = this->window();
  window->activateWindow();
  // Inside the frame the help is a child window: it becomes the active one.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* child = qobject_cast<QMdiSubWindow*>(w)) {
      if (QMdiArea* area = child->mdiArea()) area->setActiveSubWindow(child);
      break;
    }
  searchField_->setFocus(Qt::OtherFocusReason);
  searchField_->selectAll();
}

void THelpView::ListContents() {
  list_->clear();
  listCaption_->setText(tr("Inhalt"));
  for (const HelpTopic* t : catalog_.Contents()) {
    auto* item = new QListWidgetItem(Q(t->title), list_);
    item->setData(kFileRole, Q(t->file));
  }
}

void THelpView::ShowFile(const std::string& file) {
  browser_->setSource(QUrl::fromLocalFile(Q(catalog_.Folder() + file)));
}

void THelpView::ShowContext(int context) {
  // An empty path leaves the view as it is, and the page shown stays.
  const std::string path = catalog_.PathOf(context);
  if (path.empty()) return;
  browser_->setSource(QUrl::fromLocalFile(Q(path)));
}

void THelpView::ShowContents() {
  ListContents();
  ShowContext(0);
}

void THelpView::Search(const QString& words) {
  const std::vector<HelpSearchHit> hits = catalog_.Search(words.toStdString());
  list_->clear();
  // With no hits the list stays empty, the caption names the words with their whitespace
  // collapsed, and the page shown stays.
  if (hits.empty()) {
    listCaption_->setText(tr("Kein Thema enthält „%1“.").arg(words.simplified()));
    return;
  }
  // Example: 3 hits give "Gefunden: 3 Themen"; exactly 1 hit has its own singular text.
  listCaption_->setText(hits.size() == 1 ? tr("Gefunden: 1 Thema")
                                         : tr("Gefunden: %1 Themen").arg(static_cast<int>(hits.size())));
  for (const HelpSearchHit& hit : hits) {
    auto* item = new QListWidgetItem(Q(hit.title), list_);
    item->setData(kFileRole, Q(hit.file));
    item->setToolTip(Q(hit.excerpt));
  }
  list_->setCurrentRow(0);
  ShowFile(hits.front().file);
}

// Only the last path segment of the browser's source: a source ending in ".../7000.html" gives
// "7000.html", whatever the folder.
QString THelpView::CurrentFile() const { return QUrl(browser_->source()).fileName(); }

void THelpView::OnTopicChosen() {
  if (QListWidgetItem* item = list_->currentItem()) ShowFile(item->data(kFileRole).toString().toStdString());
}

// Looks only at the owner's direct children and takes the first widget with the beside name, then
// returns the first THelpView anywhere below it. Null for a null owner or when nothing matches.
THelpView* HelpBeside(QWidget* owner) {
  if (!owner) return nullptr;
  for (QObject* child : owner->children())
    if (child->objectName() == QLatin1String(kBesideName))
      if (auto* w = qobject_cast<QWidget*>(child)) return w->findChild<THelpView*>();
  return nullptr;
}

THelpView* ShowHelpBeside(QWidget* owner, const std::string& folder, int context) {
  // An existing window is reused as it is; `folder` only matters when the window is created here.
  THelpView* view = HelpBeside(owner);
  if (!view) {
    // A window of its own whose parent is the owner: a dialog's modality
    // does not block it, and it closes with its owner.
    auto* window = new QWidget(owner, Qt::Window);
    window->setObjectName(kBesideName);
    window->setWindowTitle(THelpView::tr("Hilfe"));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    view = new THelpView(folder, window);
    layout->addWidget(view);
    QObject::connect(view, &THelpView::closeRequested, window, &QWidget::close);
    window->resize(760, 520);
    // Beside the owner where the screen has room, else over its right part,
    // always on the screen.
    const QRect d = owner->frameGeometry();
    // Example: the owner's frame has its right edge at 1500 and its top at 100, and the screen
    // area is 0..1919 by 0..1079. x starts at 1508 and is capped at 1919 - 760 = 1159, so it
    // overlaps the owner's right part; y stays 100, under the cap 1079 - 520 = 559.
    QPoint place(d.right() + 8, d.top());
    if (const QScreen* screen = owner->screen()) {
      const QRect area = screen->availableGeometry();
      place.setX(std::max(area.left(), std::min(place.x(), area.right() - window->width())));
      place.setY(std::max(area.top(), std::min(place.y(), area.bottom() - window->height())));
    }
    window->move(place);
  }
  // The page is loaded and the window shown and raised before focus is taken, because a hidden
  // widget cannot take the focus.
  view->ShowContext(context);
  QWidget* window = view->window();
  window->show();
  window->raise();
  view->TakeFocus();
  return view;
}

}  // namespace vel
