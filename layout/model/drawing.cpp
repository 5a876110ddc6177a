/*
 * Holds the layout as one vector of objects whose index is their id. Only clear erases objects;
 * remove just marks them dead, so ids stay valid and the undo copy can be swapped in whole. A
 * drill or origo line has its two end marks as masters and its label as slave, and a manifold
 * point has its label as slave. The add methods push masters before slaves, which ShiftObjects
 * relies on. Moving goes through movers, which reduce a selection to independent points, and
 * follow, which recomputes lines and labels from them. Removal goes through group, so a borehole
 * disappears whole.
 */
#include "layout/model/drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/format.h"
#include "engine/trace.h"

namespace jyx::layout {

bool ValidKind(std::int32_t k) { return k >= 1 && k <= 13; }

// push applies this layer, overwriting any set by a caller; both dimension kinds share layer 0,
// and a value outside the enum also gets 0.
std::int32_t LayerOf(ObjKind k) {
  switch (k) {
    case ObjKind::Picture:
      return 1;
    case ObjKind::DrillLine:
    case ObjKind::OrigoLine:
      return 2;
    case ObjKind::EndMark:
    case ObjKind::OrigoMark:
      return 3;
    case ObjKind::NumberLabel:
      return 4;
    case ObjKind::RefLabel:
    case ObjKind::OrigoLabel:
      return 5;
    case ObjKind::Text:
    case ObjKind::SSPoint:
    case ObjKind::SSLabel:
      return 6;
    case ObjKind::DimH:
    case ObjKind::DimV:
      return 0;
  }
  return 0;
}

namespace {

bool IsLine(ObjKind k) { return k == ObjKind::DrillLine || k == ObjKind::OrigoLine; }
bool IsLabel(ObjKind k) {
  return k == ObjKind::NumberLabel || k == ObjKind::OrigoLabel || k == ObjKind::SSLabel;
}
bool IsMark(ObjKind k) { return k == ObjKind::EndMark || k == ObjKind::OrigoMark; }

// a + d held within 32 bits (a drawing read from a file may lie near the edge).
std::int32_t Add(std::int32_t a, std::int32_t d) {
  // Sums in 64 bits and saturates: INT32_MAX + 10 stays INT32_MAX instead of wrapping.
  const std::int64_t r = static_cast<std::int64_t>(a) + d;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      r, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

int TDrawing::countOnLayer(std::int32_t layer) const {
  int n = 0;
  for (const auto& o : objs_)
    if (o.alive && o.layer == layer) ++n;
  return n;
}

// Drops the undo copy too; undo does nothing until the next checkpoint.
void TDrawing::clear() {
  objs_.clear();
  undo_.clear();
  hasUndo_ = false;
  liveCount_ = 0;
  drillCount_ = 0;
}

// The index becomes the id; layer and alive are set here, and the two counters track live objects
// and live drill lines for the limit in addDrillLine.
std::int32_t TDrawing::push(TDrawObj o) {
  o.layer = LayerOf(o.kind);
  o.alive = true;
  objs_.push_back(std::move(o));
  ++liveCount_;
  if (objs_.back().kind == ObjKind::DrillLine) ++drillCount_;
  return static_cast<std::int32_t>(objs_.size() - 1);
}

namespace {

TDrawObj Make(ObjKind k, LogPoint a, LogPoint b = {}, std::int32_t master = -1) {
  TDrawObj o;
  o.kind = k;
  o.x1 = a.x;
  o.y1 = a.y;
  o.x2 = b.x;
  o.y2 = b.y;
  o.masters[0] = master;
  return o;
}

}  // namespace

std::optional<std::int32_t> TDrawing::addDrillLine(LogPoint start, LogPoint end) {
  // Only live drill lines count, so removed ones free their place.
  if (drillCount_ >= MaxBoreholes) return std::nullopt;
  // The label number is one more than the live number labels, so after removals it can repeat;
  // NumberLabels renumbers them in object order.
  const int labels = countOnLayer(LayerOf(ObjKind::NumberLabel));
  // Marks, then line, then label: each master gets a lower id than its slave.
  const std::int32_t ia = push(Make(ObjKind::EndMark, start));
  const std::int32_t ib = push(Make(ObjKind::EndMark, end));
  TDrawObj line = Make(ObjKind::DrillLine, start, end, ia);
  line.masters[1] = ib;
  const std::int32_t il = push(std::move(line));
  objs_[ia].slave = il;
  objs_[ib].slave = il;
  TDrawObj label = Make(ObjKind::NumberLabel, start, {}, il);
  label.text = std::to_string(1 + labels);
  objs_[il].slave = push(std::move(label));
  return il;
}

std::int32_t TDrawing::addOrigoLine(LogPoint start, LogPoint end) {
  const std::int32_t ia = push(Make(ObjKind::OrigoMark, start));
  const std::int32_t ib = push(Make(ObjKind::OrigoMark, end));
  TDrawObj line = Make(ObjKind::OrigoLine, start, end, ia);
  line.masters[1] = ib;
  const std::int32_t il = push(std::move(line));
  objs_[ia].slave = il;
  objs_[ib].slave = il;
  TDrawObj label = Make(ObjKind::OrigoLabel, start, {}, il);
  label.text = "Origo";
  objs_[il].slave = push(std::move(label));
  return il;
}

std::int32_t TDrawing::addRefLabel(LogPoint p) {
  TDrawObj o = Make(ObjKind::RefLabel, p);
  o.text = "X";
  return push(std::move(o));
}

std::int32_t TDrawing::addText(LogPoint p, const std::string& text) {
  TDrawObj o = Make(ObjKind::Text, p);
  o.text = text;
  return push(std::move(o));
}

std::int32_t TDrawing::addSSPoint(LogPoint p, std::int32_t num) {
  TDrawObj o = Make(ObjKind::SSPoint, p);
  o.MyTag = num;
  const std::int32_t ip = push(std::move(o));
  TDrawObj label = Make(ObjKind::SSLabel, p, {}, ip);
  label.text = "S" + std::to_string(num);
  objs_[ip].slave = push(std::move(label));
  return ip;
}

std::int32_t TDrawing::addDimLine(ObjKind kind, LogPoint a, LogPoint b) {
  return push(Make(kind, a, b));
}

std::int32_t TDrawing::addPicture(LogPoint p, std::int32_t w, std::int32_t h, std::string data) {
  // The second corner is the first plus the size, so hit, inRect and extent treat the picture as a
  // rectangle.
  TDrawObj o = Make(ObjKind::Picture, p, {p.x + w, p.y + h});
  o.data = std::move(data);
  return push(std::move(o));
}

std::int32_t TDrawing::appendRaw(const TDrawObj& o) {
  // slave is rebuilt rather than copied: each master already present with a lower id is pointed at
  // the new object; masters of -1 or a higher id are left unlinked.
  TDrawObj c = o;
  c.slave = -1;
  const std::int32_t id = push(std::move(c));
  for (std::int32_t m : objs_[id].masters)
    if (m >= 0 && m < id) objs_[m].slave = id;
  return id;
}

std::vector<std::int32_t> TDrawing::movers(std::int32_t id) const {
  // Lines move through their two marks and labels through their master, so a drill line's label
  // resolves to that line's marks; other kinds move themselves.
  if (!isAlive(id)) return {};
  const TDrawObj& o = objs_[id];
  if (IsLine(o.kind)) return {o.masters[0], o.masters[1]};
  if (IsLabel(o.kind)) return movers(o.masters[0]);
  return {id};
}

void TDrawing::follow(std::int32_t id, std::vector<std::int32_t>& changed) {
  TDrawObj& o = objs_[id];
  // A moved mark rebuilds its line from both marks, then the line carries its label; a line or
  // manifold point only moves its label.
  if (IsMark(o.kind) && o.slave >= 0) {
    TDrawObj& line = objs_[o.slave];
    const TDrawObj& a = objs_[line.masters[0]];
    const TDrawObj& b = objs_[line.masters[1]];
    line.x1 = a.x1;
    line.y1 = a.y1;
    line.x2 = b.x1;
    line.y2 = b.y1;
    changed.push_back(o.slave);
    follow(o.slave, changed);
  } else if ((IsLine(o.kind) || o.kind == ObjKind::SSPoint) && o.slave >= 0) {
    TDrawObj& label = objs_[o.slave];
    label.x1 = o.x1;
    label.y1 = o.y1;
    changed.push_back(o.slave);
  }
}

std::vector<std::int32_t> TDrawing::move(const std::vector<std::int32_t>& ids, std::int32_t dx,
                                         std::int32_t dy) {
  std::vector<std::int32_t> targets;
  for (std::int32_t id : ids)
    for (std::int32_t m : movers(id)) targets.push_back(m);
  // Removing duplicates keeps a mark reached twice, say through a line and through the mark
  // itself, from moving twice.
  std::sort(targets.begin(), targets.end());
  targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
  std::vector<std::int32_t> changed;
  for (std::int32_t id : targets) {
    TDrawObj& o = objs_[id];
    o.x1 = Add(o.x1, dx);
    o.y1 = Add(o.y1, dy);
    // Only these kinds have a second point of their own; a line's end comes from its mark in
    // follow.
    if (o.kind == ObjKind::Picture || o.kind == ObjKind::DimH || o.kind == ObjKind::DimV) {
      o.x2 = Add(o.x2, dx);
      o.y2 = Add(o.y2, dy);
    }
    changed.push_back(id);
  }
  // Dependants are settled after every mover has moved, so a line whose marks both moved is built
  // from final positions; it may then appear twice in changed.
  for (std::int32_t id : targets) follow(id, changed);
  return changed;
}

std::vector<std::int32_t> TDrawing::moveTo(std::int32_t id, LogPoint p) {
  if (!isAlive(id)) return {};
  const TDrawObj& o = objs_[id];
  // For a line the delta is taken from its start, so the start mark lands on p and the end keeps
  // its offset.
  return move({id}, p.x - o.x1, p.y - o.y1);
}

std::vector<std::int32_t> TDrawing::group(std::int32_t id) const {
  if (!isAlive(id)) return {};
  const TDrawObj& o = objs_[id];
  // Any part of a borehole resolves to its line, whose group is the line, both marks and the
  // label.
  if (IsLabel(o.kind)) return group(o.masters[0]);
  if (IsMark(o.kind) && o.slave >= 0) return group(o.slave);
  std::vector<std::int32_t> g{id};
  if (IsLine(o.kind)) {
    g.push_back(o.masters[0]);
    g.push_back(o.masters[1]);
  }
  if (o.slave >= 0) g.push_back(o.slave);
  return g;
}

void TDrawing::remove(const std::vector<std::int32_t>& ids) {
  std::vector<std::int32_t> all;
  for (std::int32_t id : ids)
    for (std::int32_t g : group(id)) all.push_back(g);
  for (std::int32_t id : all) {
    // An id named twice or already removed is counted off only once.
    if (!objs_[id].alive) continue;
    objs_[id].alive = false;
    --liveCount_;
    if (objs_[id].kind == ObjKind::DrillLine) --drillCount_;
  }
}

void TDrawing::setText(std::int32_t id, const std::string& text) {
  if (isAlive(id)) objs_[id].text = text;
}

namespace {

void ShiftObjects(std::vector<TDrawObj>& v, std::int32_t dx, std::int32_t dy) {
  // Masters come before their slaves, so one pass in order settles every dependant.
  for (TDrawObj& o : v) {
    switch (o.kind) {
      case ObjKind::EndMark:
      case ObjKind::OrigoMark:
      case ObjKind::SSPoint:
      case ObjKind::RefLabel:
      case ObjKind::Text:
        o.x1 = Add(o.x1, dx);
        o.y1 = Add(o.y1, dy);
        break;
      case ObjKind::DrillLine:
      case ObjKind::OrigoLine:
        o.x1 = v[static_cast<std::size_t>(o.masters[0])].x1;
        o.y1 = v[static_cast<std::size_t>(o.masters[0])].y1;
        o.x2 = v[static_cast<std::size_t>(o.masters[1])].x1;
        o.y2 = v[static_cast<std::size_t>(o.masters[1])].y1;
        break;
      case ObjKind::NumberLabel:
      case ObjKind::OrigoLabel:
      case ObjKind::SSLabel:
        o.x1 = v[static_cast<std::size_t>(o.masters[0])].x1;
        o.y1 = v[static_cast<std::size_t>(o.masters[0])].y1;
        break;
      default:
        break;
    }
  }
}

}  // namespace

void TDrawing::shiftForRecentre(std::int32_t dx, std::int32_t dy) {
  ShiftObjects(objs_, dx, dy);
  // The undo copy is shifted too, so undo after recentring does not bring back the old position.
  if (hasUndo_) ShiftObjects(undo_, dx, dy);
}

void TDrawing::checkpoint() {
  undo_ = objs_;
  hasUndo_ = true;
}

void TDrawing::undo() {
  if (!hasUndo_) return;
  // A second undo restores the state before the first; the counters are rebuilt because they
  // follow objs_.
  std::swap(undo_, objs_);
  recount();
}

void TDrawing::recount() {
  liveCount_ = 0;
  drillCount_ = 0;
  for (const auto& o : objs_) {
    if (!o.alive) continue;
    ++liveCount_;
    if (o.kind == ObjKind::DrillLine) ++drillCount_;
  }
}

namespace {

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  // A zero-length segment measures to its start. Example: point (5,5) against (0,0)-(10,0) gives t
  // 0.5 and distance 5.
  double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Hit priority of a kind: lower wins at equal reach.
int HitRank(ObjKind k) {
  switch (k) {
    case ObjKind::EndMark:
    case ObjKind::OrigoMark:
    case ObjKind::SSPoint:
    case ObjKind::RefLabel:
      return 0;
    case ObjKind::NumberLabel:
    case ObjKind::OrigoLabel:
    case ObjKind::SSLabel:
      return 1;
    case ObjKind::DrillLine:
    case ObjKind::OrigoLine:
      return 2;
    case ObjKind::Text:
      return 3;
    case ObjKind::DimH:
    case ObjKind::DimV:
      return 4;
    case ObjKind::Picture:
      return 5;
  }
  return 6;
}

}  // namespace

std::int32_t TDrawing::hit(LogPoint p, double tol, std::uint32_t layerMask) const {
  std::int32_t best = -1;
  int bestRank = 99;
  double bestDist = 0;
  for (std::int32_t id = 0; id < static_cast<std::int32_t>(objs_.size()); ++id) {
    const TDrawObj& o = objs_[id];
    // Bit n of layerMask admits layer n; 0x10 admits only number labels.
    if (!o.alive || !(layerMask >> o.layer & 1u)) continue;
    double dist;
    if (IsLine(o.kind) || o.kind == ObjKind::DimH || o.kind == ObjKind::DimV) {
      // A horizontal dimension is measured along y1 and a vertical one along x1, whatever its
      // second point holds.
      const std::int32_t y2 = o.kind == ObjKind::DimH ? o.y1 : o.y2;
      const std::int32_t x2 = o.kind == ObjKind::DimV ? o.x1 : o.x2;
      dist = SegmentDistance(p.x, p.y, o.x1, o.y1, x2, y2);
    } else if (o.kind == ObjKind::Picture) {
      const bool inside = p.x >= std::min(o.x1, o.x2) && p.x <= std::max(o.x1, o.x2) &&
                          p.y >= std::min(o.y1, o.y2) && p.y <= std::max(o.y1, o.y2);
      // Inside a picture counts as just within reach, outside as beyond it; with the lowest
      // priority, a picture loses to anything else in reach.
      dist = inside ? tol : tol + 1;
    } else {
      dist = std::hypot(double(p.x) - o.x1, double(p.y) - o.y1);
    }
    if (dist > tol) continue;
    const int rank = HitRank(o.kind);
    // Among points, the one drawn on top (the higher layer: a manifold point or the
    // reference label over an end mark) is the one under the pointer.
    const bool better = best < 0 || rank < bestRank ||
                        (rank == bestRank &&
                         (rank == 0 && o.layer != objs_[best].layer ? o.layer > objs_[best].layer
                                                                    : dist < bestDist));
    if (better) {
      best = id;
      bestRank = rank;
      bestDist = dist;
    }
  }
  // The two end marks of a vertical borehole lie on each other and show as one marker:
  // that marker stands for the whole borehole.
  if (best >= 0 && objs_[best].kind == ObjKind::EndMark && objs_[best].slave >= 0) {
    const TDrawObj& line = objs_[objs_[best].slave];
    if (line.kind == ObjKind::DrillLine && line.x1 == line.x2 && line.y1 == line.y2)
      return objs_[best].slave;
  }
  return best;
}

std::vector<std::int32_t> TDrawing::inRect(LogPoint a, LogPoint b) const {
  // Only objects whose points all lie inside are taken, both points for lines, pictures and
  // dimensions.
  const std::int32_t x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
  const std::int32_t y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  auto in = [&](std::int32_t x, std::int32_t y) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
  };
  std::vector<std::int32_t> out;
  for (std::int32_t id = 0; id < static_cast<std::int32_t>(objs_.size()); ++id) {
    const TDrawObj& o = objs_[id];
    if (!o.alive || !in(o.x1, o.y1)) continue;
    const bool twoPoints = IsLine(o.kind) || o.kind == ObjKind::Picture ||
                           o.kind == ObjKind::DimH || o.kind == ObjKind::DimV;
    if (twoPoints && !in(o.x2, o.y2)) continue;
    out.push_back(id);
  }
  return out;
}

std::optional<std::array<std::int32_t, 4>> TDrawing::extent() const {
  // Ordered min x, min y, max x, max y; no value when nothing is alive.
  std::optional<std::array<std::int32_t, 4>> e;
  auto add = [&](std::int32_t x, std::int32_t y) {
    if (!e)
      e = std::array<std::int32_t, 4>{x, y, x, y};
    else
      *e = {std::min((*e)[0], x), std::min((*e)[1], y), std::max((*e)[2], x), std::max((*e)[3], y)};
  };
  for (const auto& o : objs_) {
    if (!o.alive) continue;
    add(o.x1, o.y1);
    if (IsLine(o.kind) || o.kind == ObjKind::Picture || o.kind == ObjKind::DimH ||
        o.kind == ObjKind::DimV)
      add(o.x2, o.y2);
  }
  return e;
}

std::string DimensionLabel(const TDrawObj& dim, float scaleFactor) {
  // Only the horizontal or vertical extent counts: a DimH from x 0 to 20000 at scale factor 0.5
  // gives 1; a vertical label gets a leading space.
  const double d = dim.kind == ObjKind::DimV ? std::fabs(double(dim.y2) - dim.y1)
                                             : std::fabs(double(dim.x2) - dim.x1);
  const std::string text = FormatNumber(d * scaleFactor / 10000.0, true);
  return dim.kind == ObjKind::DimV ? " " + text : text;
}

namespace {

// The middle of the lines' and manifold points' span in one axis, rounded half to
// even to a multiple of 100; 0 for a drawing without them.
std::int32_t SpanMiddle(const TDrawing& d, bool xAxis) {
  std::int64_t lo = std::numeric_limits<std::int32_t>::max();
  // The start values are negatives of each other, so with no line or point their sum, and the
  // middle, is 0.
  std::int64_t hi = -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max());
  for (const auto& o : d.objects()) {
    if (!o.alive) continue;
    if (IsLine(o.kind)) {
      // For lines the low end is taken from the start point and the high end from the end point.
      lo = std::min<std::int64_t>(lo, xAxis ? o.x1 : o.y1);
      hi = std::max<std::int64_t>(hi, xAxis ? o.x2 : o.y2);
    } else if (o.kind == ObjKind::SSPoint) {
      lo = std::min<std::int64_t>(lo, xAxis ? o.x1 : o.y1);
      hi = std::max<std::int64_t>(hi, xAxis ? o.x1 : o.y1);
    }
  }
  const std::int64_t middle = (lo + hi) / 2;  // truncated toward zero
  // Example: a span 1234 to 5678 has middle 3456, giving 3500; a middle of 3450 gives 3400 under
  // the default half-to-even mode.
  return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(middle) / 100.0) * 100.0);
}

}  // namespace

