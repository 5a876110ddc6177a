#pragma once
/// @file boreholedialogform.h
/// @brief Controls and captions of the borehole and heat exchanger dialog.

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

#include "platform/numericfield.h"

namespace jyx::Ui {

struct BoreholeDialogForm {
  NumericField* Config;
  QLabel* LabelConfig;
  QToolButton* BitBtn4;  // configuration list
  NumericField* Depth;
  NumericField* Space;
  NumericField* Diam;
  QToolButton* BitBtn6;  // borehole diameter list
  NumericField* VolFlow;
  QGroupBox* RGFlow;
  QButtonGroup* RGFlowGroup;  // 0 "for all boreholes", 1 "per borehole"
  QRadioButton* RGFlowAll;
  QRadioButton* RGFlowPer;
  NumericField* VolFlowFac;
  QLabel* Label12;
  QLabel* LabelQbh;
  NumericField* Res;
  QLabel* reslabel;
  NumericField* FILLTC;
  QLabel* Label17;
  QToolButton* BitBtn7;  // filling conductivity list
  QLabel* Label18;       // "Type", beside the pipe type list
  QComboBox* ComboBox1;
  QWidget* Panel1;
  QGroupBox* IPBox;
  NumericField* IPD;
  NumericField* IPW;
  NumericField* IPTC;
  QToolButton* BitBtn2;  // inner pipe list
  QGroupBox* OPBox;
  NumericField* OPD;
  NumericField* OPW;
  NumericField* OPTC;
  QToolButton* BitBtn3;  // outer pipe list
  QGroupBox* Upipebox;
  NumericField* UPD;
  NumericField* UPW;
  NumericField* UPTC;
  NumericField* UPShankSpac;
  QToolButton* BitBtn1;  // U-pipe list
  QWidget* PanG;
  QLabel* Imagedraw;
  QLabel* ImageA;
  QLabel* ImageB;
  QLabel* ImageC;
  QSlider* sstrack;
  QLabel* Label34;
  QLabel* Labelmin;
  QLabel* Labelmax;
  QPushButton* Copybtn;
  QPushButton* BitBtn5;  // close
  // unit captions, written by the dialog from the rows of its fields
  QLabel* UnitDepth;
  QLabel* UnitSpace;
  QLabel* UnitDiam;
  QLabel* UnitFlow;
  QLabel* UnitRes;
  QLabel* UnitFill;
  QLabel* UnitIP[3];
  QLabel* UnitOP[3];
  QLabel* UnitUP[4];

  void setupUi(QDialog* dialog);
};

}  // namespace jyx::Ui
