#pragma once
/// @file pickerdialog.h
/// @brief The property-list picker: one tool window for every list of typical values.

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/picktarget.h"
#include "document/propertylists.h"
#include "engine/engineui.h"

namespace jyx {

namespace Ui {
struct PickerForm;
}

/// @brief Shows a property list of the data folder; clicking a row fills the fields of
/// the dialog that opened it, converted by the window's conversion choice. The picker
/// opens as a tool window of that dialog, in front of it and beside the field it fills:
/// as the dialog's child it takes the mouse and the keys while the dialog is modal, and
/// without modality of its own it leaves the dialog editable.
class PickerDialog : public QDialog {
  Q_OBJECT
 public:
  /// @param fields what the picker reads and fills of the document; lists are read from
  ///        the data folder (fields.project.WorkDir)
  /// @param boxes message boxes (a missing or damaged list)
  PickerDialog(const PickerFields& fields, MessageUi& boxes, QWidget* parent = nullptr);
  ~PickerDialog() override;

  /// @brief Opens the list of a kind for a dialog (null: nobody is filled), beside the
  /// row of the widget near (the button beside the field it fills; null: beside the
  /// dialog).
  /// @return false when the list file is missing or holds no text (a box says so)
  bool pickdata(PickKind kind, PickTarget* target, QWidget* near = nullptr);

  /// @brief Selects the row of the current configuration in the configuration list.
  void setConfigRow();

  /// @brief Gives the picker back to the window it was created for when owner holds it
  /// (closing it); an input dialog calls it before it is destroyed.
  void release(QWidget* owner);

  /// @brief Clicks row index (as a click of the list): fills the target's fields.
  /// @return PickOK
  bool clickRow(int index);

  PickKind kind() const { return kind_; }
  bool pickOK() const { return pickOK_; }
  const std::vector<std::string>& rows() const { return rows_; }
  Ui::PickerForm& form() { return *ui_; }

  /// Called when the picker closes (the configuration sketch closes with it).
  std::function<void()> onClosed;

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void selectRow(int index);
  /// Makes the picker a tool window of owner's window.
  void adopt(QWidget* owner);
  /// Places the picker beside owner's window at the height of near's row, never over
  /// that row, within the screen.
  /// Widens the picker to its longest row (within the screen of owner's window).
  void fitWidth(const QWidget* owner);
  void place(QWidget* owner, QWidget* near);

  PickerFields fields_;
  MessageUi& boxes_;
  std::unique_ptr<Ui::PickerForm> ui_;
  PickKind kind_ = PickKind::GroundConductivity;
  std::vector<std::string> rows_;
  PickTarget* target_ = nullptr;
  QPointer<QObject> targetObject_;
  QPointer<QWidget> home_;  // the parent it was created with
  bool pickOK_ = false;
};

}  // namespace jyx
