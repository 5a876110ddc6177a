#include "toolwindows/heatpumpwindow.h"

#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFile>
#include <QLegend>
#include <QLineSeries>
#include <QLinearGradient>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QValueAxis>
#include <algorithm>
#include <limits>

#include "engine/atomicfile.h"
#include "forms/toolwindowforms.h"
#include "platform/filedialogs.h"
#include "platform/messageservice.h"
#include "toolwindows/placement.h"

namespace jyx {

namespace {
constexpr const char* kMissingText = "Could not find Heatpump.lib";
/// Temperatures drawn (°F): cooling ratios 20..80, heating ratios 50..130.
constexpr int kFrom[4] = {20, 20, 50, 50};
constexpr int kTo[4] = {80, 80, 130, 130};
constexpr int kMaxProblemsShown = 10;
}  // namespace

HeatPumpWindow::HeatPumpWindow(std::function<std::string()> workDir, QWidget* parent)
    : QDialog(parent), workDir_(std::move(workDir)), ui_(std::make_unique<Ui::HPForm>()) {
  ui_->setupUi(this);
  QLinearGradient g(0, 0, 0, 1);
  g.setCoordinateMode(QGradient::ObjectBoundingMode);
  g.setColorAt(0, QColor(235, 242, 255));
  g.setColorAt(1, QColor(170, 195, 240));
  ui_->Chart1->setBackgroundBrush(g);
  connect(ui_->Brands, &QComboBox::activated, this, [this] { BrandsChange(); });
  connect(ui_->Models, &QComboBox::activated, this, [this] { ModelsChange(); });
  for (QCheckBox* b : ui_->CheckBox)
    connect(b, &QCheckBox::toggled, this, [this] { DrawHeatPumpCurves(); });
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::close);
  connect(ui_->Exit1, &QAction::triggered, this, &QDialog::close);
  connect(ui_->copy, &QAction::triggered, this, &HeatPumpWindow::copyChart);
  connect(ui_->SaveAs1, &QAction::triggered, this, &HeatPumpWindow::saveChart);
  connect(ui_->Legendsvisible1, &QAction::toggled, this,
          [this](bool on) { ui_->Chart1->legend()->setVisible(on); });
  connect(ui_->Undozoom1, &QAction::triggered, this, [this] {
    ui_->Chart1->zoomReset();
    DrawHeatPumpCurves();
  });
  connect(ui_->Bluepanel1, &QAction::toggled, this, [this, g](bool on) {
    ui_->Chart1->setBackgroundBrush(on ? QBrush(g) : QBrush(Qt::white));
  });
  // Printing and the chart editor belong to the common chart window.
  for (QAction* a : {ui_->Print1, ui_->PrintSetup1, ui_->Editchart1}) a->setEnabled(false);
}

HeatPumpWindow::~HeatPumpWindow() = default;

void HeatPumpWindow::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (e->spontaneous()) return;
  CentreOnScreen(this);
  ReadHeatPumpLibrary();
  BrandsChange();
}

void HeatPumpWindow::ReadHeatPumpLibrary() {
  const int oldBrand = ui_->Brands->currentIndex();
  QSignalBlocker block(ui_->Brands);
  ui_->Brands->clear();
  lib_ = {};
  QFile f(QString::fromStdString(workDir_() + kHeatPumpLibName));
  libraryFound_ = f.open(QIODevice::ReadOnly);
  if (!libraryFound_) {
    MessageService::instance().show(MsgKind::Information, MsgButtons::Ok, kMissingText);
    ui_->Brands->addItem(kMissingText);
    return;
  }
  const QByteArray bytes = f.readAll();
  lib_ = ParseHeatPumpLibrary(std::string_view(bytes.constData(), bytes.size()));
  if (!lib_.problems.empty()) {
    std::string text;
    for (std::size_t i = 0; i < lib_.problems.size() && i < kMaxProblemsShown; ++i)
      text += (i ? "\n" : "") + lib_.problems[i];
    if (lib_.problems.size() > kMaxProblemsShown)
      text += "\n(" + std::to_string(lib_.problems.size() - kMaxProblemsShown) + " more)";
    MessageService::instance().show(MsgKind::Warning, MsgButtons::Ok, text);
  }
  for (const HeatPumpBrand& b : lib_.brands) ui_->Brands->addItem(QString::fromStdString(b.name));
  ui_->Brands->setCurrentIndex(oldBrand >= 0 && oldBrand < ui_->Brands->count() ? oldBrand : 0);
}

