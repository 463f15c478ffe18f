#include "shell/file_dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace vel::shell {

namespace {

std::optional<std::string> Run(QWidget* parent, const FileDialogOptions& o, bool save) {
  // The filters' descriptions are window texts (kDatabaseFilter and the
  // like are marked in the "FileDialogs" context); the patterns stay.
  QFileDialog dialog(parent, QString::fromStdString(o.title), QString::fromStdString(o.startFolder),
                     QCoreApplication::translate("FileDialogs", o.filter.c_str()));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QString suffix = QString::fromStdString(o.defaultExtension);
  if (suffix.startsWith('.')) suffix.remove(0, 1);
  dialog.setDefaultSuffix(suffix);
  // With several kinds to choose from, a name typed without an extension
  // takes the chosen kind's.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    const qsizetype star = filter.indexOf(QStringLiteral("*."));
    if (star < 0) return;
    qsizetype end = star + 2;
    while (end < filter.size() && filter[end].isLetterOrNumber()) ++end;
    if (end > star + 2) dialog.setDefaultSuffix(filter.mid(star + 2, end - star - 2));
  });
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !o.confirmOverwrite);
  // Wide enough for the size, type and date columns, which show their whole
  // texts (Qt's own dialog cuts them to a fixed width otherwise).
  dialog.resize(dialog.sizeHint().expandedTo(QSize(760, 460)));
  if (auto* details = dialog.findChild<QTreeView*>()) {
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace

std::optional<std::string> QtFileDialogs::OpenFile(const FileDialogOptions& options) {
  return Run(parent_, options, false);
}

std::optional<std::string> QtFileDialogs::SaveFile(const FileDialogOptions& options) {
  return Run(parent_, options, true);
}

std::optional<std::string> ScriptedFileDialogs::Next(const FileDialogOptions& options) {
  calls_.push_back(options);
  if (answers_.empty()) return std::nullopt;
  std::optional<std::string> a = std::move(answers_.front());
  answers_.pop_front();
  return a;
}

std::optional<std::string> ScriptedFileDialogs::OpenFile(const FileDialogOptions& options) {
  return Next(options);
}
std::optional<std::string> ScriptedFileDialogs::SaveFile(const FileDialogOptions& options) {
  return Next(options);
}

}  // namespace vel::shell
