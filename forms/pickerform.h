#pragma once
/// @file pickerform.h
/// @brief Controls of the property-list picker.

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace jyx::Ui {

struct PickerForm {
  QGroupBox* RGConvert;          // "Convert values "
  QButtonGroup* RGConvertGroup;  // 0 "No", 1 "SI => ENG", 2 "ENG => SI"
  QRadioButton* ConvertButtons[3];
  QListWidget* ListBox1;
  QPushButton* BitBtn1;  // "Close"

  void setupUi(QDialog* dialog);
};

}  // namespace jyx::Ui