void HeatPumpWindow::BrandsChange() {
  QSignalBlocker block(ui_->Models);
  ui_->Models->clear();
  const int b = ui_->Brands->currentIndex();
  if (!libraryFound_ || b < 0 || b >= static_cast<int>(lib_.brands.size())) {
    ui_->mynum->clear();
    setLabels();
    DrawHeatPumpCurves();
    return;
  }
  const HeatPumpBrand& brand = lib_.brands[b];
  ui_->mynum->setText(
      QString::fromStdString(ModelCountText(static_cast<int>(brand.models.size()))));
  for (const HeatPumpModel& m : brand.models) ui_->Models->addItem(QString::fromStdString(m.name));
  ui_->Models->setCurrentIndex(brand.models.empty() ? -1 : 0);
  ModelsChange();
}

void HeatPumpWindow::ModelsChange() {
  const int b = ui_->Brands->currentIndex();
  const int m = ui_->Models->currentIndex();
  if (libraryFound_ && b >= 0 && b < static_cast<int>(lib_.brands.size()) && m >= 0 &&
      m < static_cast<int>(lib_.brands[b].models.size()))
    coef_ = lib_.brands[b].models[m].coef;  // otherwise the coefficients stay
  setLabels();
  DrawHeatPumpCurves();
}

void HeatPumpWindow::setLabels() {
  for (int k = 0; k < 4; ++k)
    ui_->c[k]->setText(
        QString::fromStdString(FormatQuadratic(coef_[3 * k], coef_[3 * k + 1], coef_[3 * k + 2])));
}

void HeatPumpWindow::DrawHeatPumpCurves() {
  double xmin = std::numeric_limits<double>::max(), xmax = -xmin;
  double ymin = xmin, ymax = -xmin;
  for (int k = 0; k < 4; ++k) {
    QList<QPointF> pts;
    const bool on = ui_->CheckBox[k]->isChecked();
    if (on) {
      for (int t = kFrom[k]; t <= kTo[k]; ++t) {
        const double y = Quadratic(coef_[3 * k], coef_[3 * k + 1], coef_[3 * k + 2], t);
        pts.append(QPointF(t, y));
        ymin = std::min(ymin, y);
        ymax = std::max(ymax, y);
      }
      xmin = std::min<double>(xmin, kFrom[k]);
      xmax = std::max<double>(xmax, kTo[k]);
    }
    ui_->Series[k]->replace(pts);
    ui_->Series[k]->setVisible(on);
  }
  auto* x = qobject_cast<QValueAxis*>(ui_->Chart1->axes(Qt::Horizontal).value(0));
  auto* y = qobject_cast<QValueAxis*>(ui_->Chart1->axes(Qt::Vertical).value(0));
  x->setTitleText("Temp (F)");
  if (xmin > xmax) {
    x->setRange(20, 130);
    y->setRange(0, 1);
    return;
  }
  x->setRange(xmin, xmax);
  const double pad = std::max(0.05 * (ymax - ymin), 0.01);
  y->setRange(ymin - pad, ymax + pad);
  y->applyNiceNumbers();
}

void HeatPumpWindow::copyChart() { QApplication::clipboard()->setPixmap(ui_->chartView->grab()); }

void HeatPumpWindow::saveChart() {
  const std::string path = FileDialogService::instance().saveFile(
      this, {"Save chart", "PNG pictures (*.png)", "png", {}});
  if (path.empty()) return;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ui_->chartView->grab().save(&buffer, "PNG");
  const std::string err = WriteFileAtomic(path, std::string_view(bytes.constData(), bytes.size()));
  if (!err.empty())
    MessageService::instance().show(MsgKind::Warning, MsgButtons::Ok,
                                    "Could not save " + path + ": " + err);
}

}  // namespace jyx
