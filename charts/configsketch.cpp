#include "charts/configsketch.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/configgrids.h"
#include "engine/format.h"
#include "platform/numericfield.h"
#include "platform/windowplacement.h"

namespace jyx {

namespace {

QString Dimension(double length) {
  return "  " + QString::fromStdString(NumericField::general(length, true)) + "  ";
}

constexpr int kSmallestNumberFont = 7;  // pixels
constexpr double kNumberGap = 2;        // pixels between two numbers, so that they read apart

/// The pixel size of font on the sketch's picture (96 dots per inch).
int PixelSizeOf(const QFont& font) {
  if (font.pixelSize() > 0) return font.pixelSize();
  return std::max(1, static_cast<int>(std::lround(font.pointSizeF() * 96.0 / 72.0)));
}

/// Rectangles on the picture, found by the cells of a coarse grid they cover.
class Occupancy {
 public:
  explicit Occupancy(const QRectF& picture)
      : cols_(static_cast<int>(picture.width()) / kCell + 1),
        rows_(static_cast<int>(picture.height()) / kCell + 1),
        cells_(static_cast<std::size_t>(cols_ * rows_)) {}
  void add(const QRectF& r) {
    rects_.push_back(r);
    forCells(r,
             [&](std::vector<int>& cell) { cell.push_back(static_cast<int>(rects_.size()) - 1); });
  }
  bool intersects(const QRectF& r) {
    bool hit = false;
    forCells(r, [&](std::vector<int>& cell) {
      for (const int i : cell) hit = hit || rects_[static_cast<std::size_t>(i)].intersects(r);
    });
    return hit;
  }

