/// @file cpumeter.cpp
/// @brief The CPU-load meter.

#include "infotools/cpumeter.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace jyx {

CpuMeter::CpuMeter(std::unique_ptr<ProcessTable> procs, std::string programName, QObject* parent)
    : QObject(parent),
      procs_(procs ? std::move(procs) : std::make_unique<ProcFsTable>()),
      usage_(std::make_unique<CpuUsage>(*procs_)),
      program_(std::move(programName)) {
  // The first measurement, so that the first tick measures the time since start.
  usage_->TotalCpuPercent();
}

CpuMeter::~CpuMeter() = default;

bool CpuMeter::attach(QObject* w) {
  auto* timer = w->findChild<QTimer*>(QStringLiteral("TimerCPU"));
  meter_ = w->findChild<QProgressBar*>(QStringLiteral("OvcMeterCPU"));
  label_ = w->findChild<QLabel*>(QStringLiteral("LabelCPU"));
  if (timer) connect(timer, &QTimer::timeout, this, &CpuMeter::TimerCPUTimer);
  return timer && meter_ && label_;
}

void CpuMeter::TimerCPUTimer() {
  CpuMeterTick(*usage_, *procs_, program_, st_);
  if (meter_ && st_.meterValid) meter_->setValue(st_.last);
  if (label_) label_->setText(QString::fromStdString(CpuLabelText(st_)));
}

}  // namespace jyx
