/*
 * Edits the inputs of a borehole heat exchanger through a dialog bound to the state it was given.
 * Sixteen value fields with their unit labels are loaded and stored as one table; the
 * configuration number, flow factor, flow group and pipe-type list are handled separately. The
 * pipe type decides what is shown and drawn. Index 0 has concentric inner and outer pipes; indices
 * 1 to 3 have U-pipe legs whose shank spacing is also set by a slider. Edits store the widgets
 * into the state, refresh the configuration and flow labels, and redraw the dimension pictures and
 * the cross-section. loading_ keeps load()'s own value changes from running the handlers. An
 * optional picker writes chosen values into the state and calls picked(), which copies them into
 * the widgets.
 */
#include "dialogs/boreholedialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>

#include "dialogs/fieldbinding.h"
#include "dialogs/pickerdialog.h"
#include "document/inputtransfer.h"
#include "engine/format.h"
#include "forms/boreholedialogform.h"
#include "platform/numericfield.h"

namespace jyx {

namespace {

/// The dialog's fields of the table of inputs and the rows they show.
std::array<BoundField<TBoreHEFormState>, 16> BoreholeFields(Ui::BoreholeDialogForm& u) {
  using F = TBoreHEFormState;
  constexpr auto W = &TWindowState::BoreHEForm;
  return {Bind<W, &F::Depth>(u.Depth, u.UnitDepth),
          Bind<W, &F::Space>(u.Space, u.UnitSpace),
          Bind<W, &F::Diam>(u.Diam, u.UnitDiam),
          Bind<W, &F::VolFlow>(u.VolFlow, u.UnitFlow),
          Bind<W, &F::Res>(u.Res, u.UnitRes),
          Bind<W, &F::FILLTC>(u.FILLTC, u.UnitFill),
          Bind<W, &F::IPD>(u.IPD, u.UnitIP[0]),
          Bind<W, &F::IPW>(u.IPW, u.UnitIP[1]),
          Bind<W, &F::IPTC>(u.IPTC, u.UnitIP[2]),
          Bind<W, &F::OPD>(u.OPD, u.UnitOP[0]),
          Bind<W, &F::OPW>(u.OPW, u.UnitOP[1]),
          Bind<W, &F::OPTC>(u.OPTC, u.UnitOP[2]),
          Bind<W, &F::UPD>(u.UPD, u.UnitUP[0]),
          Bind<W, &F::UPW>(u.UPW, u.UnitUP[1]),
          Bind<W, &F::UPTC>(u.UPTC, u.UnitUP[2]),
          Bind<W, &F::UPShankSpac>(u.UPShankSpac, u.UnitUP[3])};
}

// Rounds to the nearest whole pixel, ties to even in the default rounding mode.
int Px(double x) { return static_cast<int>(std::nearbyint(x)); }

QString Trimmed(double x) { return QString::fromStdString(NumericField::general(x, true)); }

/// A filled disc of diameter d pixels centred on (cx, cy).
void Disc(QPainter& p, double cx, double cy, double d, const QColor& fill) {
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawEllipse(QRect(Px(cx - d / 2), Px(cy - d / 2), Px(d), Px(d)));
}

/// The value of a dimension picture turned by 90° (read from below), left of the
/// picture's mid-line and centred on its height, on the face colour so that lines
/// behind it do not cross the digits.
void UpwardText(QPainter& p, QSize size, const QString& text, const QColor& face) {
  const QFontMetrics fm = p.fontMetrics();
  const int tw = fm.horizontalAdvance(text);
  // After the turn the glyphs reach ascent to the left of the base line and descent to
  // its right; the text runs upwards from its start.
  const int x = std::max(fm.ascent(), size.width() / 2 - 1 - fm.descent());
  // Centres the text's length on the height and clamps it there, e.g. height 100 and text width 40
  // start it at 70, so it ends at 30.
  const int y = std::min(size.height(), (size.height() + tw) / 2);
  p.save();
  p.translate(x, y);
  p.rotate(-90);
  // In the turned coordinates the fill covers the ascent above the base line and the descent below
  // it, the full extent of the glyphs.
  p.fillRect(QRect(0, -fm.ascent(), tw, fm.height()), face);
  p.drawText(0, 0, text);
  p.restore();
}

/// A dimension picture: lines at the heights h/2 - r and h/2 + r - 1, joined at
/// mid-width, and the value turned by 90°.
QPixmap Dimension(QSize size, double r, const QString& text, const QColor& face, bool lines) {
  QPixmap pm(size);
  pm.fill(face);
  if (!lines) return pm;
  const int w = size.width(), h = size.height();
  QPainter p(&pm);
  p.setPen(Qt::black);
  const int y1 = h / 2 - Px(r), y2 = h / 2 + Px(r) - 1;
  p.drawLine(0, y1, w, y1);
  p.drawLine(0, y2, w, y2);
  p.drawLine(w / 2, y1, w / 2, y2);
  UpwardText(p, size, text, face);
  return pm;
}

}  // namespace

BoreholeDialog::BoreholeDialog(TBoreHEFormState& fields, const DialogContext& context,
                               const TGfuncDatabase& gf, std::string& sketchLabel, MessageUi& boxes,
                               PickerDialog* picker, QWidget* parent)
    : InputDialog(context, true, parent),
      fields_(fields),
      gf_(gf),
      sketchLabel_(sketchLabel),
      boxes_(boxes),
      picker_(picker),
      ui_(std::make_unique<Ui::BoreholeDialogForm>()) {
  ui_->setupUi(this);
  // The bindings are set up before the handlers are connected.
  SetUpFields<TBoreHEFormState>(BoreholeFields(*ui_));
  move(5, 1);
  connectHandlers();
}

// The picker was handed this dialog in openPicker, so it is released here.
BoreholeDialog::~BoreholeDialog() {
  if (picker_) picker_->release(this);
}

void BoreholeDialog::connectHandlers() {
  auto& u = *ui_;
  connect(u.Config, &NumericField::valueChanged, this, [this] { configChanged(); });
  // A spacing of 0 or less is stored but not drawn in the sketch.
  connect(u.Space, &NumericField::valueChanged, this, [this](double v) {
    if (loading_) return;
    storeFields();
    if (v > 0 && onConfigSketchRedraw) onConfigSketchRedraw();
  });
  // A new pipe type hides the picker and the sketch, switches the controls, recomputes the flow
  // label, then moves the slider before drawing, because the picture uses the spacing.
  connect(u.ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
    if (loading_) return;
    if (picker_) picker_->hide();
    if (onHideConfigSketch) onHideConfigSketch();
    showPipeControls();
    flowChanged();
    sliderFromShankSpacing();
    drawCrossSection();
  });
  connect(u.RGFlowGroup, &QButtonGroup::idClicked, this, [this] {
    enableSeriesFactor();
    flowChanged();
  });
  connect(u.VolFlow, &NumericField::valueChanged, this, [this] { flowChanged(); });
  connect(u.VolFlowFac, &NumericField::valueChanged, this, [this] { flowChanged(); });
  // Sizes of 0 or less are skipped, since the pictures are scaled by these values.
  auto redrawWhenPositive = [this](double v) {
    if (loading_ || v <= 0) return;
    sliderFromShankSpacing();
    drawCrossSection();
  };
  for (NumericField* f : {u.IPD, u.UPD, u.OPD, u.UPShankSpac})
    connect(f, &NumericField::valueChanged, this, redrawWhenPositive);
  // The cross-section divides its width by the diameter, so only diameters above 1 redraw.
  connect(u.Diam, &NumericField::valueChanged, this, [this](double v) {
    if (loading_ || v <= 1) return;
    sliderFromShankSpacing();
    drawCrossSection();
  });
  for (NumericField* f : {u.IPW, u.UPW, u.OPW})
    connect(f, &NumericField::valueChanged, this, [this] {
      if (loading_) return;
      sliderFromShankSpacing();
      drawCrossSection();
    });
  // sliderUpdating_ is set while the code moves the slider itself, so that move does not write a
  // spacing back.
  connect(u.sstrack, &QSlider::valueChanged, this, [this] {
    if (sliderUpdating_ || loading_) return;
    shankSpacingFromSlider();
    drawit();
  });
  connect(u.Copybtn, &QPushButton::clicked, this, [this] { copyPicture(); });
  connect(u.BitBtn5, &QPushButton::clicked, this, [this] { accept(); });
  connect(u.BitBtn4, &QToolButton::clicked, this, [this] {
    openPicker(PickKind::Configuration, ui_->BitBtn4);
    if (onShowConfigSketch) onShowConfigSketch();
  });
  connect(u.BitBtn2, &QToolButton::clicked, this,
          [this] { openPicker(PickKind::InnerPipe, ui_->BitBtn2); });
  connect(u.BitBtn3, &QToolButton::clicked, this,
          [this] { openPicker(PickKind::OuterPipe, ui_->BitBtn3); });
  connect(u.BitBtn1, &QToolButton::clicked, this,
          [this] { openPicker(PickKind::UPipe, ui_->BitBtn1); });
  connect(u.BitBtn6, &QToolButton::clicked, this,
          [this] { openPicker(PickKind::BoreholeDiameter, ui_->BitBtn6); });
  connect(u.BitBtn7, &QToolButton::clicked, this,
          [this] { openPicker(PickKind::FillingConductivity, ui_->BitBtn7); });
}

