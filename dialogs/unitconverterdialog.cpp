#include "dialogs/unitconverterdialog.h"

#include <QShowEvent>

#include "document/documentstate.h"
#include "document/unitswitch.h"
#include "forms/unitconverterform.h"

namespace jyx {

UnitConverterDialog::UnitConverterDialog(DocumentState& s, QWidget* parent)
    : QDialog(parent), s_(s), ui_(std::make_unique<Ui::UnitConverterForm>()) {
  ui_->setupUi(this);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setFixedSize(sizeHint());
  move(200, 200);
  // The dialog closes before the notice of the change is shown.
  connect(ui_->Button1, &QPushButton::clicked, this, [this] {
    accept();
    ConvertInputAndChangeUnits(s_);
    emit unitsChanged();
  });
  connect(ui_->Button2, &QPushButton::clicked, this, [this] {
    accept();
    ChangeUnitsOnly(s_);
    emit unitsChanged();
  });
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

UnitConverterDialog::~UnitConverterDialog() = default;

void UnitConverterDialog::showEvent(QShowEvent* e) {
  ui_->Label1->setText(s_.win.MainForm.Englishunits1 ? "Convert from English to SI units:"
                                                     : "Convert from SI to English units:");
  ui_->BitBtn1->setFocus();
  QDialog::showEvent(e);
}

}  // namespace jyx
