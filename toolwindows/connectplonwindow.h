#pragma once
/// @file connectplonwindow.h
/// @brief The peer link's window: it shows that the program listens to the peer and
/// keeps a log of what the peer sent.

#include <QWidget>
#include <memory>
#include <string>

namespace jyx {
namespace Ui {
struct ConnectPlonForm;
}

class ConnectPlonWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ConnectPlonWindow(QWidget* parent = nullptr);
  ~ConnectPlonWindow() override;

  /// @brief Adds one line to the log.
  void appendLog(const std::string& line);
  /// @brief Shows the window (centred the first time) and brings it to the front.
  void showWindow();
  Ui::ConnectPlonForm& form() { return *ui_; }

 private:
  std::unique_ptr<Ui::ConnectPlonForm> ui_;
  bool placed_ = false;
};

}  // namespace jyx