void BoreholeDialog::load() {
  loading_ = true;
  auto& u = *ui_;
  const TBoreHEFormState& f = fields_;
  const bool english = context_.mainForm.Englishunits1;
  LoadFields<TBoreHEFormState>(BoreholeFields(u), f, english);
  u.Config->setEnglish(english);
  u.VolFlowFac->setEnglish(english);
  u.VolFlowFac->setValue(f.VolFlowFac);
  if (auto* b = u.RGFlowGroup->button(f.RGFlow)) b->setChecked(true);
  // An index outside 0..3 leaves the list as it is.
  if (f.ComboBox1 >= 0 && f.ComboBox1 <= 3) u.ComboBox1->setCurrentIndex(f.ComboBox1);

  enableSeriesFactor();
  fields_.LabelConfig.clear();
  showPipeControls();
  // The height of the pipe panel shown: the first show laid the dialog out before the
  // panel was chosen, at the height of the taller one.
  if (layout()) layout()->activate();
  resize(width(), sizeHint().height());
  u.Config->setValue(fields_.Config);
  // Cleared before the widgets' values are stored back, so the labels are computed from what the
  // widgets hold.
  loading_ = false;
  storeFields();
  UpdateConfigLabel(fields_, sketchLabel_, gf_);
  UpdateFlowPerBoreholeLabel(fields_, context_.mainForm, gf_);
  refreshLabels();
}

