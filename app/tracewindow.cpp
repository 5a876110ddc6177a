/*
 * Trace window: traceLine appends to the form's plain-text memo, the Clear1 action and traceClear
 * empty it, and lines() splits its text at newlines.
 */
#include "app/tracewindow.h"

#include <QAction>
#include <QPlainTextEdit>

#include "forms/tracewindowform.h"

namespace jyx {

TraceWindow::TraceWindow(QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TraceWindowForm>()) {
  ui_->setupUi(this);
  setAttribute(Qt::WA_QuitOnClose, false);
  connect(ui_->Clear1, &QAction::triggered, this, &TraceWindow::traceClear);
}

TraceWindow::~TraceWindow() = default;

void TraceWindow::traceLine(const std::string& line) {
  ui_->Memo1->appendPlainText(QString::fromStdString(line));
}

void TraceWindow::traceClear() { ui_->Memo1->clear(); }

QStringList TraceWindow::lines() const {
  const QString t = ui_->Memo1->toPlainText();
  // An empty memo gives no lines, where splitting would give one empty line.
  return t.isEmpty() ? QStringList() : t.split('\n');
}

}  // namespace jyx
