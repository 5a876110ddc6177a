#pragma once
/// @file makegfuncwindow.h
/// @brief "Make Gfunc": builds the g-function database from its ".gfc" sources in the
/// data folder and dumps one record of the file just written.

#include <QWidget>
#include <memory>
#include <string>

#include "engine/engineui.h"

namespace jyx {

namespace Ui {
struct MakeGfuncForm;
}

class MakeGfuncWindow : public QWidget {
  Q_OBJECT
 public:
  /// workDir: the data folder, where the sources are read and the database is written (held
  /// by reference: the program's); messages: the questions and what went wrong.
  MakeGfuncWindow(const std::string& workDir, MessageUi& messages, QWidget* parent = nullptr);
  ~MakeGfuncWindow() override;

  Ui::MakeGfuncForm& form() { return *ui_; }

  /// @brief "Make file": asks, builds in the work folder, logs; enables "Check record".
  void makeFile();
  /// @brief "Check record": the dump of the record in the number field.
  void checkRecord();
  /// @brief Records written by the last build since the start; -1 before any.
  int madeRecordCount() const { return madeRecordCount_; }

 private:
  const std::string& workDir_;
  MessageUi& messages_;
  std::unique_ptr<Ui::MakeGfuncForm> ui_;
  int madeRecordCount_ = -1;
};

}  // namespace jyx
