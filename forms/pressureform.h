#pragma once
// The pressure-drop window ("Pressure"): the heat exchanger's fields with the link to the
// map and the buttons, the two manifold panels S1 and S2 (fields, "Minimize", the boreholes
// used and the results), the heat exchanger's results and the summary.

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace jyx {
class NumericField;
}

namespace jyx::Ui {

/// @brief The result labels of one pipe, in the order of the panel.
struct PipeResultLabels {
  QLabel* d = nullptr;  // manifolds only: "Inner diameter"
  QLabel* Q = nullptr;  // manifolds only: "Flow"
  QLabel* v = nullptr;
  QLabel* Re = nullptr;
  QLabel* ksi = nullptr;
  QLabel* dpdx = nullptr;
  QLabel* Le = nullptr;
  QLabel* kPa = nullptr;
  QLabel* mVs = nullptr;
};

struct ManifoldPanel {
  QGroupBox* Box = nullptr;
  QLabel* xyLabel = nullptr;
  NumericField* x = nullptr;
  NumericField* y = nullptr;
  QLabel* listLabel = nullptr;
  QLineEdit* mystring = nullptr;
  NumericField* NumBH = nullptr;
  NumericField* Len = nullptr;
  NumericField* Diam = nullptr;
  NumericField* Thick = nullptr;
  NumericField* Nr5d = nullptr;
  NumericField* Nr15d = nullptr;
  NumericField* Nsq = nullptr;
  NumericField* Ncon = nullptr;
  NumericField* Nexp = nullptr;
  NumericField* Nkule = nullptr;
  QPushButton* BtnMin = nullptr;
  QLabel* LabelBHused = nullptr;
  PipeResultLabels results;
};

struct PressureForm {
  NumericField* _NumBH = nullptr;
  QLabel* NumBHLabel = nullptr;
  NumericField* _Temp = nullptr;
  NumericField* _BHDepth = nullptr;
  QLabel* BHDepthLabel = nullptr;
  NumericField* _TotallBHLen = nullptr;
  NumericField* _Diam = nullptr;
  NumericField* _Thickness = nullptr;
  NumericField* _Flow = nullptr;
  NumericField* _Num180 = nullptr;
  NumericField* _Dens = nullptr;
  NumericField* _Visc = nullptr;
  NumericField* _effPumpWork = nullptr;
  QCheckBox* CBLinkBHMap = nullptr;
  QPushButton* BtnCalc = nullptr;
  QPushButton* Button2 = nullptr;  // "Open BH map"
  QPushButton* BtnGetData = nullptr;
  QPushButton* BtnDraw = nullptr;
  QPushButton* BtnMinimize = nullptr;
  PipeResultLabels hx;
  std::array<ManifoldPanel, 2> SS;
  // Summary: heat exchanger, manifolds, security, total (kPa), ideal and real pump work
  // (kW), 8760, 6000 and 4000 hours (kWh).
  std::array<QLabel*, 9> sum{};
  QLabel* LabelError = nullptr;  // why the results show " -"

  void setupUi(QWidget* w);
};

}  // namespace jyx::Ui
