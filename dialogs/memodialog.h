#pragma once
/// @file memodialog.h
/// @brief The project's memory notes dialog.

#include <memory>

#include "dialogs/inputdialog.h"
#include "document/documentstate.h"

namespace jyx {

namespace Ui {
struct MemoForm;
}

/// @brief Shows the non-empty memory notes, one per line, and stores the first five lines as the
/// notes when closed.
class MemoDialog : public InputDialog {
  Q_OBJECT
 public:
  /// @param s the design whose window state and settings the dialog edits
  /// @param boxes the message boxes of the dialog
  MemoDialog(DocumentState& s, MessageUi& boxes, QWidget* parent = nullptr);
  ~MemoDialog() override;

  /// @brief Loads the widgets (what showing the dialog does).
  void load() override;
  /// @brief Writes the widgets back; always true.
  bool apply() override;

  Ui::MemoForm& form() { return *ui_; }

 private:
  MessageUi& boxes_;
  std::unique_ptr<Ui::MemoForm> ui_;
};

}  // namespace jyx
