#include "charts/chartwindow.h"

#include <QAction>
#include <QAreaSeries>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHideEvent>
#include <QIcon>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QLinearGradient>
#include <QLocale>
#include <QMenuBar>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSpinBox>
#include <QSvgGenerator>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "charts/chartaxes.h"
#include "engine/format.h"
#include "platform/filedialogs.h"
#include "platform/messageservice.h"
#include "platform/numericfield.h"

namespace jyx {

QList<QPointF> StairsOf(const QList<QPointF>& p) {
  QList<QPointF> r;
  if (p.isEmpty()) return r;
  r.reserve(2 * p.size());
  r.append(p.front());
  for (qsizetype i = 1; i < p.size(); ++i) {
    r.append(QPointF(p[i].x(), p[i - 1].y()));
    r.append(p[i]);
  }
  return r;
}

QList<QPointF> DecimateMinMax(const QList<QPointF>& p, double x0, double x1, int columns) {
  if (columns < 1 || p.size() <= 4 * static_cast<qsizetype>(columns) || !(x1 > x0)) return p;
  QList<QPointF> r;
  r.reserve(4 * columns + 8);
  const double scale = columns / (x1 - x0);
  qsizetype i = 0;
  const qsizetype n = p.size();
  while (i < n) {
    const double x = p[i].x();
    if (!(x >= x0 && x <= x1)) {
      // A run outside the visible range (or NaN): only the ends that join the visible
      // line, so that neither a line nor a step is drawn along the plot's edge.
      const qsizetype first = i;
      while (i + 1 < n && !(p[i + 1].x() >= x0 && p[i + 1].x() <= x1)) ++i;
      const bool fromInside = first > 0, toInside = i + 1 < n;
      if (fromInside || !toInside) r.append(p[first]);
      if (i != first && (toInside || !fromInside)) r.append(p[i]);
      ++i;
      continue;
    }
    const long col = std::min<long>(static_cast<long>((x - x0) * scale), columns - 1);
    qsizetype first = i, lo = i, hi = i, last = i;
    for (++i; i < n; ++i) {
      const double xi = p[i].x();
      if (!(xi >= x0 && xi <= x1)) break;
      if (std::min<long>(static_cast<long>((xi - x0) * scale), columns - 1) != col) break;
      if (p[i].y() < p[lo].y()) lo = i;
      if (p[i].y() > p[hi].y()) hi = i;
      last = i;
    }
    // In x order, so the line still runs left to right through the column.
    qsizetype idx[4] = {first, std::min(lo, hi), std::max(lo, hi), last};
    qsizetype prev = -1;
    for (qsizetype k : idx)
      if (k != prev) {
        r.append(p[k]);
        prev = k;
      }
  }
  return r;
}

ChartContext::ChartContext() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

ChartContext::~ChartContext() = default;

int ClientTopBelowMenuBar(const QWidget* main) {
  const QRect client = main->geometry();
  int top = client.top();
  if (const auto* mw = qobject_cast<const QMainWindow*>(main);
      mw && mw->menuWidget() && mw->menuWidget()->isVisible())
    top = mw->menuWidget()->mapToGlobal(QPoint(0, mw->menuWidget()->height())).y();
  const int titleBar = std::max(0, client.top() - main->frameGeometry().top());
  return top + 2 + titleBar;
}

namespace {

QString CheckMark(bool on) { return on ? QStringLiteral("\u2611 ") : QStringLiteral("\u2610 "); }

/// The widest line of a legend entry: a side legend gets at most 40 % of the chart's width,
/// and an entry wider than the legend would be cut off.
constexpr int kLegendLineWidth = 190;

/// A legend entry as the legend shows it: an entry wider than a legend line goes on over
/// two lines, broken at the blank nearest its middle ("Specific heat extraction" / "rate
/// [W/m]"), so that it shows whole.
QString LegendLines(const QString& text, const QFont& font) {
  const QFontMetrics fm(font);
  if (fm.horizontalAdvance(text) <= kLegendLineWidth) return text;
  const qsizetype middle = text.size() / 2;
  qsizetype at = -1;
  for (qsizetype i = text.indexOf(QLatin1Char(' '), 2); i >= 0;
       i = text.indexOf(QLatin1Char(' '), i + 1))
    if (at < 0 || std::abs(i - middle) < std::abs(at - middle)) at = i;
  if (at < 0) return text;
  return text.left(at).toHtmlEscaped() + QStringLiteral("<br>") + text.mid(at + 1).toHtmlEscaped();
}

}  // namespace

QAbstractSeries* ChartSeries::item() const {
  return area ? static_cast<QAbstractSeries*>(area) : drawn;
}

ChartWindow::ChartWindow(const Services& services, ChartContext& charts, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      charts_(charts),
      fixedLo_(std::numeric_limits<double>::quiet_NaN()),
      fixedHi_(std::numeric_limits<double>::quiet_NaN()),
      bandLo_(std::numeric_limits<double>::quiet_NaN()),
      bandHi_(std::numeric_limits<double>::quiet_NaN()) {
  // A tool window of the main window: in front of it, never above other programs,
  // modal dialogs or message boxes.
  setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
  central_ = new QWidget(this);
  central_->setObjectName("ChartPicture");
  central_->setAutoFillBackground(true);
  auto* lay = new QVBoxLayout(central_);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  view_ = new QChartView(new QChart, central_);
  view_->setObjectName("Chart1");
  view_->setRubberBand(QChartView::RectangleRubberBand);
  view_->setRenderHint(QPainter::Antialiasing, false);
  lay->addWidget(view_, 1);
  footerLabel_ = new QLabel(central_);
  footerLabel_->setObjectName("Footer");
  footerLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  footerLabel_->setStyleSheet("color: rgb(64,0,64); background: white; padding: 2px 8px;");
  footerLabel_->hide();
  lay->addWidget(footerLabel_);
  setCentralWidget(central_);

  QChart* c = chart();
  axisX_ = new QValueAxis(c);
  axisY_ = new QValueAxis(c);
  c->addAxis(axisX_, Qt::AlignBottom);
  c->addAxis(axisY_, Qt::AlignLeft);
  axisX_->setGridLineVisible(false);
  axisY_->setGridLineVisible(false);
  c->legend()->setAlignment(Qt::AlignRight);
  // The axes write their numbers with the decimal separator of the number fields and the
  // report (the user's regional settings), without thousands separators.
  QLocale numbers;
  numbers.setNumberOptions(QLocale::OmitGroupSeparator);
  c->setLocale(numbers);
  c->setLocalizeNumbers(true);
  // The drawn points follow the pixel columns of the plot area.
  connect(c, &QChart::plotAreaChanged, this, [this] {
    if (plotColumns() != lastColumns_) redrawAll();
  });
  // A zoom shows more detail: the visible range is thinned anew and the axes get
  // ticks for their new ranges, once per change.
  for (QValueAxis* a : {axisX_, axisY_})
    connect(a, &QValueAxis::rangeChanged, this, &ChartWindow::rangesChanged);

  fileMenu_ = menuBar()->addMenu("&File");
  fileMenu_->setObjectName("File1");
  optionsMenu_ = menuBar()->addMenu("&Options");
  optionsMenu_->setObjectName("Options1");
  auto add = [this](QMenu* m, const char* name, const QString& text, void (ChartWindow::*slot)()) {
    QAction* a = m->addAction(text);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  auto addToggle = [this](QMenu* m, const char* name, const QString& text,
                          void (ChartWindow::*slot)(bool), bool checked) {
    QAction* a = m->addAction(text);
    a->setObjectName(name);
    a->setCheckable(true);
    a->setChecked(checked);
    connect(a, &QAction::toggled, this, slot);
    return a;
  };
  add(fileMenu_, "CopytoclipboardBMP1", "Copy to clipboard (BMP)", &ChartWindow::copyBitmap);
  QAction* copy = fileMenu_->addAction("Copy to clipboard (SVG)");
  copy->setObjectName("copy");
  connect(copy, &QAction::triggered, this, [this] { copyVector(); });
  QAction* save = fileMenu_->addAction("Save (SVG)");
  save->setObjectName("SaveAs1");
  connect(save, &QAction::triggered, this, [this] {
    FileDialogSpec spec{"Save to *.SVG...", "Scalable Vector Graphics (*.svg)", "svg", {}};
    const std::string f = services_.files.saveFile(this, spec);
    if (!f.empty()) saveVector(QString::fromStdString(f));
  });
  fileMenu_->addSeparator();
  add(fileMenu_, "Print1", "&Print preview", &ChartWindow::printPreview);
  add(fileMenu_, "PrintSetup1", "P&rint Setup", &ChartWindow::printSetup);
  fileMenu_->addSeparator();
  QAction* exit = fileMenu_->addAction("E&xit");
  exit->setObjectName("Exit1");
  connect(exit, &QAction::triggered, this, &QWidget::close);
  addToggle(optionsMenu_, "Legendsvisible1", "Legends visible", &ChartWindow::setLegendVisible,
            true);
  addToggle(optionsMenu_, "Showgrid1", "Show grid", &ChartWindow::setGridVisible, false);
  add(optionsMenu_, "Editchart1", "Edit chart", &ChartWindow::editChart);
  add(optionsMenu_, "Undozoom1", "Undo zoom", &ChartWindow::undoZoom);
  addToggle(optionsMenu_, "Blue1", "Blue panel", &ChartWindow::setBluePanel, true);
  setBluePanel(true);
  resize(760, 480);
}

ChartWindow::~ChartWindow() = default;

QChart* ChartWindow::chart() const { return view_->chart(); }

QAction* ChartWindow::action(const char* name) const {
  return findChild<QAction*>(QString::fromLatin1(name));
}

QValueAxis* ChartWindow::axisY2() {
  if (!axisY2_) {
    axisY2_ = new QValueAxis(chart());
    axisY2_->setGridLineVisible(false);
    chart()->addAxis(axisY2_, Qt::AlignRight);
    connect(axisY2_, &QValueAxis::rangeChanged, this, &ChartWindow::rangesChanged);
  }
  return axisY2_;
}

void ChartWindow::rangesChanged() {
  if (redrawPending_) return;
  redrawPending_ = true;
  QTimer::singleShot(0, this, [this] {
    redrawPending_ = false;
    // Ranges the chart set itself keep their ticks; a zoom's get round ones.
    for (QValueAxis* a : {axisY_, axisY2_})
      if (a &&
          (a->min() != fitted_[a == axisY2_].first || a->max() != fitted_[a == axisY2_].second))
        RetickRange(a);
    if (axisX_->min() != fittedX_.first || axisX_->max() != fittedX_.second) RetickRange(axisX_);
    recordRanges();
    if (axisX_->min() != drawnLo_ || axisX_->max() != drawnHi_) redrawAll();
  });
}

void ChartWindow::recordRanges() {
  fittedX_ = {axisX_->min(), axisX_->max()};
  fitted_[0] = {axisY_->min(), axisY_->max()};
  if (axisY2_) fitted_[1] = {axisY2_->min(), axisY2_->max()};
}

int ChartWindow::addSeries(const QString& name, const QColor& colour, bool rightAxis,
                           Qt::PenStyle style) {
  ChartSeries s;
  s.name = name;
  s.drawn = new QLineSeries(chart());
  QPen pen(colour);
  pen.setWidth(1);
  pen.setStyle(style);
  s.drawn->setPen(pen);
  return attach(std::move(s), rightAxis);
}

int ChartWindow::addArea(const QString& name, const QColor& colour, int stackOn) {
  ChartSeries s;
  s.name = name;
  s.drawn = new QLineSeries(chart());
  s.lower = new QLineSeries(chart());
  s.area = new QAreaSeries(s.drawn, s.lower);
  // Only an area added before may carry this one, so a stack never loops.
  s.stackOn = stackOn >= 0 && stackOn < seriesCount() && series(stackOn).area ? stackOn : -1;
  s.area->setColor(colour);
  QPen border(colour.darker());
  border.setWidth(1);
  s.area->setPen(border);
  return attach(std::move(s), false);
}

int ChartWindow::attach(ChartSeries s, bool rightAxis) {
  QAbstractSeries* item = s.item();
  chart()->addSeries(item);
  item->attachAxis(axisX_);
  item->attachAxis(rightAxis ? axisY2() : axisY_);
  if (labelAxis_) item->attachAxis(labelAxis_);
  series_.push_back(std::move(s));
  const int i = static_cast<int>(series_.size()) - 1;
  const auto markers = chart()->legend()->markers(item);
  for (QLegendMarker* m : markers)
    connect(m, &QLegendMarker::clicked, this, [this, i] { setActive(i, !isActive(i)); });
  updateLegend();
  return i;
}

void ChartWindow::setPoints(int i, QList<QPointF> points, QStringList labels) {
  ChartSeries& s = series(i);
  s.points = std::move(points);
  s.labels = std::move(labels);
  redraw(i);
  if (s.area) redrawAll();  // the areas stacked on it
  if (legendValues_) updateLegend();
}

void ChartWindow::setName(int i, const QString& name) {
  series(i).name = name;
  updateLegend();
}

void ChartWindow::setStairs(int i, bool on) {
  series(i).stairs = on;
  redraw(i);
}

void ChartWindow::setActive(int i, bool on) {
  if (series(i).item()->isVisible() == on) return;
  series(i).item()->setVisible(on);
  // Unzoomed, the axes hold what is shown: a series switched on is seen whole at once.
  if (!chart()->isZoomed())
    fitAxes();
  else if (series(i).area)
    redrawAll();  // the areas stacked on it close up or open again
  else
    redraw(i);
  updateLegend();
  emit activeChanged(i, on);
}

bool ChartWindow::isActive(int i) const { return series(i).item()->isVisible(); }

QString ChartWindow::legendText(int i) const {
  const ChartSeries& s = series(i);
  if (!legendValues_) return s.name;
  return s.name + QStringLiteral(": ") + legendValueTexts(i).join(QLatin1Char(' '));
}

QStringList ChartWindow::legendValueTexts(int i) const {
  constexpr qsizetype kMost = 24;
  QStringList v;
  const QList<QPointF>& p = series(i).points;
  for (qsizetype k = 0; k < std::min(p.size(), kMost); ++k)
    v << QString::fromStdString(NumericField::general(p[k].y(), true));
  if (p.size() > kMost) v << QStringLiteral("...");
  return v;
}

QAction* ChartWindow::addLegendValuesItem(bool visible) {
  auto* values = new QAction("Show baseload values", this);
  values->setObjectName("Showbaseloadvalues1");
  values->setCheckable(true);
  values->setVisible(visible);
  QAction* legend = action("Legendsvisible1");
  const QList<QAction*> items = optionsMenu_->actions();
  const qsizetype at = items.indexOf(legend);
  optionsMenu_->insertAction(at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr, values);
  values->setEnabled(legend->isChecked());
  connect(values, &QAction::toggled, this, &ChartWindow::setLegendValues);
  connect(legend, &QAction::toggled, values, &QAction::setEnabled);
  return values;
}

void ChartWindow::setLegendValues(bool on) {
  legendValues_ = on;
  updateLegend();
}

void ChartWindow::setInLegend(int i, bool on) {
  series(i).inLegend = on;
  updateLegend();
}

void ChartWindow::setLineWidth(int width) {
  for (int i = 0; i < seriesCount(); ++i) setPenWidth(i, width);
}

QColor ChartWindow::colour(int i) const {
  const ChartSeries& s = series(i);
  return s.area ? s.area->color() : s.drawn->pen().color();
}

void ChartWindow::setColour(int i, const QColor& c) {
  ChartSeries& s = series(i);
  if (s.area) {
    s.area->setColor(c);
    QPen p = s.area->pen();
    p.setColor(c.darker());
    s.area->setPen(p);
  } else {
    QPen p = s.drawn->pen();
    p.setColor(c);
    s.drawn->setPen(p);
  }
}

int ChartWindow::penWidth(int i) const {
  const ChartSeries& s = series(i);
  return s.area ? s.area->pen().width() : s.drawn->pen().width();
}

void ChartWindow::setPenWidth(int i, int width) {
  ChartSeries& s = series(i);
  QPen p = s.area ? s.area->pen() : s.drawn->pen();
  p.setWidth(width);
  if (s.area)
    s.area->setPen(p);
  else
    s.drawn->setPen(p);
}

QList<QPointF> ChartWindow::areaBase(int i) const {
  const ChartSeries& s = series(i);
  // The first shown area down the stack carries this one; none: zero.
  int below = s.stackOn;
  while (below >= 0 && !isActive(below)) below = series(below).stackOn;
  QList<QPointF> base;
  base.reserve(s.points.size());
  if (below < 0) {
    for (const QPointF& p : s.points) base.append(QPointF(p.x(), 0));
    return base;
  }
  const QList<QPointF> top = areaTop(below);
  const bool sameX = top.size() == s.points.size();
  for (qsizetype k = 0; k < s.points.size(); ++k) {
    const double x = s.points[k].x();
    if (sameX && top[k].x() == x) {
      base.append(QPointF(x, top[k].y()));
      continue;
    }
    // Points at other x: the value below at that x, zero where there is none.
    const auto it =
        std::find_if(top.begin(), top.end(), [x](const QPointF& q) { return q.x() == x; });
    base.append(QPointF(x, it != top.end() ? it->y() : 0.0));
  }
  return base;
}

QList<QPointF> ChartWindow::areaTop(int i) const {
  QList<QPointF> top = areaBase(i);
  const QList<QPointF>& p = series(i).points;
  for (qsizetype k = 0; k < top.size(); ++k) top[k].setY(top[k].y() + p[k].y());
  return top;
}

void ChartWindow::updateLegend() {
  // Hidden series keep their legend entry, so the check box can bring them back.
  for (int i = 0; i < seriesCount(); ++i) {
    ChartSeries& s = series(i);
    const bool on = s.item()->isVisible();
    s.item()->setName(LegendLines(CheckMark(on) + legendText(i), chart()->legend()->font()));
    for (QLegendMarker* m : chart()->legend()->markers(s.item())) {
      m->setVisible(s.inLegend);
      m->setLabelBrush(on ? QBrush(Qt::black) : QBrush(Qt::gray));
    }
  }
}

void ChartWindow::setFooter(const QStringList& lines) {
  footer_ = lines;
  footerLabel_->setText(lines.join('\n'));
  footerLabel_->setVisible(!lines.isEmpty());
}

void ChartWindow::setXLabels(const QList<QPair<double, QString>>& labels) {
  if (labels.isEmpty()) {
    if (labelAxis_) {
      chart()->removeAxis(labelAxis_);
      delete labelAxis_;
      labelAxis_ = nullptr;
    }
    axisX_->setLabelsVisible(true);
    axisX_->setTitleVisible(true);
    return;
  }
  if (!labelAxis_) {
    labelAxis_ = new QCategoryAxis(chart());
    labelAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    labelAxis_->setGridLineVisible(false);
    chart()->addAxis(labelAxis_, Qt::AlignBottom);
    for (ChartSeries& s : series_) s.item()->attachAxis(labelAxis_);
    connect(axisX_, &QValueAxis::rangeChanged, labelAxis_,
            [this](qreal lo, qreal hi) { labelAxis_->setRange(lo, hi); });
  }
  allXLabels_ = labels;
  placeXLabels();
}

void ChartWindow::placeXLabels() {
  if (!labelAxis_) return;
  const QList<QPair<double, QString>>& labels = allXLabels_;
  labelledLo_ = axisX_->min();
  labelledHi_ = axisX_->max();
  labelledColumns_ = plotColumns();
  for (const QString& l : labelAxis_->categoriesLabels()) labelAxis_->remove(l);
  // As many labels as the width can show: the marked ones ("[year]: ...") first, then
  // every k-th of those that remain.
  const QFontMetrics fm(labelAxis_->labelsFont());
  int widest = 0;
  for (const auto& l : labels) widest = std::max(widest, fm.horizontalAdvance(l.second));
  qsizetype room = std::max(2, plotColumns() / (widest + 12));
  QList<QPair<double, QString>> shown;
  for (const auto& l : labels)  // those inside the bottom axis
    if (l.first >= axisX_->min() - 1e-9 && l.first <= axisX_->max() + 1e-9) shown.append(l);
  // Every label of the range where they stand apart: side by side, or else upright (the
  // months of one year on a narrow plot).
  const double span = axisX_->max() - axisX_->min();
  const double perUnit = span > 0 ? plotColumns() / span : 0;
  auto apart = [&](bool upright) {
    for (qsizetype i = 1; i < shown.size(); ++i) {
      const double dx = (shown[i].first - shown[i - 1].first) * perUnit;
      const double need = upright ? fm.height() + 4
                                  : (fm.horizontalAdvance(shown[i - 1].second) +
                                     fm.horizontalAdvance(shown[i].second)) /
                                            2.0 +
                                        12;
      if (dx < need) return false;
    }
    return true;
  };
  bool upright = false;
  if (shown.size() > room && apart(false))
    room = shown.size();
  else if (shown.size() > room && apart(true))
    room = shown.size(), upright = true;
  labelAxis_->setLabelsAngle(upright ? -90 : 0);
  if (shown.size() > room) {
    QList<QPair<double, QString>> marked;
    for (const auto& l : shown)
      if (l.second.startsWith(QLatin1Char('['))) marked.append(l);
    if (!marked.isEmpty()) shown = marked;
  }
  if (shown.size() > room) {
    const qsizetype k = (shown.size() + room - 1) / room;
    QList<QPair<double, QString>> every;
    for (qsizetype i = 0; i < shown.size(); i += k) every.append(shown[i]);
    shown = every;
  }
  labelAxis_->setTitleText(axisX_->titleText());
  axisX_->setTitleVisible(false);
  for (const auto& [x, text] : shown) {
    QString l = text;
    while (labelAxis_->categoriesLabels().contains(l)) l += QLatin1Char(' ');  // must differ
    labelAxis_->append(l, x);
  }
  labelAxis_->setRange(axisX_->min(), axisX_->max());
  axisX_->setLabelsVisible(false);
}

QStringList ChartWindow::xLabels() const {
  return labelAxis_ ? labelAxis_->categoriesLabels() : QStringList{};
}

void ChartWindow::setXRange(double lo, double hi) {
  fixedLo_ = lo;
  fixedHi_ = hi;
  fitAxes();
}

void ChartWindow::setYBand(double lo, double hi) {
  bandLo_ = lo;
  bandHi_ = hi;
  fitAxes();
}

void ChartWindow::fitAxes() {
  double xlo = std::numeric_limits<double>::infinity(), xhi = -xlo;
  double ylo[2] = {xlo, xlo}, yhi[2] = {-xlo, -xlo};
  auto take = [&](const QList<QPointF>& points, int side) {
    for (const QPointF& p : points) {
      if (!std::isfinite(p.x()) || !std::isfinite(p.y())) continue;
      xlo = std::min(xlo, p.x());
      xhi = std::max(xhi, p.x());
      ylo[side] = std::min(ylo[side], p.y());
      yhi[side] = std::max(yhi[side], p.y());
    }
  };
  for (int i = 0; i < seriesCount(); ++i) {
    const ChartSeries& s = series(i);
    if (!isActive(i)) continue;
    if (s.area) {  // what is drawn: both edges of the area
      take(areaBase(i), 0);
      take(areaTop(i), 0);
      continue;
    }
    take(s.points, axisY2_ && s.drawn->attachedAxes().contains(axisY2_) ? 1 : 0);
  }
  if (std::isfinite(fixedLo_) && std::isfinite(fixedHi_)) {
    SetRoundTicks(axisX_, fixedLo_, fixedHi_);
  } else if (std::isfinite(xlo)) {
    SetRoundTicks(axisX_, xlo, xhi > xlo ? xhi : xlo + 1);
  } else {
    RetickRange(axisX_);  // nothing to fit: round ticks on the range as it is
  }
  // 5 % room above and below, as the charts of the program draw their values; areas
  // stand on zero, so no room is made past it.
  auto fitY = [](QValueAxis* a, double lo, double hi, bool areas) {
    if (!a) return;
    if (!std::isfinite(lo)) {
      lo = 0;
      hi = 1;
    }
    const double room = (hi - lo) * 0.05;
    double from = lo - room, to = hi + room;
    if (areas && lo >= 0) from = std::max(from, 0.0);
    if (areas && hi <= 0) to = std::min(to, 0.0);
    SetRoundRange(a, from, to);
  };
  if (std::isfinite(ylo[0]) && std::isfinite(bandLo_) && std::isfinite(bandHi_) &&
      bandLo_ < bandHi_) {
    ylo[0] = std::clamp(ylo[0], bandLo_, bandHi_);
    yhi[0] = std::clamp(yhi[0], bandLo_, bandHi_);
  }
  bool areas = false;
  for (int i = 0; i < seriesCount(); ++i) areas = areas || (series(i).area && isActive(i));
  fitY(axisY_, ylo[0], yhi[0], areas);
  fitY(axisY2_, ylo[1], yhi[1], false);
  recordRanges();
  redrawAll();
}

void ChartWindow::redrawAll() {
  for (int i = 0; i < seriesCount(); ++i) redraw(i);
  drawnLo_ = axisX_->min();
  drawnHi_ = axisX_->max();
  // The labels are chosen for the range and width shown: a zoom or a typed range would
  // otherwise keep labels beyond the axis (drawn at its end) or crowd them together.
  if (labelAxis_ &&
      (labelledLo_ != drawnLo_ || labelledHi_ != drawnHi_ || labelledColumns_ != plotColumns()))
    placeXLabels();
}

void ChartWindow::redraw(int i) {
  ChartSeries& s = series(i);
  const int columns = plotColumns();
  lastColumns_ = columns;
  if (!s.item()->isVisible()) {  // drawn again when shown
    s.drawn->clear();
    if (s.lower) s.lower->clear();
    return;
  }
  // Thinned first, then the steps: the same picture to the pixel, at a fraction of the work.
  auto draw = [&](QLineSeries* to, const QList<QPointF>& from) {
    const QList<QPointF> thin = DecimateMinMax(from, axisX_->min(), axisX_->max(), columns);
    to->replace(s.stairs ? StairsOf(thin) : thin);
  };
  if (s.area) {
    draw(s.lower, areaBase(i));
    draw(s.drawn, areaTop(i));
  } else {
    draw(s.drawn, s.points);
  }
}

int ChartWindow::plotColumns() const {
  // Before the first layout the plot area is empty: the screen's width then stands in.
  const int w = static_cast<int>(chart()->plotArea().width());
  return w >= 16 ? w : 2000;
}

void ChartWindow::showEvent(QShowEvent* e) {
  if (!e->spontaneous() && isWindow()) {
    // Client geometry throughout: before the first show the frame is not known, and
    // a position would be taken for the client's.
    if (lastPlace_) {
      setGeometry(*lastPlace_);
    } else if (home_) {
      // At the right of the home window's client area, below its menu bar, on its screen.
      const QWidget* main = home_->window();
      const QRect client = main->geometry();
      int left = std::max(client.left(), client.right() - width());
      const int top = ClientTopBelowMenuBar(main);
      int h = height();
      if (const QScreen* sc = main->screen()) {
        const QRect avail = sc->availableGeometry();
        left = std::clamp(left, avail.left(), std::max(avail.left(), avail.right() - width()));
        // Never above the menu bar; shorter where the screen ends first.
        const int room = avail.bottom() - top;
        if (room >= 200 && room < h) h = room;
      }
      setGeometry(left, top, width(), h);
    }
  }
  QMainWindow::showEvent(e);
}

void ChartWindow::hideEvent(QHideEvent* e) {
  if (!e->spontaneous() && isWindow()) lastPlace_ = geometry();
  QMainWindow::hideEvent(e);
}

void ChartWindow::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  if (plotColumns() != lastColumns_) redrawAll();
}

int ChartWindow::vectorPointCount() const {
  int n = 0;
  for (const ChartSeries& s : series_)
    if (s.item()->isVisible()) n += static_cast<int>(s.points.size());
  return n;
}

QByteArray ChartWindow::toSvg() const {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  QSvgGenerator gen;
  gen.setOutputDevice(&buf);
  gen.setSize(picture()->size());
  gen.setViewBox(QRect(QPoint(0, 0), picture()->size()));
  gen.setTitle(windowTitle());
  QPainter p(&gen);
  picture()->render(&p);
  p.end();
  return bytes;
}

void ChartWindow::copyBitmap() { QGuiApplication::clipboard()->setPixmap(picture()->grab()); }

bool ChartWindow::copyVector() {
  const int n = vectorPointCount();
  if (n > 1000) {
    const std::string q =
        "There are " + std::to_string(n) +
        " values and the amount of data copied will be large. If you copy this image into "
        "e.g. Word there might be a problem with slow handling.\nConsider instead to copy to "
        "BMP format. Do you really want to continue to copy image in SVG format?";
    if (services_.messages.messageBox(MsgKind::Confirmation, MsgButtons::YesNo, q) == MsgAnswer::No)
      return false;
  }
  // SVG for programs that take vectors, with a bitmap beside it for the others.
  auto* data = new QMimeData;
  data->setData("image/svg+xml", toSvg());
  data->setImageData(picture()->grab().toImage());
  QGuiApplication::clipboard()->setMimeData(data);
  return true;
}

bool ChartWindow::saveVector(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::WriteOnly) || f.write(toSvg()) < 0) {
    services_.messages.messageBox(MsgKind::Warning, MsgButtons::Ok,
                                  "Cannot write " + fileName.toStdString());
    return false;
  }
  return true;
}

