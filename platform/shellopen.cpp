#include "platform/shellopen.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/messageservice.h"

namespace jyx {

namespace {

bool IsWebAddress(const std::string& t) {
  return t.rfind("http://", 0) == 0 || t.rfind("https://", 0) == 0;
}

}  // namespace

std::string DocumentOpener::notOpenedText(const std::string& target,
                                          const std::vector<std::string>& written) {
  if (IsWebAddress(target))
    return "No program could be started to show the web page " + target + ".";
  const std::vector<std::string>& files =
      written.empty() ? std::vector<std::string>{target} : written;
  std::string text = "No program is set up to open " +
                     QFileInfo(QString::fromStdString(target)).fileName().toStdString() + ".";
  if (files.size() == 1) return text + "\nThe file was written: " + files.front();
  text += "\nThe files were written:";
  for (const std::string& f : files) text += "\n" + f;
  return text;
}

bool DocumentOpener::open(const std::string& target, const std::vector<std::string>& written) {
  const bool started = launch(target);
  if (!started)
    messages_.show(MsgKind::Information, MsgButtons::Ok, notOpenedText(target, written));
  return started;
}

bool DesktopOpener::launch(const std::string& target) {
  const QString t = QString::fromStdString(target);
  return QDesktopServices::openUrl(IsWebAddress(target) ? QUrl(t) : QUrl::fromLocalFile(t));
}

bool ScriptedOpener::launch(const std::string& target) {
  opened_.push_back(target);
  return scriptedResult_;
}

QWidget* DocumentOpener::showText(const std::string& path, QWidget* parent) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) {
    messages_.show(MsgKind::Information, MsgButtons::Ok, path + " could not be read.");
    return nullptr;
  }
  const QString text = QString::fromUtf8(f.readAll());
  auto* viewer = new QDialog(parent, Qt::Window);
  viewer->setAttribute(Qt::WA_DeleteOnClose);
  viewer->setObjectName(QStringLiteral("TextViewer"));
  viewer->setWindowTitle(QFileInfo(f).fileName());
  auto* layout = new QVBoxLayout(viewer);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* edit = new QPlainTextEdit(viewer);
  edit->setObjectName(QStringLiteral("Text"));
  edit->setReadOnly(true);
  edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  edit->setPlainText(text);
  layout->addWidget(edit);
  viewer->resize(640, 480);
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
  return viewer;
}

}  // namespace jyx
