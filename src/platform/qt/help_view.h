// The program's own help viewer: no web browser needed.
//
// THelpView shows the topics of one language folder (HelpCatalog): at the
// left the contents, or the topics a search found, at the right the topic
// itself with its pictures; links between topics are followed in the view.
// Above them "Zurück" and "Vor" walk the topics seen, "Inhalt" shows the
// contents again, and the search field finds the topics that hold every word
// typed (Enter or "Suchen"). Escape anywhere in the view asks its window to
// close (closeRequested).
//
// Zirivo shows it in a child window of its frame (shell/help_window.h) and
// beside a modal dialog; VMConvert beside its window.
#pragma once

#include <QWidget>
#include <string>

#include "platform/help_catalog.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;

namespace vel {

class THelpView : public QWidget {
  Q_OBJECT
 public:
  // `folder`: the language folder of the topics (HelpFolderFor).
  explicit THelpView(const std::string& folder, QWidget* parent = nullptr);

  const std::string& Folder() const { return catalog_.Folder(); }
  // Shows the topic of a help context (the contents for 0 or a context without topic).
  void ShowContext(int context);
  // Shows the contents page and lists the contents at the left.
  void ShowContents();
  // Lists the topics that hold every word; shows the first of them.
  void Search(const QString& words);
  // Activates the view's window and puts the keyboard into the search field,
  // so what the user types after F1 or "Hilfe" lands in the help.
  void TakeFocus();

  // The file name of the topic shown ("7000.html").
  QString CurrentFile() const;
  QTextBrowser* Browser() const { return browser_; }
  QListWidget* TopicList() const { return list_; }
  QLineEdit* SearchField() const { return searchField_; }

 signals:
  void closeRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowFile(const std::string& file);
  void ListContents();
  void OnTopicChosen();

  HelpCatalog catalog_;
  QPushButton* back_;
  QPushButton* forward_;
  QPushButton* contents_;
  QLineEdit* searchField_;
  QPushButton* searchButton_;
  QLabel* listCaption_;
  QListWidget* list_;
  QTextBrowser* browser_;
};

// Shows a context in the help window of `owner` (a modal dialog, or a
// program's only window), creating that window (a window of its own, owned
// by `owner`, beside it where the screen has room) when it has none; the
// help window takes the keyboard.
THelpView* ShowHelpBeside(QWidget* owner, const std::string& folder, int context);
// The help window of `owner`; null when it has none.
THelpView* HelpBeside(QWidget* owner);

}  // namespace vel
