/*
 * Carries the New, Open, Open Recent, Save and Save As commands of the drawing held in a shared
 * TLayoutDocument. Each replacement of the drawing first goes through askSave, whose Yes answer
 * runs fileSave, so a failed or cancelled save also cancels the open. A successful open or new
 * replaces doc_.Drawing, marks it saved and sets the name through setFileName, which emits
 * titleChanged, then emits drawingReplaced. Saving always ends in saveTo, which marks the drawing
 * saved and emits recentFileUsed only after the file is written.
 */
#include "layout/scene/drawingfilecommands.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include "layout/model/layoutfiles.h"
#include "platform/filedialogs.h"
#include "platform/messageservice.h"

namespace jyx::layout {

namespace {

void Inform(MessageUi& messages, const std::string& text) {
  messages.messageBox(MsgKind::Information, MsgButtons::Ok, text);
}

}  // namespace

DrawingFileCommands::DrawingFileCommands(TLayoutDocument& doc, const Services& services,
                                         QWidget* parent)
    : QObject(parent), services_(services), doc_(doc), parent_(parent) {}

void DrawingFileCommands::setFileName(const QString& path) {
  doc_.DrawingFileName = path.toStdString();
  // The title is rebuilt from the stored name, also when the name is empty after a new drawing.
  emit titleChanged(QString::fromStdString(DrawingTitle(doc_.DrawingFileName)));
}

void DrawingFileCommands::fileNew() {
  // Asks only when the drawing holds something; whether it is saved is not checked here.
  if (!doc_.Drawing.empty() &&
      services_.messages.messageBox(MsgKind::Confirmation, MsgButtons::YesCancel,
                                    "Are you sure you want to clear the pre-processor?") ==
          MsgAnswer::Cancel)
    return;
  newDrawing();
}

void DrawingFileCommands::newDrawing() {
  doc_.Drawing.clear();
  doc_.DrawingSaved = true;
  setFileName({});
  // The flag tells whether the drawing that replaced the old one has content: false here, and
  // !empty after an open.
  emit drawingReplaced(false);
}

bool DrawingFileCommands::confirmLeave() {
  // True means the caller may go on: the drawing was saved, needs no saving, or the user declined
  // to save it.
  return askSave(DrawingSaveQuestion(doc_.DrawingFileName));
}

bool DrawingFileCommands::askSave(const std::string& question) {
  // An empty drawing holds nothing to save (and could not be saved).
  if (doc_.DrawingSaved || doc_.Drawing.empty()) return true;
  switch (services_.messages.messageBox(MsgKind::Information, MsgButtons::YesNoCancel, question)) {
    case MsgAnswer::Yes:
      // Returns the save's result, so a failed write or a cancelled Save As dialog keeps the
      // current drawing.
      return fileSave();
    case MsgAnswer::No:
      return true;
    default:
      return false;
  }
}

void DrawingFileCommands::fileOpen() {
  if (!askSave("Save current data?")) return;
  const std::string path =
      services_.files.openFile(parent_, {"Open", "QYV CAD Files (*.CAD *.cad)", "CAD", ""});
  if (path.empty()) return;
  // The recent list is updated only when the open succeeds and the path has a CAD extension.
  if (openPath(QString::fromStdString(path)) && HasCadExtension(path))
    emit recentFileUsed(QString::fromStdString(path));
}

bool DrawingFileCommands::openPath(const QString& path) {
  const QFileInfo info(path);
  // A path that does not exist opens as a new empty drawing under that name, so a later Save
  // writes there.
  if (!info.exists()) {
    newDrawing();
    setFileName(info.absoluteFilePath());
    return true;
  }
  std::string error;
  const auto bytes = ReadFileCapped(info.absoluteFilePath().toStdString(), MaxDrawingFileBytes,
                                    "a drawing", error);
  if (!bytes) {
    Inform(services_.messages, error + " The drawing was not opened.");
    return false;
  }
  TDrawingFileRead read = ReadDrawingFile(*bytes, trace().withMessages(services_.messages));
  // Cancelled gives no message and leaves the document as it was.
  if (read.Status == ReadStatus::Cancelled) return false;
  if (read.Status == ReadStatus::Damaged) {
    Inform(services_.messages,
           path.toStdString() + ": " + read.Error + " The drawing was not opened.");
    return false;
  }
  // The document changes only after a complete read: drawing, application block, saved flag, name,
  // then the working directory becomes the file's folder.
  doc_.Drawing = std::move(read.Drawing);
  ApplyAppBlock(doc_, read.Block);
  doc_.DrawingSaved = true;
  setFileName(info.absoluteFilePath());
  QDir::setCurrent(info.absolutePath());
  emit drawingReplaced(!doc_.Drawing.empty());
  return true;
}

void DrawingFileCommands::openRecent(const QString& caption) {
  const std::string file = RecentEntryFile(caption.toStdString());
  // Existence and extension are checked before the save question, so a missing or non-CAD entry
  // never prompts; a non-CAD entry is ignored without a message.
  if (!QFileInfo::exists(QString::fromStdString(file))) {
    Inform(services_.messages, "Could not find " + file);
    return;
  }
  if (!HasCadExtension(file)) return;
  if (!askSave("Save current data?")) return;
  if (openPath(QString::fromStdString(file))) emit recentFileUsed(QString::fromStdString(file));
}

bool DrawingFileCommands::fileSave() {
  // A drawing that has never been named goes through the Save As dialog.
  if (doc_.DrawingFileName.empty()) return fileSaveAs();
  return saveTo(DrawingSavePath(doc_.DrawingFileName));
}

bool DrawingFileCommands::fileSaveAs() {
  const std::string path = services_.files.saveFile(
      parent_, {"Save As", "QYV CAD FILES (*.CAD *.cad)", "CAD", doc_.DrawingFileName});
  if (path.empty()) return false;
  return saveTo(DrawingSavePath(path));
}

bool DrawingFileCommands::saveTo(const std::string& path) {
  // An empty drawing is refused with a message and returns false, which keeps askSave's Yes path
  // from going on.
  if (doc_.Drawing.empty()) {
    Inform(services_.messages, "Pre-processor is empty - nothing to save");
    return false;
  }
  std::string error;
  const auto block = MakeAppBlock(doc_, error);
  if (!block) {
    Inform(services_.messages, error + " The drawing was not saved.");
    return false;
  }
  // An empty string from SaveDrawingFile means success; any other text is shown as the reason.
  if (const std::string failed = SaveDrawingFile(path, doc_.Drawing, *block); !failed.empty()) {
    Inform(services_.messages, "Could not save " + path + ": " + failed);
    return false;
  }
  doc_.DrawingSaved = true;
  setFileName(QString::fromStdString(path));
  emit recentFileUsed(QString::fromStdString(path));
  return true;
}

}  // namespace jyx::layout
