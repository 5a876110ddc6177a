#pragma once
// The trace window ("Message window"): a text box of trace lines and a "Clear" menu.

class QMainWindow;
class QPlainTextEdit;
class QAction;

namespace jyx::Ui {

struct TraceWindowForm {
  QPlainTextEdit* Memo1 = nullptr;
  QAction* Clear1 = nullptr;

  void setupUi(QMainWindow* w);
};

}  // namespace jyx::Ui
