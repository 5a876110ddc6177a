#pragma once
/// @file groundpropdialog.h
/// @brief The ground properties dialog.

#include <memory>

#include "dialogs/inputdialog.h"
#include "dialogs/picktarget.h"
#include "document/documentstate.h"

namespace jyx {

namespace Ui {
struct GroundPropForm;
}
class PickerDialog;

/// @brief Edits the ground conductivity, volumetric heat capacity, surface temperature and
/// geothermal heat flux (display units), with a property list beside each.
class GroundPropDialog : public InputDialog, public PickTarget {
  Q_OBJECT
 public:
  /// @param s the design whose window state and settings the dialog edits
  /// @param boxes the message boxes of the dialog
  /// @param picker the property-list picker shared by the dialogs (may be null)
  GroundPropDialog(DocumentState& s, MessageUi& boxes, PickerDialog* picker = nullptr,
                   QWidget* parent = nullptr);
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
  PickerDialog* picker_;
  MessageUi& boxes_;
  std::unique_ptr<Ui::GroundPropForm> ui_;
};

}  // namespace jyx
