#pragma once
/// @file inputdialog.h
/// @brief What every input dialog does the same way: showing loads the widgets from the
/// design, and every way of closing it (its close button, Escape, the title bar) goes
/// through one function that checks and writes the widgets back.

#include <QDialog>

namespace jyx {

struct DocumentState;

class InputDialog : public QDialog {
  Q_OBJECT
 public:
  /// @param marksChange whether showing the dialog clears the project's saved mark
  InputDialog(DocumentState& s, bool marksChange, QWidget* parent = nullptr);

  /// @brief Loads the widgets from the design (what showing the dialog does).
  virtual void load() = 0;
  /// @brief Checks the widgets and writes them back into the design.
  /// @return false (after telling the user why) to keep the dialog open
  virtual bool apply() = 0;

 public slots:
  /// @brief Closes the dialog when the field being typed in takes its text and apply()
  /// passes; otherwise it stays open.
  void done(int r) override;

 protected:
  void showEvent(QShowEvent* e) override;

  DocumentState& s_;

 private:
  bool marksChange_;
};

}  // namespace jyx
