#pragma once
/// @file cpumeter.h
/// @brief The CPU-load meter of the main window's status panel: every tick of the
/// window's timer "TimerCPU" it measures the total load and shows it on the meter bar
/// "OvcMeterCPU" and in the label "LabelCPU".

#include <QObject>
#include <memory>
#include <string>

#include "engine/processes.h"
#include "infotools/cpuusage.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace jyx {

class CpuMeter : public QObject {
  Q_OBJECT
 public:
  /// @param procs where processes are read (the system's /proc when null)
  /// @param programName the executable name of this program, for the instance count
  CpuMeter(std::unique_ptr<ProcessTable> procs, std::string programName, QObject* parent = nullptr);
  ~CpuMeter() override;

  /// @brief Finds the timer, meter and label among the window's children and follows the
  /// timer. @return false when one of them is missing
  bool attach(QObject* mainWindow);
  /// @brief TimerCPUTimer: one refresh.
  void TimerCPUTimer();

  const CpuMeterState& state() const { return st_; }
  CpuUsage& usage() { return *usage_; }

 private:
  std::unique_ptr<ProcessTable> procs_;
  std::unique_ptr<CpuUsage> usage_;
  std::string program_;
  CpuMeterState st_;
  QProgressBar* meter_ = nullptr;
  QLabel* label_ = nullptr;
};

}  // namespace jyx
