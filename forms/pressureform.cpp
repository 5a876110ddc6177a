/*
 * Builds the pressure-drop panel in code. A row holds four group boxes: the heat exchanger,
 * manifolds S1 and S2, and the summary, with an error label beneath them. Helpers in the anonymous
 * namespace make right-aligned result labels showing " -", compact form layouts, and numeric
 * fields with a range and a width cap. Object names are built from prefixes: manifold k=0 gives
 * fields such as "_SS1x" and results such as "LabelSS1_v", and the heat exchanger's results are
 * "LabelHX_v" and so on. The heat exchanger gets 7 result rows and each manifold 9.
 */
#include "forms/pressureform.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/formhelpers.h"

namespace jyx::Ui {

namespace {

// A result label shows " -" until a value is written, at least 64 px wide and right-aligned so
// numbers line up.
QLabel* Result(QWidget* parent, const QString& name) {
  auto* l = new QLabel(" -", parent);
  l->setObjectName(name);
  l->setMinimumWidth(64);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

// The result rows of a pipe in a form layout; the name prefix makes the object names.
void AddResults(QWidget* parent, QFormLayout* form, const QString& prefix, PipeResultLabels& r,
                bool manifold) {
  // Only manifolds get the diameter and flow rows, placed first; the other seven rows are shared.
  // With prefix "LabelHX_" the speed label is "LabelHX_v".
  if (manifold) {
    r.d = Result(parent, prefix + "d");
    form->addRow("Inner diameter", r.d);
    r.Q = Result(parent, prefix + "Q");
    form->addRow("Flow", r.Q);
  }
  r.v = Result(parent, prefix + "v");
  form->addRow("Fluid speed", r.v);
  r.Re = Result(parent, prefix + "Re");
  form->addRow("Reynold's number", r.Re);
  r.ksi = Result(parent, prefix + "ksi");
  // The same object-name suffix is used either way; only the caption's case differs.
  form->addRow(manifold ? "Ksi" : "ksi", r.ksi);
  r.dpdx = Result(parent, prefix + "dpdx");
  form->addRow("Pressure drop in pipe (Pa/m)", r.dpdx);
  r.Le = Result(parent, prefix + "Le");
  form->addRow("Equiv. pipe length inc. bend (m)", r.Le);
  r.kPa = Result(parent, prefix + "kPa");
  form->addRow("Pressure drop (kPa)", r.kPa);
  r.mVs = Result(parent, prefix + "mVs");
  form->addRow("Pressure drop (mVs)", r.mVs);
}

// Tight 2 px row spacing with left-aligned captions. The layout is created without a parent and is
// owned by whatever layout adds it.
QFormLayout* Form() {
  auto* f = new QFormLayout;
  f->setVerticalSpacing(2);
  f->setLabelAlignment(Qt::AlignLeft);
  return f;
}

NumericField* Field(QWidget* parent, const QString& name, int before, int after, double min,
                    double max) {
  // The field is made with an empty name and renamed from the QString, so callers can pass names
  // built at run time.
  NumericField* f = MakeField(parent, "", before, after);
  f->setObjectName(name);
  f->setRange(min, max);
  f->setMaximumWidth(90);
  return f;
}

// The bounds of a 32-bit int, used as the range of the count fields.
constexpr double kIntMin = -2147483648.0;
constexpr double kIntMax = 2147483647.0;

void SetupManifold(QWidget* parent, int k, ManifoldPanel& m) {
  // k is 0-based and n 1-based: k=1 gives "Manifold S2", box "GroupSS2", prefix "_SS2", diameter
  // field "_SS2_Diam", button "BtnMinSS2".
  const QString n = QString::number(k + 1);
  const QString p = "_SS" + n;
  m.Box = new QGroupBox("Manifold S" + n, parent);
  m.Box->setObjectName("GroupSS" + n);
  auto* v = new QVBoxLayout(m.Box);
  auto* f = Form();
  // Coordinates may go down to -100000; lengths and sizes start at 0.
  m.x = Field(m.Box, p + "x", 4, 0, -100000, kFloatFieldMax);
  m.y = Field(m.Box, p + "y", 4, 0, -100000, kFloatFieldMax);
  auto* xy = new QHBoxLayout;
  xy->addWidget(m.x);
  xy->addWidget(m.y);
  m.xyLabel = new QLabel("x,y:", m.Box);
  f->addRow(m.xyLabel, xy);
  // The first manifold's borehole list starts as "*", the second empty.
  m.mystring = new QLineEdit(k == 0 ? "*" : "", m.Box);
  m.mystring->setObjectName(p + "mystring");
  m.listLabel = new QLabel("BH #", m.Box);
  f->addRow(m.listLabel, m.mystring);
  m.NumBH = Field(m.Box, p + "NumBH", 6, 0, kIntMin, kIntMax);
  f->addRow("Used:", m.NumBH);
  // The length field takes 6 as its first count for S1 and 5 for S2.
  m.Len = Field(m.Box, p + "Len", k == 0 ? 6 : 5, 0, 0, kFloatFieldMax);
  f->addRow("Length", m.Len);
  m.Diam = Field(m.Box, p + "_Diam", 4, 0, 0, kFloatFieldMax);
  f->addRow("Diameter", m.Diam);
  m.Thick = Field(m.Box, p + "_Thick", 4, 1, 0, kFloatFieldMax);
  f->addRow("Thickness", m.Thick);
  // A caption-only row heading the six bend and fitting counts below it.
  f->addRow(new QLabel("Number bends 90°", m.Box));
  m.Nr5d = Field(m.Box, p + "Nr5d", 6, 0, kIntMin, kIntMax);
  f->addRow("R=5D", m.Nr5d);
  m.Nr15d = Field(m.Box, p + "Nr15d", 6, 0, kIntMin, kIntMax);
  f->addRow("R=1,5D", m.Nr15d);
  m.Nsq = Field(m.Box, p + "Nsq", 6, 0, kIntMin, kIntMax);
  f->addRow("Square", m.Nsq);
  m.Ncon = Field(m.Box, p + "Ncon", 6, 0, kIntMin, kIntMax);
  f->addRow("Contractions, d/D=3/4", m.Ncon);
  m.Nexp = Field(m.Box, p + "Nexp", 6, 0, kIntMin, kIntMax);
  f->addRow("Expansions, d/D=3/4", m.Nexp);
  m.Nkule = Field(m.Box, p + "Nkule", 6, 0, kIntMin, kIntMax);
  f->addRow("Ball valves", m.Nkule);
  v->addLayout(f);
  m.BtnMin = new QPushButton("Minimize", m.Box);
  m.BtnMin->setObjectName("BtnMinSS" + n);
  auto* used = new QHBoxLayout;
  used->addWidget(m.BtnMin);
  used->addWidget(new QLabel("BH used", m.Box));
  v->addLayout(used);
  m.LabelBHused = new QLabel("none", m.Box);
  m.LabelBHused->setObjectName("LabelBHusedSS" + n);
  m.LabelBHused->setWordWrap(true);
  v->addWidget(m.LabelBHused);
  auto* r = Form();
  AddResults(m.Box, r, "LabelSS" + n + "_", m.results, true);
  v->addLayout(r);
  v->addStretch();
}

}  // namespace

// Outer layout: the row of four group boxes with stretch 1, then the error label across the full
// width.
void PressureForm::setupUi(QWidget* w) {
  w->setObjectName("PressureForm");
  w->setWindowTitle("Pressure");
  auto* outer = new QVBoxLayout(w);
  auto* grid = new QHBoxLayout;
  outer->addLayout(grid, 1);

  // Heat exchanger: fields, link and buttons, results.
  auto* hxBox = new QGroupBox("HEAT EXCHANGER:", w);
  hxBox->setObjectName("GroupHX");
  auto* hv = new QVBoxLayout(hxBox);
  auto* f = Form();
  _NumBH = Field(hxBox, "_NumBH", 6, 0, kIntMin, kIntMax);
  NumBHLabel = new QLabel("Number BH", hxBox);
  f->addRow(NumBHLabel, _NumBH);
  _Temp = Field(hxBox, "_Temp", 4, 2, 0, kFloatFieldMax);
  f->addRow("Temp", _Temp);
  _BHDepth = Field(hxBox, "_BHDepth", 4, 2, 0, kFloatFieldMax);
  BHDepthLabel = new QLabel("BH depth", hxBox);
  f->addRow(BHDepthLabel, _BHDepth);
  _TotallBHLen = Field(hxBox, "_TotallBHLen", 5, 1, 0, kFloatFieldMax);
  f->addRow("Total BH length", _TotallBHLen);
  _Diam = Field(hxBox, "_Diam", 4, 2, 0, kFloatFieldMax);
  f->addRow("Diameter", _Diam);
  _Thickness = Field(hxBox, "_Thickness", 4, 2, 0, kFloatFieldMax);
  f->addRow("Thickness", _Thickness);
  _Flow = Field(hxBox, "_Flow", 4, 2, 0, kFloatFieldMax);
  f->addRow("Flow", _Flow);
  _Num180 = Field(hxBox, "_Num180", 6, 0, kIntMin, kIntMax);
  f->addRow("Number 180", _Num180);
  _Dens = Field(hxBox, "_Dens", 4, 4, -1e7, kFloatFieldMax);
  f->addRow("Density", _Dens);
  _Visc = Field(hxBox, "_Visc", 1, 6, 0, kFloatFieldMax);
  f->addRow("Viscosity", _Visc);
  _effPumpWork = Field(hxBox, "_effPumpWork", 3, 0, kIntMin, kIntMax);
  f->addRow("Efficiency heat pump (%)", _effPumpWork);
  hv->addLayout(f);
  CBLinkBHMap = new QCheckBox("Link data with BH Map", hxBox);
  CBLinkBHMap->setObjectName("CBLinkBHMap");
  hv->addWidget(CBLinkBHMap);
  // Captures hxBox, so every button it makes belongs to the heat exchanger box.
  auto button = [hxBox](const char* name, const QString& text) {
    auto* b = new QPushButton(text, hxBox);
    b->setObjectName(QString::fromLatin1(name));
    return b;
  };
  BtnCalc = button("BtnCalc", "Calc");
  Button2 = button("Button2", "Open BH map");
  BtnGetData = button("BtnGetData", "Get data from BH map");
  BtnDraw = button("BtnDraw", "Draw S1 and S2");
  BtnMinimize = button("BtnMinimize", "Minimize S1 and S2");
  // Calc and Open BH map on row 0, Get data across row 1, Draw and Minimize on row 2.
  auto* bg = new QGridLayout;
  bg->addWidget(BtnCalc, 0, 0);
  bg->addWidget(Button2, 0, 1);
  bg->addWidget(BtnGetData, 1, 0, 1, 2);
  bg->addWidget(BtnDraw, 2, 0);
  bg->addWidget(BtnMinimize, 2, 1);
  hv->addLayout(bg);
  auto* hr = Form();
  AddResults(hxBox, hr, "LabelHX_", hx, false);
  hv->addLayout(hr);
  hv->addStretch();
  grid->addWidget(hxBox);

  // k = 0 and 1 build manifolds S1 and S2 and place them after the heat exchanger box.
  for (int k = 0; k < 2; ++k) {
    SetupManifold(w, k, SS[static_cast<std::size_t>(k)]);
    grid->addWidget(SS[static_cast<std::size_t>(k)].Box);
  }

  auto* sumBox = new QGroupBox("SUMMARY PRESSURE DROP:", w);
  sumBox->setObjectName("GroupSummary");
  auto* sv = new QVBoxLayout(sumBox);
  auto* sf = Form();
  const char* captions[9] = {
      "Heat exchanger (kPa)", "Manifolds (kPa)",      "Security (+10%) (kPa)",
      "Total (kPa)",          "IDEAL PUMP WORK (kW)", "Real pump work (kW)",
      "8760 hours (kWh)",     "6000 hours (kWh)",     "4000 hours (kWh)"};
  const char* names[9] = {"LabelSumHX", "LabelSumSS",     "LabelSecurity",
                          "LabelTotal", "LabelIdealPump", "LabelRealPump",
                          "Label8760",  "Label6000",      "Label4000"};
  // captions and names are parallel arrays: index i gives the caption and object name of sum[i],
  // e.g. i = 3 is "Total (kPa)" named "LabelTotal".
  for (std::size_t i = 0; i < 9; ++i) {
    sum[i] = Result(sumBox, QString::fromLatin1(names[i]));
    sf->addRow(captions[i], sum[i]);
  }
  sv->addLayout(sf);
  sv->addStretch();
  grid->addWidget(sumBox);

  LabelError = new QLabel(w);
  LabelError->setObjectName("LabelError");
  // Fixed warning and white colours, so the message does not change with the theme; word wrap lets
  // long messages take more lines.
  SetFixedColours(LabelError, WarningTextColour(), Qt::white);
  LabelError->setWordWrap(true);
  outer->addWidget(LabelError);
}

}  // namespace jyx::Ui
