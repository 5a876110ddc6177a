#pragma once
/// @file resistancedialog.h
/// @brief The borehole thermal resistance dialog.

#include <memory>

#include "dialogs/inputdialog.h"
#include "document/forms/btrformstate.h"
#include "engine/engineui.h"

namespace jyx {

namespace Ui {
struct BTRForm;
}

/// @brief Chooses between calculated and given borehole resistances and edits the given ones, in
/// the dialog's own fields (the input transfer takes them into the design).
class ResistanceDialog : public InputDialog {
  Q_OBJECT
 public:
  /// @param fields the dialog's fields (the input transfer takes them into the design)
  /// @param context the unit system, unit captions and saved mark of the document
  /// @param boxes the message boxes of the dialog
  ResistanceDialog(TBTRFormState& fields, const DialogContext& context, MessageUi& boxes,
                   QWidget* parent = nullptr);
  ~ResistanceDialog() override;

  /// @brief Loads the widgets (what showing the dialog does).
  void load() override;
  /// @brief Writes the widgets back with the two switches; always true.
  bool apply() override;

  Ui::BTRForm& form() { return *ui_; }

 private:
  void enableConstants();
  TBTRFormState& fields_;
  MessageUi& boxes_;
  std::unique_ptr<Ui::BTRForm> ui_;
};

}  // namespace jyx