void BoreholeDialog::storeFields() {
  auto& u = *ui_;
  TBoreHEFormState& f = fields_;
  f.Config = u.Config->intValue();
  StoreFields<TBoreHEFormState>(BoreholeFields(u), f);
  f.VolFlowFac = u.VolFlowFac->intValue();
  // Only a checked id of 1 is stored as 1; any other id, including none checked, is stored as 0.
  f.RGFlow = u.RGFlowGroup->checkedId() == 1 ? 1 : 0;
  f.ComboBox1 = u.ComboBox1->currentIndex();
}

bool BoreholeDialog::apply() {
  storeFields();
  // An empty text means the check passed; otherwise it is the message shown and the dialog stays
  // open.
  const std::string failed =
      CheckBoreholeDialog(fields_, context_.mainForm, context_.text, gf_.GfuncLastRec);
  if (!failed.empty()) {
    boxes_.inform(failed);
    return false;
  }
  if (picker_) picker_->hide();
  if (onHideConfigSketch) onHideConfigSketch();
  return true;
}

void BoreholeDialog::showEvent(QShowEvent* e) {
  InputDialog::showEvent(e);
  // The pictures take the sizes of their labels, so they are drawn just after the dialog is shown
  // rather than during the show.
  QTimer::singleShot(10, this, [this] {
    sliderFromShankSpacing();
    drawCrossSection();
  });
}

