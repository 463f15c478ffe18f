// TVersionForm, the about box "About Velmarot". It serves twice: as the start
// screen while the program builds its slower objects (ShowAsStart: no border,
// "Bitte warten." / "System wird vorbereitet.", shown without waiting) and as
// the modal about box of "Version Info" (ShowAsVersion: the group
// "Datenbank Information" with the open database's file, Version and Info).
//
// VersionPanel is the part it shares with the start dialog: the picture, the
// version and date labels, the maker's link and the authors.
#pragma once

#include <QDialog>
#include <QWidget>

#include "shell/version_info.h"

class QGroupBox;
class QLabel;

namespace vel::shell {

class AppState;

class VersionPanel : public QWidget {
  Q_OBJECT
 public:
  explicit VersionPanel(const AppVersionInfo& info, QWidget* parent = nullptr);
  QLabel* VersionLabel() const { return version_; }
  QLabel* DateLabel() const { return date_; }
  QLabel* LinkLabel() const { return link_; }

 private:
  QLabel* version_;
  QLabel* date_;
  QLabel* link_;
};

// The maker's web address shown by the link label; a click opens "http://" + it.
inline constexpr const char* kMakerAddress = "www.tarvik.example";

class TVersionForm : public QDialog {
  Q_OBJECT
 public:
  explicit TVersionForm(AppState& state, QWidget* parent = nullptr,
                        const AppVersionInfo& info = CurrentAppVersionInfo());

  void ShowAsStart();
  int ShowAsVersion();
  // Puts the texts of the open database (or of none) into the labels.
  void RefreshDatabaseInfo();

  VersionPanel* Panel() const { return panel_; }
  QGroupBox* StartGroup() const { return startGroup_; }
  QGroupBox* DatabaseGroup() const { return databaseGroup_; }
  QLabel* NameCaption() const { return nameCaption_; }
  QLabel* NameValue() const { return nameValue_; }
  QLabel* VersionValue() const { return versionValue_; }
  QLabel* DbmsValue() const { return dbmsValue_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SetSize();
  // The database path shortened to the width its label has now.
  void ShowName();

  AppState& state_;
  VersionPanel* panel_;
  QGroupBox* startGroup_;
  QGroupBox* databaseGroup_;
  QLabel* nameCaption_;
  QLabel* nameValue_;
  QLabel* versionValue_;
  QLabel* dbmsValue_;
  QString path_;  // the open database's full path; empty without one
};

}  // namespace vel::shell
