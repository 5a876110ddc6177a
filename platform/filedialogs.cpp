/*
 * Two interchangeable file-dialog services. QtFileDialogService shows a modal QFileDialog and
 * returns the chosen path. ScriptedFileDialogService hands out queued answers in order and records
 * each title it is asked for. Both return an empty string when nothing is chosen, so callers
 * handle a cancel and a used-up script the same way.
 */
#include "platform/filedialogs.h"

#include <QDir>
#include <QFileDialog>

namespace jyx {

std::string ScriptedFileDialogService::scriptedAnswer(const FileDialogSpec& spec) {
  // The title is recorded before the empty check, so every request is seen even after the answers
  // have run out.
  titles_.push_back(spec.title);
  if (paths_.empty()) return {};
  std::string p = paths_.front();
  paths_.pop_front();
  return p;
}

namespace {

QString StartDirectory(const FileDialogSpec& spec) {
  // An empty directory starts the dialog in the process's current directory.
  return spec.directory.empty() ? QDir::currentPath() : QString::fromStdString(spec.directory);
}

std::string runDialog(QWidget* parent, const FileDialogSpec& spec, bool save) {
  QFileDialog dlg(parent, QString::fromStdString(spec.title), StartDirectory(spec),
                  QString::fromStdString(spec.filter));
  dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving accepts a name that does not exist yet; opening accepts only an existing file.
  dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dlg.setDefaultSuffix(QString::fromStdString(spec.defaultSuffix));
  // A cancel and an accept with nothing selected both give the empty string.
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().front().toStdString();
}

}  // namespace

std::string QtFileDialogService::openFile(QWidget* parent, const FileDialogSpec& spec) {
  return runDialog(parent, spec, false);
}

std::string QtFileDialogService::saveFile(QWidget* parent, const FileDialogSpec& spec) {
  return runDialog(parent, spec, true);
}

std::string QtFileDialogService::chooseFolder(QWidget* parent, const FileDialogSpec& spec) {
  QFileDialog dlg(parent, QString::fromStdString(spec.title), StartDirectory(spec));
  dlg.setFileMode(QFileDialog::Directory);
  dlg.setOption(QFileDialog::ShowDirsOnly);
  // The accept button's label is fixed English text and does not follow the installed translation.
  dlg.setLabelText(QFileDialog::Accept, QStringLiteral("Select"));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().front().toStdString();
}

std::string ScriptedFileDialogService::openFile(QWidget*, const FileDialogSpec& spec) {
  return scriptedAnswer(spec);
}

std::string ScriptedFileDialogService::saveFile(QWidget*, const FileDialogSpec& spec) {
  return scriptedAnswer(spec);
}

std::string ScriptedFileDialogService::chooseFolder(QWidget*, const FileDialogSpec& spec) {
  return scriptedAnswer(spec);
}

}  // namespace jyx
