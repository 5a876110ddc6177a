#pragma once
/// @file memodialog.h
/// @brief The project's memory notes dialog.

#include <memory>

#include "dialogs/inputdialog.h"
#include "engine/designdata.h"
#include "engine/engineui.h"

namespace jyx {

namespace Ui {
struct MemoForm;
}

/// @brief Shows the non-empty memory notes, one per line, and stores the first five lines as the
/// notes when closed.
class MemoDialog : public InputDialog {
  Q_OBJECT
 public:
  /// @param project the project whose notes (MemoNotes) the dialog edits
  /// @param context the dialog context of the document (showing the notes keeps the saved
  ///        mark)
  /// @param boxes the message boxes of the dialog
  MemoDialog(TProjectPaths& project, const DialogContext& context, MessageUi& boxes,
             QWidget* parent = nullptr);
  ~MemoDialog() override;

  /// @brief Loads the widgets (what showing the dialog does).
  void load() override;
  /// @brief Writes the widgets back; always true.
  bool apply() override;

  Ui::MemoForm& form() { return *ui_; }

 private:
  TProjectPaths& project_;
  MessageUi& boxes_;
  std::unique_ptr<Ui::MemoForm> ui_;
};

}  // namespace jyx