// The picker has already written the state. A configuration only needs its labels and sketch, and
// the filling conductivity has no picture, so both return before drawing.
void BoreholeDialog::picked(PickKind kind) {
  const TBoreHEFormState& f = fields_;
  auto& u = *ui_;
  switch (kind) {
    case PickKind::Configuration:
      u.Config->setValue(f.Config);
      refreshLabels();
      if (onConfigSketchRedraw) onConfigSketchRedraw();
      return;
    case PickKind::InnerPipe:
      u.IPD->setValue(f.IPD), u.IPW->setValue(f.IPW), u.IPTC->setValue(f.IPTC);
      break;
    case PickKind::OuterPipe:
      u.OPD->setValue(f.OPD), u.OPW->setValue(f.OPW), u.OPTC->setValue(f.OPTC);
      break;
    case PickKind::UPipe:
      u.UPD->setValue(f.UPD), u.UPW->setValue(f.UPW), u.UPTC->setValue(f.UPTC);
      break;
    case PickKind::BoreholeDiameter:
      u.Diam->setValue(f.Diam);
      break;
    case PickKind::FillingConductivity:
      u.FILLTC->setValue(f.FILLTC);
      return;
    default:
      return;
  }
  drawit();
}

void BoreholeDialog::openPicker(PickKind kind, QWidget* button) {
  if (!picker_) return;
  // Stored first so the picker starts from the values on screen.
  storeFields();
  picker_->pickdata(kind, this, button);
}

void BoreholeDialog::configChanged() {
  if (loading_) return;
  const int c = ui_->Config->intValue();
  // Valid numbers are 0 up to the last record of the database.
  if (c < 0 || c > gf_.GfuncLastRec) {
    // Not a configuration of the database: the design keeps its configuration until the
    // close check refuses the number, and the label no longer names the one before.
    ui_->LabelConfig->setText(QStringLiteral("-"));
    return;
  }
  storeFields();
  if (picker_) picker_->setConfigRow();
  UpdateConfigLabel(fields_, sketchLabel_, gf_);
  UpdateFlowPerBoreholeLabel(fields_, context_.mainForm, gf_);
  refreshLabels();
  if (onConfigSketchRedraw) onConfigSketchRedraw();
}

void BoreholeDialog::flowChanged() {
  if (loading_) return;
  storeFields();
  UpdateFlowPerBoreholeLabel(fields_, context_.mainForm, gf_);
  refreshLabels();
}

void BoreholeDialog::refreshLabels() {
  ui_->LabelConfig->setText(QString::fromStdString(fields_.LabelConfig));
  ui_->LabelQbh->setText(QString::fromStdString(fields_.LabelQbh));
}

void BoreholeDialog::enableSeriesFactor() {
  // The flow factor is usable only when flow group id 1 is not checked.
  const bool all = ui_->RGFlowGroup->checkedId() != 1;
  ui_->VolFlowFac->setEnabled(all);
  ui_->Label12->setEnabled(all);
}

void BoreholeDialog::showPipeControls() {
  auto& u = *ui_;
  // Index 0 shows the concentric-pipe panel; any other index shows the U-pipe box and the slider
  // with its limits.
  const bool upipe = u.ComboBox1->currentIndex() != 0;
  for (QWidget* w : {static_cast<QWidget*>(u.sstrack), static_cast<QWidget*>(u.Label34),
                     static_cast<QWidget*>(u.Labelmin), static_cast<QWidget*>(u.Labelmax),
                     static_cast<QWidget*>(u.Upipebox)})
    w->setVisible(upipe);
  u.Panel1->setVisible(!upipe);
}