void ChartWindow::printTo(QPrinter& printer) {
  QPainter p;
  if (!p.begin(&printer)) return;
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  const QSize src = picture()->size();
  const double scale =
      std::min(page.width() / std::max(1, src.width()), page.height() / std::max(1, src.height()));
  p.scale(scale, scale);
  // Smoothed, so that the preview's small page keeps its thin lines whole.
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  // Lines and text as they are, no bitmap of the page at the printer's resolution: the
  // chart's scene straight into the page, the footer beneath it as text. As on paper,
  // whatever the theme of the windows: a white page, and a legend of the series drawn,
  // without the check boxes that switch them on the screen.
  const QRect area(QPoint(0, 0), src);
  p.setClipRect(area);
  p.fillRect(area, Qt::white);
  setPaperLegend(true);
  const QWidget* vp = view_->viewport();
  view_->render(&p, QRectF(vp->mapTo(picture(), QPoint(0, 0)), vp->size()), vp->rect(),
                Qt::IgnoreAspectRatio);
  setPaperLegend(false);
  if (footerLabel_->isVisible()) {
    footerLabel_->ensurePolished();
    const QRect r = footerLabel_->geometry();
    p.fillRect(r, Qt::white);
    // Sized in the window's pixels, as the chart's own texts are: a size in points would
    // be taken at the printer's resolution and then scaled once more.
    QFont font = footerLabel_->font();
    font.setPixelSize(QFontInfo(font).pixelSize());
    p.setFont(font);
    p.setPen(footerLabel_->palette().color(QPalette::WindowText));
    p.drawText(footerLabel_->contentsRect().translated(r.topLeft()),
               static_cast<int>(footerLabel_->alignment()), footerLabel_->text());
  }
  p.end();
}

