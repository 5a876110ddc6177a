/*
 * Offers two ways to switch the unit system, converting the values (Button1) or not (Button2),
 * plus cancel. Each switch button closes the dialog first, then calls the document's switch and
 * emits unitsChanged; the caption naming the direction is set at every show.
 */
#include "dialogs/unitconverterdialog.h"

#include <QShowEvent>
#include <utility>

#include "forms/unitconverterform.h"

namespace jyx {

UnitConverterDialog::UnitConverterDialog(const TMainFormState& mainForm, SwitchUnits switchUnits,
                                         QWidget* parent)
    : QDialog(parent),
      mainForm_(mainForm),
      switchUnits_(std::move(switchUnits)),
      ui_(std::make_unique<Ui::UnitConverterForm>()) {
  ui_->setupUi(this);
  // Drops the title-bar help button; the fixed size below keeps the dialog from being resized.
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setFixedSize(sizeHint());
  move(200, 200);
  // The dialog closes before the notice of the change is shown.
  connect(ui_->Button1, &QPushButton::clicked, this, [this] {
    accept();
    switchUnits_(true);
    emit unitsChanged();
  });
  connect(ui_->Button2, &QPushButton::clicked, this, [this] {
    accept();
    switchUnits_(false);
    emit unitsChanged();
  });
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

UnitConverterDialog::~UnitConverterDialog() = default;

void UnitConverterDialog::showEvent(QShowEvent* e) {
  // Read at show time rather than in the constructor, since mainForm_ refers to the live state
  // that an earlier switch may have flipped.
  ui_->Label1->setText(mainForm_.Englishunits1 ? "Convert from English to SI units:"
                                               : "Convert from SI to English units:");
  ui_->BitBtn1->setFocus();
  QDialog::showEvent(e);
}

}  // namespace jyx
