#pragma once
/// @file chartaxes.h
/// @brief Value axes with round tick values: the range widened to whole steps of 1, 2
/// or 5 times a power of ten, ticks on every step.

#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace jyx {

/// @brief A round step that cuts span into about five parts: 1, 2 or 5 times a power of ten.
inline double RoundTickStep(double span) {
  if (!(span > 0) || !std::isfinite(span)) return 1;
  const double raw = span / 5;
  const double p = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * p >= raw * (1 - 1e-9)) return m * p;
  return 10 * p;
}

/// @brief Room above the last tick for a decimal step: the chart adds the step up from
/// the anchor, and ten additions of 0.1 overshoot 1.0, which would lose the top label.
inline double TickSlack(double step) { return step < 1 ? step * 1e-9 : 0.0; }

/// @brief A tick and a label at every step from 0, the range as it is.
inline void SetTickStep(QValueAxis* axis, double step) {
  // The step before the kind: a dynamic axis with the old step lays out its ticks at once.
  axis->setTickAnchor(0);
  axis->setTickInterval(step);
  axis->setMinorTickCount(0);
  axis->setTickType(QValueAxis::TicksDynamic);
  // Enough decimals for the step, none for whole steps.
  const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
  axis->setLabelFormat(QStringLiteral("%.") + QString::number(std::clamp(decimals, 0, 6)) +
                       QStringLiteral("f"));
}

/// @brief The axis at [lo, hi] with a tick at every step. The axis lays out its ticks
/// after each of the two changes, so the one that leaves fewer ticks in between goes
/// first: a new range under the old step (years to hours: 219000 / 5) would lay out tens
/// of thousands of ticks for a moment, and so would the old range under the new step.
inline void SetRangeAndStep(QValueAxis* axis, double lo, double hi, double step) {
  const double oldStep = axis->tickInterval();
  const bool dynamic = axis->tickType() == QValueAxis::TicksDynamic && oldStep > 0;
  const double rangeFirst = dynamic ? (hi - lo) / oldStep : 0;  // ticks between the two
  const double stepFirst = (axis->max() - axis->min()) / step;
  if (rangeFirst <= stepFirst) {
    axis->setRange(lo, hi);
    SetTickStep(axis, step);
  } else {
    SetTickStep(axis, step);
    axis->setRange(lo, hi);
  }
}

/// @brief Holds an axis at a few fixed ticks while its range is changed by others (a zoom
/// reset), so that no step of the range before lays out thousands of ticks on the range
/// after; the owner sets the round step afterwards.
inline void HoldFewTicks(QValueAxis* axis) {
  if (axis) axis->setTickType(QValueAxis::TicksFixed);
}

/// @brief Sets the axis to [lo, hi] widened to whole round steps, with a tick and a label
/// at every step. A single value gets a span of one on each side.
inline void SetRoundRange(QValueAxis* axis, double lo, double hi) {
  if (!std::isfinite(lo) || !std::isfinite(hi)) {
    lo = 0;
    hi = 1;
  }
  if (!(hi > lo)) {
    lo -= 1;
    hi += 1;
  }
  const double step = RoundTickStep(hi - lo);
  lo = std::floor(lo / step + 1e-9) * step;
  hi = std::ceil(hi / step - 1e-9) * step;
  SetRangeAndStep(axis, lo, hi + TickSlack(step), step);
}

/// @brief Keeps the axis at exactly [lo, hi] with ticks on the round steps inside it.
inline void SetRoundTicks(QValueAxis* axis, double lo, double hi) {
  if (!std::isfinite(lo) || !std::isfinite(hi) || !(hi > lo)) return;
  const double step = RoundTickStep(hi - lo);
  SetRangeAndStep(axis, lo, hi + TickSlack(step), step);
}

/// @brief Round ticks for the range the axis has now (after a zoom), the range kept.
inline void RetickRange(QValueAxis* axis) {
  const double lo = axis->min(), hi = axis->max();
  if (!std::isfinite(lo) || !std::isfinite(hi) || !(hi > lo)) return;
  SetTickStep(axis, RoundTickStep(hi - lo));
}

}  // namespace jyx