std::array<std::int32_t, 2> Recentre(TDrawing& d, TLayoutFrame& f, const EngineUi& ui) {
  Ds(ui, "SetNormX");
  const std::int32_t mx = SpanMiddle(d, true);
  const std::int32_t my = SpanMiddle(d, false);
  // Objects and the reference both shift by minus the middle, so positions relative to the
  // reference stay the same; the returned pair is that shift.
  if (mx != 0 || my != 0) d.shiftForRecentre(-mx, -my);
  f.RefLogX -= mx;
  f.RefLogY -= my;
  return {-mx, -my};
}

// Slot k gets only the four coordinates of the k-th live drill line in object order, converted
// with the frame as it stands when that object is reached; drill lines past MaxBoreholes are not
// counted.
std::int32_t CountBoreholes(const TDrawing& d, TLayoutFrame& f, TBHList& list) {
  std::int32_t k = 0;
  for (const auto& o : d.objects()) {
    if (!o.alive) continue;
    if (o.kind == ObjKind::OrigoLine) {
      SetOrigoFrame(f, o.x1, o.y1, o.x2, o.y2);
    } else if (o.kind == ObjKind::DrillLine && k < MaxBoreholes) {
      ++k;
      TBHGeometry& g = list.BHArray[static_cast<std::size_t>(k)];
      g.x1 = MetresX(f, o.x1);
      g.y1 = MetresY(f, o.y1);
      g.x2 = MetresX(f, o.x2);
      g.y2 = MetresY(f, o.y2);
    }
  }
  return k;
}

}  // namespace jyx::layout
