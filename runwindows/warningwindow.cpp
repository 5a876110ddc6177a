#include "runwindows/warningwindow.h"

#include "forms/runwindowforms.h"

namespace jyx {

WarningWindow::WarningWindow(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::ErrForm>()) {
  ui_->setupUi(this);
}

WarningWindow::~WarningWindow() = default;

void WarningWindow::addLine(const std::string& line) {
  ui_->Memo1->appendPlainText(QString::fromStdString(line));
}

void WarningWindow::clearLines() { ui_->Memo1->clear(); }

}  // namespace jyx
