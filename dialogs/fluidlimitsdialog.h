#pragma once
/// @file fluidlimitsdialog.h
/// @brief The fluid temperature limits dialog.

#include <memory>

#include "dialogs/inputdialog.h"
#include "document/forms/fluidtconsformstate.h"
#include "engine/engineui.h"

namespace jyx {

namespace Ui {
struct FluidTconsForm;
}

/// @brief Edits the lowest and highest mean fluid temperature (display units) and the peak-load
/// switch; it closes only when the highest lies above the lowest. It is not modal: every
/// change goes into the document's fields at once, so a run started beside it uses what
/// it shows.
class FluidLimitsDialog : public InputDialog {
  Q_OBJECT
 public:
  /// @param fields the dialog's fields (the input transfer takes them into the design)
  /// @param context the unit system, unit captions and saved mark of the document
  /// @param boxes the message boxes of the dialog
  FluidLimitsDialog(TFluidTconsFormState& fields, const DialogContext& context, MessageUi& boxes,
                    QWidget* parent = nullptr);
  ~FluidLimitsDialog() override;

  /// @brief Loads the widgets from the fields with the unit captions in force (what
  /// showing the dialog does, and what an open dialog does after a change of the whole
  /// project); the cursor stays where it is.
  void load() override;
  /// @brief The cursor in the first field, its text selected.
  void focusFirstField();
  /// @brief Writes the widgets back; false (with a message) when the highest limit is not above the
  /// lowest.
  bool apply() override;

  Ui::FluidTconsForm& form() { return *ui_; }

 private:
  TFluidTconsFormState& fields_;
  MessageUi& boxes_;
  std::unique_ptr<Ui::FluidTconsForm> ui_;
  bool loading_ = false;
};

}  // namespace jyx
