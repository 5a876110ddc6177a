#pragma once
/// @file drawingfilecommands.h
/// @brief The File commands of the layout editor: New, Open, Save, Save As and opening a
/// recent file. Files are read whole and parsed before the current drawing is replaced;
/// saves are atomic and use the path the user chose (".CAD" appended when missing).
/// Opening a drawing makes its folder the current directory.

#include <QObject>
#include <QString>

#include "engine/engineui.h"
#include "layout/model/layoutdocument.h"
#include "platform/services.h"

class QWidget;

namespace jyx::layout {

class DrawingFileCommands : public QObject {
  Q_OBJECT
 public:
  /// @param parent the window of the dialogs and boxes
  DrawingFileCommands(TLayoutDocument& doc, const Services& services, QWidget* parent);

  /// @brief Where the file information and block lines go; default: nowhere.
  void setTrace(EngineUi* ui) { trace_ = ui; }

  /// @brief "&New": asks before clearing a drawing that is not empty, then a new drawing.
  void fileNew();
  /// @brief The new empty drawing without asking (MyNew).
  void newDrawing();
  /// @brief "&Open...": offers to save unsaved changes, then the open dialog.
  void fileOpen();
  /// @brief Opens a drawing file by its path. A missing file gives an empty drawing under
  /// that name; a damaged file or a cancelled version question changes nothing.
  /// @return true when the drawing was replaced
  bool openPath(const QString& path);
  /// @brief An entry of the recent-file list (caption "n path").
  void openRecent(const QString& caption);
  /// @brief "&Save": Save As without a name, else saves under the name.
  bool fileSave();
  /// @brief "Save &As...".
  bool fileSaveAs();
  /// @brief Before the drawing is left with the program or the project: asks whether to
  /// save it, naming the drawing, when it has unsaved changes. (The editor's own Open asks
  /// "Save current data?".)
  /// @return false when the user cancels or the save fails
  bool confirmLeave();

 signals:
  /// @brief The drawing was replaced (New, Open): the view rebuilds (and fits when asked).
  void drawingReplaced(bool fit);
  /// @brief The window title changed.
  void titleChanged(const QString& title);
  /// @brief A ".CAD" file was opened or saved: it goes to the top of the recent files.
  void recentFileUsed(const QString& path);

 private:
  Services services_;
  EngineUi& trace() { return trace_ ? *trace_ : nullEngineUi(); }
  void setFileName(const QString& path);
  bool askSave(const std::string& question);
  bool saveTo(const std::string& path);

  TLayoutDocument& doc_;
  QWidget* parent_;
  EngineUi* trace_ = nullptr;
};

}  // namespace jyx::layout
