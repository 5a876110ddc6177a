#include "platform/shellopen.h"

#include <QDesktopServices>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

#include "platform/messageservice.h"

namespace jyx {

namespace {

bool IsWebAddress(const std::string& t) {
  return t.rfind("http://", 0) == 0 || t.rfind("https://", 0) == 0;
}

/// What the viewer shows before it is on the screen: a few thousand lines, more than a
/// page of any screen.
constexpr qint64 kFirstPageBytes = 64 * 1024;
/// One read of the rest of the file.
constexpr qint64 kSliceBytes = 64 * 1024;
/// How long the rest is read in one go before the program's events run again.
constexpr qint64 kSliceTimeMs = 20;

/// Reads the rest of a text file into a viewer between the program's events, so that a
/// long file neither holds up the first page nor the rest of the program. The viewer's
/// property "loading" is true until the whole file is in.
class TextLoader : public QObject {
 public:
  TextLoader(std::unique_ptr<QFile> file, QPlainTextEdit* edit, QWidget* viewer)
      : QObject(viewer), file_(std::move(file)), edit_(edit), viewer_(viewer) {
    viewer_->setProperty("loading", true);
    edit_->document()->setUndoRedoEnabled(false);
    append(decoder_.decode(file_->read(kFirstPageBytes)));
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &TextLoader::readMore);
    if (file_->atEnd())
      finish();
    else
      timer_.start();
  }

 private:
  void readMore() {
    QElapsedTimer clock;
    clock.start();
    bool failed = false;
    while (!file_->atEnd() && clock.elapsed() < kSliceTimeMs) {
      const QByteArray bytes = file_->read(kSliceBytes);
      if (bytes.isEmpty()) {
        failed = true;  // a read error: what was read stays shown
        break;
      }
      append(decoder_.decode(bytes));
    }
    if (file_->atEnd() || failed) {
      append(QString());
      finish();
    }
  }

  /// Adds text at the end of the document, wherever the user has put the caret or the
  /// view. A line end split between two reads ("\r" | "\n") stays one line end.
  void append(QString text) {
    text.prepend(heldBack_);
    heldBack_.clear();
    if (text.endsWith(QLatin1Char('\r')) && !file_->atEnd()) {
      heldBack_ = text.right(1);
      text.chop(1);
    }
    if (text.isEmpty()) return;
    QTextCursor end(edit_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
  }

  void finish() {
    timer_.stop();
    file_->close();
    viewer_->setProperty("loading", false);
  }

  std::unique_ptr<QFile> file_;
  QPlainTextEdit* edit_;
  QWidget* viewer_;
  QStringDecoder decoder_{QStringDecoder::Utf8};
  QString heldBack_;
  QTimer timer_;
};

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
    messages_.messageBox(MsgKind::Information, MsgButtons::Ok, notOpenedText(target, written));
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
  auto f = std::make_unique<QFile>(QString::fromStdString(path));
  if (!f->open(QIODevice::ReadOnly)) {
    messages_.messageBox(MsgKind::Information, MsgButtons::Ok, path + " could not be read.");
    return nullptr;
  }
  auto* viewer = new QDialog(parent, Qt::Window);
  viewer->setAttribute(Qt::WA_DeleteOnClose);
  viewer->setObjectName(QStringLiteral("TextViewer"));
  viewer->setWindowTitle(QFileInfo(*f).fileName());
  auto* layout = new QVBoxLayout(viewer);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* edit = new QPlainTextEdit(viewer);
  edit->setObjectName(QStringLiteral("Text"));
  edit->setReadOnly(true);
  // Read-only, the text still takes the keys that move through it (Ctrl+Home, Ctrl+End,
  // the arrows), as every text view does.
  edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  layout->addWidget(edit);
  // The first page now, the rest while the viewer is already in use.
  new TextLoader(std::move(f), edit, viewer);
  viewer->resize(640, 480);
  edit->setFocus();  // the keys page through the text at once
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
  return viewer;
}

}  // namespace jyx
