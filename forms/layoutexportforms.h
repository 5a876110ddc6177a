#pragma once
/// @file layoutexportforms.h
/// @brief Controls and captions of the placemark window ("GPS coordinates") and of the
/// export window of the external borehole-field program ("Export to qyv").

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/numericfield.h"

namespace jyx::Ui {

struct GPSForm {
  QLineEdit* p1Lat;
  QLineEdit* P1Long;
  QLineEdit* P2Lat;
  QLineEdit* P2Long;
  QLineEdit* Proj_Edit;
  QPushButton* CalcBtn;              // "Calc dist"
  QPushButton* CreatBtn;             // "Create kml-files"
  QCheckBox* CBNoLabels;             // "No labels"
  QGroupBox* RadioGroup1;            // which file "Open in Google Earth" opens
  QButtonGroup* RadioGroup1Buttons;  // 0 the direction file, 1 the points file
  QCheckBox* CBOpen;                 // "Open in Google Earth"
  QPlainTextEdit* Memo1;
  void setupUi(QDialog* dialog);
};

struct ExportqyvForm {
  QPushButton* BitBtn2;              // "&Create"
  QPushButton* BitBtn3;              // "&Copy to clipboard"
  QPushButton* BitBtn1;              // "&Save"
  QGroupBox* RadioGroup2;            // variant
  QButtonGroup* RadioGroup2Buttons;  // 0 QYV, 1 DST
  QCheckBox* CB_di;                  // "Di:=H/22"
  NumericField* Di;
  QCheckBox* CB_trnsys;              // "TRNSYS"
  QGroupBox* RadioGroup1;            // pair set
  QButtonGroup* RadioGroup1Buttons;  // 0 10 pairs, 1 11 pairs, 2 12 pairs
  QGroupBox* RGdec;                  // "Dec ch:"
  QButtonGroup* RGdecButtons;        // 0 point, 1 comma
  QCheckBox* cbtilt;                 // "Random tilt degrees:"
  NumericField* tilt;
  QCheckBox* cb1;        // quadrant 0 .. 89, top right
  QCheckBox* cb2;        // 90 .. 179, top left
  QCheckBox* cb3;        // 180 .. 269, bottom left
  QCheckBox* cb4;        // 270 .. 359, bottom right
  QCheckBox* CB_use730;  // "Use 730h in every month"
  QLineEdit* Edit1;      // "Override numbh:"
  QPlainTextEdit* Memo1;
  void setupUi(QDialog* dialog);
};

}  // namespace jyx::Ui
