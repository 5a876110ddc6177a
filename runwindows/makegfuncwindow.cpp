#include "runwindows/makegfuncwindow.h"

#include <cmath>

#include "engine/gfuncbuilder.h"
#include "forms/runwindowforms.h"

namespace jyx {

MakeGfuncWindow::MakeGfuncWindow(EngineState& s, QWidget* parent)
    : QWidget(parent, Qt::Dialog), s_(s), ui_(std::make_unique<Ui::MakeGfuncForm>()) {
  ui_->setupUi(this);
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &MakeGfuncWindow::makeFile);
  connect(ui_->BitBtn2, &QPushButton::clicked, this, &MakeGfuncWindow::checkRecord);
}

MakeGfuncWindow::~MakeGfuncWindow() = default;

void MakeGfuncWindow::makeFile() {
  bool first = true;  // the log is cleared once the user has agreed
  const int n = MakeGfuncFile(
      s_.paths.WorkDir,
      [this, &first](const std::string& line) {
        if (first) ui_->Memo1->clear();
        first = false;
        ui_->Memo1->appendPlainText(QString::fromStdString(line));
      },
      s_.ui->messages());
  if (n >= 0) {
    madeRecordCount_ = n;
    ui_->BitBtn2->setEnabled(true);
  }
}

void MakeGfuncWindow::checkRecord() {
  const double v = ui_->OvcNumericField1->value();
  const int r = std::isfinite(v) ? static_cast<int>(std::nearbyint(v)) : -1;
  bool first = true;
  CheckGfuncRecordDump(
      s_.paths.WorkDir, r, madeRecordCount_,
      [this, &first](const std::string& line) {
        if (first) ui_->Memo1->clear();
        first = false;
        ui_->Memo1->appendPlainText(QString::fromStdString(line));
      },
      s_.ui->messages());
}

}  // namespace jyx