 private:
  static constexpr int kCell = 16;
  template <class F>
  void forCells(const QRectF& r, F f) {
    const auto cell = [](double v, int n) {
      return std::clamp(static_cast<int>(std::floor(v / kCell)), 0, n - 1);
    };
    for (int y = cell(r.top(), rows_); y <= cell(r.bottom(), rows_); ++y)
      for (int x = cell(r.left(), cols_); x <= cell(r.right(), cols_); ++x)
        f(cells_[static_cast<std::size_t>(y * cols_ + x)]);
  }
  int cols_, rows_;
  std::vector<std::vector<int>> cells_;
  std::vector<QRectF> rects_;
};

/// Writes the numbers of the circles that `shown` takes, each in the first of its places
/// beside the circle that lies on the picture clear of every circle and every number
/// written before it (kNumberGap from it). A number without such a place fails the whole
/// (false, no box set), or with `skip` is left out.
bool PlaceNumbers(ConfigSketch& k, const QFont& font, const QRectF& picture,
                  const std::function<bool(int)>& shown, bool skip) {
  const QImage device(1, 1, QImage::Format_RGB32);  // the picture's resolution
  const QFontMetricsF fm(font, &device);
  const double v = std::max(k.radius, 1);
  Occupancy taken(picture);  // the circles' squares and the numbers written
  for (const ConfigSketch::Circle& c : k.circles)
    taken.add(QRectF(c.centre - QPointF(v + 1, v + 1), QSizeF(2 * v + 2, 2 * v + 2)));
  // Nor over the dimensions: their lines and texts.
  for (const QLineF& l : k.dimensions)
    taken.add(QRectF(l.p1(), l.p2()).normalized().adjusted(-1, -1, 1, 1));
  const QFontMetricsF textFm(k.textFont, &device);
  for (const ConfigSketch::Text& t : k.texts) {
    const QString text = t.text.trimmed();
    const double lead = textFm.horizontalAdvance(t.text.left(t.text.indexOf(text)));
    const double length = textFm.horizontalAdvance(text), height = textFm.height();
    taken.add(t.vertical ? QRectF(t.at.x(), t.at.y() - lead - length, height, length)
                         : QRectF(t.at.x() + lead, t.at.y(), length, height));
  }
  std::vector<QRectF> boxes(k.circles.size());
  for (std::size_t i = 0; i < k.circles.size(); ++i) {
    const ConfigSketch::Circle& c = k.circles[i];
    if (c.number <= 0 || !shown(c.number)) continue;
    const QSizeF size(std::ceil(fm.horizontalAdvance(QString::number(c.number))),
                      std::ceil(fm.height()));
    const double x = c.centre.x(), y = c.centre.y(), w = size.width(), h = size.height();
    // Above right of the circle, above left, right, left, above, below.
    const QPointF places[] = {{x + v + 1, y - v - 1 - h}, {x - v - 1 - w, y - v - 1 - h},
                              {x + v + 2, y - h / 2},     {x - v - 2 - w, y - h / 2},
                              {x - w / 2, y - v - 1 - h}, {x - w / 2, y + v + 1},
                              {x + v + 1, y + v},         {x - v - 1 - w, y + v}};
    bool placed = false;
    for (const QPointF& at : places) {
      const QRectF box(at, size);
      if (!picture.contains(box)) continue;
      if (taken.intersects(box)) continue;
      boxes[i] = box;
      taken.add(box.adjusted(-kNumberGap, -kNumberGap, kNumberGap, kNumberGap));
      placed = true;
      break;
    }
    if (!placed && !skip) return false;
  }
  for (std::size_t i = 0; i < k.circles.size(); ++i) k.circles[i].numberBox = boxes[i];
  k.numberFont = font;
  return true;
}

/// Numbers every circle where there is room: in the given font or a smaller one, else
/// every second, fifth or tenth number; where even these have no room, those that have.
void NumberCircles(ConfigSketch& k, const QFont& font, int W, int H) {
  const QRectF picture(0, 0, W, H);
  const int largest = PixelSizeOf(font), smallest = std::min(largest, kSmallestNumberFont);
  QFont f = font;
  for (const int step : {1, 2, 5, 10}) {
    const auto shown = [step](int n) { return (n - 1) % step == 0; };
    for (int px = largest; px >= smallest; --px) {
      f.setPixelSize(px);
      if (PlaceNumbers(k, f, picture, shown, false)) return;
    }
  }
  PlaceNumbers(
      k, f, picture, [](int) { return true; }, true);
}

}  // namespace

std::optional<ConfigSketch> ComputeConfigSketch(const SketchInput& in, int W, int H,
                                                const QFont& font) {
  if (!(in.spacing > 0) || !std::isfinite(in.spacing) || W < 1 || H < 1) return std::nullopt;
  ConfigSketch k;
  k.numberFont = k.textFont = font;
  const ConfigFamily family = FamilyOfConfig(in.recNum);
  if (family == ConfigFamily::None) return k;  // white background only
  const std::optional<ConfigNameInfo> info = ReadConfigName(in.configName);
  if (family != ConfigFamily::Single && !info) return std::nullopt;

  const int p = W / 20;
  int v = std::min(W / 60, 3);
  if (family == ConfigFamily::Single) {
    k.radius = v;
    k.circles.push_back({QPointF(W / 2, H / 2 - p / 2), false, 0, {}});
    return k;
  }
  if (family == ConfigFamily::Line) {
    const int n = in.numbh > 0 ? in.numbh : info->numbh;
    if (n < 2) return std::nullopt;
    const int w = W - 2 * p, y0 = H / 2 - p / 2;
    const float c = static_cast<float>(w) / static_cast<float>(n - 1);
    v = std::min(v, static_cast<int>(std::lround(c / 3)));
    k.radius = v;
    k.guides.push_back(QLineF(p, y0, p + w, y0));
    for (int i = 1; i <= n; ++i) k.circles.push_back({QPointF(p + (i - 1) * c, y0), false, i, {}});
    const double yd = y0 + 4 * v;
    k.dimensions = {QLineF(p, yd, p + w, yd), QLineF(p, y0 + 3 * v, p, y0 + 5 * v),
                    QLineF(p + w, y0 + 3 * v, p + w, y0 + 5 * v)};
    k.texts.push_back({QPointF((p + w) / 2, y0 + 3 * v - 2),
                       Dimension(static_cast<double>(in.spacing) * (n - 1)), false});
    NumberCircles(k, font, W, H);
    return k;
  }

  // Grid families: the engine's positions in units of the spacing, the first row along x.
  const int maxN = info->MaxN, minN = info->MinN;
  if (maxN < 2 || minN < 1) return std::nullopt;
  std::vector<BoreholePos> pos = ConfigPositions(in.recNum, 1.0f, *info, in.numbh);
  const bool turnedU = family == ConfigFamily::U && info->N2Greater;
  if (turnedU)  // drawn a quarter turned: rows of MaxN at the bottom and the top
    for (BoreholePos& b : pos) std::swap(b.x, b.y);
  // The field's extent in spacings, and the pitch at which it fits the picture's width
  // (W - 3p from x = 2p) and its height (from the bottom row at H - 2p up to p).
  float spanX = 0, spanY = 0;
  for (const BoreholePos& b : pos) spanX = std::max(spanX, b.x), spanY = std::max(spanY, b.y);
  const int w = W - 3 * p, y1 = H - 2 * p, x1 = 2 * p;
  float c = static_cast<float>(w) / std::max(spanX, 1.0f);
  if (spanY > 0) c = std::min(c, static_cast<float>(std::max(y1 - p, 0)) / spanY);
  v = std::min(v, static_cast<int>(std::lround(c / 3)));
  k.radius = v;
  const double length = static_cast<double>(spanX) * c, width = static_cast<double>(spanY) * c;
  auto at = [&](const BoreholePos& b) { return QPointF(x1 + b.x * c, y1 - b.y * c); };

  // Dotted guides along every row and column that holds more than one borehole.
  std::map<float, std::pair<float, float>> rows, cols;
  std::map<float, int> rowCount, colCount;
  for (const BoreholePos& b : pos) {
    auto grow = [](auto& m, auto& cnt, float key, float val) {
      auto [it, fresh] = m.try_emplace(key, val, val);
      if (!fresh) it->second = {std::min(it->second.first, val), std::max(it->second.second, val)};
      ++cnt[key];
    };
    grow(rows, rowCount, b.y, b.x);
    grow(cols, colCount, b.x, b.y);
  }
  for (const auto& [y, r] : rows)
    if (rowCount[y] > 1) k.guides.push_back(QLineF(at({r.first, y}), at({r.second, y})));
  for (const auto& [x, r] : cols)
    if (colCount[x] > 1) k.guides.push_back(QLineF(at({x, r.first}), at({x, r.second})));

  // Circles, every borehole numbered in the order of its family, the order of the BH
  // map's list.
  int number = 0;
  for (const BoreholePos& b : pos) {
    const bool l2Second = family == ConfigFamily::L2 && b.y == 1.0f;
    k.circles.push_back({at(b), l2Second, ++number, {}});
  }

  // Dimensions: the length under the field, the width left of it (written upwards).
  const double yd = y1 + 4 * v;
  k.dimensions.push_back(QLineF(x1, yd, x1 + length, yd));
  k.dimensions.push_back(QLineF(x1, y1 + 3 * v, x1, y1 + 5 * v));
  k.dimensions.push_back(QLineF(x1 + length, y1 + 3 * v, x1 + length, y1 + 5 * v));
  k.texts.push_back({QPointF(x1 + length / 2 - 10, y1 + 3 * v - 2),
                     Dimension(static_cast<double>(in.spacing) * (maxN - 1)), false});
  const double top = y1 - width;
  k.dimensions.push_back(QLineF(p, y1, p, top));
  k.dimensions.push_back(QLineF(p - v, y1, p + v, y1));
  k.dimensions.push_back(QLineF(p - v, top, p + v, top));
  k.texts.push_back({QPointF(p - 8, std::lround(y1 - width / 2) + 12),
                     Dimension(static_cast<double>(in.spacing) * (minN - 1)), true});
  NumberCircles(k, font, W, H);
  return k;
}

void PaintConfigSketch(QImage& image, const ConfigSketch& k) {
  image.fill(Qt::white);
  QPainter g(&image);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::black, 1, Qt::DotLine));
  for (const QLineF& l : k.guides) g.drawLine(l);
  g.setPen(QPen(Qt::red, 1));
  for (const QLineF& l : k.dimensions) g.drawLine(l);
  const double v = k.radius;
  for (const ConfigSketch::Circle& c : k.circles) {
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(c.green ? Qt::green : Qt::blue);
    g.drawEllipse(c.centre, v, v);
  }
  g.setPen(Qt::red);
  g.setFont(k.numberFont);
  for (const ConfigSketch::Circle& c : k.circles)
    if (c.number > 0 && !c.numberBox.isEmpty())
      g.drawText(c.numberBox, Qt::AlignLeft | Qt::AlignTop, QString::number(c.number));
  g.setFont(k.textFont);
  const int ascent = g.fontMetrics().ascent();
  for (const ConfigSketch::Text& t : k.texts) {
    if (t.vertical) {
      g.save();
      g.translate(t.at);
      g.rotate(-90);
      g.drawText(QPointF(0, ascent), t.text);
      g.restore();
    } else {
      g.drawText(QPointF(t.at.x(), t.at.y() + ascent), t.text);
    }
  }
}

