#pragma once
/// @file unitconverterdialog.h
/// @brief The "Unit converter" dialog: switches the unit system, converting the input
/// values or only reading them in the other system from now on.

#include <QDialog>
#include <functional>
#include <memory>

#include "document/forms/mainformstate.h"

namespace jyx {

namespace Ui {
struct UnitConverterForm;
}

class UnitConverterDialog : public QDialog {
  Q_OBJECT
 public:
  /// The document's unit switch: converting the input values (true) or only reading them
  /// in the other system from now on (false).
  using SwitchUnits = std::function<void(bool convert)>;

  /// @param mainForm the unit system in force
  /// @param switchUnits the document's unit switch, called once the dialog has closed
  UnitConverterDialog(const TMainFormState& mainForm, SwitchUnits switchUnits,
                      QWidget* parent = nullptr);
  ~UnitConverterDialog() override;

 signals:
  /// @brief The unit system was switched (the windows reload their fields).
  void unitsChanged();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  const TMainFormState& mainForm_;
  SwitchUnits switchUnits_;
  std::unique_ptr<Ui::UnitConverterForm> ui_;
};

}  // namespace jyx