void ChartWindow::setPaperLegend(bool paper) {
  if (!paper) {
    updateLegend();
  } else {
    for (int i = 0; i < seriesCount(); ++i) {
      ChartSeries& s = series(i);
      const bool drawn = s.item()->isVisible();
      s.item()->setName(LegendLines(legendText(i), chart()->legend()->font()));
      for (QLegendMarker* m : chart()->legend()->markers(s.item())) {
        m->setVisible(s.inLegend && drawn);
        m->setLabelBrush(QBrush(Qt::black));
      }
    }
  }
  // The legend and the plot area take their new sizes now, not when the events run.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void ChartWindow::printPreview() {
  // The preview needs no printer, and its print dialog can always print to a PDF file:
  // nothing to say about printers here.
  QPrinter& printer = charts_.printer();
  QPrintPreviewDialog dlg(&printer, this);
  dlg.setObjectName("ChartPreviewer1");
  dlg.resize(900, 650);
  connect(&dlg, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* pr) { printTo(*pr); });
  dlg.exec();
}

void ChartWindow::printSetup() {
  // Without a printer the page is the one of the PDF file that printing then writes.
  QPrinter& printer = charts_.printer();
  UsePdfWithoutPrinter(printer);
  QPageSetupDialog dlg(&printer, this);
  dlg.exec();
}

