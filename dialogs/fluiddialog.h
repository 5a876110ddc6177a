#pragma once
/// @file fluiddialog.h
/// @brief The heat carrier fluid dialog.

#include <memory>

#include "dialogs/inputdialog.h"
#include "dialogs/picktarget.h"
#include "document/forms/hcfformstate.h"
#include "engine/engineui.h"

namespace jyx {

namespace Ui {
struct HCFForm;
}
class PickerDialog;

/// @brief Edits the heat carrier fluid (display units); its property list fills all five values.
class FluidDialog : public InputDialog, public PickTarget {
  Q_OBJECT
 public:
  /// @param fields the dialog's fields (the input transfer takes them into the design)
  /// @param context the unit system, unit captions and saved mark of the document
  /// @param boxes the message boxes of the dialog
  /// @param picker the property-list picker shared by the dialogs (may be null)
  FluidDialog(THCFFormState& fields, const DialogContext& context, MessageUi& boxes,
              PickerDialog* picker = nullptr, QWidget* parent = nullptr);
  ~FluidDialog() override;

  /// @brief Loads the widgets (what showing the dialog does).
  void load() override;
  /// @brief Writes the widgets back; always true.
  bool apply() override;
  /// @brief Writes the fields into the window state without closing.
  void storeFields() override;
  void picked(PickKind kind) override;

  Ui::HCFForm& form() { return *ui_; }

 private:
  THCFFormState& fields_;
  PickerDialog* picker_;
  MessageUi& boxes_;
  std::unique_ptr<Ui::HCFForm> ui_;
};

}  // namespace jyx
