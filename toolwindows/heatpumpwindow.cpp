/*
 * Shows the heat pump library as a brand list, a model list, four formula labels and a chart of
 * four curves. Each showing that comes from the program itself re-centres the window, rereads the
 * library from the work folder and refreshes through BrandsChange. BrandsChange fills the models
 * and calls ModelsChange, which copies the chosen model's coefficients into coef_. setLabels and
 * DrawHeatPumpCurves read only coef_, so a brand without models, or a missing library, keeps
 * showing the last model read.
 */
#include "toolwindows/heatpumpwindow.h"

#include <QAction>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QValueAxis>

#include "charts/chartwindow.h"
#include "forms/toolwindowforms.h"
#include "platform/messageservice.h"
#include "toolwindows/placement.h"

namespace jyx {

namespace {
// Used both in the message box and as the only entry of the brand list when the file cannot be
// read.
constexpr const char* kMissingText = "Could not find Heatpump.lib";
// At most this many problem texts go into the warning box; the rest are given as a count.
constexpr int kMaxProblemsShown = 10;
}  // namespace

HeatPumpWindow::HeatPumpWindow(std::function<std::string()> workDir, const Services& services,
                               ChartContext& charts, QWidget* parent)
    : QDialog(parent),
      services_(services),
      workDir_(std::move(workDir)),
      ui_(std::make_unique<Ui::HPForm>()) {
  ui_->setupUi(this);
  // The chart under the check boxes; the window's menu runs its commands.
  chart_ = new ChartWindow(services, charts, this);
  chart_->embed();
  chart_->setMinimumHeight(300);
  // The chart is added, with stretch 1, only when the form's top layout is a QVBoxLayout.
  if (auto* v = qobject_cast<QVBoxLayout*>(layout())) v->addWidget(chart_, 1);
  const char* titles[4] = {"Rej/QC", "Power/QC", "Abs/QC", "Power/QH"};
  const QColor colours[4] = {QColor(Qt::red), QColor(Qt::blue), QColor(0, 160, 0),
                             QColor(255, 140, 0)};
  // Series k matches quadratic k of setLabels and DrawHeatPumpCurves, whose coefficients are
  // coef_[3k..3k+2].
  for (int k = 0; k < 4; ++k) chart_->addSeries(titles[k], colours[k]);
  chart_->setLineWidth(2);
  chart_->axisX()->setTitleText("Temp (F)");

  // activated fires only on a choice by the user, not on setCurrentIndex, so refilling the lists
  // in code does not run these slots again.
  connect(ui_->Brands, &QComboBox::activated, this, [this] { BrandsChange(); });
  connect(ui_->Models, &QComboBox::activated, this, [this] { ModelsChange(); });
  for (QCheckBox* b : ui_->CheckBox)
    connect(b, &QCheckBox::toggled, this, [this] { DrawHeatPumpCurves(); });
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::close);
  connect(ui_->Exit1, &QAction::triggered, this, &QDialog::close);
  connect(ui_->copy, &QAction::triggered, chart_, [this] { chart_->copyVector(); });
  // Save As runs the chart's own action, looked up by its name.
  connect(ui_->SaveAs1, &QAction::triggered, chart_,
          [this] { chart_->action("SaveAs1")->trigger(); });
  connect(ui_->Print1, &QAction::triggered, chart_, &ChartWindow::printPreview);
  connect(ui_->PrintSetup1, &QAction::triggered, chart_, &ChartWindow::printSetup);
  connect(ui_->Legendsvisible1, &QAction::toggled, chart_, &ChartWindow::setLegendVisible);
  connect(ui_->Editchart1, &QAction::triggered, chart_, &ChartWindow::editChart);
  connect(ui_->Undozoom1, &QAction::triggered, chart_, &ChartWindow::undoZoom);
  connect(ui_->Bluepanel1, &QAction::toggled, chart_, &ChartWindow::setBluePanel);
  // The chart starts in the state of the two checked menu items; the toggled connections keep it
  // in step afterwards.
  chart_->setBluePanel(ui_->Bluepanel1->isChecked());
  chart_->setLegendVisible(ui_->Legendsvisible1->isChecked());
}

HeatPumpWindow::~HeatPumpWindow() = default;

