#pragma once
/// @file chartwindow.h
/// @brief The one chart window of the program: a chart on Qt Charts with the shared
/// menu (copy as bitmap or vector, save as vector, print preview, printer set-up, legend,
/// grid, edit chart, undo zoom, exit), legend check boxes, a footer and stair drawing.
///
/// Every series keeps its logical points apart from what is drawn: stairs add a point
/// per step and long series are thinned to the minimum and maximum of each pixel column
/// of the plot area, so no extreme is lost while the window stays quick. Area series
/// fill between their line and zero, or stack on another area: their logical points
/// are their own values, the stacking happens only in what is drawn.
///
/// The chart windows of this folder build on it: the fluid temperature and last-year
/// charts (they read the kept run alone), the configuration sketch (what the transfer makes
/// of the borehole dialog now) and the hourly load chart (both draw what their source
/// gives, document/chartinputs.h), the base-load and peak-load charts (their dialogs'
/// forms) and the load calculator's three charts; textprint.h prints text. No chart writes
/// the document.

#include <QChartView>
#include <QList>
#include <QMainWindow>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QAbstractSeries;
class QAction;
class QAreaSeries;
class QCategoryAxis;
class QLabel;
class QLineSeries;
class QMenu;
class QPrinter;
class QValueAxis;

#include "platform/printing.h"
#include "platform/services.h"

namespace jyx {

/// What the chart windows of one program share: the current printer (the printer set-up
/// and every print use it) and the chart language chosen in the language window, which
/// the edit-chart dialog shows.
class ChartContext {
 public:
  ChartContext();
  ~ChartContext();
  ChartContext(const ChartContext&) = delete;
  ChartContext& operator=(const ChartContext&) = delete;

  QPrinter& printer() { return *printer_; }
  const QString& language() const { return language_; }
  void setLanguage(const QString& language) { language_ = language; }

 private:
  std::unique_ptr<QPrinter> printer_;
  QString language_ = QStringLiteral("English");
};

/// @brief The stairs of a series: each point is held flat until the next x.
QList<QPointF> StairsOf(const QList<QPointF>& p);
/// @brief At most four points per pixel column (first, minimum, maximum, last in x
/// order) of columns cutting [x0, x1]; of a run of points outside, only the ends that
/// join the visible points stay (the line still enters and leaves the plot as before).
/// A series with no more than 4 · columns points comes back unchanged.
QList<QPointF> DecimateMinMax(const QList<QPointF>& p, double x0, double x1, int columns);

/// @brief The top of a window's client area when its frame starts just below the menu
/// bar of `main` (or below its title bar when it has none); the window's own title bar
/// is taken as high as main's, as its frame is not known before it is first shown.
int ClientTopBelowMenuBar(const QWidget* main);

/// One series of a chart window.
struct ChartSeries {
  QString name;           // the title (the legend shows a check box before it)
  QList<QPointF> points;  // logical points
  QStringList labels;     // optional label per logical point
  bool stairs = false;
  bool inLegend = true;
  QLineSeries* drawn = nullptr;  // the line (of an area: its upper edge)
  QAreaSeries* area = nullptr;   // set for an area series
  QLineSeries* lower = nullptr;  // an area's lower edge
  int stackOn = -1;              // an area stacked on this area (-1: on zero)

  /// @brief What the chart holds: the area, or the line.
  QAbstractSeries* item() const;
};

class ChartWindow : public QMainWindow {
  Q_OBJECT
 public:
  /// @param services the message boxes and file dialogs of the chart's commands
  /// @param charts the printer and the chart language, shared by the program's charts
  ChartWindow(const Services& services, ChartContext& charts, QWidget* parent = nullptr);
  ~ChartWindow() override;

  QChart* chart() const;
  QChartView* view() const { return view_; }
  QValueAxis* axisX() const { return axisX_; }
  QValueAxis* axisY() const { return axisY_; }
  /// @brief The right value axis, created on first use.
  QValueAxis* axisY2();

  /// @brief Adds a line series on the left (or right) axis; returns its index.
  int addSeries(const QString& name, const QColor& colour, bool rightAxis = false,
                Qt::PenStyle style = Qt::SolidLine);
  /// @brief Adds an area series filled down to zero, or stacked on the area `stackOn`
  /// (drawn on top of it while that area is shown); returns its index.
  int addArea(const QString& name, const QColor& colour, int stackOn = -1);
  ChartSeries& series(int i) { return series_[static_cast<std::size_t>(i)]; }
  const ChartSeries& series(int i) const { return series_[static_cast<std::size_t>(i)]; }
  int seriesCount() const { return static_cast<int>(series_.size()); }

  /// @brief Replaces the logical points (and labels) of a series and redraws it.
  void setPoints(int i, QList<QPointF> points, QStringList labels = {});
  void setName(int i, const QString& name);
  void setStairs(int i, bool on);
  /// @brief Shows or hides a series (its legend check box follows).
  void setActive(int i, bool on);
  bool isActive(int i) const;
  /// @brief What the legend shows of a series (without its check box).
  QString legendText(int i) const;
  void setInLegend(int i, bool on);
  /// @brief Pen width of every series.
  void setLineWidth(int width);
  /// @brief The colour of a series (an area's fill).
  QColor colour(int i) const;
  void setColour(int i, const QColor& c);
  /// @brief The pen width of a series (an area's border).
  int penWidth(int i) const;
  void setPenWidth(int i, int width);
  /// @brief The points an area is drawn between: its lower edge (the areas it stacks on,
  /// as shown) and its upper edge, both logical (no stairs, no thinning).
  QList<QPointF> areaBase(int i) const;
  QList<QPointF> areaTop(int i) const;

