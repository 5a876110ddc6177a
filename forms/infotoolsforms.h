#pragma once
// The language windows, the language file editor and the numerical options window,
// assembled in code.

#include <QList>

class QDialog;
class QGroupBox;
class QLabel;
class QListWidget;
class QMainWindow;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSplitter;

namespace jyx::Ui {

/// "Language": the language setting, the three files and the chart language.
struct LangForm {
  QGroupBox* LangGroup = nullptr;
  QRadioButton* LangGroupItem0 = nullptr;  // "Use default initial language (English)"
  QRadioButton* LangGroupItem1 = nullptr;  // "Use language files below"
  QGroupBox* GroupBoxes[3] = {};           // output, menu, input text
  QLabel* FileLabels[3] = {};              // Label1, Label2, Label3
  QPushButton* Change[3] = {};             // F1, F2, F3
  QPushButton* Edit[3] = {};               // E1, E2, E3
  QPushButton* Create[3] = {};             // C1, C2, C3
  QPushButton* Clear[3] = {};              // Cl1, cl2, CL3
  QGroupBox* ChartBox = nullptr;
  QListWidget* OvcSearchList1 = nullptr;
  QPushButton* SetLangbtn = nullptr;
  QLabel* LangLab = nullptr;
  QPushButton* Button1 = nullptr;  // Help
  QPushButton* BitBtn1 = nullptr;  // Close
  QLabel* OvcURL1 = nullptr;
  void setupUi(QDialog* d);
};

/// "Set Language": the languages of lang.txt.
struct LangInitForm {
  QLabel* Label1 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QPushButton* Button1 = nullptr;  // Edit/add languages
  QPushButton* BitBtn1 = nullptr;  // Close
  void setupUi(QDialog* d);
};

/// "Language file": the edited file beside its English reference.
struct EditBindForm {
  QSplitter* Splitter1 = nullptr;
  QPlainTextEdit* Editor1 = nullptr;
  QPlainTextEdit* Editor2 = nullptr;
  QMenu* File1 = nullptr;
  QAction* Openreferencelanguagefile1 = nullptr;
  QAction* Copytexttoclipboard1 = nullptr;
  QAction* Print1 = nullptr;
  QAction* PrintSetup1 = nullptr;
  QAction* Exit1 = nullptr;
  QAction* Font1 = nullptr;
  QAction* N4 = nullptr;  // <Update>
  void setupUi(QMainWindow* w);
};

/// "Numerical options for hourly computation".
struct ParCompForm {
  QGroupBox* NumericalRG = nullptr;
  QList<QRadioButton*> methods;  // serial, threaded, OpenCL
  QLabel* Label2 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QLabel* Label1 = nullptr;
  QListWidget* PlatformListBox = nullptr;
  QListWidget* DeviceListBox = nullptr;
  void setupUi(QDialog* d);
};

}  // namespace jyx::Ui
