/*
 * A top-level window that keeps a plain-text log: appendLog adds each line to the memo, and
 * showWindow centres the window only on its first showing (placed_ records that), then shows and
 * raises it.
 */
#include "toolwindows/connectplonwindow.h"

#include "forms/toolwindowforms.h"
#include "toolwindows/placement.h"

namespace jyx {

ConnectPlonWindow::ConnectPlonWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::ConnectPlonForm>()) {
  ui_->setupUi(this);
}

ConnectPlonWindow::~ConnectPlonWindow() = default;

void ConnectPlonWindow::appendLog(const std::string& line) {
  ui_->Memo1->appendPlainText(QString::fromStdString(line));
}

void ConnectPlonWindow::showWindow() {
  if (!placed_) {
    CentreOnScreen(this);
    placed_ = true;
  }
  show();
  raise();
}

}  // namespace jyx
