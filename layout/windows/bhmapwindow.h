#pragma once
/// @file bhmapwindow.h
/// @brief The layout editor's window ("BH map"): the drawing view with its tool bar, zoom
/// panel, read-outs, tool panel and borehole grid, the menus and keys, the texts from the
/// text list (dragged onto the drawing) and their editing, the end-mark and line sizes,
/// font and colour, copying the drawing as an image, the background picture, printing,
/// and the manifold points S1 and S2 with the live link to the pressure window: every
/// step of a move sends the manifold positions and the borehole count to it and has it
/// recalculate.

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/engineui.h"
#include "layout/model/bhlist.h"
#include "layout/model/layoutdocument.h"
#include "platform/services.h"

class QKeyEvent;
class QMenu;
class QPrinter;

namespace jyx {
namespace Ui {
struct BHMapForm;
}

namespace layout {

class LayoutView;
class DrawingFileCommands;
class LayoutCommands;
class ExportForm;
class PressureWindow;
class BHGridModel;

class BHMapWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit BHMapWindow(const Services& services, QWidget* parent = nullptr);
  ~BHMapWindow() override;

  TLayoutDocument& document() { return doc_; }
  LayoutView* view() const { return view_; }
  DrawingFileCommands* fileCommands() const { return files_; }
  LayoutCommands* commands() const { return commands_; }
  Ui::BHMapForm& form() { return *ui_; }
  /// @brief The File menu, to whose end the recent drawings are appended.
  QMenu* fileMenu() const;

  // Links to the rest of the program -------------------------------------------------
  void setPressureWindow(PressureWindow* p) { pressure_ = p; }
  /// @brief Where trace lines go (the trace window); default: nowhere.
  void setTrace(EngineUi* ui);
  /// @brief "Message window" (F12): shows the trace window when hidden, hides it when shown.
  void setMessageWindowToggle(std::function<void()> fn) { toggleTrace_ = std::move(fn); }
  /// @brief "GPS": shows the placemark window.
  void setGpsHandler(std::function<void()> fn) { gps_ = std::move(fn); }
  /// @brief "Get current": the field of the configuration, spacing and depth the dialogs
  /// hold (as the input transfer takes them); nullopt, with the reason in its argument,
  /// when there is none.
  void setCurrentFieldSource(std::function<std::optional<TCurrentField>(std::string&)> fn) {
    currentField_ = std::move(fn);
  }
  /// @brief Places the window beside the pressure window (left := its right edge, top 60).
  void placeBeside(const QWidget* w);

  // Manifold points ---------------------------------------------------------------------
  /// @brief Draws manifold point num ("S" + num) at (x, y) metres from the reference point.
  /// @return false when the point lies beyond the drawing's coordinates (message shown)
  bool SetNewSS(std::int32_t num, float x, float y);
  /// @brief Deletes every manifold point.
  void RemoveAllSS();
  /// @brief Counts the drill lines into the borehole list; returns the count.
  std::int32_t ExportToPressure();
  /// @brief The live link: manifold positions and the borehole count to the pressure
  /// window, which recalculates.
  void UpdateLengths();

  /// @brief Puts the map back to its start for a new or opened project: an empty drawing
  /// without a name, an empty borehole list and grid, no count, the reference point and
  /// the origo frame at the origin. The scale factor and the editor's settings stay. The
  /// question about an unsaved drawing is the caller's, asked before the project changes
  /// (fileCommands()->confirmLeave()), so that its Cancel keeps the project too.
  void resetForNewProject();

  // Commands ------------------------------------------------------------------------------
  bool toolsShown() const { return toolsShown_; }
  /// @brief "Tools" (Ctrl+T, Ctrl+D): toggles the tool controls.
  void Tools1Click();
  /// @brief "Show edit tools": shows or hides the tool panel and the borehole grid.
  void SpeedButton10Click();
  /// @brief "Copy image to clipboard", "Copy".
  void Copyimagetoclipboard1Click();
  /// @brief Loads a background picture at the logical origin; false (and the drawing as it
  /// was) when the file cannot be read as a picture.
  bool loadBackgroundPicture(const QString& path);
  /// @brief Prints the drawing as it is shown, fitted to the page.
  void printDrawing(QPrinter& printer);
  /// @brief The end marks' radius (3 to 30) and the drill lines' pen width (1 to 30).
  void setEndMarkRadius(int r);
  void setLineWidth(int w);
  /// @brief A text of the text list dropped at a viewport position: added as a last line
  /// to the multi-line text there, else a new text. Ignored when no entry is selected.
  void dropText(const QPoint& viewportPos);
  /// @brief Edits the lines of a multi-line text in the "Edit Text" dialog.
  void editText(std::int32_t id);

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  Services services_;
  /// Brings the window whole onto its screen once the window manager has framed it,
  /// after placeBeside.
  void fitOnScreen();
  bool fitPending_ = false;
  void connectControls();
  void connectMenus();
  void buildLayerMenu();
  void setTool(int tool);
  void syncToolButtons();
  /// @brief Makes each column of the borehole grid wide enough for its numbers.
  void fitGridColumns();
  void showFields();
  /// @brief Reads the fields into the document.
  /// @return false when a field refused what was typed into it: the caller's act stops
  bool readFields();
  void onScaleChanged();
  void onSelectionChanged();
  void onDrawingEdited();
  /// "Number of BH: n" of the boreholes drawn; nothing when none is drawn.
  void showBoreholeCount();
  void redraw();
  void getCurrent();
  void loadBackgroundDialog();
  void printSetup();
  void printToCurrentPrinter();
  void clearGraphics();
  void chooseFont();
  void chooseColour();
  /// @brief The command of one of the window's own keys, or null.
  const std::function<void()>* ownKey(const QKeyEvent* e) const;

  TLayoutDocument doc_;
  std::unique_ptr<Ui::BHMapForm> ui_;
  LayoutView* view_ = nullptr;
  DrawingFileCommands* files_ = nullptr;
  LayoutCommands* commands_ = nullptr;
  ExportForm* exportForm_ = nullptr;
  BHGridModel* gridModel_ = nullptr;
  PressureWindow* pressure_ = nullptr;
  EngineUi* trace_ = nullptr;
  std::function<void()> toggleTrace_;
  std::function<void()> gps_;
  std::function<std::optional<TCurrentField>(std::string&)> currentField_;
  std::unique_ptr<QPrinter> printer_;
  // The window's own keys (F9, F12, Ctrl+T, Ctrl+D): they win over the main window's
  // keys while this window is active.
  std::vector<std::pair<QKeyCombination, std::function<void()>>> ownKeys_;
  bool toolsShown_ = false;
  std::int32_t PendingSSNum = 0;
};

}  // namespace layout
}  // namespace jyx
