#pragma once
/// @file numericaloptions.h
/// @brief "Numerical options for hourly computation": the method of the hourly
/// calculations (serial, threaded, OpenCL), the processor and its core counts, and the
/// OpenCL platforms and devices.

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

#include "engine/engineui.h"
#include "infotools/computeinfo.h"

namespace jyx {
namespace Ui {
struct ParCompForm;
}

class NumericalOptionsWindow : public QDialog {
  Q_OBJECT
 public:
  /// Where the window's facts come from; tests put in their own.
  struct Sources {
    std::function<CpuInfo()> cpu = [] { return ReadCpuInfo(); };
    std::function<int()> threads;  // thread count of the worker pool
    std::function<std::vector<OpenClPlatform>()> openCl = OpenClPlatforms;
  };

  NumericalOptionsWindow(MessageUi& boxes, Sources sources, QWidget* parent = nullptr);
  ~NumericalOptionsWindow() override;

  /// @brief 0 serial, 1 threaded, 2 OpenCL.
  int method() const;
  Ui::ParCompForm& ui() { return *ui_; }

  /// @brief Every change of the method.
  void NumericalRGClick();

  /// Public methods without effect, kept for the callers of the hourly calculation.
  void CleanUp() {}
  void MyEnable(bool) {}

 private:
  MessageUi& boxes_;
  Sources src_;
  std::unique_ptr<Ui::ParCompForm> ui_;
  std::vector<OpenClPlatform> platforms_;
  bool listsFilled_ = false;
  bool noteDealtWith_ = false;
};

/// @brief The OpenCL note shown the first time OpenCL is chosen.
extern const char* const kOpenClNote;

}  // namespace jyx