ConfigSketchWindow::ConfigSketchWindow(std::function<SketchInput()> source, QWidget* parent)
    : QWidget(parent, Qt::Tool), source_(std::move(source)) {
  setObjectName("GraphConForm");
  setWindowTitle("Config");
  panel_ = new QWidget(this);
  panel_->setObjectName("Panel1");
  auto* lay = new QHBoxLayout(panel_);
  label_ = new QLabel(panel_);
  label_->setObjectName("LabelConfig");
  auto* copy = new QPushButton("Copy to clipboard", panel_);
  copy->setObjectName("Copybtn");
  lay->addWidget(label_, 1);
  lay->addWidget(copy);
  connect(copy, &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setImage(image_); });
  resize(397, 397 + panel_->sizeHint().height());
}

void ConfigSketchWindow::showBeside(QWidget* list) {
  if (list && list->isVisible()) {
    // The dialog that opened the list owns the sketch, as it owns the list: a window
    // manager keeps both in front of the dialog, also after a click in the dialog.
    QWidget* dialog = list->parentWidget() ? list->parentWidget()->window() : list->window();
    if (parentWidget() != dialog) setParent(dialog, windowFlags());
    // Where a window manager restacks the dialog or the list over it all the same, the
    // sketch follows them to the front.
    for (QWidget* w : {dialog, list->window()}) {
      w->removeEventFilter(this);
      w->installEventFilter(this);
    }
    drawIt();  // the label first: the panel's width counts
    placeBeside(list, dialog);
  }
  show();
  // Mapped while the list has the focus, a window manager may stack it under the
  // focused dialog: raised and made active, it comes in front.
  raise();
  activateWindow();
  drawIt();
  // Once the window manager has framed it.
  QTimer::singleShot(250, this, &ConfigSketchWindow::keepTitleOnScreen);
}

