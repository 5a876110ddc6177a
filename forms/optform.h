/*
 * Holds pointers to every control of the optimisation window: constraint fields, option boxes,
 * progress texts and meters, the result list and the File menu items. Each pointer starts null and
 * is set only by setupUi. The Qt objects it creates are parented to the window passed in, so the
 * form deletes nothing itself. setupUi must run once before any member is used.
 */
#pragma once
/// @file optform.h
/// @brief The optimisation window: the constraints, the progress display, the result
/// list and the File menu.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "platform/numericfield.h"

namespace jyx::Ui {

class OptForm {
 public:
  NumericField *Mywidth = nullptr, *Myheight = nullptr;
  NumericField *MyMinDepth = nullptr, *MyMaxDepth = nullptr;
  NumericField *MyMinSpacing = nullptr, *MyMaxSpacing = nullptr;
  NumericField *MyMinBH = nullptr, *MyMaxBH = nullptr;
  NumericField *MyMinConfig = nullptr, *MyMaxConfig = nullptr;
  // The grid step field, range 1–999.
  NumericField* OvcNumericField_dec = nullptr;
  QCheckBox* CBDetail = nullptr;
  // Group ids 0 and 1; length starts checked.
  QRadioButton *RGSortLength = nullptr, *RGSortCost = nullptr;
  QWidget* RGSort = nullptr;
  QCheckBox* RoundOff = nullptr;
  QCheckBox* ListSolutionsWithWarnings = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QLabel *Label4 = nullptr, *Label16 = nullptr, *Label17 = nullptr, *Label18 = nullptr;
  QLabel *Label14 = nullptr, *LabelConfigs = nullptr, *LabelTime = nullptr;
  QLabel *Label5 = nullptr, *BLabel = nullptr, *Label6 = nullptr, *MyCount = nullptr;
  QLabel *Label11 = nullptr, *LabelSolFound = nullptr, *LabelHourly = nullptr;
  QProgressBar *OvcMeter1 = nullptr, *OvcMeter2 = nullptr;
  QTreeWidget* ListView1 = nullptr;
  QMenu* FileMenu = nullptr;
  QAction *ExportXlsOpen = nullptr, *ExportXls = nullptr, *ExportText = nullptr;
  // Only20 is checkable and starts checked.
  QAction *Only20 = nullptr, *Print = nullptr, *PrintSetup = nullptr, *Exit = nullptr;

  void setupUi(QMainWindow* w);
};

}  // namespace jyx::Ui
