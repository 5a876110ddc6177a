#pragma once
// The export window ("Export"): a memo of the raw borehole list below a panel with the
// button "&Copy to clipboard".

class QWidget;
class QPlainTextEdit;
class QPushButton;

namespace jyx::Ui {

struct ExportForm {
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* BitBtn3 = nullptr;

  void setupUi(QWidget* w);
};

}  // namespace jyx::Ui