  /// @brief Footer lines under the chart, right-aligned.
  void setFooter(const QStringList& lines);
  QStringList footer() const { return footer_; }

  /// @brief Labels at x positions on the bottom axis (empty: plain numbers).
  void setXLabels(const QList<QPair<double, QString>>& labels);
  QStringList xLabels() const;

  /// @brief Fits the axes to the active series (unless fixed) and redraws every series.
  void fitAxes();
  /// @brief Fixes the bottom axis at [lo, hi]; a NaN bound leaves it automatic.
  void setXRange(double lo, double hi);
  /// @brief Bounds the fit of the left axis to [lo, hi]: it fits the points within, and
  /// a line beyond runs to the edge of the plot. A NaN bound leaves it unbounded.
  void setYBand(double lo, double hi);

  /// @brief The number of logical points of the active series: what a vector copy holds.
  int vectorPointCount() const;
  /// @brief The chart (with its footer) as SVG.
  QByteArray toSvg() const;
  /// @brief Draws the chart on a printer page as on paper: white, and the legend without
  /// its check boxes, under every theme; the window is left as it was.
  void printTo(QPrinter& printer);

  // The shared commands
  void copyBitmap();
  /// @brief Asks before copying more than 1000 points; false when the user declined.
  bool copyVector();
  bool saveVector(const QString& fileName);
  void printPreview();
  void printSetup();
  void editChart();
  void undoZoom();
  /// @brief Undoes the zoom only (the owner fits the axes afterwards).
  void resetZoom();
  void setLegendVisible(bool on);
  void setGridVisible(bool on);
  void setBluePanel(bool on);
  /// @brief Adds "Show baseload values" after "Legends visible", enabled while the
  /// legend shows (visible or hidden in the menu): ticked, each legend entry lists the
  /// values of its series' points.
  QAction* addLegendValuesItem(bool visible);
  void setLegendValues(bool on);
  bool legendValues() const { return legendValues_; }

  QMenu* fileMenu() const { return fileMenu_; }
  QMenu* optionsMenu() const { return optionsMenu_; }
  QAction* action(const char* name) const;

  /// @brief Makes the window a chart inside another window, whose own menu calls the
  /// commands above: the window becomes a plain widget and its menu bar is hidden.
  void embed();

  /// @brief The window the chart belongs to: shown the first time, the chart opens at
  /// the right of that window's client area below its menu bar; shown again, it goes
  /// back where it was.
  void setHome(QWidget* home) { home_ = home; }

 signals:
  /// A series was shown or hidden (menu, legend check box or edit-chart dialog).
  void activeChanged(int series, bool on);

 protected:
  const Services& services() const { return services_; }
  ChartContext& charts() const { return charts_; }
  /// @brief The values a legend entry lists with "Show baseload values": by default
  /// the first 24 logical values of the series, "..." when there are more.
  virtual QStringList legendValueTexts(int i) const;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  /// @brief The menu captions of the language texts may be applied by subclasses.
  virtual void redrawAll();

 private:
  void redraw(int i);
  void rangesChanged();
  /// @brief Notes the axes' ranges as the chart's own (ticks kept).
  void recordRanges();
  int attach(ChartSeries s, bool rightAxis);
  int plotColumns() const;
  void placeXLabels();
  void updateLegend();
  /// Legend names without check boxes and only of the series drawn (paper), or as the
  /// window shows them.
  void setPaperLegend(bool paper);
  QWidget* picture() const { return central_; }

  Services services_;
  ChartContext& charts_;
  QWidget* central_ = nullptr;
  QChartView* view_ = nullptr;
  QLabel* footerLabel_ = nullptr;
  QValueAxis* axisX_ = nullptr;
  QValueAxis* axisY_ = nullptr;
  QValueAxis* axisY2_ = nullptr;
  QCategoryAxis* labelAxis_ = nullptr;
  QList<QPair<double, QString>> allXLabels_;  // every label given, placed or not
  double labelledLo_ = 0, labelledHi_ = 0;    // the range the labels were placed for
  int labelledColumns_ = 0;
  std::vector<ChartSeries> series_;
  QStringList footer_;
  double fixedLo_, fixedHi_;
  double bandLo_, bandHi_;  // the bounds of the left axis's fit
  int lastColumns_ = 0;
  double drawnLo_ = 0, drawnHi_ = 0;  // the bottom-axis range last drawn
  bool redrawPending_ = false;
  QPair<double, double> fittedX_, fitted_[2];  // ranges the chart set itself
  bool legendValues_ = false;
  QMenu* fileMenu_ = nullptr;
  QMenu* optionsMenu_ = nullptr;
  QPointer<QWidget> home_;
  std::optional<QRect> lastPlace_;  // where the window was when it was last hidden
};

}  // namespace jyx
