/*
 * Keeps items_ as a table indexed by object id, with null for dead objects, alongside the
 * selection and per-layer visibility. rebuild recreates every item. addNew only fills ids beyond
 * the table's end. refresh re-syncs or deletes the items of given ids, so after each model change
 * the caller must pick the matching call.
 */
#include "layout/scene/layoutscene.h"

#include <QGraphicsView>
#include <QPainter>
#include <cmath>

namespace jyx::layout {

LayoutScene::LayoutScene(TLayoutDocument& doc, QObject* parent)
    : QGraphicsScene(parent), doc_(doc) {
  layerVisible_.fill(true);
  // The tools hit-test the model themselves; an index would only cost time on a redraw.
  setItemIndexMethod(NoIndex);
  updateSceneRect();
}

void LayoutScene::rebuild() {
  // The selection is emptied before clear() deletes the items it refers to.
  selection_.clear();
  clear();
  items_.clear();
  addNew();
  updateSceneRect();
}

void LayoutScene::addNew() {
  const auto& objs = doc_.Drawing.objects();
  const std::size_t from = items_.size();
  items_.resize(objs.size(), nullptr);
  for (std::size_t i = from; i < objs.size(); ++i) {
    if (!objs[i].alive) continue;
    auto* it = new LayoutObjItem(doc_, static_cast<std::int32_t>(i));
    // A new item takes its layer's current visibility, so a hidden layer stays hidden after an
    // import or a new line.
    it->setVisible(layerVisible(objs[i].layer));
    addItem(it);
    items_[i] = it;
  }
}

void LayoutScene::refresh(const std::vector<std::int32_t>& ids) {
  for (std::int32_t id : ids) {
    auto* it = item(id);
    if (!it) continue;
    if (doc_.Drawing.isAlive(id)) {
      it->sync();
    } else {
      removeItem(it);
      delete it;
      // The slot is set to null so item() reports no item. addNew never refills the slot, because
      // it only looks past the end of the table.
      items_[static_cast<std::size_t>(id)] = nullptr;
    }
  }
}

void LayoutScene::refreshAll() {
  for (auto* it : items_)
    if (it) it->sync();
  updateSceneRect();
}

LayoutObjItem* LayoutScene::item(std::int32_t id) const {
  return id >= 0 && id < static_cast<std::int32_t>(items_.size()) ? items_[id] : nullptr;
}

void LayoutScene::setSelection(std::vector<std::int32_t> ids) {
  for (std::int32_t id : selection_)
    if (auto* it = item(id)) it->setSelected(false);
  selection_.clear();
  for (std::int32_t id : ids) {
    if (!doc_.Drawing.isAlive(id)) continue;
    selection_.push_back(id);
    if (auto* it = item(id)) {
      // Selectable is set when an item is first selected, because setSelected has no effect on an
      // item that is not selectable.
      it->setFlag(QGraphicsItem::ItemIsSelectable);
      it->setSelected(true);
    }
  }
  update();
}

void LayoutScene::setLayerVisible(int layer, bool on) {
  // Valid layers run from 0 to LayerCount. Others are ignored here, and layerVisible reports them
  // as visible.
  if (layer < 0 || layer > LayerCount) return;
  layerVisible_[static_cast<std::size_t>(layer)] = on;
  for (auto* it : items_)
    if (it && doc_.Drawing.obj(it->id()).layer == layer) it->setVisible(on);
}

bool LayoutScene::layerVisible(int layer) const {
  return layer < 0 || layer > LayerCount || layerVisible_[static_cast<std::size_t>(layer)];
}

std::uint32_t LayoutScene::visibleLayerMask() const {
  std::uint32_t m = 0;
  for (int l = 0; l <= LayerCount; ++l)
    if (layerVisible(l)) m |= 1u << l;
  return m;
}

void LayoutScene::setGridVisible(bool on) {
  grid_ = on;
  update();
}

void LayoutScene::updateSceneRect() {
  // A 10000-unit square around the origin is always included. The larger side of the union is then
  // added as a margin on every side, so a bare 10000 square becomes 30000 wide.
  QRectF r(-5000, -5000, 10000, 10000);
  if (const auto e = doc_.Drawing.extent())
    r = r.united(QRectF(QPointF((*e)[0], (*e)[1]), QPointF((*e)[2], (*e)[3])));
  const double m = std::max(r.width(), r.height());
  setSceneRect(r.adjusted(-m, -m, m, m));
}

void LayoutScene::drawBackground(QPainter* p, const QRectF& rect) {
  p->fillRect(rect, Qt::white);
  if (!grid_) return;
  // The first view's horizontal scale, in screen pixels per logical unit; 1 when the scene has no
  // view.
  const double scale = views().isEmpty() ? 1.0 : views().front()->transform().m11();
  for (int step : {10, 100}) {
    // For example, at 0.3 pixels per unit the 10-unit grid (3 px) is skipped and the 100-unit grid
    // (30 px) is drawn.
    if (step * scale < 4) continue;  // too dense to show
    QPen pen(step == 10 ? QColor(225, 225, 225) : QColor(180, 180, 180), 0);
    p->setPen(pen);
    // Lines start at the multiple of step at or before the exposed edge, so partial repaints line
    // up.
    const double x0 = std::floor(rect.left() / step) * step;
    const double y0 = std::floor(rect.top() / step) * step;
    for (double x = x0; x <= rect.right(); x += step)
      p->drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    for (double y = y0; y <= rect.bottom(); y += step)
      p->drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
  }
}

}  // namespace jyx::layout
