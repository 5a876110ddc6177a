#pragma once
/// @file layoutscene.h
/// @brief The graphics scene of a layout document: one item per living object, kept in step
/// with the model (the model is changed first, then the scene is told which objects moved),
/// the selection, and the background with the snap grid (10 logical units, every 10th line
/// emphasised).

#include <QGraphicsScene>
#include <array>
#include <vector>

#include "layout/model/layoutdocument.h"
#include "layout/scene/layoutitems.h"

namespace jyx::layout {

class LayoutScene : public QGraphicsScene {
  Q_OBJECT
 public:
  explicit LayoutScene(TLayoutDocument& doc, QObject* parent = nullptr);

  TLayoutDocument& document() { return doc_; }

  /// @brief Removes every item and makes one for each living object (the full redraw).
  void rebuild();
  /// @brief Adds items for objects created since the last rebuild or addNew.
  void addNew();
  /// @brief Takes the new geometry of the given objects.
  void refresh(const std::vector<std::int32_t>& ids);
  /// @brief Takes the geometry of every object (after a re-centring or a style change).
  void refreshAll();
  /// @brief The item of an object; null when it has none.
  LayoutObjItem* item(std::int32_t id) const;

  /// @brief The selected objects, in the order they were selected.
  const std::vector<std::int32_t>& selection() const { return selection_; }
  void setSelection(std::vector<std::int32_t> ids);

  /// @brief Shows or hides the objects of a layer (0 to 9); new items follow the setting.
  void setLayerVisible(int layer, bool on);
  bool layerVisible(int layer) const;
  /// @brief Bit n set for every visible layer n.
  std::uint32_t visibleLayerMask() const;

  bool gridVisible() const { return grid_; }
  void setGridVisible(bool on);

  /// @brief Sets the scene rectangle around the drawing with room to scroll.
  void updateSceneRect();

 protected:
  void drawBackground(QPainter* p, const QRectF& rect) override;

 private:
  TLayoutDocument& doc_;
  std::vector<LayoutObjItem*> items_;  // by object id
  std::vector<std::int32_t> selection_;
  bool grid_ = false;
  std::array<bool, LayerCount + 1> layerVisible_{};
};

}  // namespace jyx::layout
