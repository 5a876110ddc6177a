#pragma once
/// @file inputdialog.h
/// @brief What every input dialog does the same way: showing loads the widgets from its
/// form, and every way of closing it (its close button, Escape, the title bar) goes
/// through one function that checks and writes the widgets back.
///
/// The input dialogs of this folder (ground, borehole, resistance, fluid, simulation
/// period, fluid limits, memo notes, base and peak load, cost data, unit converter, hourly
/// settings, property-list picker) each get their own form and what they read of the
/// document beside it (DialogContext: unit system, unit captions, texts, saved mark; the
/// picker its PickerFields), never the whole document.

#include <QDialog>
#include <cstddef>
#include <string>

#include "document/dialogcontext.h"

class QLabel;

namespace jyx {

class InputDialog : public QDialog {
  Q_OBJECT
 public:
  /// @param context the unit system, unit captions, texts and saved mark of the document
  /// @param marksChange whether showing the dialog clears the project's saved mark
  InputDialog(const DialogContext& context, bool marksChange, QWidget* parent = nullptr);

  /// @brief Loads the widgets from the dialog's form (what showing the dialog does).
  virtual void load() = 0;
  /// @brief Checks the widgets and writes them back into the dialog's form.
  /// @return false (after telling the user why) to keep the dialog open
  virtual bool apply() = 0;

 public slots:
  /// @brief Closes the dialog when the field being typed in takes its text and apply()
  /// passes; otherwise it stays open.
  void done(int r) override;

 protected:
  void showEvent(QShowEvent* e) override;
  /// @brief The document's unit captions into the labels beside the fields, in order; an
  /// empty caption leaves the label's own.
  template <std::size_t N>
  static void showUnits(QLabel* const (&labels)[N], const std::string* const (&units)[N]) {
    for (std::size_t i = 0; i < N; ++i) showUnit(labels[i], *units[i]);
  }

  DialogContext context_;

 private:
  static void showUnit(QLabel* label, const std::string& unit);

  bool marksChange_;
};

}  // namespace jyx