void BoreholeDialog::calcShankSpacingLimits() {
  // The previous limits are passed in along with the diameter, U-pipe size and pipe type.
  limits_ = CalcShankSpacingLimits(ui_->Diam->value(), ui_->UPD->value(),
                                   ui_->ComboBox1->currentIndex(), limits_);
}

void BoreholeDialog::shankSpacingFromSlider() {
  calcShankSpacingLimits();
  ui_->UPShankSpac->setValue(
      ShankSpacingFromSlider(ui_->sstrack->value(), limits_, context_.mainForm.SIunits1));
}

void BoreholeDialog::sliderFromShankSpacing() {
  calcShankSpacingLimits();
  sliderUpdating_ = true;
  // The slider moves only for U-pipes with a non-empty range; the limit labels are updated in any
  // case.
  if (ui_->ComboBox1->currentIndex() > 0 && limits_.max > limits_.min)
    ui_->sstrack->setValue(SliderFromShankSpacing(ui_->UPShankSpac->value(), limits_));
  sliderUpdating_ = false;
  ui_->Labelmax->setText(Trimmed(limits_.max));
  ui_->Labelmin->setText(Trimmed(limits_.min));
}

void BoreholeDialog::drawit() {
  // For U-pipes, the spacing is first taken from the slider within the limits for the current
  // sizes, and then the slider is moved to that spacing.
  if (ui_->ComboBox1->currentIndex() > 0) {
    shankSpacingFromSlider();
    sliderFromShankSpacing();
  }
  drawCrossSection();
}