void ChartWindow::resetZoom() {
  // The range before the zoom comes back under the zoom's step: a few fixed ticks stand
  // in until the fit sets the round step again.
  for (QValueAxis* a : {axisX_, axisY_, axisY2_}) HoldFewTicks(a);
  chart()->zoomReset();
}

void ChartWindow::undoZoom() {
  resetZoom();
  fitAxes();
}

void ChartWindow::setLegendVisible(bool on) { chart()->legend()->setVisible(on); }

void ChartWindow::setGridVisible(bool on) {
  axisX_->setGridLineVisible(on);
  axisY_->setGridLineVisible(on);
  if (QAction* a = action("Showgrid1")) {
    const QSignalBlocker b(a);
    a->setChecked(on);
  }
}

void ChartWindow::setBluePanel(bool on) {
  QChart* c = chart();
  if (on) {
    QLinearGradient g(0, 0, 0, 1);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(128, 128, 255));
    c->setBackgroundBrush(g);
  } else {
    c->setBackgroundBrush(Qt::white);
  }
}

void ChartWindow::editChart() {
  // Changes apply at once and stay until the window closes.
  auto* dlg = new QDialog(this);
  dlg->setObjectName("EditChartDialog");
  dlg->setWindowTitle("Edit chart");
  dlg->setAttribute(Qt::WA_DeleteOnClose);
  auto* form = new QFormLayout(dlg);
  auto* title = new QLineEdit(chart()->title(), dlg);
  title->setObjectName("ChartTitle");
  connect(title, &QLineEdit::textChanged, chart(), &QChart::setTitle);
  form->addRow("Title", title);
  auto axisRows = [&](QValueAxis* a, const QString& caption) {
    if (!a) return;
    auto* t = new QLineEdit(a->titleText(), dlg);
    t->setObjectName(caption.section(' ', 0, 0) + "AxisTitle");
    // Wide enough for titles such as "Heat injected to boreholes [kBtu/h]".
    const QFontMetrics fm(t->font());
    t->setMinimumWidth(std::max(fm.horizontalAdvance(a->titleText()),
                                fm.horizontalAdvance("Heat injected to boreholes [kBtu/h]")) +
                       16);
    connect(t, &QLineEdit::textChanged, a, &QValueAxis::setTitleText);
    auto* lo = new QDoubleSpinBox(dlg);
    auto* hi = new QDoubleSpinBox(dlg);
    lo->setObjectName(caption.section(' ', 0, 0) + "AxisMin");
    hi->setObjectName(caption.section(' ', 0, 0) + "AxisMax");
    for (QDoubleSpinBox* sb : {lo, hi}) {
      sb->setRange(-1e9, 1e9);
      sb->setDecimals(3);
      // A typed value is taken when the field is left or Enter is pressed: digit by
      // digit, 200 would first set the axis to 2, then to 20.
      sb->setKeyboardTracking(false);
    }
    lo->setValue(a->min());
    hi->setValue(a->max());
    auto apply = [this, a, lo, hi, caption](QDoubleSpinBox* changed) {
      if (hi->value() > lo->value()) {
        SetRoundTicks(a, lo->value(), hi->value());
        redrawAll();
        return;
      }
      // Refused: the field shows the axis again before the message takes the focus.
      {
        const QSignalBlocker b(changed);
        changed->setValue(changed == lo ? a->min() : a->max());
      }
      services_.messages.messageBox(
          MsgKind::Information, MsgButtons::Ok,
          (caption + ": the minimum must be smaller than the maximum. The axis keeps " +
           lo->textFromValue(a->min()) + " to " + hi->textFromValue(a->max()) + ".")
              .toStdString());
    };
    connect(lo, &QDoubleSpinBox::valueChanged, dlg, [apply, lo] { apply(lo); });
    connect(hi, &QDoubleSpinBox::valueChanged, dlg, [apply, hi] { apply(hi); });
    auto* row = new QHBoxLayout;
    row->addWidget(t, 2);
    row->addWidget(lo, 1);
    row->addWidget(hi, 1);
    form->addRow(caption, row);
  };
  axisRows(axisX_, "Bottom axis");
  axisRows(axisY_, "Left axis");
  axisRows(axisY2_, "Right axis");
  for (int i = 0; i < seriesCount(); ++i) {
    ChartSeries& s = series(i);
    auto* row = new QHBoxLayout;
    auto* visible = new QCheckBox(dlg);
    visible->setObjectName("Visible" + QString::number(i));
    visible->setChecked(isActive(i));
    connect(visible, &QCheckBox::toggled, this, [this, i](bool on) { setActive(i, on); });
    // A click on the legend while the dialog is open shows here too.
    connect(this, &ChartWindow::activeChanged, visible, [visible, i](int k, bool on) {
      if (k != i) return;
      const QSignalBlocker b(visible);
      visible->setChecked(on);
    });
    auto* colour = new QPushButton(dlg);
    colour->setObjectName("Colour" + QString::number(i));
    colour->setFixedWidth(40);
    // Enter in a field must not open the colour dialog: no button here is a default.
    colour->setAutoDefault(false);
    // The swatch is the button's own: a style sheet would reach the colour dialog too
    // (its children), painting its panes in the series' colour.
    const auto paint = [colour](const QColor& c) {
      QPalette p = colour->palette();
      p.setColor(QPalette::Button, c);
      colour->setPalette(p);
      colour->setAutoFillBackground(true);
      QPixmap swatch(24, 12);
      swatch.fill(c);
      colour->setIcon(QIcon(swatch));
      colour->setIconSize(swatch.size());
    };
    paint(this->colour(i));
    connect(colour, &QPushButton::clicked, this, [this, i, dlg, paint] {
      // Qt's own title, which follows the chart language like the rest of the dialog.
      const QColor c = QColorDialog::getColor(this->colour(i), dlg);
      if (!c.isValid()) return;
      setColour(i, c);
      paint(c);
    });
    auto* width = new QSpinBox(dlg);
    width->setObjectName("Width" + QString::number(i));
    width->setRange(0, 10);
    width->setValue(penWidth(i));
    // An area's width is that of its border.
    if (s.area) width->setToolTip("Border width");
    connect(width, &QSpinBox::valueChanged, this, [this, i](int w) { setPenWidth(i, w); });
    row->addWidget(visible);
    row->addWidget(colour);
    row->addWidget(width);
    row->addStretch();
    form->addRow(s.name, row);
  }
  auto* language = new QLabel(charts_.language(), dlg);
  language->setObjectName("ChartLanguage");
  form->addRow("Chart language", language);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dlg);
  for (QAbstractButton* b : buttons->buttons())
    if (auto* p = qobject_cast<QPushButton*>(b)) p->setAutoDefault(false);
  connect(buttons, &QDialogButtonBox::rejected, dlg, &QDialog::close);
  form->addRow(buttons);
  dlg->setWindowModality(Qt::WindowModal);
  dlg->show();
}

void ChartWindow::embed() {
  setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Widget);
  menuBar()->hide();
}

}  // namespace jyx
