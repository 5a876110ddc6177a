#pragma once
/// @file tracewindow.h
/// @brief The trace window ("Message window"): collects the trace lines of the
/// calculations, the file readers and the layout editor. Lines are only appended.

#include <QMainWindow>
#include <memory>
#include <string>

namespace jyx {
namespace Ui {
struct TraceWindowForm;
}

class TraceWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit TraceWindow(QWidget* parent = nullptr);
  ~TraceWindow() override;

  /// @brief Appends one line.
  void traceLine(const std::string& line);
  /// @brief Removes all lines.
  void traceClear();
  /// @brief The lines, in order.
  QStringList lines() const;

 private:
  std::unique_ptr<Ui::TraceWindowForm> ui_;
};

}  // namespace jyx
