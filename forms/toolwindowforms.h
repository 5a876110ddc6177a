#pragma once
/// @file toolwindowforms.h
/// @brief Controls, captions and menus of the small tool windows: the peer link's
/// connect window, the heat pump viewer, the update window, system information, the
/// about box and the themes window.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

class QMenuBar;

namespace jyx::Ui {

struct ConnectPlonForm {
  QLabel* Label1;
  QPlainTextEdit* Memo1;
  void setupUi(QWidget* w);
};

struct HPForm {
  QMenuBar* menuBar;
  QComboBox* Brands;
  QComboBox* Models;
  QLabel* mynum;
  QPushButton* BitBtn1;  // Close
  QCheckBox* CheckBox[4];
  QLabel* c[4];  // formula labels c1..c4
  QLabel* units[4];
  // File menu
  QAction* copy;
  QAction* SaveAs1;
  QAction* Print1;
  QAction* PrintSetup1;
  QAction* Exit1;
  // Options menu
  QAction* Legendsvisible1;
  QAction* Editchart1;
  QAction* Undozoom1;
  QAction* Bluepanel1;
  void setupUi(QDialog* w);
};

struct UpdateForm {
  QPushButton* BtnCheck;
  QCheckBox* AskAtStart;  // the start-up question "Check for updates?" on or off
  QLabel* Label1;
  QLabel* LinkLabel;
  QPlainTextEdit* Memo1;
  void setupUi(QWidget* w);
};

struct SysInfoForm {
  QPlainTextEdit* Memo1;
  QPushButton* Button1;  // Copy to clipboard
  QPushButton* BitBtn1;  // Close
  void setupUi(QWidget* w);
};

struct AboutBoxRegForm {
  QLabel* Title;
  QLabel* Version;
  QLabel* Credits;
  QPushButton* CheckUpdatesBtn;
  QPushButton* CloseBtn;
  void setupUi(QDialog* w);
};

struct StylesForm {
  QComboBox* ComboBoxStyles;
  void setupUi(QDialog* w);
};

}  // namespace jyx::Ui