SketchPlacement PlaceSketchBeside(const QRect& avail, const QRect& dlg, QRect pick, int titleBar,
                                  int border, int panel, int panelWidth) {
  constexpr int kSmallestSide = 100;  // the picture's side, at the least
  constexpr int kGoodSide = 240;      // a side that shows a sketch well
  constexpr int kShortestList = 200;  // the list's frame keeps this height
  SketchPlacement r;
  // A square picture as high as the list, where the screen has room for it.
  const int wanted = std::max(kSmallestSide, pick.height() - panel - 30);
  // The list beside the dialog (their frames may share a border line).
  const bool rightOfDialog = pick.center().x() > dlg.right();
  const bool leftOfDialog = pick.center().x() < dlg.left();
  struct Place {
    QRect room;       // free screen area, clear of the dialog and the list
    bool alignRight;  // placed at the room's right edge (left of the dialog)
  };
  auto places = [&] {
    std::vector<Place> v;
    const int left = std::min(dlg.left(), pick.left()), right = std::max(dlg.right(), pick.right());
    v.push_back({QRect(QPoint(right + 1, avail.top()), avail.bottomRight()), false});
    v.push_back({QRect(avail.topLeft(), QPoint(left - 1, avail.bottom())), true});
    // Beside the dialog, below or above the list where the list stands beside it too.
    if (rightOfDialog) {
      v.push_back({QRect(QPoint(dlg.right() + 1, pick.bottom() + 1), avail.bottomRight()), false});
      v.push_back(
          {QRect(QPoint(dlg.right() + 1, avail.top()), QPoint(avail.right(), pick.top() - 1)),
           false});
    } else if (leftOfDialog) {
      v.push_back(
          {QRect(QPoint(avail.left(), pick.bottom() + 1), QPoint(dlg.left() - 1, avail.bottom())),
           true});
      v.push_back({QRect(avail.topLeft(), QPoint(dlg.left() - 1, pick.top() - 1)), true});
    }
    return v;
  };
  auto side = [&](const QRect& room) {
    if (room.width() - 2 * border < std::min(panelWidth, wanted)) return 0;
    return std::min({wanted, room.width() - 2 * border, room.height() - panel - titleBar - border});
  };
  auto best = [&] {
    std::optional<Place> found;
    int a = 0;
    for (const Place& p : places())
      if (const int s = side(p.room); s > a) a = s, found = p;
    return std::pair{found, a};
  };
  auto [place, a] = best();
  if (a < kGoodSide && (rightOfDialog || leftOfDialog)) {
    // Too little room beside the dialog and the list: the list, beside the dialog, gives
    // up the lower part of its height to the sketch below it.
    const int bottom = avail.bottom() - (kGoodSide + panel + titleBar + border);
    if (bottom - pick.top() >= kShortestList && bottom < pick.bottom()) {
      r.listCut = pick.bottom() - bottom;
      pick.setBottom(bottom);
      std::tie(place, a) = best();
    }
  }
  if (!place || a < kSmallestSide) {
    // No room anywhere: beside the list, on the screen.
    a = kSmallestSide;
    const int w = std::max(a, panelWidth);
    const int x =
        std::max(avail.left(), std::min(pick.right() + 1, avail.right() + 1 - w - 2 * border));
    r.client = QRect(x + border, pick.top() + titleBar, w, a + panel);
    return r;
  }
  const int w = std::max(a, panelWidth);
  const QSize frame(w + 2 * border, a + panel + titleBar + border);
  const QRect& room = place->room;
  const int x = place->alignRight ? room.right() + 1 - frame.width() : room.left();
  const int y =
      std::clamp(pick.top(), room.top(), std::max(room.top(), room.bottom() + 1 - frame.height()));
  r.client = QRect(x + border, y + titleBar, w, a + panel);
  r.fits = true;
  return r;
}

