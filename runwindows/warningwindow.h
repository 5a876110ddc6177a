#pragma once
/// @file warningwindow.h
/// @brief The warning window: a memo the run driver fills, clears and closes.

#include <QWidget>
#include <memory>
#include <string>

namespace jyx {

namespace Ui {
struct ErrForm;
}

class WarningWindow : public QWidget {
  Q_OBJECT
 public:
  explicit WarningWindow(QWidget* parent = nullptr);
  ~WarningWindow() override;

  Ui::ErrForm& form() { return *ui_; }

  void addLine(const std::string& line);
  void clearLines();

 private:
  std::unique_ptr<Ui::ErrForm> ui_;
};

}  // namespace jyx
