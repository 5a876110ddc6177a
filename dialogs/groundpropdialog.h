#pragma once
/// @file groundpropdialog.h
/// @brief The ground properties dialog.

#include <memory>

#include "dialogs/inputdialog.h"
#include "dialogs/picktarget.h"
#include "document/forms/groundpropformstate.h"
#include "engine/engineui.h"

namespace jyx {

namespace Ui {
struct GroundPropForm;
}
class PickerDialog;

/// @brief Edits the ground properties of its form (display units), with a property list
/// beside each.
class GroundPropDialog : public InputDialog, public PickTarget {
  Q_OBJECT
 public:
  /// @param fields the dialog's fields (the input transfer takes them into the design)
  /// @param context the unit system, unit captions and saved mark of the document
  /// @param boxes the message boxes of the dialog
  /// @param picker the property-list picker shared by the dialogs (may be null)
  GroundPropDialog(TGroundPropFormState& fields, const DialogContext& context, MessageUi& boxes,
                   PickerDialog* picker = nullptr, QWidget* parent = nullptr);
  ~GroundPropDialog() override;

  /// @brief Loads the widgets (what showing the dialog does).
  void load() override;
  /// @brief Writes the widgets back; always true.
  bool apply() override;
  /// @brief Writes the fields into the window state without closing.
  void storeFields() override;
  void picked(PickKind kind) override;

  Ui::GroundPropForm& form() { return *ui_; }

 private:
  void openPicker(PickKind kind, QWidget* button);
  TGroundPropFormState& fields_;
  PickerDialog* picker_;
  MessageUi& boxes_;
  std::unique_ptr<Ui::GroundPropForm> ui_;
};

}  // namespace jyx
