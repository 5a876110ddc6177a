#include "platform/filedialogs.h"

#include <QDir>
#include <QFileDialog>

namespace jyx {

std::string FileDialogService::scriptedAnswer(const FileDialogSpec& spec) {
  titles_.push_back(spec.title);
  if (paths_.empty()) return {};
  std::string p = paths_.front();
  paths_.pop_front();
  return p;
}

namespace {

std::string runDialog(QWidget* parent, const FileDialogSpec& spec, bool save) {
  QFileDialog dlg(
      parent, QString::fromStdString(spec.title),
      spec.directory.empty() ? QDir::currentPath() : QString::fromStdString(spec.directory),
      QString::fromStdString(spec.filter));
  dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dlg.setDefaultSuffix(QString::fromStdString(spec.defaultSuffix));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().front().toStdString();
}

}  // namespace

std::string FileDialogService::openFile(QWidget* parent, const FileDialogSpec& spec) {
  if (scripted_) return scriptedAnswer(spec);
  return runDialog(parent, spec, false);
}

std::string FileDialogService::saveFile(QWidget* parent, const FileDialogSpec& spec) {
  if (scripted_) return scriptedAnswer(spec);
  return runDialog(parent, spec, true);
}

}  // namespace jyx
