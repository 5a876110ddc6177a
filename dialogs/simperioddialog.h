#pragma once
/// @file simperioddialog.h
/// @brief The simulation period dialog.

#include <memory>

#include "dialogs/inputdialog.h"
#include "document/forms/simperiodformstate.h"
#include "engine/engineui.h"

namespace jyx {

namespace Ui {
struct SimPeriodForm;
}

/// @brief Edits the number of simulated years, the first month of operation and the year from which
/// hourly results are shown.
class SimPeriodDialog : public InputDialog {
  Q_OBJECT
 public:
  /// @param fields the dialog's fields (the input transfer takes them into the design)
  /// @param context the month names and the saved mark of the document
  /// @param boxes the message boxes of the dialog
  SimPeriodDialog(TSimPeriodFormState& fields, const DialogContext& context, MessageUi& boxes,
                  QWidget* parent = nullptr);
  ~SimPeriodDialog() override;

  /// @brief Loads the widgets (what showing the dialog does).
  void load() override;
  /// @brief Writes the widgets back (the shown-results year kept below the period); always true.
  bool apply() override;

  Ui::SimPeriodForm& form() { return *ui_; }

 private:
  void showMonth();
  TSimPeriodFormState& fields_;
  MessageUi& boxes_;
  std::unique_ptr<Ui::SimPeriodForm> ui_;
};

}  // namespace jyx
