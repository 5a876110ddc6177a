/*
 * Shows a layout scene and turns mouse and key input into edits of the drawing. An edit
 * checkpoints the drawing for undo, changes the model, then tells the scene to add, refresh or
 * rebuild, and edited() marks the document unsaved. The zoom is a reciprocal R of the scale 1 : R,
 * applied as a uniform transform of PixelsPerMm / R. Press, move and release share pressed_,
 * start_, last_, moving_ and the rubber items, which exist only between press and release.
 */
#include "layout/scene/layoutview.h"

#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>

#include "engine/trace.h"
#include "layout/model/bhlist.h"
#include "platform/messageservice.h"

namespace jyx::layout {

namespace {

// Margin kept around the drawing when fitting (5 mm of screen).
constexpr double kBlankZonePx = 5 * PixelsPerMm;

}  // namespace

LayoutView::LayoutView(TLayoutDocument& doc, MessageUi& messages, QWidget* parent)
    : QGraphicsView(parent), messages_(messages), doc_(doc), scene_(new LayoutScene(doc, this)) {
  setScene(scene_);
  setObjectName("cdDrawbox1");
  setMouseTracking(true);
  setViewportUpdateMode(FullViewportUpdate);
  setTransformationAnchor(AnchorViewCenter);
  setResizeAnchor(AnchorViewCenter);
  setRenderHint(QPainter::Antialiasing);
  setReciprocal(10);
  scene_->rebuild();
  centreOrigin();
}

void LayoutView::setTool(LayoutTool t) {
  // MultiSelect and Zoom are one-shot tools. lastTool_ skips them so that release can return to
  // the tool used before.
  if (t != LayoutTool::MultiSelect && t != LayoutTool::Zoom) lastTool_ = t;
  tool_ = t;
  setCursor(t == LayoutTool::Select ? Qt::ArrowCursor : Qt::CrossCursor);
}

void LayoutView::setReciprocal(int r) {
  SetReciprocal(scale_, r);
  // For example, R = 10 gives PixelsPerMm / 10 screen pixels per unit. The transform replaces the
  // previous zoom rather than composing with it.
  const double k = PixelsPerMm / scale_.Reciprocal;
  setTransform(QTransform::fromScale(k, k));
  Ds(trace(), "scalechange");
  emit scaleChanged();
}

void LayoutView::setTrackBarPosition(int position) {
  setReciprocal(ReciprocalOfTrackBar(std::clamp(position, 1, TrackBarMax)));
  if (isVisible()) setFocus();
}

QString LayoutView::scaleLabel() const {
  return QString::fromStdString(ScaleLabelText(scale_, doc_.Frame.ScaleFactor));
}

void LayoutView::centreOrigin() { centerOn(0, 0); }

void LayoutView::fitOnly() {
  const auto e = doc_.Drawing.extent();
  if (!e) return;
  // The usable area shrinks by the blank zone on both sides but never below 1 pixel, which keeps
  // the division finite.
  const double w = std::max(1.0, viewport()->width() - 2 * kBlankZonePx);
  const double h = std::max(1.0, viewport()->height() - 2 * kBlankZonePx);
  // The needed reciprocal is the larger of the width and height ratios, rounded up so that the
  // extent fits. For example, 2000 units across 500 pixels needs 2000 * PixelsPerMm / 500. It is
  // capped at 1e9 and kept at least 1.
  const double need =
      std::max(((*e)[2] - (*e)[0]) * PixelsPerMm / w, ((*e)[3] - (*e)[1]) * PixelsPerMm / h);
  const double r = std::ceil(need);
  setReciprocal(r > 1e9 ? 1000000000 : std::max(1, static_cast<int>(r)));
  centerOn(QPointF(((*e)[0] + (*e)[2]) / 2.0, ((*e)[1] + (*e)[3]) / 2.0));
}

void LayoutView::fitWindow() {
  Ds(trace(), "myfit " + std::to_string(scale_.TrackBarPosition));
  // Each pass fits, then lets Recentre shift the drawing (re-syncing every item on a non-zero
  // shift). It then applies the reciprocal of scale_.TrackBarPosition, fits again and zooms out by
  // one reciprocal step.
  for (int pass = 0; pass < 2; ++pass) {
    fitOnly();
    const auto shift = Recentre(doc_.Drawing, doc_.Frame, trace());
    if (shift[0] != 0 || shift[1] != 0) scene_->refreshAll();
    setReciprocal(ReciprocalOfTrackBar(scale_.TrackBarPosition));
    fitOnly();
    setReciprocal(scale_.Reciprocal + 1);
  }
  // The scene rect is recomputed after any shift, and the view is then centred on the final
  // extent.
  scene_->updateSceneRect();
  if (const auto e = doc_.Drawing.extent())
    centerOn(QPointF(((*e)[0] + (*e)[2]) / 2.0, ((*e)[1] + (*e)[3]) / 2.0));
  emit referenceChanged();
}

void LayoutView::rebuild() { scene_->rebuild(); }

void LayoutView::takeNewDrawing(bool fit) {
  scene_->rebuild();
  if (fit) {
    fitWindow();
  } else {
    // Without a fit, the view returns to 1 : 10 centred on the origin, as at construction.
    setReciprocal(10);
    centreOrigin();
  }
}

void LayoutView::edited() {
  doc_.DrawingSaved = false;
  emit drawingEdited();
}

void LayoutView::deleteSelected() {
  if (scene_->selection().empty()) return;
  // Group members are collected before remove, so the scene also drops the items of grouped
  // objects. The selection is emptied before refresh deletes those items.
  doc_.Drawing.checkpoint();
  std::vector<std::int32_t> gone;
  for (std::int32_t id : scene_->selection())
    for (std::int32_t g : doc_.Drawing.group(id)) gone.push_back(g);
  doc_.Drawing.remove(scene_->selection());
  scene_->setSelection({});
  scene_->refresh(gone);
  edited();
  emit selectionChanged();
}

void LayoutView::undo() {
  if (!doc_.Drawing.canUndo()) return;
  doc_.Drawing.undo();
  // The whole scene is rebuilt, because undo can bring back or change any object.
  scene_->rebuild();
  edited();
}

void LayoutView::selectAll() {
  setFocus();
  setTool(LayoutTool::Select);
  std::vector<std::int32_t> all;
  for (std::int32_t id = 0; id < static_cast<std::int32_t>(doc_.Drawing.objects().size()); ++id)
    if (doc_.Drawing.isAlive(id)) all.push_back(id);
  scene_->setSelection(std::move(all));
  emit selectionChanged();
}

LogPoint LayoutView::logicalAt(const QPoint& viewportPos) const {
  const QPointF s = mapToScene(viewportPos);
  // Snaps to the grid through RoundToGrid. The Select tool's hit test uses the unsnapped scene
  // point instead.
  return {RoundToGrid(s.x()), RoundToGrid(s.y())};
}

QPoint LayoutView::viewportPosOf(LogPoint p) const { return mapFromScene(QPointF(p.x, p.y)); }

// Eight screen pixels in logical units; at 1 : 10 this is 80 / PixelsPerMm.
double LayoutView::hitTolerance() const { return 8.0 * scale_.Reciprocal / PixelsPerMm; }

LogPoint LayoutView::orthogonal(LogPoint a, LogPoint b) const {
  // Orthogonal mode: a drawn line runs horizontally or vertically.
  if (std::abs(static_cast<long long>(b.x) - a.x) >= std::abs(static_cast<long long>(b.y) - a.y))
    return {b.x, a.y};
  return {a.x, b.y};
}

void LayoutView::setReference(std::int32_t id) {
  const TDrawObj& o = doc_.Drawing.obj(id);
  doc_.Frame.RefLogX = o.x1;
  doc_.Frame.RefLogY = o.y1;
  emit referenceChanged();
}

void LayoutView::finishLine(LogPoint a, LogPoint b) {
  switch (tool_) {
    case LayoutTool::DrillLine: {
      // The limit is checked before the checkpoint, so a refused line leaves no empty undo step.
      if (doc_.Drawing.drillLineCount() >= MaxBoreholes) {
        messages_.messageBox(MsgKind::Information, MsgButtons::Ok, MaxBHMessage);
        return;
      }
      doc_.Drawing.checkpoint();
      doc_.Drawing.addDrillLine(a, orthogonal(a, b));
      break;
    }
    case LayoutTool::OrigoLine:
      doc_.Drawing.checkpoint();
      doc_.Drawing.addOrigoLine(a, orthogonal(a, b));
      break;
    case LayoutTool::DimH:
      doc_.Drawing.checkpoint();
      doc_.Drawing.addDimLine(ObjKind::DimH, a, b);
      break;
    case LayoutTool::DimV:
      doc_.Drawing.checkpoint();
      doc_.Drawing.addDimLine(ObjKind::DimV, a, b);
      break;
    default:
      return;
  }
  scene_->addNew();
  edited();
}

void LayoutView::mousePressEvent(QMouseEvent* e) {
  // Only the left button drives the tools; other buttons go to the base view.
  if (e->button() != Qt::LeftButton) return QGraphicsView::mousePressEvent(e);
  setFocus();
  const LogPoint p = logicalAt(e->position().toPoint());
  pressed_ = true;
  moving_ = false;
  start_ = last_ = p;
  switch (tool_) {
    case LayoutTool::Select: {
      const QPointF s = mapToScene(e->position().toPoint());
      const std::int32_t hit = doc_.Drawing.hit({static_cast<std::int32_t>(std::lround(s.x())),
                                                 static_cast<std::int32_t>(std::lround(s.y()))},
                                                hitTolerance(), scene_->visibleLayerMask());
      auto sel = scene_->selection();
      // A plain click on an object that is already selected keeps the whole selection so it can be
      // dragged together. Shift toggles the hit object in or out. A click on empty space clears
      // the selection unless Shift is held, and it drops pressed_ so that moving does nothing.
      const bool among = std::find(sel.begin(), sel.end(), hit) != sel.end();
      if (hit < 0) {
        if (!(e->modifiers() & Qt::ShiftModifier)) scene_->setSelection({});
        pressed_ = false;
      } else if (e->modifiers() & Qt::ShiftModifier) {
        if (among)
          sel.erase(std::find(sel.begin(), sel.end(), hit));
        else
          sel.push_back(hit);
        scene_->setSelection(sel);
      } else if (!among) {
        scene_->setSelection({hit});
      }
      // Clicking a reference label also makes it the reference, whatever modifiers are held.
      if (hit >= 0 && doc_.Drawing.obj(hit).kind == ObjKind::RefLabel) setReference(hit);
      emit selectionChanged();
      break;
    }
    case LayoutTool::RefPoint: {
      doc_.Drawing.checkpoint();
      const std::int32_t id = doc_.Drawing.addRefLabel(p);
      scene_->addNew();
      setReference(id);
      edited();
      break;
    }
    case LayoutTool::DrillLine:
    case LayoutTool::OrigoLine:
    case LayoutTool::DimH:
    case LayoutTool::DimV: {
      QPen pen(tool_ == LayoutTool::DrillLine ? QColor(255, 0, 255) : QColor(Qt::blue),
               tool_ == LayoutTool::DrillLine ? doc_.Style.DrillPenWidth : 5);
      // Dimension tools use a thin black rubber line instead of the coloured pen chosen above.
      if (tool_ == LayoutTool::DimH || tool_ == LayoutTool::DimV) pen = QPen(Qt::black, 1);
      pen.setCosmetic(true);
      rubberLine_ = scene_->addLine(QLineF(p.x, p.y, p.x, p.y), pen);
      // z 100 keeps the rubber items above the object items.
      rubberLine_->setZValue(100);
      break;
    }
    case LayoutTool::MultiSelect:
    case LayoutTool::Zoom: {
      QPen pen(Qt::black, 1, Qt::DashLine);
      pen.setCosmetic(true);
      rubberRect_ = scene_->addRect(QRectF(p.x, p.y, 0, 0), pen);
      rubberRect_->setZValue(100);
      break;
    }
  }
}

void LayoutView::mouseMoveEvent(QMouseEvent* e) {
  const LogPoint p = logicalAt(e->position().toPoint());
  emit pointerMoved(QString::fromStdString(PointerReadout(doc_.Frame, p.x, p.y)));
  if (!pressed_) return;
  if (rubberLine_) {
    const bool ortho = tool_ == LayoutTool::DrillLine || tool_ == LayoutTool::OrigoLine;
    // Drill and origo lines preview the same orthogonal rule that finishLine applies; dimension
    // lines follow the pointer freely.
    const LogPoint q = ortho ? orthogonal(start_, p) : p;
    rubberLine_->setLine(QLineF(start_.x, start_.y, q.x, q.y));
  } else if (rubberRect_) {
    rubberRect_->setRect(QRectF(QPointF(start_.x, start_.y), QPointF(p.x, p.y)).normalized());
  } else if (tool_ == LayoutTool::Select && !scene_->selection().empty()) {
    const std::int32_t dx = p.x - last_.x, dy = p.y - last_.y;
    if (dx == 0 && dy == 0) return;
    // The checkpoint and edited() happen once per drag, on the first move that changes the snapped
    // position. A click without motion leaves no undo step, and one undo takes back the whole
    // drag.
    if (!moving_) {
      doc_.Drawing.checkpoint();
      moving_ = true;
      edited();
    }
    scene_->refresh(doc_.Drawing.move(scene_->selection(), dx, dy));
    last_ = p;
    emit objectsMoved();
    emit selectionChanged();
  }
}

void LayoutView::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !pressed_) return QGraphicsView::mouseReleaseEvent(e);
  pressed_ = false;
  const LogPoint p = logicalAt(e->position().toPoint());
  if (rubberLine_) {
    // Deleting a rubber item also removes it from the scene, before the result is applied.
    delete rubberLine_;
    rubberLine_ = nullptr;
    finishLine(start_, p);
  } else if (rubberRect_) {
    const QRectF r = rubberRect_->rect();
    delete rubberRect_;
    rubberRect_ = nullptr;
    // MultiSelect uses the snapped corners. Zoom ignores a rectangle with zero width or height.
    if (tool_ == LayoutTool::MultiSelect) {
      scene_->setSelection(doc_.Drawing.inRect(start_, p));
      emit selectionChanged();
    } else if (r.width() > 0 && r.height() > 0) {
      // The reciprocal that makes the rectangle fill the viewport, as in fitOnly but without the
      // blank zone.
      const double need = std::max(r.width() * PixelsPerMm / std::max(1, viewport()->width()),
                                   r.height() * PixelsPerMm / std::max(1, viewport()->height()));
      setReciprocal(static_cast<int>(std::min(1e9, std::ceil(need))));
      centerOn(r.center());
    }
    setTool(lastTool_);
  } else if (tool_ == LayoutTool::Select && moving_) {
    moving_ = false;
    // After a drag, the scene rect follows the new extent. A dragged reference label that is first
    // in the selection becomes the reference at its new place.
    scene_->updateSceneRect();
    const auto& sel = scene_->selection();
    if (!sel.empty() && doc_.Drawing.obj(sel.front()).layer == LayerOf(ObjKind::RefLabel) &&
        doc_.Drawing.obj(sel.front()).kind == ObjKind::RefLabel)
      setReference(sel.front());
    emit objectsMoved();
  } else if (tool_ == LayoutTool::RefPoint) {
    setTool(LayoutTool::Select);  // one reference point at a time
  }
}

void LayoutView::keyPressEvent(QKeyEvent* e) {
  // Delete with no modifier removes the selection; every other key goes to the base view.
  if (e->key() == Qt::Key_Delete && e->modifiers() == Qt::NoModifier) {
    deleteSelected();
    return;
  }
  QGraphicsView::keyPressEvent(e);
}

}  // namespace jyx::layout
