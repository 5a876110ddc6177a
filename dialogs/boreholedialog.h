#pragma once
/// @file boreholedialog.h
/// @brief The borehole and heat exchanger dialog.

#include <functional>
#include <memory>

#include "dialogs/inputdialog.h"
#include "dialogs/picktarget.h"
#include "document/dialogchecks.h"
#include "document/forms/boreheformstate.h"
#include "engine/engineui.h"
#include "engine/gfuncdb.h"

namespace jyx {

namespace Ui {
struct BoreholeDialogForm;
}
class PickerDialog;

/// @brief Edits the borehole field and the heat exchanger (TBoreHEFormState in display
/// units): configuration, depth, spacing, borehole diameter, flow, pipe type and pipes,
/// filling; keeps the shank-spacing slider in step with the pipe sizes and draws a
/// to-scale cross-section of the borehole.
///
/// Showing the dialog loads the window state and marks the project as changed; every
/// way of closing it goes through apply(), which keeps it open on a failed check.
class BoreholeDialog : public InputDialog, public PickTarget {
  Q_OBJECT
 public:
  /// @param fields the dialog's fields (the input transfer takes them into the design)
  /// @param context the unit system, unit captions, texts and saved mark of the document
  /// @param gf the configurations of the database (the configuration and flow labels)
  /// @param sketchLabel the configuration sketch's label, kept with the dialog's
  /// @param boxes the message boxes of the checks
  /// @param picker the property-list picker shared by the dialogs (may be null)
  BoreholeDialog(TBoreHEFormState& fields, const DialogContext& context, const TGfuncDatabase& gf,
                 std::string& sketchLabel, MessageUi& boxes, PickerDialog* picker = nullptr,
                 QWidget* parent = nullptr);
  ~BoreholeDialog() override;

  /// @brief Loads the widgets from the window state (what showing the dialog does).
  void load() override;
  /// @brief Writes the widgets into the window state without checks.
  void storeFields() override;
  /// @brief Stores the pipe type and configuration, writes the fields back and checks
  /// the geometry; a failed check shows its message and returns false.
  bool apply() override;
  /// @brief Follows a change of the pipe or diameter fields: slider and picture.
  void drawit();
  void picked(PickKind kind) override;

  Ui::BoreholeDialogForm& form() { return *ui_; }
  ShankSpacingLimits shankSpacingLimits() const { return limits_; }

  /// Redraws the configuration sketch when it is visible (set by the main window).
  std::function<void()> onConfigSketchRedraw;
  /// Hides the configuration sketch (set by the main window).
  std::function<void()> onHideConfigSketch;
  /// Shows and draws the configuration sketch beside the configuration list.
  std::function<void()> onShowConfigSketch;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void connectHandlers();
  void showPipeControls();
  void enableSeriesFactor();
  void refreshLabels();
  void calcShankSpacingLimits();
  void shankSpacingFromSlider();
  void sliderFromShankSpacing();
  void drawCrossSection();
  void copyPicture();
  void openPicker(PickKind kind, QWidget* button);
  void configChanged();
  void flowChanged();

  TBoreHEFormState& fields_;
  const TGfuncDatabase& gf_;
  std::string& sketchLabel_;
  MessageUi& boxes_;
  PickerDialog* picker_;
  std::unique_ptr<Ui::BoreholeDialogForm> ui_;
  ShankSpacingLimits limits_;
  bool sliderUpdating_ = false;
  bool loading_ = false;
};

}  // namespace jyx