void HeatPumpWindow::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A spontaneous show event (from outside the program, such as restoring a minimised window)
  // skips the reread, so the selection and any zoom stay.
  if (e->spontaneous()) return;
  CentreOnScreen(this);
  ReadHeatPumpLibrary();
  BrandsChange();
}

void HeatPumpWindow::ReadHeatPumpLibrary() {
  // The brand chosen before the reread is chosen again when that index still exists, else the
  // first brand.
  const int oldBrand = ui_->Brands->currentIndex();
  QSignalBlocker block(ui_->Brands);
  ui_->Brands->clear();
  lib_ = {};
  // workDir_ is called on each read, so a changed work folder takes effect; the file name is
  // appended directly, hence the separator it must end with.
  const FileError fault = ReadHeatPumpLibraryFile(workDir_() + kHeatPumpLibName, lib_);
  libraryFound_ = !fault;
  if (!libraryFound_) {
    // Only a file too large gets the reader's own message, as a warning; any other fault gives the
    // plain information note.
    if (fault.kind == FileErrorKind::TooLarge)
      services_.messages.messageBox(MsgKind::Warning, MsgButtons::Ok, fault.message());
    else
      services_.messages.messageBox(MsgKind::Information, MsgButtons::Ok, kMissingText);
    // libraryFound_ stays false here, so BrandsChange clears the model count and keeps the old
    // coefficients.
    ui_->Brands->addItem(kMissingText);
    return;
  }
  if (!lib_.problems.empty()) {
    std::string text;
    // With 13 problems, texts 0..9 are joined by line breaks and "(3 more)" is appended.
    for (std::size_t i = 0; i < lib_.problems.size() && i < kMaxProblemsShown; ++i)
      text += (i ? "\n" : "") + lib_.problems[i];
    if (lib_.problems.size() > kMaxProblemsShown)
      text += "\n(" + std::to_string(lib_.problems.size() - kMaxProblemsShown) + " more)";
    services_.messages.messageBox(MsgKind::Warning, MsgButtons::Ok, text);
  }
  for (const HeatPumpBrand& b : lib_.brands) ui_->Brands->addItem(QString::fromStdString(b.name));
  ui_->Brands->setCurrentIndex(oldBrand >= 0 && oldBrand < ui_->Brands->count() ? oldBrand : 0);
}

void HeatPumpWindow::BrandsChange() {
  QSignalBlocker block(ui_->Models);
  ui_->Models->clear();
  const int b = ui_->Brands->currentIndex();
  // Nothing to choose: the labels and curves are redrawn from the coefficients already held.
  if (!libraryFound_ || b < 0 || b >= static_cast<int>(lib_.brands.size())) {
    ui_->mynum->clear();
    setLabels();
    DrawHeatPumpCurves();
    return;
  }
  const HeatPumpBrand& brand = lib_.brands[b];
  // The count is that of the models kept, not declaredModels: 5 declared with 1 dropped for bad
  // coefficients gives "(4 models)".
  ui_->mynum->setText(
      QString::fromStdString(ModelCountText(static_cast<int>(brand.models.size()))));
  for (const HeatPumpModel& m : brand.models) ui_->Models->addItem(QString::fromStdString(m.name));
  // Index -1 for an empty brand, so ModelsChange finds no model and leaves coef_ as it was.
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
  // For k = 1 the label is built from coef_[3], coef_[4] and coef_[5].
  for (int k = 0; k < 4; ++k)
    ui_->c[k]->setText(
        QString::fromStdString(FormatQuadratic(coef_[3 * k], coef_[3 * k + 1], coef_[3 * k + 2])));
}

void HeatPumpWindow::DrawHeatPumpCurves() {
  for (int k = 0; k < 4; ++k) {
    QList<QPointF> pts;
    const bool on = ui_->CheckBox[k]->isChecked();
    // An unticked curve gets an empty point list and is made inactive, so it disappears from the
    // chart.
    if (on)
      for (int t = kHeatPumpCurveFrom[k]; t <= kHeatPumpCurveTo[k]; ++t)
        pts.append(QPointF(t, Quadratic(coef_[3 * k], coef_[3 * k + 1], coef_[3 * k + 2], t)));
    chart_->setPoints(k, pts);
    chart_->setActive(k, on);
  }
  chart_->axisX()->setTitleText("Temp (F)");
  chart_->undoZoom();  // resets any zoom and fits the axes to the ticked curves
}

}  // namespace jyx
