#pragma once
/// @file layoutview.h
/// @brief The drawing box of the layout editor: shows a layout scene at the scale 1 : R,
/// fits and re-centres it, zooms from the track bar or a rectangle, and runs the tools
/// (select and move, drill line, origo line, reference point, dimension lines, frame
/// selection, zoom rectangle). Positions snap to the 10-unit grid. Every edit is taken
/// into the one-step undo first and clears the drawing's saved flag.

#include <QGraphicsView>
#include <QPointer>
#include <optional>

#include "engine/engineui.h"
#include "layout/model/layoutdocument.h"
#include "layout/scene/layoutscene.h"
#include "platform/services.h"

class QGraphicsLineItem;
class QGraphicsRectItem;

namespace jyx::layout {

enum class LayoutTool { Select, DrillLine, OrigoLine, RefPoint, DimH, DimV, MultiSelect, Zoom };

class LayoutView : public QGraphicsView {
  Q_OBJECT
 public:
  explicit LayoutView(TLayoutDocument& doc, MessageUi& messages, QWidget* parent = nullptr);

  LayoutScene* layoutScene() const { return scene_; }
  TLayoutDocument& document() { return doc_; }
  /// @brief Where trace lines go ("scalechange", "myfit ", "SetNormX"); default: nowhere.
  void setTrace(EngineUi* ui) { trace_ = ui; }

  LayoutTool tool() const { return tool_; }
  /// @brief Makes a tool active; frame selection and zoom return to the last tool.
  void setTool(LayoutTool t);

  // Scale -------------------------------------------------------------------------
  const TViewScale& viewScale() const { return scale_; }
  /// @brief Shows the drawing at 1 : r (held at 1 or more); trace "scalechange".
  void setReciprocal(int r);
  /// @brief Zoom from the track bar (1 to 100): 1 : (100 − position + 1).
  void setTrackBarPosition(int position);
  /// @brief The scale label text (reciprocal / 10 × scale factor).
  QString scaleLabel() const;
  /// @brief Scales so that every object fits the window and centres on them.
  void fitOnly();
  /// @brief "Fit in window and center": fit, re-centre the drawing, fit again, one step out.
  void fitWindow();
  /// @brief Centres the view on the logical origin.
  void centreOrigin();

  // Edits -------------------------------------------------------------------------
  /// @brief Makes the scene follow the document after the document was replaced.
  void rebuild();
  /// @brief After New or Open (DrawingFileCommands::drawingReplaced): rebuilds, then fits
  /// the drawing when asked, else shows it at the scale 1 : 10 around the origin.
  void takeNewDrawing(bool fit);
  void deleteSelected();
  void undo();
  void selectAll();
  /// @brief The logical point under a viewport position, snapped to the grid.
  LogPoint logicalAt(const QPoint& viewportPos) const;
  /// @brief The viewport position of a logical point.
  QPoint viewportPosOf(LogPoint p) const;

 signals:
  /// @brief The pointer read-out "x , y = ( x ,  y )".
  void pointerMoved(const QString& readout);
  /// @brief The scale changed: label and track bar follow.
  void scaleChanged();
  /// @brief An edit changed the drawing.
  void drawingEdited();
  /// @brief Objects moved (every step of a move and its end): the live link follows.
  void objectsMoved();
  /// @brief The reference point changed.
  void referenceChanged();
  /// @brief The selection changed or the selected objects moved (the selection read-out).
  void selectionChanged();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  MessageUi& messages_;
  EngineUi& trace() { return trace_ ? *trace_ : nullEngineUi(); }
  void edited();
  void setReference(std::int32_t refLabelId);
  LogPoint orthogonal(LogPoint a, LogPoint b) const;
  double hitTolerance() const;
  void finishLine(LogPoint a, LogPoint b);

  TLayoutDocument& doc_;
  LayoutScene* scene_;
  EngineUi* trace_ = nullptr;
  LayoutTool tool_ = LayoutTool::DrillLine;
  LayoutTool lastTool_ = LayoutTool::DrillLine;
  TViewScale scale_;

  // The gesture in progress.
  bool pressed_ = false;
  LogPoint start_;
  LogPoint last_;
  bool moving_ = false;
  QGraphicsLineItem* rubberLine_ = nullptr;
  QGraphicsRectItem* rubberRect_ = nullptr;
};

}  // namespace jyx::layout
