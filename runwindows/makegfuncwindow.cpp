/*
 * Wires the dialog's two buttons to building the g-function database in the work folder and to
 * dumping one record of it, with each streaming its lines into Memo1. makeFile keeps the record
 * count returned by a build that reports zero or more records, enables the check button, and
 * checkRecord passes that count along with the chosen record number.
 */
#include "runwindows/makegfuncwindow.h"

#include <cmath>

#include "engine/gfuncbuilder.h"
#include "forms/runwindowforms.h"

namespace jyx {

MakeGfuncWindow::MakeGfuncWindow(const std::string& workDir, MessageUi& messages, QWidget* parent)
    : QWidget(parent, Qt::Dialog),
      workDir_(workDir),
      messages_(messages),
      ui_(std::make_unique<Ui::MakeGfuncForm>()) {
  ui_->setupUi(this);
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &MakeGfuncWindow::makeFile);
  connect(ui_->BitBtn2, &QPushButton::clicked, this, &MakeGfuncWindow::checkRecord);
}

MakeGfuncWindow::~MakeGfuncWindow() = default;

void MakeGfuncWindow::makeFile() {
  bool first = true;  // the log is cleared once the user has agreed
  const int n = MakeGfuncFile(
      workDir_,
      [this, &first](const std::string& line) {
        if (first) ui_->Memo1->clear();
        first = false;
        ui_->Memo1->appendPlainText(QString::fromStdString(line));
      },
      messages_);
  if (n >= 0) {
    madeRecordCount_ = n;
    ui_->BitBtn2->setEnabled(true);
  }
}

void MakeGfuncWindow::checkRecord() {
  const double v = ui_->OvcNumericField1->value();
  // A NaN or infinite field value becomes -1 instead of going through an int conversion; finite
  // values round to nearest under the default mode, so 7.5 gives 8 and 6.5 gives 6.
  const int r = std::isfinite(v) ? static_cast<int>(std::nearbyint(v)) : -1;
  bool first = true;
  CheckGfuncRecordDump(
      workDir_, r, madeRecordCount_,
      [this, &first](const std::string& line) {
        if (first) ui_->Memo1->clear();
        first = false;
        ui_->Memo1->appendPlainText(QString::fromStdString(line));
      },
      messages_);
}

}  // namespace jyx