void BoreholeDialog::drawCrossSection() {
  auto& u = *ui_;
  const double diam = u.Diam->value();
  if (!(diam > 0)) return;
  const int index = u.ComboBox1->currentIndex();
  // The pictures are drawn in black: on a fixed light face, legible under every theme.
  const QColor face(240, 240, 240);
  const QSize size = u.Imagedraw->size();
  const int w = size.width(), h = size.height();
  // Example: a 200-pixel picture of a 150-unit borehole gives about 1.333 pixels per unit.
  const double k = static_cast<double>(w) / diam;  // pixels per display unit
  const double s = u.UPShankSpac->value();

  // Dimension pictures.
  {
    // The full height of this picture stands for the borehole diameter.
    QPixmap a(u.ImageA->size());
    a.fill(face);
    QPainter p(&a);
    p.setPen(Qt::black);
    const int aw = a.width(), ah = a.height();
    p.drawLine(0, 0, aw, 0);
    p.drawLine(0, ah - 1, aw, ah - 1);
    p.drawLine(aw / 2, 0, aw / 2, ah);
    UpwardText(p, a.size(), QStringLiteral(" ") + Trimmed(diam) + QStringLiteral(" "), face);
    p.end();
    u.ImageA->setPixmap(a);
  }
  const int bh = u.ImageB->height();
  // Keeps the dimension pictures at the scale of the borehole. Example: height 200, diameter 150
  // and spacing 60 give r = 40, so the lines are at 60 and 139.
  const double bscale = static_cast<double>(bh) / diam;
  if (index > 0)
    u.ImageB->setPixmap(Dimension(u.ImageB->size(), bscale * s / 2,
                                  QStringLiteral(" ") + Trimmed(s) + QStringLiteral(" "), face,
                                  true));
  else
    u.ImageB->setPixmap(
        Dimension(u.ImageB->size(), bscale * u.IPD->value() / 2,
                  QStringLiteral(" ") + Trimmed(u.IPD->value()) + QStringLiteral(" "), face, true));
  // The outer-pipe dimension has lines only for index 0; for U-pipes it is left as a blank face.
  u.ImageC->setPixmap(Dimension(u.ImageC->size(), bscale * u.OPD->value() / 2,
                                QStringLiteral(" ") + Trimmed(u.OPD->value()) + QStringLiteral(" "),
                                face, index == 0));

  // The borehole in the ground.
  QPixmap pm(size);
  QPainter p(&pm);
  p.setPen(Qt::black);
  p.setBrush(QColor(192, 192, 192));
  // Grey ground with a dark red hatch over it; the light ellipse drawn next is the borehole.
  p.drawRect(0, 0, w - 1, h - 1);
  p.setBrush(QBrush(QColor(128, 0, 0), Qt::FDiagPattern));
  p.drawRect(0, 0, w - 1, h - 1);
  p.setBrush(QColor(255, 251, 240));
  p.drawEllipse(0, 0, w - 1, h - 1);
  const double cx = w / 2, cy = h / 2;
  const QColor aqua(0, 255, 255), red(255, 0, 0);
  // A dash-dot line from x0 to the right edge marks a dimension's height; the pen is solid again
  // after it.
  auto guide = [&](int x0, double y) {
    p.setPen(QPen(Qt::black, 1, Qt::DashDotLine));
    p.setBrush(Qt::NoBrush);
    p.drawLine(x0, Px(y), w, Px(y));
    p.setPen(Qt::black);
  };
  if (index == 0) {
    // Scaled to pixels: outer wall in black, its inside in aqua, then the inner pipe's wall in
    // black and its inside in red.
    const double opd = u.OPD->value() * k, opw = u.OPW->value() * k;
    const double ipd = u.IPD->value() * k, ipw = u.IPW->value() * k;
    Disc(p, cx, cy, opd, Qt::black);
    Disc(p, cx, cy, opd - 2 * opw, aqua);
    Disc(p, cx, cy, ipd, Qt::black);
    Disc(p, cx, cy, ipd - 2 * ipw, red);
    guide(w / 2 - 30, cy - ipd / 2);
    guide(w / 2 - 30, cy + ipd / 2);
    guide(w / 2 - 30, cy - opd / 2);
    guide(w / 2 - 30, cy + opd / 2);
  } else if (index <= 3) {
    const double d = u.UPD->value() * k, inner = (u.UPD->value() - 2 * u.UPW->value()) * k;
    const double r = s * k / 2;
    auto leg = [&](double x, double y, const QColor& c) {
      Disc(p, x, y, d, Qt::black);
      Disc(p, x, y, inner, c);
    };
    leg(cx, cy - r, aqua);
    // One aqua and one red leg on the vertical line; index 2 adds a pair on the horizontal line.
    leg(cx, cy + r, red);
    guide(w / 2, cy - r);
    guide(w / 2, cy + r - 1);
    if (index == 2) {
      leg(cx - r, cy, aqua);
      leg(cx + r, cy, red);
    }
    if (index == 3) {
      // Two more pairs at ±30°: with r = 40 the offsets are about 34.6 across and 20 up or down,
      // six legs in all.
      const double c30 = std::cos(3.14159 / 6), s30 = std::sin(3.14159 / 6);
      leg(cx - r * c30, cy - r * s30, aqua);
      leg(cx - r * c30, cy + r * s30, red);
      leg(cx + r * c30, cy - r * s30, aqua);
      leg(cx + r * c30, cy + r * s30, red);
    }
  }
  p.end();
  u.Imagedraw->setPixmap(pm);
}

void BoreholeDialog::copyPicture() {
  auto& u = *ui_;
  // From the cross-section's top-left corner to the right edge of the diameter picture, at the
  // height of the cross-section.
  const QRect area(u.Imagedraw->geometry().topLeft(),
                   QPoint(u.ImageA->geometry().right(), u.Imagedraw->geometry().bottom()));
  QApplication::clipboard()->setPixmap(u.PanG->grab(area));
}

}  // namespace jyx
