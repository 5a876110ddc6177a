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
  /// @param parent the main window: the first showing puts the window at the bottom
  /// right of its client area, clear of its menu bar; later showings keep the place
  /// the window had (or was moved to).
  explicit WarningWindow(QWidget* parent = nullptr);
  ~WarningWindow() override;

  Ui::ErrForm& form() { return *ui_; }

  void addLine(const std::string& line);
  void clearLines();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  std::unique_ptr<Ui::ErrForm> ui_;
  bool placed_ = false;
};

}  // namespace jyx
