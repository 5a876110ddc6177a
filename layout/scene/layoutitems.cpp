/*
 * Draws one drawing object as a graphics item that keeps only the document and the object's id,
 * and looks the object up on each sync and paint. sync copies the position from the first point
 * and builds a local bounding rectangle for each kind. paint then draws in those local
 * coordinates, marking selection with red, a dashed pen or a thicker pen. Screen-sized kinds
 * ignore the view transform, so their fixed pixel bounds keep their size on screen.
 */
#include "layout/scene/layoutitems.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include "layout/scene/layoutscene.h"

namespace jyx::layout {

namespace {

// Splits 0xRRGGBB into channels; for example, 0x00FF80 gives red 0, green 255, blue 128.
QColor Rgb(std::uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

QFont PixelFont(const char* family, int px, bool bold = false) {
  QFont f(family);
  f.setPixelSize(px);
  f.setBold(bold);
  return f;
}

// Logical units of a length given in pixels at the design scale 1 : 10.
double DesignPixels(double px) { return px / (PixelsPerMm / 10.0); }

const QColor kFuchsia(255, 0, 255);

}  // namespace

LayoutObjItem::LayoutObjItem(const TLayoutDocument& doc, std::int32_t id) : doc_(doc), id_(id) {
  // Set once, from the kind. The fixed pixel bounds that sync gives these kinds depend on it.
  if (screenSized()) setFlag(ItemIgnoresTransformations);
  // The picture bytes are decoded only here. sync does not reload them.
  if (obj().kind == ObjKind::Picture)
    picture_.loadFromData(reinterpret_cast<const uchar*>(obj().data.data()),
                          static_cast<uint>(obj().data.size()));
  // Layer 1 gets z -1, so it lies beneath layer 0. Every other layer uses its own number as z.
  setZValue(obj().layer == 1 ? -1 : obj().layer);
  sync();
}

bool LayoutObjItem::screenSized() const {
  switch (obj().kind) {
    case ObjKind::EndMark:
    case ObjKind::OrigoMark:
    case ObjKind::SSPoint:
    case ObjKind::NumberLabel:
    case ObjKind::OrigoLabel:
    case ObjKind::SSLabel:
    case ObjKind::RefLabel:
      return true;
    default:
      return false;
  }
}

void LayoutObjItem::sync() {
  // Must come before bounds_ changes, so the scene learns of the new boundingRect.
  prepareGeometryChange();
  const TDrawObj& o = obj();
  setPos(o.x1, o.y1);
  const double r = doc_.Style.EndMarkRadius;
  switch (o.kind) {
    case ObjKind::EndMark:
      // The extra pixel beyond the radius keeps the 1-pixel outline inside the bounds.
      bounds_ = QRectF(-r - 1, -r - 1, 2 * r + 2, 2 * r + 2);
      break;
    case ObjKind::OrigoMark:
      bounds_ = QRectF(-16, -6, 32, 12);
      break;
    case ObjKind::SSPoint:
      bounds_ = QRectF(-12, -12, 24, 24);
      break;
    case ObjKind::NumberLabel:
    case ObjKind::OrigoLabel:
    case ObjKind::SSLabel:
      bounds_ = QRectF(0, -40, 160, 42);
      break;
    case ObjKind::RefLabel:
      bounds_ = QRectF(-18, -17, 36, 34);
      break;
    case ObjKind::DrillLine:
    case ObjKind::OrigoLine:
    case ObjKind::DimH:
    case ObjKind::DimV:
      // A line spans from the origin to its second point taken relative to the first. It is
      // normalized for negative spans and then widened by 40 design pixels on each side, which is
      // 40 * 10 / PixelsPerMm logical units, or 40 screen pixels at 1 : 10.
      bounds_ =
          QRectF(QPointF(0, 0), QPointF(o.x2 - o.x1, o.y2 - o.y1))
              .normalized()
              .adjusted(-DesignPixels(40), -DesignPixels(40), DesignPixels(40), DesignPixels(40));
      break;
    case ObjKind::Text: {
      QFont f = PixelFont("Arial", 35);
      // The point size is converted to pixels (96/72) and then to logical units at 1 : 10. The +1
      // and the truncation match paint exactly, so the measured box fits the drawn text.
      f.setPixelSize(1 + static_cast<int>(DesignPixels(doc_.Style.TextFontSize * 96.0 / 72.0)));
      const QFontMetricsF fm(f);
      // The large rectangle only gives room to measure. With no wrap flag, each line keeps its
      // width and each newline adds height.
      bounds_ = fm.boundingRect(QRectF(0, 0, 1e7, 1e7), Qt::AlignLeft | Qt::AlignTop,
                                QString::fromStdString(o.text));
      break;
    }
    case ObjKind::Picture:
      bounds_ = QRectF(QPointF(0, 0), QPointF(o.x2 - o.x1, o.y2 - o.y1)).normalized();
      break;
  }
  update();
}

QRectF LayoutObjItem::boundingRect() const { return bounds_; }

void LayoutObjItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
  const TDrawObj& o = obj();
  const QString text = QString::fromStdString(o.text);
  bool sel = isSelected();
  switch (o.kind) {
    case ObjKind::EndMark: {
      // The marker of a selected borehole shows it selected (a vertical borehole's line
      // has no length to show it).
      if (!sel && o.slave >= 0)
        if (const auto* s = qobject_cast<const LayoutScene*>(scene()))
          if (const LayoutObjItem* line = s->item(o.slave)) sel = line->isSelected();
      const QColor c = Rgb(doc_.Style.EndMarkColor);
      // Only the outline shows selection; the fill always keeps the style colour.
      p->setPen(QPen(sel ? Qt::red : c, 1));
      p->setBrush(c);
      const double r = doc_.Style.EndMarkRadius;
      p->drawEllipse(QRectF(-r, -r, 2 * r, 2 * r));
      break;
    }
    case ObjKind::OrigoMark:
      p->setPen(QPen(sel ? Qt::red : Qt::black, 1));
      p->setBrush(Qt::NoBrush);
      p->drawEllipse(QRectF(-15, -5, 30, 10));
      break;
    case ObjKind::SSPoint:
      p->setPen(QPen(Qt::red, sel ? 4 : 2));
      p->setBrush(Qt::NoBrush);
      p->drawEllipse(QRectF(-10, -10, 20, 20));
      break;
    case ObjKind::NumberLabel:
      p->setFont(PixelFont("Arial", 24));
      p->setPen(Qt::black);
      p->drawText(QPointF(6, -6), text);
      break;
    case ObjKind::OrigoLabel:
      p->setFont(PixelFont("Arial", 27, true));
      p->setPen(Qt::black);
      p->drawText(QPointF(6, -6), text);
      break;
    case ObjKind::SSLabel:
      p->setFont(PixelFont("Arial", 24));
      p->setPen(Qt::red);
      p->drawText(QPointF(10, -8), text);
      break;
    case ObjKind::RefLabel:
      p->setFont(PixelFont("Arial", 30));
      p->setPen(sel ? QColor(Qt::red) : QColor(0, 0, 128));
      // Centred in the fixed 36 by 34 box set in sync.
      p->drawText(bounds_, Qt::AlignCenter, text);
      break;
    case ObjKind::DrillLine:
    case ObjKind::OrigoLine: {
      QPen pen(o.kind == ObjKind::DrillLine ? kFuchsia : QColor(Qt::blue),
               o.kind == ObjKind::DrillLine ? doc_.Style.DrillPenWidth : 5);
      // A cosmetic pen keeps its width in screen pixels at any zoom. Drill lines take their width
      // from the style; origo lines use 5.
      pen.setCosmetic(true);
      if (sel) pen.setStyle(Qt::DashLine);
      p->setPen(pen);
      p->drawLine(QPointF(0, 0), QPointF(o.x2 - o.x1, o.y2 - o.y1));
      break;
    }
    case ObjKind::DimH:
    case ObjKind::DimV: {
      const bool h = o.kind == ObjKind::DimH;
      const QPointF a(0, 0);
      const QPointF b = h ? QPointF(o.x2 - o.x1, 0) : QPointF(0, o.y2 - o.y1);
      QPen pen(sel ? Qt::red : Qt::black, 1);
      pen.setCosmetic(true);
      p->setPen(pen);
      p->drawLine(a, b);
      // Half-length of each end tick. Each end gets a diagonal stroke from lower left to upper
      // right.
      const double s = DesignPixels(6);
      for (QPointF e : {a, b}) p->drawLine(e + QPointF(-s, s), e + QPointF(s, -s));
      QFont f("Arial");
      f.setPixelSize(1 + static_cast<int>(DesignPixels(19)));
      p->setFont(f);
      // The label is built from the frame's current scale factor, so a new factor shows at the
      // next paint.
      const QString label = QString::fromStdString(DimensionLabel(o, doc_.Frame.ScaleFactor));
      p->drawText((a + b) / 2 + QPointF(s, -s), label);
      break;
    }
    case ObjKind::Text: {
      QFont f("Arial");
      f.setPixelSize(1 + static_cast<int>(DesignPixels(doc_.Style.TextFontSize * 96.0 / 72.0)));
      p->setFont(f);
      p->setPen(sel ? Qt::red : Qt::black);
      p->drawText(bounds_, Qt::AlignLeft | Qt::AlignTop, text);
      break;
    }
    case ObjKind::Picture:
      // A picture that failed to decode draws nothing, but it still shows its dashed frame when
      // selected.
      if (!picture_.isNull()) p->drawPixmap(bounds_, picture_, QRectF(picture_.rect()));
      if (sel) {
        QPen pen(Qt::red, 1, Qt::DashLine);
        pen.setCosmetic(true);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        p->drawRect(bounds_);
      }
      break;
  }
}

}  // namespace jyx::layout
