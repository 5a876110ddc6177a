#pragma once
/// @file unitconverterdialog.h
/// @brief The "Unit converter" dialog: switches the unit system, converting the input
/// values or only reading them in the other system from now on.

#include <QDialog>
#include <memory>

namespace jyx {

namespace Ui {
struct UnitConverterForm;
}

struct DocumentState;

class UnitConverterDialog : public QDialog {
  Q_OBJECT
 public:
  explicit UnitConverterDialog(DocumentState& s, QWidget* parent = nullptr);
  ~UnitConverterDialog() override;

 signals:
  /// @brief The unit system was switched (the windows reload their fields).
  void unitsChanged();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  DocumentState& s_;
  std::unique_ptr<Ui::UnitConverterForm> ui_;
};

}  // namespace jyx
