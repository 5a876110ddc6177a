#pragma once
/// @file layoutitems.h
/// @brief The graphics item of one drawing object. End marks, number labels, the "S1",
/// "S2", "Origo" and reference labels keep their screen size when zooming; lines are drawn
/// with a cosmetic pen; texts, dimension lines and the background picture scale with the
/// drawing. The item reads its object from the document when it paints.

#include <QGraphicsItem>
#include <QPixmap>

#include "engine/units.h"
#include "layout/model/layoutdocument.h"

namespace jyx::layout {

/// @brief Screen pixels per millimetre of paper (96 pixels per inch); at the scale 1 : R a
/// logical unit is shown as PixelsPerMm / R pixels.
inline constexpr double PixelsPerMm = 96.0 / static_cast<double>(units::kInch);

class LayoutObjItem : public QGraphicsItem {
 public:
  /// @brief One item type per object kind: UserType + the kind's number.
  static int typeOf(ObjKind k) { return UserType + static_cast<int>(k); }

  LayoutObjItem(const TLayoutDocument& doc, std::int32_t id);

  int type() const override { return typeOf(obj().kind); }
  std::int32_t id() const { return id_; }
  /// @brief Takes the object's new position and geometry.
  void sync();

  QRectF boundingRect() const override;
  void paint(QPainter* p, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 private:
  const TDrawObj& obj() const { return doc_.Drawing.obj(id_); }
  bool screenSized() const;

  const TLayoutDocument& doc_;
  std::int32_t id_;
  QRectF bounds_;
  QPixmap picture_;
};

}  // namespace jyx::layout