QRect WindowFrameOf(const QRect& geometry, const QRect& frameGeometry, int titleBar, int border) {
  if (frameGeometry != geometry) return frameGeometry;
  return QRect(geometry.topLeft(), geometry.size() + QSize(2 * border, titleBar + border));
}

void ConfigSketchWindow::placeBeside(QWidget* list, const QWidget* dialog) {
  const QRect dlg = dialog->frameGeometry();
  // The frame a window manager puts around the list and the sketch, taken from the
  // dialog's: the list, only just shown, may not be framed yet.
  const QRect inner = list->geometry();
  const QRect dlgInner = dialog->geometry();
  const int titleBar =
      std::max(dlgInner.top() - dlg.top(), inner.top() - list->frameGeometry().top());
  const int border =
      std::max({0, dlgInner.left() - dlg.left(), inner.left() - list->frameGeometry().left()});
  const SketchPlacement p =
      PlaceSketchBeside(list->screen()->availableGeometry(), dlg,
                        WindowFrameOf(inner, list->frameGeometry(), titleBar, border), titleBar,
                        border, panelHeight(), panel_->sizeHint().width());
  if (p.listCut > 0) list->resize(list->width(), list->height() - p.listCut);
  setGeometry(p.client);
  if (isVisible()) PlaceInsideAvailableArea(this);
}

int ConfigSketchWindow::panelHeight() const { return panel_->sizeHint().height(); }

QRect ConfigSketchWindow::pictureRect() const {
  return QRect(0, 0, width(), std::max(1, height() - panel_->sizeHint().height()));
}

void ConfigSketchWindow::drawIt() {
  const SketchInput in = source_ ? source_() : SketchInput{};
  label_->setText(QString::number(in.recNum) + ": " + QString::fromStdString(in.configName));
  // The caption names the configuration drawn: the window is never narrower than the panel
  // that shows it whole beside its button, and grows (on the screen) for a longer one.
  const int panelWidth = panel_->minimumSizeHint().width();
  if (minimumWidth() != panelWidth) {
    const bool grows = width() < panelWidth;
    setMinimumWidth(panelWidth);
    if (grows && isVisible()) PlaceInsideAvailableArea(this);
  }
  const QRect r = pictureRect();
  const std::optional<ConfigSketch> k = ComputeConfigSketch(in, r.width(), r.height());
  if (!k) return;  // nothing that can be drawn: the picture stays as it was
  sketch_ = *k;
  image_ = QImage(r.size(), QImage::Format_RGB32);
  PaintConfigSketch(image_, sketch_);
  update();
}

void ConfigSketchWindow::keepTitleOnScreen() {
  // Placed before the window manager told the list's frame, the window may reach past the
  // screen's edge: brought whole onto it, title bar included.
  if (isVisible()) PlaceInsideAvailableArea(this);
}

bool ConfigSketchWindow::eventFilter(QObject* watched, QEvent* e) {
  // The dialog or the list brought to the front: the sketch stays in front of them.
  if (e->type() == QEvent::WindowActivate && isVisible() && watched != this) raise();
  return QWidget::eventFilter(watched, e);
}

void ConfigSketchWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  drawIt();  // first: a longer caption widens the window
  const int ph = panel_->sizeHint().height();
  panel_->setGeometry(0, height() - ph, width(), ph);
}

void ConfigSketchWindow::paintEvent(QPaintEvent*) {
  QPainter g(this);
  g.fillRect(pictureRect(), Qt::white);
  g.drawImage(0, 0, image_);
}

}  // namespace jyx
