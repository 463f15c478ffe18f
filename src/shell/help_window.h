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
// THelpForm is the help as a child window of the main frame ("Hilfe" and F1
// over the frame and its children). A modal dialog blocks the frame's
// children, so F1 in a dialog shows the help in a window of its own that
// belongs to the dialog (ShowHelpBeside) and closes with it.
#pragma once

#include <QWidget>
#include <string>

#include "platform/help_catalog.h"
#include "shell/child_window.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;

namespace vel::shell {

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

class THelpForm : public TChildAncestorForm {
  Q_OBJECT
 public:
  explicit THelpForm(const std::string& folder, QWidget* parent = nullptr);
  THelpView* View() const { return view_; }

 private:
  THelpView* view_;
};

// Shows a context in the help window of a modal dialog, creating that window
// (a window of its own, owned by the dialog) when the dialog has none.
THelpView* ShowHelpBeside(QWidget* dialog, const std::string& folder, int context);
// The help window of a dialog; null when it has none.
THelpView* HelpBeside(QWidget* dialog);

}  // namespace vel::shell
